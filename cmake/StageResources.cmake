# Makes the resources folder beside a built program (run with cmake -P by kestrova_stage_resources).
#   SOURCE     the source resources folder; each of its entries becomes a symbolic link in DEST
#   DEST       the folder to make (<program dir>/resources)
#   GENERATED  entries that get generated content: each becomes a real folder holding links to the source
#              entry's own entries (when the source has that entry) and to the files of GENERATED_DIR/<entry>
#   GENERATED_DIR  where the build writes that content
#   LINKS      further entries as "<name>=<absolute path>"; a path that does not exist is left out
# Running it again only renews the links, so every build may run it.

cmake_minimum_required(VERSION 3.16)

# Lists arrive joined by "|" (a ";" would split the command line).
string(REPLACE "|" ";" GENERATED "${GENERATED}")
string(REPLACE "|" ";" LINKS "${LINKS}")

# An earlier build linked the whole folder to the source; that link goes, the source stays untouched.
if(IS_SYMLINK "${DEST}")
    file(REMOVE "${DEST}")
endif()
file(MAKE_DIRECTORY "${DEST}")

function(stage_link target link)
    if(IS_DIRECTORY "${link}" AND NOT IS_SYMLINK "${link}")
        message(FATAL_ERROR "Cannot stage ${link}: a folder of that name is in the way")
    endif()
    file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
endfunction()

function(stage_folder_entries folder into)
    file(GLOB entries RELATIVE "${folder}" "${folder}/*")
    foreach(entry IN LISTS entries)
        stage_link("${folder}/${entry}" "${into}/${entry}")
    endforeach()
endfunction()

file(GLOB entries RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(entry IN LISTS entries)
    if(entry IN_LIST GENERATED)
        if(IS_SYMLINK "${DEST}/${entry}")
            file(REMOVE "${DEST}/${entry}")
        endif()
        file(MAKE_DIRECTORY "${DEST}/${entry}")
        stage_folder_entries("${SOURCE}/${entry}" "${DEST}/${entry}")
        stage_folder_entries("${GENERATED_DIR}/${entry}" "${DEST}/${entry}")
    else()
        stage_link("${SOURCE}/${entry}" "${DEST}/${entry}")
    endif()
endforeach()

# Generated entries without a source folder hold only the generated files.
foreach(entry IN LISTS GENERATED)
    if(NOT entry IN_LIST entries AND IS_DIRECTORY "${GENERATED_DIR}/${entry}")
        if(IS_SYMLINK "${DEST}/${entry}")
            file(REMOVE "${DEST}/${entry}")
        endif()
        file(MAKE_DIRECTORY "${DEST}/${entry}")
        stage_folder_entries("${GENERATED_DIR}/${entry}" "${DEST}/${entry}")
    endif()
endforeach()

foreach(pair IN LISTS LINKS)
    string(FIND "${pair}" "=" split)
    string(SUBSTRING "${pair}" 0 ${split} name)
    math(EXPR from "${split} + 1")
    string(SUBSTRING "${pair}" ${from} -1 path)
    if(EXISTS "${path}")
        stage_link("${path}" "${DEST}/${name}")
    endif()
endforeach()
