# Build helpers shared by every folder.

set(KESTROVA_PROPGEN "${CMAKE_SOURCE_DIR}/tools/propgen/propgen.py")
set(KESTROVA_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")

# kestrova_generate_props(<target> <class-file-base> ...)
# For each name (for example "cpageitem", relative to the calling folder), runs the property generator over
# <name>.props and <name>.h.in and adds the generated <name>.h and <name>_props.cpp to <target>.
function(kestrova_generate_props target)
    foreach(name IN LISTS ARGN)
        set(props "${CMAKE_CURRENT_SOURCE_DIR}/${name}.props")
        set(templ "${CMAKE_CURRENT_SOURCE_DIR}/${name}.h.in")
        get_filename_component(base "${name}" NAME)
        set(outh "${KESTROVA_GENERATED_DIR}/${base}.h")
        set(outc "${KESTROVA_GENERATED_DIR}/${base}_props.cpp")
        add_custom_command(
            OUTPUT "${outh}" "${outc}"
            COMMAND Python3::Interpreter "${KESTROVA_PROPGEN}" --props "${props}" --template "${templ}"
                    --header "${outh}" --source "${outc}"
            DEPENDS "${props}" "${templ}" "${KESTROVA_PROPGEN}"
            COMMENT "Generating properties of ${base}"
            VERBATIM)
        target_sources(${target} PRIVATE "${outh}" "${outc}")
        # The rule lives in the calling folder. A target made in another folder (core, whose sources
        # are listed by its sub-folders) reaches it through a custom target and sees the files as
        # generated.
        get_target_property(target_dir ${target} SOURCE_DIR)
        if(NOT target_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
            add_custom_target(${target}_${base}_props DEPENDS "${outh}" "${outc}")
            add_dependencies(${target} ${target}_${base}_props)
            set_source_files_properties("${outh}" "${outc}" TARGET_DIRECTORY ${target}
                PROPERTIES GENERATED TRUE)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC "${KESTROVA_GENERATED_DIR}")
endfunction()

# kestrova_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...])
# Makes a Qt Test executable and registers it with CTest, with an environment that keeps tests
# away from real profiles and displays. A listed source that does not exist stops the configure step:
# a test left out silently would pass by not running.
function(kestrova_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    foreach(src IN LISTS T_SOURCES)
        if(NOT IS_ABSOLUTE "${src}")
            set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
        endif()
        if(NOT EXISTS "${src}")
            message(FATAL_ERROR "Test ${name}: source ${src} is missing")
        endif()
    endforeach()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE core kestrova_testsupport Qt5::Test ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set(labels unit ${T_LABELS})
    # Tests labelled gui keep the display xvfb-run gives them; all others run offscreen.
    set(platform "QT_QPA_PLATFORM=offscreen;")
    if("gui" IN_LIST T_LABELS)
        set(platform "")
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS "${labels}"
        TIMEOUT 300
        ENVIRONMENT "${platform}LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=UTC;KESTROVA_TOOL=$<TARGET_FILE:kestrova-tool>;KESTROVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
