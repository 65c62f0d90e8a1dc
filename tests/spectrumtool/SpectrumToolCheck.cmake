# Runs velorin-spectrum as a user would and checks its observable contract:
# the same seed gives the same output byte for byte, whatever the number of threads; shares added
# with --sum give the whole run byte for byte; bad input and files that do not add up exit with
# status 2 and print nothing on standard output; sources on the front face are refused with the
# engine's text; every N42 file it writes validates against the N42.42-2012 schema. Called as:
# cmake -DTOOL=<path to velorin-spectrum> -DDEFAULT_SCHEMA=<n42.xsd beside the checkout> -P SpectrumToolCheck.cmake
# A cross-built tool (velorin-spectrum.exe) runs through -DEMULATOR=<command>, its words joined by '|'.
# The files go to a fresh folder below the temporary folder, removed when every check passed.
#
# The schema is the file the environment variable VELORIN_N42_SCHEMA names, else DEFAULT_SCHEMA.
# Without it or without xmllint every other check runs, and the last line says that the schema
# check was skipped and why; with VELORIN_REQUIRE_N42_SCHEMA=1 that is a failure instead.
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")

set(SCHEMA "$ENV{VELORIN_N42_SCHEMA}")
if(SCHEMA STREQUAL "")
    set(SCHEMA "${DEFAULT_SCHEMA}")
endif()
find_program(XMLLINT xmllint)
set(schemaLacking "")
if(NOT EXISTS "${SCHEMA}" OR IS_DIRECTORY "${SCHEMA}")
    set(schemaLacking "the N42 schema is missing at '${SCHEMA}' (the N42.42-2012 schema, n42.xsd, comes with the shared/ folder beside the checkout; VELORIN_N42_SCHEMA names another place)")
elseif(NOT XMLLINT)
    set(schemaLacking "xmllint is missing (Debian package libxml2-utils; tools/install-deps.sh installs it)")
endif()
if(schemaLacking AND "$ENV{VELORIN_REQUIRE_N42_SCHEMA}" STREQUAL "1")
    message(FATAL_ERROR "${schemaLacking}, and VELORIN_REQUIRE_N42_SCHEMA=1 requires the schema check")
endif()

# The N42 file validates against the schema, where this machine can check it.
function(expect_valid_n42 path)
    if(schemaLacking)
        return()
    endif()
    execute_process(COMMAND ${XMLLINT} --noout --nonet --schema "${SCHEMA}" "${path}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${path} does not validate against the N42 schema: ${err}")
    endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/../support/FreshFolder.cmake)
fresh_folder(WORK velorin-spectrum-cli)

include(${CMAKE_CURRENT_LIST_DIR}/ComparableText.cmake)

function(run_tool)
    execute_process(COMMAND ${EMULATOR} ${TOOL} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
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

# Three blocks of 2^20 histories and a short one, so that three threads really run side by side.
run_tool(--source all --histories 3145739 --distance 5 --seed 5 --threads 1)
set(oneThread "${out}")
run_tool(--seed 5 --distance 5 --histories 3145739 --source all --threads 3)
if(NOT status EQUAL 0 OR NOT out STREQUAL oneThread)
    message(FATAL_ERROR "the same seed gave a different spectrum on three threads (status ${status}): ${err}")
endif()
if(NOT err MATCHES ", 3 threads, seed 5\n$")
    message(FATAL_ERROR "three threads did not run: ${err}")
endif()

# Three blocks of 2^20 histories and a short one, in three shares, added up again.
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
if(NOT err MATCHES "^velorin-spectrum: added 3 files, [0-9]+ counts; CSV files and tables carry no set-up: only their channels and columns were checked, not which shares of a run they hold \\(they carry no run record\\)\n$")
    message(FATAL_ERROR "unexpected summary line of --sum: ${err}")
endif()

# Every format: the shares 1/3 to 3/3 of a run of four blocks, each written by the tool and added
# with --sum into the same format, are the whole run byte for byte but for the N42 document's UUID
# and creation time and the start. Sums written in another format than the shares' are compared
# the same way. (The loop's variable is not `out`: run_tool sets that.)
foreach(format n42 spe csv)
    set(run --source co60 --histories 3200000 --distance 10 --seed 8 --threads 2)
    run_tool(${run} --output "${WORK}/whole.${format}")
    set(files "")
    foreach(share 1 2 3)
        run_tool(${run} --shard ${share}/3 --output "${WORK}/share${share}.${format}")
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "share ${share}/3 as ${format} failed with status ${status}: ${err}")
        endif()
        list(APPEND files "${WORK}/share${share}.${format}")
    endforeach()
    foreach(target n42 spe csv)
        run_tool(--sum ${files} --output "${WORK}/sum.${target}")
        if(format STREQUAL "csv")
            if(target STREQUAL "csv")
                set(expected "^velorin-spectrum: added 3 files, [0-9]+ counts; CSV files and tables carry no set-up")
            else()
                set(expected "^velorin-spectrum: CSV files and tables hold no times and no set-up")
            endif()
        else()
            set(expected "^velorin-spectrum: added 3 files, [0-9]+ counts; all 3 shares of the run\n$")
        endif()
        if(NOT err MATCHES "${expected}")
            message(FATAL_ERROR "--sum of ${format} shares into ${target} gave status ${status}: ${err}")
        endif()
        if(NOT status EQUAL 0)
            continue()
        endif()
        if(NOT format STREQUAL target)
            # The whole run written in the sum's format.
            run_tool(${run} --output "${WORK}/whole-as.${target}")
            comparable("${WORK}/whole-as.${target}" wholeText)
        else()
            comparable("${WORK}/whole.${target}" wholeText)
        endif()
        comparable("${WORK}/sum.${target}" sumText)
        if(NOT sumText STREQUAL wholeText)
            message(FATAL_ERROR "the ${format} shares added into ${target} are not the whole run")
        endif()
    endforeach()
endforeach()
file(GLOB written "${WORK}/*.n42")
foreach(n42 ${written})
    expect_valid_n42("${n42}")
endforeach()

# Files that are not shares of one run: another seed, a share given twice.
run_tool(--source co60 --histories 3200000 --distance 10 --seed 9 --threads 2 --shard 2/3 --output "${WORK}/seed9.spe")
foreach(bad "${WORK}/share1.spe;${WORK}/seed9.spe"
            "${WORK}/share1.spe;${WORK}/share2.spe;${WORK}/share1.spe")
    run_tool(--sum ${bad})
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^velorin-spectrum: [^\n]+\n$")
        message(FATAL_ERROR "--sum '${bad}' gave status ${status}, output '${out}', error '${err}'")
    endif()
endforeach()

# Shares of a run with one missing: refused, and taken with --partial, which the summary says.
run_tool(--sum "${WORK}/share1.spe" "${WORK}/share2.spe")
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^velorin-spectrum: the files hold shares 1-2 of 3 of one run; missing 3: [^\n]+--partial[^\n]+\n$")
    message(FATAL_ERROR "--sum of shares 1-2 of 3 gave status ${status}, error '${err}'")
endif()
run_tool(--sum "${WORK}/share1.spe" "${WORK}/share2.spe" --partial --output "${WORK}/partial.spe")
if(NOT status EQUAL 0 OR NOT err MATCHES "; shares 1-2 of 3; missing 3\n$")
    message(FATAL_ERROR "--sum --partial of shares 1-2 of 3 gave status ${status}, error '${err}'")
endif()
run_tool(--sum "${WORK}/partial.spe" "${WORK}/share3.spe" --output "${WORK}/completed.spe")
comparable("${WORK}/whole.spe" wholeText)
comparable("${WORK}/completed.spe" completedText)
if(NOT status EQUAL 0 OR NOT err MATCHES "; all 3 shares of the run\n$" OR NOT completedText STREQUAL wholeText)
    message(FATAL_ERROR "a partial total and the share it lacked are not the whole run (status ${status}): ${err}")
endif()
foreach(bad "--source;cs137;--histories;10;--partial" "--info" "--info;${WORK}/whole.spe;--output;${WORK}/x.csv")
    run_tool(${bad})
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^velorin-spectrum: [^\n]+\n$")
        message(FATAL_ERROR "bad input '${bad}' gave status ${status}, output '${out}', error '${err}'")
    endif()
endforeach()

# --info: one row per file the reader takes, under the header exactly; a refused file named with its
# reason on standard error and status 2, the rows of the others still printed.
if(NOT FIXTURES)
    message(FATAL_ERROR "call with -DFIXTURES=<tests/spectrumfile/fixtures>")
endif()
run_tool(--info "${FIXTURES}/maestro-1024.chn" "${WORK}/missing.n42" "${FIXTURES}/interspec.n42" "${WORK}/whole.spe")
set(header "file,format,channels,total_counts,live_time_s,real_time_s,start,measurement,note\n")
string(REGEX MATCHALL "\n" rows "${out}")
list(LENGTH rows rowCount)
if(NOT status EQUAL 2 OR NOT rowCount EQUAL 4 OR NOT out MATCHES "^${header}[^\n]*/maestro-1024.chn,chn,1024,53935,1000,1032,2012-09-17T13:41:07,,\n[^\n]*/interspec.n42,n42-2012,1024,54013,93570,93600,2014-01-12T15:12:28,Sample2Det1 \\(2 of 2\\),\n[^\n]*/whole.spe,spe,4096,"
   OR NOT err MATCHES "^velorin-spectrum: cannot read '[^\n]*/missing.n42': [^\n]+\n$")
    message(FATAL_ERROR "--info gave status ${status}, output '${out}', error '${err}'")
endif()
run_tool(--info "${FIXTURES}/genie-4096.cnf")
if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "^${header}[^\n]*,cnf,4096,207709,3600.25,3612.5,2026-03-07T09:05:00,,\n$")
    message(FATAL_ERROR "--info of a CNF file gave status ${status}, output '${out}', error '${err}'")
endif()

# A share that holds no block: a warning, and still the (empty) file.
run_tool(--source cs137 --histories 10 --seed 1 --shard 2/2 --format spe)
if(NOT status EQUAL 0 OR NOT err MATCHES "^velorin-spectrum: warning: share 2 of 2 holds no block"
   OR NOT out MATCHES "Shares: 2 of 2, 0 histories")
    message(FATAL_ERROR "an empty share gave status ${status}, error '${err}'")
endif()

# A device is written into, never replaced: /dev/null, and on Windows NUL, which no folder shows
# and every folder holds (nothing named NUL may appear in the working folder).
if(EMULATOR)
    run_tool(--source cs137 --histories 10 --seed 1 --output NUL)
    file(GLOB leftovers "${WORK}/NUL*" "${WORK}/.NUL*")
    if(NOT status EQUAL 0 OR leftovers)
        message(FATAL_ERROR "--output NUL gave status ${status} (${err}) or left ${leftovers}")
    endif()
else()
    run_tool(--source cs137 --histories 10 --seed 1 --output /dev/null)
    execute_process(COMMAND test -c /dev/null RESULT_VARIABLE notDevice)
    if(NOT status EQUAL 0 OR notDevice)
        message(FATAL_ERROR "--output /dev/null gave status ${status} (${err}) or replaced the device")
    endif()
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
            "--source;co60;--histories;10;--shard;1/2"
            "--source;unknown;--histories;10;--by-origin"
            "--source;all;--histories;10;--by-origin"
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
# The folder emptied of the sums' files.
file(GLOB earlier "${WORK}/*")
if(earlier)
    file(REMOVE_RECURSE ${earlier})
endif()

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

# Targets that exist but cannot take the spectrum are found before the run too (status 2, where a
# write that fails after the run gives 1), named with the reason, and left as they were. Pairs of
# a target and its reason; "*" stands for the system's own words. A read-only file is refused by
# its mark, so also for root; a FIFO that no program reads would block or fail only when written.
file(WRITE "${WORK}/kept.n42" "kept")
file(CHMOD "${WORK}/kept.n42" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
file(WRITE "${WORK}/plain" "")
set(unwritable "${WORK}/kept.n42" "the file is read-only" "${WORK}/plain/run.n42" "*")
if(NOT EMULATOR)
    execute_process(COMMAND mkfifo "${WORK}/pipe.n42" RESULT_VARIABLE fifoStatus)
    if(NOT fifoStatus EQUAL 0)
        message(FATAL_ERROR "mkfifo failed with status ${fifoStatus}")
    endif()
    list(APPEND unwritable "${WORK}/pipe.n42" "no program reads it yet (start the FIFO's reader first)")
endif()
# A folder the user may not write in, where its mode stops this user (not root, who writes anyway).
file(MAKE_DIRECTORY "${WORK}/locked")
file(CHMOD "${WORK}/locked" PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
execute_process(COMMAND touch "${WORK}/locked/probe" RESULT_VARIABLE mayWriteLocked OUTPUT_QUIET ERROR_QUIET)
if(mayWriteLocked EQUAL 0)
    file(REMOVE "${WORK}/locked/probe")
else()
    list(APPEND unwritable "${WORK}/locked/run.n42" "*")
endif()
while(unwritable)
    list(POP_FRONT unwritable target why)
    # A time limit, so that a FIFO opened in the wait for a reader fails the check, not hangs it.
    execute_process(COMMAND ${EMULATOR} ${TOOL} --source cs137 --histories 10 --output "${target}" TIMEOUT 300
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(shown "${target}")
    if(EMULATOR)
        string(REPLACE "/" "\\" shown "${shown}")
    endif()
    set(prefix "velorin-spectrum: cannot write ${shown}: ")
    string(LENGTH "${prefix}" prefixLength)
    string(SUBSTRING "${err}" 0 ${prefixLength} named)
    string(SUBSTRING "${err}" ${prefixLength} -1 rest)
    if(why STREQUAL "*" AND rest MATCHES "^[^\n]+\n$")
        set(rest "*\n")
    endif()
    set(matches FALSE)
    if(named STREQUAL prefix AND rest STREQUAL "${why}\n")
        set(matches TRUE)
    endif()
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT matches)
        message(FATAL_ERROR "--output '${target}' gave status ${status}, output '${out}', error '${err}'")
    endif()
endwhile()
file(READ "${WORK}/kept.n42" keptText)
file(GLOB inLocked "${WORK}/locked/*")
if(NOT keptText STREQUAL "kept" OR inLocked)
    message(FATAL_ERROR "a refused run changed kept.n42 to '${keptText}' or wrote into locked/: ${inLocked}")
endif()
if(NOT EMULATOR)
    execute_process(COMMAND test -p "${WORK}/pipe.n42" RESULT_VARIABLE notFifo)
    if(notFifo)
        message(FATAL_ERROR "a refused run replaced the FIFO pipe.n42")
    endif()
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

file(REMOVE_RECURSE "${WORK}")
if(schemaLacking)
    message("Skipped: the N42 schema check of the tool's N42 files, every other check passed: ${schemaLacking}; VELORIN_REQUIRE_N42_SCHEMA=1 makes this a failure")
endif()
