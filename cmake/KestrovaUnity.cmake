# Unity builds: a library's sources compiled in batches, each batch one translation unit that includes its
# sources in the order they are listed, so that the headers they share are parsed, and the inline code they
# share is compiled, once per batch instead of once per source.
#
# CMake's own UNITY_BUILD names the sources by absolute paths, which puts the clone's folder into every
# batch's text and into __FILE__ of every source: the compiler cache would miss in every new clone. These
# batch files name their sources relative to themselves, so the text, the compiler's arguments and the
# objects are the same in every clone of the tree (with the build folder at the same place inside it).
#
# A source that cannot share a unit with others is kept out of the batches, with the reason beside it:
#   kestrova_unity_exclude(<target> <source>... REASON "<why it cannot share>")
# Everything else that two sources of one target define for their own file (helpers in anonymous
# namespaces, static functions, macros, using directives) must differ in name: tools/check-unity.py, run
# by the suite, says where they do not. KESTROVA_UNITY=OFF compiles every source on its own.
option(KESTROVA_UNITY "Compile the engine's layers and the editor's libraries in unity batches" ON)
set(KESTROVA_UNITY_BATCH_SIZE 12 CACHE STRING "The most sources in one unity batch")
# The sources of every unity target, one line a source ("target<TAB>source", paths from the source folder),
# for tools/check-unity.py.
set(KESTROVA_UNITY_LIST "${CMAKE_BINARY_DIR}/unity-sources.txt")

# kestrova_unity_build(<target> ...)
# Compiles the C++ sources of each target in batches. The batches are made at the end of the configure
# step, when every folder has added its sources (generated ones too).
function(kestrova_unity_build)
    set_property(GLOBAL APPEND PROPERTY KESTROVA_UNITY_TARGETS ${ARGN})
endfunction()

# kestrova_unity_exclude(<target> <source>... REASON <text>)
# Compiles each <source> of <target> on its own; <text> says why it cannot share a unit.
function(kestrova_unity_exclude target)
    cmake_parse_arguments(X "" "REASON" "" ${ARGN})
    if(NOT X_REASON OR NOT X_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "kestrova_unity_exclude(${target} ...): name the sources and say why (REASON)")
    endif()
    set_source_files_properties(${X_UNPARSED_ARGUMENTS} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Whether <source> of <target> can go into a batch: a C++ source without options of its own (as for
# CMake's unity builds) and not kept out.
function(kestrova_unity_member out target source)
    set(${out} OFF PARENT_SCOPE)
    if(NOT source MATCHES "\\.(cpp|cxx|cc)$" OR source MATCHES "\\$<")
        return()
    endif()
    foreach(property SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY COMPILE_OPTIONS COMPILE_DEFINITIONS
                     COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(value "${source}" TARGET_DIRECTORY ${target} ${property})
        if(value)
            return()
        endif()
    endforeach()
    set(${out} ON PARENT_SCOPE)
endfunction()

# Writes the batch files of <target> and compiles them instead of the sources they include. A source stays
# in the target as a header-only file, so automoc and autouic still read it.
function(kestrova_unity_write target list_var)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(folder "${binary_dir}/${target}_unity")
    set(members "")
    foreach(source IN LISTS sources)
        if(NOT IS_ABSOLUTE "${source}")
            set(source "${source_dir}/${source}")
        endif()
        kestrova_unity_member(member ${target} "${source}")
        if(member)
            list(APPEND members "${source}")
            file(RELATIVE_PATH listed "${CMAKE_SOURCE_DIR}" "${source}")
            string(APPEND ${list_var} "${target}\t${listed}\n")
        endif()
    endforeach()
    set(${list_var} "${${list_var}}" PARENT_SCOPE)
    if(NOT KESTROVA_UNITY)
        return()
    endif()
    # As few batches as the size allows, of even sizes (25 sources in batches of at most 12: 8, 8 and 9).
    list(LENGTH members count)
    math(EXPR batch_count "(${count} + ${KESTROVA_UNITY_BATCH_SIZE} - 1) / ${KESTROVA_UNITY_BATCH_SIZE}")
    set(batches "")
    set(start 0)
    set(index 0)
    while(index LESS batch_count)
        math(EXPR size "(${count} - ${start}) / (${batch_count} - ${index})")
        list(SUBLIST members ${start} ${size} batch)
        math(EXPR start "${start} + ${size}")
        if(size LESS 2)
            break()
        endif()
        set(file "${folder}/unity_${index}.cpp")
        set(text "// Sources of ${target} compiled as one unit (cmake/KestrovaUnity.cmake).\n")
        foreach(source IN LISTS batch)
            file(RELATIVE_PATH path "${folder}" "${source}")
            string(APPEND text "#include \"${path}\"\n")
        endforeach()
        kestrova_write_if_changed("${file}" "${text}")
        set_source_files_properties(${batch} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
        list(APPEND batches "${file}")
        math(EXPR index "${index} + 1")
    endwhile()
    if(batches)
        # A batch file is compiled as any source of the target; automoc has nothing to read in it.
        set_source_files_properties(${batches} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
        target_sources(${target} PRIVATE ${batches})
    endif()
endfunction()

function(kestrova_unity_write_all)
    set(lines "")
    get_property(targets GLOBAL PROPERTY KESTROVA_UNITY_TARGETS)
    foreach(target IN LISTS targets)
        kestrova_unity_write(${target} lines)
    endforeach()
    kestrova_write_if_changed("${KESTROVA_UNITY_LIST}" "${lines}")
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL kestrova_unity_write_all)
