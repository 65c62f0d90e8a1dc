# Runs velorin-spectrum --analyze as a user would, on spectrum files the tool itself writes (a
# CSV file without times and an N42 file with them) and on files it cannot read, and checks the
# rows: the header, one row a file in the order given, the region's counts worked out here from
# the CSV file's own channels, the fit of the photopeak and the reason where no peak is, and exit
# status 2 with the unreadable files named on standard error while the other rows are printed.
# Called as:
# cmake -DTOOL=<path to velorin-spectrum> -DWORK=<scratch folder> -P AnalyzeCheck.cmake
# A cross-built tool (velorin-spectrum.exe) runs through -DEMULATOR=<command>, its words joined by '|'.
cmake_policy(SET CMP0007 NEW) # a row's empty fields stay in its list
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")

function(run_tool)
    execute_process(COMMAND ${EMULATOR} ${TOOL} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(status "${status}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

# The lines of a text without the empty one after its last newline.
function(lines_of text result)
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE ";" "\\;" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# A row's fields; no field of these rows holds a comma or a quote.
function(fields_of row result)
    string(REPLACE "," ";" fields "${row}")
    set(${result} "${fields}" PARENT_SCOPE)
endfunction()

set(header "file,gross,background,net,net_sigma,net_rate,net_rate_sigma,centroid,centroid_sigma,fit,fit_centroid,fit_centroid_sigma,fit_fwhm,fit_fwhm_sigma,fit_area,fit_area_sigma,fit_chi2,fit_ndf,fit_reason")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(csv "${WORK}/cs137.csv")
set(n42 "${WORK}/cs137.n42")
foreach(spectrum "${csv}" "${n42}")
    run_tool(--source cs137 --histories 300000 --seed 7 --output "${spectrum}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "writing ${spectrum} failed with status ${status}: ${err}")
    endif()
endforeach()

# The region 890..940 on the photopeak, worked out from the CSV file's channels.
file(STRINGS "${csv}" channelLines)
set(gross 0)
foreach(line ${channelLines})
    if(line MATCHES "^([0-9]+),([0-9]+)$")
        set(channel ${CMAKE_MATCH_1})
        set(count ${CMAKE_MATCH_2})
        if(channel GREATER_EQUAL 890 AND channel LESS_EQUAL 940)
            math(EXPR gross "${gross} + ${count}")
        endif()
        if(channel EQUAL 890)
            set(low ${count})
        elseif(channel EQUAL 940)
            set(high ${count})
        endif()
    endif()
endforeach()
# (cL + cR)(R - L) / 2 with R - L = 50: a whole number.
math(EXPR background "(${low} + ${high}) * 25")
if(background EQUAL 0)
    message(FATAL_ERROR "the region's ends hold no counts: a background of 0 would prove little")
endif()
math(EXPR net "${gross} - ${background}")

function(expect_photopeak_row row name withRates)
    fields_of("${row}" f)
    list(LENGTH f count)
    if(NOT count EQUAL 19)
        message(FATAL_ERROR "the row of ${name} has ${count} fields: ${row}")
    endif()
    list(GET f 0 file)
    list(GET f 1 rowGross)
    list(GET f 2 rowBackground)
    list(GET f 3 rowNet)
    list(GET f 5 rate)
    list(GET f 9 fit)
    list(GET f 10 centroid)
    list(GET f 12 fwhm)
    list(GET f 17 ndf)
    list(GET f 18 reason)
    if(NOT file STREQUAL name OR NOT rowGross STREQUAL "${gross}" OR NOT rowBackground STREQUAL "${background}"
       OR NOT rowNet STREQUAL "${net}")
        message(FATAL_ERROR "the row of ${name} is not ${name},${gross},${background},${net},...: ${row}")
    endif()
    if(withRates AND NOT rate MATCHES "^[0-9]+(\\.[0-9]+)?(e[+-][0-9]+)?$")
        message(FATAL_ERROR "the N42 file's live time gives no net rate: ${row}")
    endif()
    if(NOT withRates AND NOT rate STREQUAL "")
        message(FATAL_ERROR "a CSV file has no live time, but its row holds a net rate: ${row}")
    endif()
    # The photopeak's fit: its centre within a few channels of the line's, a NaI width, 51 - 5
    # degrees of freedom and no reason.
    if(NOT fit STREQUAL "1" OR NOT centroid MATCHES "^9(0[5-9]|1[0-9]|2[0-4])\\.[0-9]+$"
       OR NOT fwhm MATCHES "^(1[8-9]|2[0-9])\\.[0-9]+$" OR NOT ndf STREQUAL "46" OR NOT reason STREQUAL "")
        message(FATAL_ERROR "the photopeak of ${name} was not fitted as expected: ${row}")
    endif()
endfunction()

run_tool(--analyze 890-940 "${csv}" "${n42}")
lines_of("${out}" rows)
list(LENGTH rows rowCount)
if(NOT status EQUAL 0 OR NOT rowCount EQUAL 3 OR NOT err STREQUAL "")
    message(FATAL_ERROR "--analyze of two good files gave status ${status}, ${rowCount} lines, error '${err}':\n${out}")
endif()
list(GET rows 0 first)
if(NOT first STREQUAL header)
    message(FATAL_ERROR "unexpected header: ${first}")
endif()
list(GET rows 1 csvRow)
list(GET rows 2 n42Row)
expect_photopeak_row("${csvRow}" "${csv}" FALSE)
expect_photopeak_row("${n42Row}" "${n42}" TRUE)

# Far above the photopeak nothing is counted: no peak, and the reason.
run_tool(--analyze 2000-2100 "${n42}")
if(NOT status EQUAL 0 OR NOT out MATCHES "\n${n42},0,0,0,0,0,0,,,0,,,,,,,,,No significant peak in the region\\.\n$")
    message(FATAL_ERROR "an empty region gave status ${status}: ${out}${err}")
endif()

# Files that cannot be read are named with the reason; the other files' rows are still printed,
# in their order, and the status is 2.
run_tool(--analyze 890-940 "${WORK}/missing.csv" "${csv}" "${WORK}" "${n42}")
lines_of("${out}" rows)
list(LENGTH rows rowCount)
if(NOT status EQUAL 2 OR NOT rowCount EQUAL 3)
    message(FATAL_ERROR "unreadable files gave status ${status} and ${rowCount} lines:\n${out}")
endif()
list(GET rows 1 afterMissing)
list(GET rows 2 afterFolder)
if(NOT afterMissing STREQUAL csvRow OR NOT afterFolder STREQUAL n42Row)
    message(FATAL_ERROR "the readable files' rows changed beside unreadable ones:\n${out}")
endif()
lines_of("${err}" errors)
list(LENGTH errors errorCount)
if(NOT errorCount EQUAL 2 OR NOT err MATCHES "^velorin-spectrum: [^\n]*missing\\.csv[^\n]*\nvelorin-spectrum: [^\n]*not a file[^\n]*\n$")
    message(FATAL_ERROR "the unreadable files were not named one a line: ${err}")
endif()

# A bad region is a bad command line: status 2 and nothing on standard output.
run_tool(--analyze 940-890 "${csv}")
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^velorin-spectrum: --analyze needs a region")
    message(FATAL_ERROR "a crossed region gave status ${status}, output '${out}', error '${err}'")
endif()
file(REMOVE_RECURSE "${WORK}")
