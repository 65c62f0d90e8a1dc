# Runs velorin-spectrum as a user would and checks its observable contract:
# the same seed gives the same output byte for byte, bad input exits with status 2 and prints
# nothing on standard output, and sources on the front face are refused with the engine's text.
# Called as: cmake -DTOOL=<path to velorin-spectrum> -P SpectrumToolCheck.cmake

function(run_tool)
    execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(status "${status}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

run_tool(--source all --histories 20000 --distance 1.5 --seed 5)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "a good run failed with status ${status}: ${err}")
endif()
set(first "${out}")
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines lineCount)
if(NOT lineCount EQUAL 4098 OR NOT out MATCHES "^channel,counts\n0,0\n" OR NOT out MATCHES "\n4096,0\n$")
    message(FATAL_ERROR "the spectrum is not a header and 4097 channel lines (${lineCount} lines)")
endif()
if(NOT err MATCHES "^velorin-spectrum: 20000 histories, [0-9]+ reached the crystal, [0-9]+ counts recorded, [0-9.]+ s, [0-9]+ histories/s\n$")
    message(FATAL_ERROR "unexpected summary line: ${err}")
endif()

run_tool(--seed 5 --distance 1.5 --histories 2e4 --source all)
if(NOT out STREQUAL first)
    message(FATAL_ERROR "the same seed gave a different spectrum")
endif()

foreach(bad "--source;cs137;--histories;10;--bogus;1"
            "--source;xe133;--histories;10"
            "--source;cs137;--histories;ten"
            "--source;cs137;--histories;0"
            "--source;cs137;--histories;99999999999999999999"
            "--source;cs137;--histories;10;--radius;5"
            "--source;cs137;--histories;10;--half-length;0.5"
            "--source;cs137;--histories;10;--distance;-1"
            "--source;cs137;--histories;10;--distance"
            "--histories;10")
    run_tool(${bad})
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^velorin-spectrum: [^\n]+\n$")
        message(FATAL_ERROR "bad input '${bad}' gave status ${status}, output '${out}', error '${err}'")
    endif()
endforeach()

run_tool(--source cs137 --histories 1000 --distance 0)
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err STREQUAL "The source is too close to the Detector!\n")
    message(FATAL_ERROR "distance 0 gave status ${status}, output '${out}', error '${err}'")
endif()

# --help and --version: the text on standard output, nothing on standard error, status 0.
run_tool(--help)
if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "^Usage: velorin-spectrum --source" OR NOT out MATCHES "\n  --seed S ")
    message(FATAL_ERROR "--help gave status ${status}, output '${out}', error '${err}'")
endif()
run_tool(--version)
if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "^velorin-spectrum [0-9]+\\.[0-9]+[^\n]*\n$")
    message(FATAL_ERROR "--version gave status ${status}, output '${out}', error '${err}'")
endif()
