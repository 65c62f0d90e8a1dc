# velorin-spectrum.exe under wine with its files in a folder whose name and files hold Hungarian
# letters, C:\Mérések ő\ on the wine prefix's drive C: two shares of a run and the whole run
# written there with --output, the shares added with --sum into a file there, and --info of
# every file there. The sum must be the whole run byte for byte (but for the times), --info must
# name each file as given and read its counts, the files must exist on the Linux side under their
# own names, and a file missing there must be refused by its name. "ő" has no spelling in the
# ANSI code page of a Western Windows (1252), so a tool that took its narrow argv would write
# nowhere or read nothing here. Called as:
# cmake -DTOOL=<velorin-spectrum.exe> -DEMULATOR=<wine-run.sh|prefix|libraries> -P HungarianPathCheck.cmake
# The folder is made anew in the suite's own wine prefix (tools/wine-prefix.sh makes one for every
# run) and removed when every check passed.
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
list(GET EMULATOR 1 prefix)
set(folder "${prefix}/drive_c/Mérések ő")
set(windowsFolder "C:\\Mérések ő")
file(REMOVE_RECURSE "${folder}")
file(MAKE_DIRECTORY "${folder}")

include(${CMAKE_CURRENT_LIST_DIR}/../spectrumtool/ComparableText.cmake)

# The terminal of a user who types these letters: UTF-8, which wine turns into the wide command
# line.
function(run_tool)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${EMULATOR} ${TOOL} ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(status "${status}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

# Three blocks of 2^20 histories: share 1 of 2 runs two of them, share 2 the third.
set(run --source cs137 --histories 2200000 --distance 3 --seed 20270103 --threads 2)
set(names "rész 1 ő.n42" "rész 2 ő.n42" "egész ű.n42" "összeg Ű.n42")
foreach(args IN ITEMS "--shard;1/2;--output;${windowsFolder}\\rész 1 ő.n42"
                      "--shard;2/2;--output;${windowsFolder}\\rész 2 ő.n42"
                      "--output;${windowsFolder}\\egész ű.n42")
    run_tool(${run} ${args})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the run with ${args} gave status ${status}: ${err}")
    endif()
endforeach()
run_tool(--sum "${windowsFolder}\\rész 1 ő.n42" "${windowsFolder}\\rész 2 ő.n42"
    --output "${windowsFolder}\\összeg Ű.n42")
if(NOT status EQUAL 0 OR NOT err MATCHES "added 2 files, [0-9]+ counts; all 2 shares")
    message(FATAL_ERROR "--sum of the two shares gave status ${status}: ${err}")
endif()

# Each file under its own name, as wine writes a wide name into the Linux folder.
file(GLOB written RELATIVE "${folder}" "${folder}/*")
list(SORT written)
set(expected ${names})
list(SORT expected)
if(NOT written STREQUAL expected)
    message(FATAL_ERROR "the folder ${folder} holds '${written}', not '${expected}'")
endif()
comparable("${folder}/összeg Ű.n42" sumText)
comparable("${folder}/egész ű.n42" wholeText)
if(NOT sumText STREQUAL wholeText)
    message(FATAL_ERROR "the sum of the shares is not the whole run")
endif()

# --info of every file, and of one that is not there: four rows, each naming its file as given,
# and the missing one refused by its name.
set(infoFiles "")
foreach(name IN LISTS names)
    list(APPEND infoFiles "${windowsFolder}\\${name}")
endforeach()
run_tool(--info ${infoFiles} "${windowsFolder}\\nincs ő.n42")
if(NOT status EQUAL 2 OR NOT err MATCHES "C:\\\\Mérések ő\\\\nincs ő\\.n42")
    message(FATAL_ERROR "--info with a missing file gave status ${status}, error '${err}'")
endif()
string(REPLACE "\r\n" "\n" out "${out}")
string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE "\n" ";" rows "${out}")
list(LENGTH rows rowCount)
if(NOT rowCount EQUAL 5)
    message(FATAL_ERROR "--info printed ${rowCount} lines, not the header and 4 rows:\n${out}")
endif()
set(index 1)
set(totals "")
foreach(name IN LISTS names)
    list(GET rows ${index} row)
    math(EXPR index "${index} + 1")
    # file,format,channels,total_counts,...
    if(NOT row MATCHES "^([^,]*),n42-2012,4096,([0-9]+),")
        message(FATAL_ERROR "--info's row of ${name}: '${row}'")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL "${windowsFolder}\\${name}")
        message(FATAL_ERROR "--info named '${CMAKE_MATCH_1}' for ${windowsFolder}\\${name}")
    endif()
    list(APPEND totals ${CMAKE_MATCH_2})
endforeach()
# In the order of the names: the two shares, the whole run, the sum.
list(GET totals 0 share1)
list(GET totals 1 share2)
list(GET totals 2 whole)
list(GET totals 3 sum)
math(EXPR shares "${share1} + ${share2}")
if(share1 EQUAL 0 OR share2 EQUAL 0 OR NOT shares EQUAL whole OR NOT shares EQUAL sum)
    message(FATAL_ERROR "--info's counts do not add up: shares ${share1} + ${share2}, whole run ${whole}, sum ${sum}")
endif()
message(STATUS "${windowsFolder}: 2 shares, the whole run and their sum of ${shares} counts written and read")
file(REMOVE_RECURSE "${folder}")
