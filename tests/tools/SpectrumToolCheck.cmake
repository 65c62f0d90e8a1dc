# Runs velorin-spectrum as a user would and checks its observable contract:
# the same seed gives the same output byte for byte, whatever the number of threads; shares added
# with --sum give the whole run byte for byte; bad input and files that do not add up exit with
# status 2 and print nothing on standard output; sources on the front face are refused with the
# engine's text. Called as: cmake -DTOOL=<path to velorin-spectrum> -DWORK=<scratch folder> -P SpectrumToolCheck.cmake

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
if(NOT err MATCHES "^velorin-spectrum: 20000 histories, [0-9]+ reached the crystal, [0-9]+ counts recorded, [0-9.]+ s, [0-9]+ histories/s, 1 thread, seed 5\n$")
    message(FATAL_ERROR "unexpected summary line: ${err}")
endif()

run_tool(--seed 5 --distance 1.5 --histories 2e4 --source all --threads 3)
if(NOT out STREQUAL first)
    message(FATAL_ERROR "the same seed gave a different spectrum")
endif()

# Three blocks of 2^20 histories and a short one, in three shares, added up again.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(run --source co60 --histories 3200000 --distance 10 --seed 8 --by-origin --threads 2)
run_tool(${run})
set(whole "${out}")
set(shares "")
foreach(share 1 2 3)
    run_tool(${run} --shard ${share}/3)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "share ${share}/3 failed with status ${status}: ${err}")
    endif()
    file(WRITE "${WORK}/share${share}.csv" "${out}")
    list(APPEND shares "${WORK}/share${share}.csv")
endforeach()
run_tool(--sum ${shares})
if(NOT status EQUAL 0 OR NOT out STREQUAL whole)
    message(FATAL_ERROR "the shares did not add up to the whole run (status ${status}): ${err}")
endif()
if(NOT err MATCHES "^velorin-spectrum: added 3 files, [0-9]+ counts\n$")
    message(FATAL_ERROR "unexpected summary line of --sum: ${err}")
endif()

# The same shares as SPE files: the channel data add up to the whole run's, the times are added.
set(spe --source co60 --histories 3200000 --distance 10 --seed 8 --threads 2 --format spe)
run_tool(${spe} --output "${WORK}/whole.spe")
foreach(share 1 2 3)
    run_tool(${spe} --shard ${share}/3 --output "${WORK}/share${share}.spe")
endforeach()
run_tool(--sum "${WORK}/share1.spe" "${WORK}/share2.spe" "${WORK}/share3.spe" --output "${WORK}/sum.spe")
file(READ "${WORK}/whole.spe" wholeSpe)
file(READ "${WORK}/sum.spe" sumSpe)
string(REGEX REPLACE "^.*\\$DATA:" "" wholeData "${wholeSpe}")
string(REGEX REPLACE "^.*\\$DATA:" "" sumData "${sumSpe}")
if(NOT status EQUAL 0 OR NOT sumData STREQUAL wholeData OR NOT sumSpe MATCHES "\\$MEAS_TIM:\r?\n[0-9.]+ [0-9.]+\r?\n")
    message(FATAL_ERROR "the SPE shares did not add up to the whole run (status ${status}): ${err}")
endif()

file(WRITE "${WORK}/short.csv" "channel,counts\n0,1\n")
file(WRITE "${WORK}/plain.csv" "${first}")
file(WRITE "${WORK}/notes.txt" "counts of Tuesday\n")
foreach(bad "${WORK}/plain.csv;${WORK}/short.csv"
            "${WORK}/plain.csv;${WORK}/share1.csv"
            "${WORK}/plain.csv;${WORK}/notes.txt"
            "${WORK}/plain.csv;${WORK}/missing.csv"
            "${WORK}/share1.spe;${WORK}/plain.csv")
    run_tool(--sum ${bad})
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^velorin-spectrum: [^\n]+\n$")
        message(FATAL_ERROR "--sum '${bad}' gave status ${status}, output '${out}', error '${err}'")
    endif()
endforeach()

foreach(bad "--source;cs137;--histories;10;--bogus;1"
            "--source;xe133;--histories;10"
            "--source;cs137;--histories;ten"
            "--source;cs137;--histories;0"
            "--source;cs137;--histories;99999999999999999999"
            "--source;cs137;--histories;10;--radius;5"
            "--source;cs137;--histories;10;--half-length;0.5"
            "--source;cs137;--histories;10;--distance;-1"
            "--source;cs137;--histories;10;--distance"
            "--source;cs137;--histories;10;--shard;0/2"
            "--source;cs137;--histories;10;--shard;3/2"
            "--source;cs137;--histories;10;--shard;2/0"
            "--source;cs137;--histories;10;--shard;a/b"
            "--source;cs137;--histories;10;--shard;2"
            "--source;cs137;--histories;10;--threads;0"
            "--sum"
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

# ---- Spectrum files (--format, --output) ------------------------------------------------------
if(NOT WORK)
    message(FATAL_ERROR "call with -DWORK=<scratch folder>")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# The CSV file holds the table's rows 0 to 4095, nothing of channel 4096.
run_tool(--source all --histories 20000 --distance 1.5 --seed 5 --format csv --output -)
string(REGEX REPLACE "4096,0\n$" "" tableWithoutLastRow "${first}")
if(NOT status EQUAL 0 OR NOT out STREQUAL tableWithoutLastRow)
    message(FATAL_ERROR "--format csv on standard output is not the table's first 4096 rows (status ${status})")
endif()

run_tool(--source cs137 --histories 2000 --seed 1 --format n42)
if(NOT status EQUAL 0 OR NOT out MATCHES "^<\\?xml[^\n]*\n<RadInstrumentData xmlns=\"http://physics.nist.gov/N42/2011/N42\""
   OR NOT out MATCHES "<LiveTimeDuration>PT[0-9.]+S</LiveTimeDuration>")
    message(FATAL_ERROR "--format n42 gave status ${status} and '${out}'")
endif()

# A file: standard output stays empty, the extension picks the format.
run_tool(--source co60 --histories 2000 --seed 1 --output "${WORK}/run.spe")
# Read as hex: CMake would turn the file's CR LF line ends into LF.
file(READ "${WORK}/run.spe" spe HEX)
string(HEX "$SPEC_ID:\r\nCo-60\r\n$SPEC_REM:\r\n" speBeginning)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT spe MATCHES "^${speBeginning}")
    message(FATAL_ERROR "--output run.spe gave status ${status}, output '${out}', file '${spe}'")
endif()

# Refused like every other bad option, before the run: status 2, one error line, nothing written.
file(MAKE_DIRECTORY "${WORK}/folder.n42")
foreach(bad "--format;xml;--output;${WORK}/bad-format.n42"
            "--output;${WORK}/a.n42;--output;${WORK}/b.n42"
            "--output;${WORK}/missing/run.n42"
            "--output;${WORK}/folder.n42"
            "--format;n42;--output")
    run_tool(--source cs137 --histories 10 ${bad})
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^velorin-spectrum: [^\n]+\n$")
        message(FATAL_ERROR "bad output '${bad}' gave status ${status}, output '${out}', error '${err}'")
    endif()
endforeach()
file(GLOB left RELATIVE "${WORK}" "${WORK}/*")
if(NOT left STREQUAL "folder.n42;run.spe")
    message(FATAL_ERROR "refused runs left files behind: ${left}")
endif()
file(GLOB inFolder "${WORK}/folder.n42/*")
if(inFolder)
    message(FATAL_ERROR "a refused run wrote into the folder: ${inFolder}")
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
