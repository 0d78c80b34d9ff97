# Build helpers shared by every folder.

set(KESTROVA_PROPGEN "${CMAKE_SOURCE_DIR}/tools/propgen/propgen.py")
set(KESTROVA_KINDLIST "${CMAKE_SOURCE_DIR}/tools/propgen/kindlist.py")
set(KESTROVA_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
# The widget kinds' list, and the kestrova_add_kind lines the build writes from it (kestrova_generate_kinds).
set(KESTROVA_KINDS_LIST "${CMAKE_SOURCE_DIR}/core/document/kinds/kinds.list")
set(KESTROVA_KINDS_CMAKE "${KESTROVA_GENERATED_DIR}/core/document/kinds/kinds.cmake")
set(KESTROVA_KIND_DEFAULTS_CMAKE "${KESTROVA_GENERATED_DIR}/core/document/kinds/kinddefaults.cmake")

# Precompiled headers: the Qt headers that most sources of the engine, the editor and the tests include,
# parsed once per target instead of once per source (gcc only; clang, the sanitizer build's compiler, is
# stricter about the macros a precompiled header was made with). -fpch-preprocess lets ccache hash the
# precompiled header when it falls back to preprocessing; -Winvalid-pch reports one that goes unused.
set(KESTROVA_PCH_ENABLED OFF)
if(KESTROVA_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(KESTROVA_PCH_ENABLED ON)
endif()
set(KESTROVA_PCH_CORE <QObject> <QString> <QStringList> <QVector> <QList> <QMap> <QHash> <QPair> <QVariant>
    <QPointer> <QUrl> <QJsonDocument> <QJsonObject> <QJsonArray> <QLoggingCategory> <QRectF> <QDir> <QFile>
    <QNetworkRequest>)
set(KESTROVA_PCH_WIDGETS ${KESTROVA_PCH_CORE} <QApplication> <QWidget> <QUndoCommand> <QPushButton> <QLabel>
    <QVBoxLayout> <QHBoxLayout>)
set(KESTROVA_PCH_TESTS ${KESTROVA_PCH_WIDGETS} <QTest> <QSignalSpy> <QTemporaryDir>)

# kestrova_precompile_headers(<target> <header> ...)
# Precompiles the listed headers for <target> (nothing where precompiled headers are off).
function(kestrova_precompile_headers target)
    if(KESTROVA_PCH_ENABLED)
        target_precompile_headers(${target} PRIVATE ${ARGN})
        target_compile_options(${target} PRIVATE -fpch-preprocess -Winvalid-pch)
    endif()
endfunction()

# kestrova_generate_props(<target> [KINDS <kinds.list>] <class-file-base> ...)
# For each name (for example "cpageitem", relative to the calling folder), runs the property generator over
# <name>.props and <name>.h.in and adds the generated <name>.h and <name>_props.cpp to <target>. With KINDS,
# a template's @KINDS@ line gets the widget kinds' keys from that list.
function(kestrova_generate_props target)
    cmake_parse_arguments(G "" "KINDS" "" ${ARGN})
    set(kinds_args "")
    if(G_KINDS)
        set(kinds_args --kinds "${G_KINDS}")
    endif()
    set(outdirs "")
    foreach(name IN LISTS G_UNPARSED_ARGUMENTS)
        set(props "${CMAKE_CURRENT_SOURCE_DIR}/${name}.props")
        set(templ "${CMAKE_CURRENT_SOURCE_DIR}/${name}.h.in")
        get_filename_component(base "${name}" NAME)
        # The generated files keep the template's place below the source folder, so that a
        # generated header is included by the same sub-folder as a written one.
        file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
        set(outh "${KESTROVA_GENERATED_DIR}/${rel}.h")
        set(outc "${KESTROVA_GENERATED_DIR}/${rel}_props.cpp")
        get_filename_component(outdir "${outh}" DIRECTORY)
        list(APPEND outdirs "${outdir}")
        add_custom_command(
            OUTPUT "${outh}" "${outc}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${outdir}"
            COMMAND Python3::Interpreter "${KESTROVA_PROPGEN}" --props "${props}" --template "${templ}"
                    --header "${outh}" --source "${outc}" ${kinds_args}
            DEPENDS "${props}" "${templ}" "${KESTROVA_PROPGEN}" "${KESTROVA_KINDLIST}" ${G_KINDS}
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
    # A layer of core sets KESTROVA_PROPS_ROOT to its folder: its generated headers are found
    # by their path below it. Elsewhere a generated header is found by its bare name.
    if(DEFINED KESTROVA_PROPS_ROOT)
        file(RELATIVE_PATH root "${CMAKE_SOURCE_DIR}" "${KESTROVA_PROPS_ROOT}")
        target_include_directories(${target} PUBLIC "${KESTROVA_GENERATED_DIR}/${root}")
    else()
        list(REMOVE_DUPLICATES outdirs)
        target_include_directories(${target} PUBLIC ${outdirs})
    endif()
endfunction()

# kestrova_generate_bindings(<target> <class>)
# Writes the widget-settings panel's tables of <class> (the rows of the widget kinds' tables that have a
# control or that a reset keeps, in the order of the kinds' list) as <class lower case>_bindings.cpp and adds
# it to <target>. The kinds' tables are those kestrova_add_kind listed.
function(kestrova_generate_bindings target class)
    get_property(tables GLOBAL PROPERTY KESTROVA_KIND_TABLES)
    set(kinds "${KESTROVA_KINDS_LIST}")
    string(TOLOWER "${class}" base)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set(output "${KESTROVA_GENERATED_DIR}/${rel}/${base}_bindings.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND Python3::Interpreter "${KESTROVA_PROPGEN}" bindings --kinds "${kinds}" --class "${class}"
                --output "${output}" ${tables}
        DEPENDS ${tables} "${kinds}" "${KESTROVA_PROPGEN}" "${KESTROVA_KINDLIST}"
        COMMENT "Generating the control bindings of ${class}"
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
    get_target_property(target_dir ${target} SOURCE_DIR)
    if(NOT target_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
        add_custom_target(${target}_${base}_bindings DEPENDS "${output}")
        add_dependencies(${target} ${target}_${base}_bindings)
        set_source_files_properties("${output}" TARGET_DIRECTORY ${target} PROPERTIES GENERATED TRUE)
    endif()
endfunction()

# kestrova_generate_kinds()
# Writes what follows the widget kinds' list (KESTROVA_KINDS_LIST) into the build tree when the build is
# configured (propgen.py kinds): the kestrova_add_kind lines (KESTROVA_KINDS_CMAKE), the kinds table of
# CDelegatesInfo and the data processor's header and typed getters (below KESTROVA_KINDS_DIR), the QML
# scenes' list of the kinds (ui/javascripts/kinds.js among the generated scenes) and, for each kind with a
# view, the QML object of its table's defaults (delegates/defaults/<Key>Defaults.qml, listed in
# KESTROVA_KIND_DEFAULTS_CMAKE). A change of a kind's table configures the build again as well. A change of the list, the
# processor's template or the generator configures the build again; files whose text stays are left alone.
function(kestrova_generate_kinds)
    set(kinds_dir "${KESTROVA_GENERATED_DIR}/core/document")
    set(template "${CMAKE_SOURCE_DIR}/core/document/blockdata/cblockprocessor.h.in")
    execute_process(
        COMMAND "${Python3_EXECUTABLE}" "${KESTROVA_PROPGEN}" kinds --list "${KESTROVA_KINDS_LIST}"
                --cmake "${KESTROVA_KINDS_CMAKE}"
                --table "${kinds_dir}/kinds/cdelegatesinfo_kinds.cpp"
                --processor-template "${template}"
                --processor-header "${kinds_dir}/blockdata/cblockprocessor.h"
                --processor-source "${kinds_dir}/blockdata/cblockprocessor_kinds.cpp"
                --qml "${KESTROVA_GENERATED_SCENES_DIR}/ui/javascripts/kinds.js"
                --views "${CMAKE_SOURCE_DIR}/qml/delegates"
                --tables "${CMAKE_SOURCE_DIR}/core/document/kinds"
                --defaults "${KESTROVA_GENERATED_SCENES_DIR}/delegates/defaults"
                --defaults-cmake "${KESTROVA_KIND_DEFAULTS_CMAKE}"
        RESULT_VARIABLE result
        ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The widget kinds' list: ${error}")
    endif()
    file(GLOB tables "${CMAKE_SOURCE_DIR}/core/document/kinds/*/*.props")
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${KESTROVA_KINDS_LIST}" "${template}" "${KESTROVA_PROPGEN}" "${KESTROVA_KINDLIST}" ${tables})
endfunction()

# kestrova_write_if_changed(<file> <text>)
# Writes text into file only when the file does not hold it already, so that a configure with nothing
# changed leaves the file's time alone and the next build does nothing for it.
function(kestrova_write_if_changed file text)
    set(old_text "")
    if(EXISTS "${file}")
        file(READ "${file}" old_text)
    endif()
    if(NOT text STREQUAL old_text)
        file(WRITE "${file}" "${text}")
    endif()
endfunction()

# CTest reports a Qt Test run as skipped when none of its test functions passed or failed and at least
# one was skipped: a skip in initTestCase (the whole test) or in every function. Qt Test counts
# initTestCase and cleanupTestCase among the passed, hence up to 2. A run with a failure, or with one
# function passed beside skipped ones, keeps its own result.
set(KESTROVA_TEST_SKIP_REGEX "Totals: [0-2] passed, 0 failed, [1-9][0-9]* skipped")

# The owner of the tests' precompiled header: a program compiled as the tests are (position-independent
# executable code, the same libraries' definitions), with an empty main.
function(kestrova_add_test_pch)
    if(TARGET kestrova_test_pch)
        return()
    endif()
    set(main "${CMAKE_BINARY_DIR}/generated/kestrova_test_pch.cpp")
    kestrova_write_if_changed("${main}" "int main()\n{\n    return 0;\n}\n")
    add_executable(kestrova_test_pch "${main}")
    target_link_libraries(kestrova_test_pch PRIVATE core kestrova_testsupport Qt5::Test)
    kestrova_precompile_headers(kestrova_test_pch ${KESTROVA_PCH_TESTS})
endfunction()

# kestrova_moc_sources(<target>)
# The moc code of a program whose own QObject classes are declared in its .cpp files (a test, a tool):
# each source's "<name>.moc", which the source includes, written by moc directly (empty for a source
# without such a class). Automoc would scan the target, run in a process of its own and add a compile of
# its own to every such program, many times the work of the moc itself. A program that lists a header
# keeps automoc, which reads the headers. Called once the target's sources are listed.
function(kestrova_moc_sources target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(sources MATCHES "\\.h(;|$)")
        return()
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
    # The target's definitions and include folders, as automoc gives them.
    set(options "${folder}/options.txt")
    set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    set(definitions "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},\n-D>\n>")
    set(includes "$<$<BOOL:${includes}>:-I$<JOIN:${includes},\n-I>\n>")
    file(GENERATE OUTPUT "${options}" CONTENT "${definitions}${includes}")
    foreach(source IN LISTS sources)
        if(NOT IS_ABSOLUTE "${source}")
            set(source "${source_dir}/${source}")
        endif()
        get_filename_component(base "${source}" NAME_WE)
        set(output "${folder}/${base}.moc")
        add_custom_command(OUTPUT "${output}"
            COMMAND Qt5::moc -nn "@${options}" -o "${output}" "${source}"
            DEPENDS "${source}" "${options}" Qt5::moc
            COMMENT "Moc of ${base}"
            VERBATIM)
        target_sources(${target} PRIVATE "${output}")
    endforeach()
    target_include_directories(${target} PRIVATE "${folder}")
endfunction()

# kestrova_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT seconds] [COST seconds]
#                   [ENVIRONMENT ...])
# Makes a Qt Test executable and registers it with CTest, with an environment that keeps tests
# away from real profiles and displays. A listed source that does not exist stops the configure step:
# a test left out silently would pass by not running. COST, about the seconds the test takes on two
# processors, lets ctest -j start the long tests first in a build folder that has no timings of its own
# yet (a fresh clone), so that no long test is left running alone at the end.
function(kestrova_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT;COST" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    # Sanitized code runs several times slower; the limit is for a test that hangs, not a slow one.
    if(KESTROVA_SANITIZE OR KESTROVA_SANITIZE_THREAD)
        math(EXPR T_TIMEOUT "${T_TIMEOUT} * 4")
    endif()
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
    kestrova_moc_sources(${name})
    # One precompiled header serves every test program.
    if(KESTROVA_PCH_ENABLED)
        kestrova_add_test_pch()
        target_precompile_headers(${name} REUSE_FROM kestrova_test_pch)
        target_compile_options(${name} PRIVATE -fpch-preprocess -Winvalid-pch)
        # With automoc (a test that lists a header) its moc file is empty when the header declares no
        # QObject class: loading the precompiled header would be all that compile does.
        set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    set(labels unit ${T_LABELS})
    # Tests labelled gui run on a virtual X display of their own, so they run side by side like the rest;
    # all others run offscreen.
    set(platform "QT_QPA_PLATFORM=offscreen;")
    if("gui" IN_LIST T_LABELS)
        set(platform "")
        add_test(NAME ${name} COMMAND "${CMAKE_SOURCE_DIR}/tools/own-display.sh" $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    # Qt Test's own watchdog (5 minutes per test function by default) gets the test's limit, so a long
    # function of a test allowed more time is not stopped early.
    math(EXPR function_limit "${T_TIMEOUT} * 1000")
    set(environment ${platform}LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC "QTEST_FUNCTION_TIMEOUT=${function_limit}"
        "KESTROVA_TOOL=$<TARGET_FILE:kestrova-tool>"
        "KESTROVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "KESTROVA_BUILD_DIR=${CMAKE_BINARY_DIR}" "KESTROVA_ICON_FONT=${KESTROVA_ICON_FONT}" ${T_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES
        LABELS "${labels}"
        TIMEOUT ${T_TIMEOUT}
        SKIP_REGULAR_EXPRESSION "${KESTROVA_TEST_SKIP_REGEX}"
        ENVIRONMENT "${environment}")
    if(T_COST)
        set_tests_properties(${name} PROPERTIES COST ${T_COST})
    endif()
endfunction()

# The resources folder beside the programs. The source folder's entries are linked, so an edit of a
# resource needs no build; entries the build fills with generated content become real folders. Further
# entries (a system package's files, for example) are added with kestrova_add_resource_link().
set(KESTROVA_RESOURCES_SOURCE "${CMAKE_SOURCE_DIR}/resources")
set(KESTROVA_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated-resources")
# Entries that get generated content: "templates" holds the template packages, "compatibility" the
# compatibility master pages and "components" the shipped component (the last two only generated);
# cmake/ThirdParty.cmake adds "ace" and "fonticon", which get files of other projects' packages.
set(KESTROVA_GENERATED_RESOURCE_ENTRIES templates compatibility components)
# Holds the further links as its property, read when the build is generated, so that a link added by a
# folder processed after a program's still reaches that program's resources.
add_custom_target(kestrova_resource_links)

# kestrova_add_resource_link(<name> <absolute path>)
# Adds <name> to every staged resources folder as a link to <path> (left out where <path> is missing).
function(kestrova_add_resource_link name path)
    set_property(TARGET kestrova_resource_links APPEND PROPERTY KESTROVA_LINKS "${name}=${path}")
endfunction()

# The template packages that templates/icons/templates.txt names, the compatibility master pages and the
# shipped component, written by the project's own tool in an isolated profile (nothing touches the user's
# settings or cache).
function(kestrova_add_template_packages)
    set(folder "${KESTROVA_GENERATED_RESOURCES}/templates")
    set(compatibility "${KESTROVA_GENERATED_RESOURCES}/compatibility")
    set(components "${KESTROVA_GENERATED_RESOURCES}/components")
    set(profile "${CMAKE_BINARY_DIR}/template-profile")
    set(sample "${folder}/sample.oka")
    set(tool ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "HOME=${profile}"
             "XDG_CONFIG_HOME=${profile}/config" "XDG_CACHE_HOME=${profile}/cache"
             "XDG_DATA_HOME=${profile}/data" $<TARGET_FILE:kestrova-tool>)
    add_custom_command(
        OUTPUT "${sample}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}" "${profile}"
        COMMAND ${tool} sample "${sample}"
        DEPENDS kestrova-tool
        COMMENT "Writing the template package sample.oka"
        VERBATIM)
    set(pages "${compatibility}/bars.okc" "${compatibility}/topbar.okc" "${compatibility}/bottombar.okc"
              "${compatibility}/nobars.okc")
    add_custom_command(
        OUTPUT ${pages} "${components}/caption.okc"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${compatibility}" "${components}" "${profile}"
        COMMAND ${tool} sample compatibility "${compatibility}"
        COMMAND ${tool} sample component "${components}/caption.okc"
        DEPENDS kestrova-tool
        COMMENT "Writing the compatibility master pages and the shipped component"
        VERBATIM)
    add_custom_target(kestrova_template_packages DEPENDS "${sample}" ${pages} "${components}/caption.okc")
    set_target_properties(kestrova_template_packages PROPERTIES
        KESTROVA_OUTPUTS "${sample};${pages};${components}/caption.okc")
endfunction()

# kestrova_stage_resources(<target>)
# Makes <directory of target's program>/resources/ before <target> builds: a link per entry of the source
# resources folder, real folders for the generated entries (links to their source entries plus the
# generated files), and the links added with kestrova_add_resource_link(). The links are renewed when
# an entry is added to or removed from one of those folders or a generated file is written again; a
# build with nothing changed stages nothing.
function(kestrova_stage_resources target)
    if(NOT TARGET kestrova_template_packages)
        kestrova_add_template_packages()
    endif()
    # The program's folder, named without $<TARGET_FILE_DIR>, which would make the staging depend on the
    # program it must precede.
    get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT dir)
        get_target_property(dir ${target} BINARY_DIR)
    endif()
    string(REPLACE ";" "|" generated "${KESTROVA_GENERATED_RESOURCE_ENTRIES}")
    # The folders whose entries become links (a folder's time changes with its list of entries) and
    # the generated files.
    set(listed "${KESTROVA_RESOURCES_SOURCE}")
    foreach(entry IN LISTS KESTROVA_GENERATED_RESOURCE_ENTRIES)
        if(IS_DIRECTORY "${KESTROVA_RESOURCES_SOURCE}/${entry}")
            list(APPEND listed "${KESTROVA_RESOURCES_SOURCE}/${entry}")
        endif()
    endforeach()
    get_target_property(generated_files kestrova_template_packages KESTROVA_OUTPUTS)
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.stamp")
    add_custom_command(
        OUTPUT "${stamp}"
        COMMAND ${CMAKE_COMMAND} "-DSOURCE=${KESTROVA_RESOURCES_SOURCE}"
                "-DDEST=${dir}/resources" "-DGENERATED=${generated}"
                "-DGENERATED_DIR=${KESTROVA_GENERATED_RESOURCES}"
                "-DLINKS=$<JOIN:$<TARGET_PROPERTY:kestrova_resource_links,KESTROVA_LINKS>,|>"
                -P "${CMAKE_SOURCE_DIR}/cmake/StageResources.cmake"
        COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
        DEPENDS ${listed} ${generated_files} "${CMAKE_SOURCE_DIR}/cmake/StageResources.cmake"
        COMMENT "Staging the resources beside ${target}"
        VERBATIM)
    add_custom_target(${target}_resources DEPENDS "${stamp}")
    add_dependencies(${target}_resources kestrova_template_packages)
    add_dependencies(${target} ${target}_resources)
endfunction()

# kestrova_add_player_files(<target>)
# Puts beside <target>'s program what the export packs from there: links to the player and the core
# library, and player-files.txt naming them and the resources folder (staged by kestrova_stage_resources).
function(kestrova_add_player_files target)
    add_dependencies(${target} KestrovaPlayer)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:KestrovaPlayer>
                $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_NAME:KestrovaPlayer>
        COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_SONAME_FILE:core>
                $<TARGET_FILE_DIR:${target}>/$<TARGET_SONAME_FILE_NAME:core>
        VERBATIM)
    file(GENERATE OUTPUT "$<TARGET_FILE_DIR:${target}>/player-files.txt" CONTENT
"# What the exported player needs beyond Debian's packages, relative to this folder.
$<TARGET_FILE_NAME:KestrovaPlayer>
$<TARGET_SONAME_FILE_NAME:core>
resources
")
endfunction()
