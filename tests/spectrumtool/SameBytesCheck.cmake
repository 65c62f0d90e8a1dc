# The Windows build of velorin-spectrum (run through wine) writes the very bytes of the Linux
# build for one seed: the table, CSV, SPE and N42 on standard output, and SPE and CSV through
# --output. Only what states when the run was made is made equal first: the N42 document's id and
# time, its start, and the SPE file's $DATE_MEA line; line ends are compared as they are. The files
# go to a fresh folder below the temporary folder. Called as:
# cmake -DTOOL=<velorin-spectrum.exe> -DEMULATOR=<command, words joined by '|'>
#       -DLINUX_TOOL=<the Linux velorin-spectrum> -P SameBytesCheck.cmake
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
include(${CMAKE_CURRENT_LIST_DIR}/../support/FreshFolder.cmake)
fresh_folder(WORK velorin-same-bytes)
set(run --source all --histories 300000 --distance 3 --seed 20261216 --threads 2)

include(${CMAKE_CURRENT_LIST_DIR}/ComparableText.cmake)

# Runs both tools with the same arguments, standard output to <name>.linux and <name>.windows.
function(run_both name)
    execute_process(COMMAND ${LINUX_TOOL} ${run} ${ARGN} OUTPUT_FILE "${WORK}/${name}.linux"
        RESULT_VARIABLE linuxStatus ERROR_VARIABLE linuxErr WORKING_DIRECTORY "${WORK}")
    execute_process(COMMAND ${EMULATOR} ${TOOL} ${run} ${ARGN} OUTPUT_FILE "${WORK}/${name}.windows"
        RESULT_VARIABLE windowsStatus ERROR_VARIABLE windowsErr WORKING_DIRECTORY "${WORK}")
    if(NOT linuxStatus EQUAL 0 OR NOT windowsStatus EQUAL 0)
        message(FATAL_ERROR "${name}: Linux status ${linuxStatus} (${linuxErr}), Windows status ${windowsStatus} (${windowsErr})")
    endif()
endfunction()

function(expect_same name linuxPath windowsPath)
    file(SIZE "${linuxPath}" linuxSize)
    file(SIZE "${windowsPath}" windowsSize)
    comparable("${linuxPath}" linuxText)
    comparable("${windowsPath}" windowsText)
    if(NOT linuxText STREQUAL windowsText)
        message(FATAL_ERROR "${name}: the Windows tool's ${windowsSize} bytes differ from the Linux tool's ${linuxSize} (${windowsPath}, ${linuxPath})")
    endif()
    message(STATUS "${name}: the same ${linuxSize} bytes")
endfunction()

run_both(table)
run_both(csv --format csv)
run_both(spe --format spe)
run_both(n42 --format n42)
foreach(name table csv spe n42)
    expect_same(${name} "${WORK}/${name}.linux" "${WORK}/${name}.windows")
endforeach()
# The table and CSV hold no time at all: byte for byte without any change.
foreach(name table csv)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${name}.linux" "${WORK}/${name}.windows"
        RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${name}: the files differ")
    endif()
endforeach()
# CSV has "\n" line ends and SPE "\r\n": neither gained a "\r" on Windows' standard output.
file(READ "${WORK}/csv.windows" csv HEX)
file(READ "${WORK}/spe.windows" spe HEX)
if(csv MATCHES "0d0a" OR NOT spe MATCHES "0d0a" OR spe MATCHES "0d0d")
    message(FATAL_ERROR "line ends: CSV must keep \\n alone and SPE \\r\\n")
endif()

# Through --output, into files the tools name themselves. The Windows tool writes over the file
# the Linux tool has just written, so that its replacing save is used too.
foreach(format spe csv)
    run_both(out-${format} --output "${WORK}/file.${format}")
    file(RENAME "${WORK}/file.${format}" "${WORK}/file-windows.${format}")
    execute_process(COMMAND ${LINUX_TOOL} ${run} --output "${WORK}/file.${format}" RESULT_VARIABLE status)
    expect_same("--output ${format}" "${WORK}/file.${format}" "${WORK}/file-windows.${format}")
endforeach()
file(REMOVE_RECURSE "${WORK}")
