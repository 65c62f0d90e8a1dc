# Runs test programs as a developer would, in a terminal whose HOME is a user's home folder with
# pictures and spectra of the user's own in it (Pictures/Velorin/1.jpg, Documents/Velorin/1.n42)
# and no XDG variables set, so that Qt looks for the user's settings in HOME/.config. Afterwards
# the user's files hold the same bytes with the same modification time, and nothing has appeared
# in the home folder: no picture, no spectrum, no Qt settings file (.config/QtProject.conf, where
# Qt's file dialog keeps its history). Each program passes, too. Called as:
# cmake "-DPROGRAMS=<program [arguments]>|<program [arguments]>|..." -P UserFilesCheck.cmake
# in a folder of its own: the home lies below TMPDIR, and the programs' own temporary folder
# beside it.
string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
set(base "$ENV{TMPDIR}")
if(base STREQUAL "")
    message(FATAL_ERROR "TMPDIR names no folder of this test's own (ctest runs it through cmake/run-in-own-folders.sh)")
endif()
set(home "${base}/user-home")
set(temporary "${base}/programs-tmp")
set(runtime "${base}/runtime")
file(REMOVE_RECURSE "${home}" "${temporary}" "${runtime}")
file(MAKE_DIRECTORY "${home}/Pictures/Velorin" "${home}/Documents/Velorin" "${temporary}" "${runtime}")
file(CHMOD "${runtime}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# The user's own files, written a while ago.
set(userFiles "Pictures/Velorin/1.jpg" "Documents/Velorin/1.n42")
file(WRITE "${home}/Pictures/Velorin/1.jpg" "a picture the user saved last week\n")
file(WRITE "${home}/Documents/Velorin/1.n42" "<RadInstrumentData/>\n")
foreach(name ${userFiles})
    execute_process(COMMAND touch -d "2026-11-02 10:15:30.123456789" "${home}/${name}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot set the time of ${home}/${name}")
    endif()
endforeach()

# What the home holds: every entry, hidden ones too, and of each user's file its bytes' digest and
# its modification time to the nanosecond.
function(describe_home result)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${home}" "${home}/*")
    list(SORT entries)
    set(description "")
    foreach(entry ${entries})
        string(APPEND description "${entry}\n")
    endforeach()
    foreach(name ${userFiles})
        if(EXISTS "${home}/${name}")
            file(SHA256 "${home}/${name}" digest)
            execute_process(COMMAND stat -c %y "${home}/${name}" OUTPUT_VARIABLE changed
                OUTPUT_STRIP_TRAILING_WHITESPACE)
            string(APPEND description "${name}: sha256 ${digest}, modified ${changed}\n")
        endif()
    endforeach()
    set(${result} "${description}" PARENT_SCOPE)
endfunction()
describe_home(before)

set(ENV{HOME} "${home}")
set(ENV{TMPDIR} "${temporary}")
set(ENV{XDG_RUNTIME_DIR} "${runtime}")
foreach(variable XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME TEST_TMPDIR)
    unset(ENV{${variable}})
endforeach()
set(ENV{QT_QPA_PLATFORM} offscreen)

foreach(program ${PROGRAMS})
    separate_arguments(command UNIX_COMMAND "${program}")
    execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${program} failed (${status}) with HOME=${home}:\n${out}\n${err}")
    endif()
    describe_home(after)
    if(EXISTS "${home}/.config/QtProject.conf")
        file(READ "${home}/.config/QtProject.conf" settings)
        message(FATAL_ERROR "${program} wrote Qt's settings into the user's home, ${home}/.config/QtProject.conf:\n${settings}")
    endif()
    if(NOT after STREQUAL before)
        message(FATAL_ERROR "${program} changed the user's home ${home}.\nBefore:\n${before}After:\n${after}")
    endif()
    message(STATUS "${program}: the user's home is as it was")
endforeach()
