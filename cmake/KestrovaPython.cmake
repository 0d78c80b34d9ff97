# The Python 3 the build's generators run on. tools/symbolsgen reads the icon font with fontTools (Debian's
# python3-fonttools), which a Python of one's own (pyenv, a virtual environment) often lacks, so the
# system's interpreter is tried before the one first on the path. -DPython3_EXECUTABLE=... names another.

# Sets <result> to TRUE when <python> imports fontTools.
function(kestrova_python_has_fonttools python result)
    execute_process(COMMAND "${python}" -c "import fontTools"
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

if(NOT Python3_EXECUTABLE)
    find_program(KESTROVA_PATH_PYTHON3 python3)
    foreach(candidate /usr/bin/python3 ${KESTROVA_PATH_PYTHON3})
        if(EXISTS "${candidate}")
            kestrova_python_has_fonttools("${candidate}" usable)
            if(usable)
                set(Python3_EXECUTABLE "${candidate}")
                break()
            endif()
        endif()
    endforeach()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
kestrova_python_has_fonttools("${Python3_EXECUTABLE}" usable)
if(NOT usable)
    message(FATAL_ERROR "${Python3_EXECUTABLE} cannot import fontTools, which tools/symbolsgen needs "
        "(tools/setup-deps.sh installs python3-fonttools; -DPython3_EXECUTABLE=... names another Python)")
endif()
message(STATUS "Python for the generators: ${Python3_EXECUTABLE}")
