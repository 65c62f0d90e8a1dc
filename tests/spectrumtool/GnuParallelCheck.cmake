# The README's GNU parallel example, run on this machine: eight shares of one run started by
# parallel, added with --sum, are the whole run byte for byte. The README's form sends the shares
# to the machines of a --sshloginfile; here parallel runs them as local jobs, which is the same
# command line for each share. The files go to a fresh folder below the temporary folder. Called as:
# cmake -DTOOL=<path to velorin-spectrum> -P GnuParallelCheck.cmake
# A cross-built tool (velorin-spectrum.exe) runs through -DEMULATOR=<command>, its words joined by '|'.
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
set(toolWords)
foreach(word IN LISTS EMULATOR ITEMS "${TOOL}")
    string(APPEND toolWords "'${word}' ")
endforeach()
find_program(PARALLEL parallel)
if(NOT PARALLEL)
    message(FATAL_ERROR "GNU parallel is missing (Debian package parallel; tools/install-deps.sh installs it)")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../support/FreshFolder.cmake)
fresh_folder(WORK velorin-gnu-parallel)

# Nine blocks of 2^20 histories and a short one: every share of eight holds a block, two hold two.
set(run --source co60 --distance 1.5 --histories 9500000 --seed 42)
string(REPLACE ";" " " runText "${run}")
execute_process(
    COMMAND ${PARALLEL} --will-cite --jobs 2 --halt now,fail=1
        "${toolWords}${runText} --threads 1 --shard {}/8 > co60-{}.csv" ::: 1 2 3 4 5 6 7 8
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "parallel failed with status ${status}: ${err}")
endif()
set(shares "")
foreach(i RANGE 1 8)
    list(APPEND shares "${WORK}/co60-${i}.csv")
endforeach()
execute_process(COMMAND ${EMULATOR} ${TOOL} --sum ${shares} OUTPUT_FILE "${WORK}/co60.csv" RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "--sum of the eight shares failed with status ${status}: ${err}")
endif()
execute_process(COMMAND ${EMULATOR} ${TOOL} ${run} --threads 2 OUTPUT_FILE "${WORK}/whole.csv" RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the whole run failed with status ${status}: ${err}")
endif()
file(READ "${WORK}/co60.csv" sum HEX)
file(READ "${WORK}/whole.csv" whole HEX)
if(sum STREQUAL "" OR NOT sum STREQUAL whole)
    message(FATAL_ERROR "the eight shares run by parallel do not add up to the whole run")
endif()
file(REMOVE_RECURSE "${WORK}")
