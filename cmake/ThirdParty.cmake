# The files of other projects that the build uses (third-party/pins.txt): tools/fetch-assets.sh unpacks each
# pinned package into the asset cache, run from here when the cache lacks one; this file then lays out what
# the programs use, in the build tree, never in the source tree:
#   ${KESTROVA_GENERATED_RESOURCES}/ace/       the code editor's scripts, staged beside the programs
#   ${KESTROVA_GENERATED_RESOURCES}/fonticon/  the icon font, staged beside the programs (KESTROVA_ICON_FONT)
#   ${KESTROVA_THIRD_PARTY_DIR}/qml/           scenes compiled into core (KESTROVA_GENERATED_SCENES)
#   ${KESTROVA_THIRD_PARTY_DIR}/designer.qrc   the editor's icons: the package icons named by
#                                              third-party/mdi-icons.txt, in the editor's greys, beside
#                                              the source folder's own
# Each file is written only when its content changes (kestrova_write_if_changed, cmake/KestrovaHelpers.cmake),
# so a new configure rebuilds nothing for nothing.

set(KESTROVA_THIRD_PARTY_SOURCE "${CMAKE_SOURCE_DIR}/third-party")
set(KESTROVA_THIRD_PARTY_DIR "${CMAKE_BINARY_DIR}/third-party")
set(_pins "${KESTROVA_THIRD_PARTY_SOURCE}/pins.txt")
if(DEFINED ENV{KESTROVA_ASSET_CACHE})
    set(_cache_default "$ENV{KESTROVA_ASSET_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(_cache_default "$ENV{XDG_CACHE_HOME}/kestrova/assets")
else()
    set(_cache_default "$ENV{HOME}/.cache/kestrova/assets")
endif()
set(KESTROVA_ASSET_CACHE "${_cache_default}" CACHE PATH
    "Where tools/fetch-assets.sh keeps the pinned packages")

# Reads the pins: for each package its name, folder in the cache and checksum.
file(STRINGS "${_pins}" _pin_lines REGEX "^[^# \t]")
set(_stale FALSE)
foreach(line IN LISTS _pin_lines)
    string(REGEX MATCH "^([^ \t]+)[ \t]+([^ \t]+)[ \t]+([0-9a-f]+)" _ "${line}")
    set(name "${CMAKE_MATCH_1}")
    set(version "${CMAKE_MATCH_2}")
    set(sum "${CMAKE_MATCH_3}")
    # The cache's folder of "@scope/name" is "scope-name-VERSION", as tools/fetch-assets.sh names it.
    string(REGEX REPLACE "^@" "" folder "${name}")
    string(REPLACE "/" "-" folder "${folder}")
    set(folder "${KESTROVA_ASSET_CACHE}/${folder}-${version}")
    string(MAKE_C_IDENTIFIER "${name}" key)
    set(_package_dir_${key} "${folder}/package")
    set(_package_version_${key} "${version}")
    set(stamp "")
    if(EXISTS "${folder}/.sha256")
        file(STRINGS "${folder}/.sha256" stamp LIMIT_COUNT 1)
    endif()
    if(NOT stamp STREQUAL sum)
        set(_stale TRUE)
    endif()
    # A package fetched anew (its stamp rewritten) lays the files out again.
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${folder}/.sha256")
endforeach()
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_pins}")
if(_stale)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "KESTROVA_ASSET_CACHE=${KESTROVA_ASSET_CACHE}"
                "KESTROVA_ASSET_PINS=${_pins}" bash "${CMAKE_SOURCE_DIR}/tools/fetch-assets.sh"
        RESULT_VARIABLE _fetched)
    if(NOT _fetched EQUAL 0)
        message(FATAL_ERROR
                "The pinned packages of third-party/pins.txt could not be fetched (see the line above)")
    endif()
endif()

# The path of a file of a pinned package.
function(kestrova_package_file package path out_var)
    string(MAKE_C_IDENTIFIER "${package}" key)
    set(file "${_package_dir_${key}}/${path}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${package} has no ${path} in ${_package_dir_${key}}: run tools/fetch-assets.sh")
    endif()
    set(${out_var} "${file}" PARENT_SCOPE)
endfunction()

# Copies a file of a package (and the package's licence) into folder.
function(kestrova_place_package_file package path folder licence)
    kestrova_package_file(${package} "${path}" from)
    get_filename_component(name "${from}" NAME)
    configure_file("${from}" "${folder}/${name}" COPYONLY)
    configure_file("${KESTROVA_THIRD_PARTY_SOURCE}/${licence}" "${folder}/${licence}" COPYONLY)
endfunction()

# The code editor's page (resources/ace/editor.html) loads these two beside it.
kestrova_place_package_file(ace-builds src-min-noconflict/ace.js "${KESTROVA_GENERATED_RESOURCES}/ace"
                            ACE-LICENSE)
kestrova_place_package_file(ace-builds src-min-noconflict/mode-javascript.js
                            "${KESTROVA_GENERATED_RESOURCES}/ace" ACE-LICENSE)
# The icon font the engine loads at start and whose ligatures the icon picker lists.
kestrova_place_package_file(framework7-icons fonts/Framework7Icons-Regular.ttf
                            "${KESTROVA_GENERATED_RESOURCES}/fonticon" Framework7Icons-LICENSE)
set(KESTROVA_ICON_FONT "${KESTROVA_GENERATED_RESOURCES}/fonticon/Framework7Icons-Regular.ttf")
list(APPEND KESTROVA_GENERATED_RESOURCE_ENTRIES ace fonticon)

# The time-zone lookup as a QML library: the package's function, without its CommonJS export.
kestrova_package_file(tz-lookup tz.js _tz_source)
file(READ "${_tz_source}" _tz)
string(REPLACE "\"undefined\"!=typeof module&&(module.exports=tzlookup);" "" _tz "${_tz}")
string(CONCAT _tz ".pragma library\n"
    "// Time-zone name (IANA) of a latitude and longitude, from the grid of the tz-lookup package "
    "${_package_version_tz_lookup}\n"
    "// (CC0 1.0, see third-party/tz-LICENSE). Coordinates out of range throw RangeError "
    "\"invalid coordinates\".\n"
    "${_tz}\n")
kestrova_write_if_changed("${KESTROVA_THIRD_PARTY_DIR}/qml/ui/javascripts/tz.js" "${_tz}")
set(KESTROVA_GENERATED_SCENES ui/javascripts/tz.js)
set(KESTROVA_GENERATED_SCENES_DIR "${KESTROVA_THIRD_PARTY_DIR}/qml")

# The editor's icons: designer.qrc with every path absolute, the package icons taken from the build tree.
set(_mdi_list "${KESTROVA_THIRD_PARTY_SOURCE}/mdi-icons.txt")
set(_designer_qrc "${CMAKE_SOURCE_DIR}/resources/designer.qrc")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${_mdi_list}" "${_designer_qrc}")
file(STRINGS "${_mdi_list}" _mdi_icons REGEX "^[^#]")
set(_icons_dir "${KESTROVA_THIRD_PARTY_DIR}/designer")
foreach(icon IN LISTS _mdi_icons)
    get_filename_component(name "${icon}" NAME)
    kestrova_package_file(@mdi/svg "svg/${name}" from)
    file(READ "${from}" svg)
    set(colour "#dddddd")
    if(icon MATCHES "(^|/)disabled/")
        set(colour "#777777")
    endif()
    string(REGEX REPLACE "^(<svg[^>]*>)(.*)(</svg>)[ \t\r\n]*$" "\\1<g fill=\"${colour}\">\\2</g>\\3\n"
           svg "${svg}")
    kestrova_write_if_changed("${_icons_dir}/${icon}" "${svg}")
endforeach()
file(READ "${_designer_qrc}" _qrc)
string(REGEX MATCHALL "<file[^>]*>[^<]+</file>" _entries "${_qrc}")
foreach(entry IN LISTS _entries)
    string(REGEX MATCH "^<file( alias=\"([^\"]+)\")?>([^<]+)</file>$" _ "${entry}")
    set(path "${CMAKE_MATCH_3}")
    set(alias "${CMAKE_MATCH_2}")
    if(alias STREQUAL "")
        set(alias "${path}")
    endif()
    string(REGEX REPLACE "^designer/" "" icon "${path}")
    if(icon IN_LIST _mdi_icons)
        set(file "${_icons_dir}/${icon}")
    else()
        set(file "${CMAKE_SOURCE_DIR}/resources/${path}")
    endif()
    string(REPLACE "${entry}" "<file alias=\"${alias}\">${file}</file>" _qrc "${_qrc}")
endforeach()
kestrova_write_if_changed("${KESTROVA_THIRD_PARTY_DIR}/designer.qrc" "${_qrc}")
set(KESTROVA_DESIGNER_QRC "${KESTROVA_THIRD_PARTY_DIR}/designer.qrc")
