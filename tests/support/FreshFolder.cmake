# fresh_folder(<var> <name>): a new, empty folder of this run's own, <temporary folder>/<name>-XXXXXXXX,
# made with mktemp so that two runs on one machine never get the same one. The temporary folder is
# TMPDIR's (the test's own when ctest runs it), else /tmp. Included by the command-line checks.
function(fresh_folder var name)
    set(base "$ENV{TMPDIR}")
    if(base STREQUAL "")
        set(base /tmp)
    endif()
    execute_process(COMMAND mktemp -d "${base}/${name}-XXXXXXXX"
        RESULT_VARIABLE status OUTPUT_VARIABLE folder ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT IS_DIRECTORY "${folder}")
        message(FATAL_ERROR "cannot make a folder below ${base}: ${err}")
    endif()
    set(${var} "${folder}" PARENT_SCOPE)
endfunction()
