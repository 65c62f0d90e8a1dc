# The text of a spectrum file with what only says when it was made set equal: the N42 document's
# UUID and creation time, its start, and the SPE file's $DATE_MEA line. Two files of one seed (a
# whole run and the sum of its shares, or the Linux and the Windows tool's) then match byte for
# byte. Included by the command-line checks.
function(comparable path result)
    file(READ "${path}" text)
    string(REGEX REPLACE "n42DocUUID=\"[^\"]*\" n42DocDateTime=\"[^\"]*\"" "n42DocUUID n42DocDateTime" text "${text}")
    string(REGEX REPLACE "<StartDateTime>[^<]*</StartDateTime>" "<StartDateTime/>" text "${text}")
    string(REGEX REPLACE "\\$DATE_MEA:\r?\n[^\r\n]*" "$DATE_MEA:" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()
