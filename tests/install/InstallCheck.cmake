# Installs Velorin into a temporary prefix and runs it from there, as installed:
# - every installed file is where Linux desktops and man look for it;
# - the installed velorin-spectrum answers --help, and its manual page covers every option;
# - the installed velorin, run offscreen with a fresh HOME, saves its picture into that home's
#   pictures folder + /Velorin, names that folder in its confirmation, and writes nothing
#   beside itself.
# Called as: cmake -DBUILD_DIR=... -DWORK_DIR=... -DDRIVER=... -DAPP_ID=... -DMAN_SOURCE=... -P InstallCheck.cmake

set(prefix ${WORK_DIR}/prefix)
set(home ${WORK_DIR}/home)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${home})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}): ${err}")
endif()

foreach(file bin/velorin bin/velorin-spectrum
        share/applications/${APP_ID}.desktop
        share/metainfo/${APP_ID}.metainfo.xml
        share/icons/hicolor/scalable/apps/${APP_ID}.svg
        share/icons/hicolor/48x48/apps/${APP_ID}.png
        share/icons/hicolor/128x128/apps/${APP_ID}.png
        share/icons/hicolor/256x256/apps/${APP_ID}.png
        share/man/man1/velorin.1.gz share/man/man1/velorin-spectrum.1.gz
        share/doc/velorin/README.md share/doc/velorin/copyright)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The batch tool, and its manual page against its own usage text.
execute_process(COMMAND ${prefix}/bin/velorin-spectrum --help
    RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT help MATCHES "^Usage: velorin-spectrum " OR NOT err STREQUAL "")
    message(FATAL_ERROR "installed velorin-spectrum --help gave status ${status}: '${help}' '${err}'")
endif()
file(READ ${MAN_SOURCE} manual)
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
foreach(option ${options})
    string(REPLACE "-" "\\\\-" roff "${option}")  # the manual writes --seed as \-\-seed
    if(NOT manual MATCHES "\\.(B|BI|BR) ${roff}")
        message(FATAL_ERROR "the manual page does not describe ${option}")
    endif()
endforeach()

# The simulator, driven through its windows by a preloaded driver, with a home of its own and no
# folder settings from the environment (user-dirs.dirs is looked up below XDG_CONFIG_HOME).
set(ENV{HOME} ${home})
unset(ENV{XDG_CONFIG_HOME})
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{LD_PRELOAD} ${DRIVER})
# A sanitizer build checks that its runtime comes first; the driver is built with it too.
if(DEFINED ENV{ASAN_OPTIONS})
    set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:verify_asan_link_order=0")
else()
    set(ENV{ASAN_OPTIONS} "verify_asan_link_order=0")
endif()
execute_process(COMMAND ${prefix}/bin/velorin WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
unset(ENV{LD_PRELOAD})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed velorin ended with '${status}'\n${out}\n${err}")
endif()

set(pictures ${home}/Pictures/Velorin)
if(NOT EXISTS ${pictures}/1.jpg)
    message(FATAL_ERROR "no ${pictures}/1.jpg\n${out}\n${err}")
endif()
string(FIND "${out}" "driver: message [*** INFORMATION ***] 1.jpg has been saved\nFolder: ${pictures}\n" found)
if(found EQUAL -1)
    message(FATAL_ERROR "the confirmation does not name ${pictures}:\n${out}")
endif()
if(NOT out MATCHES "driver: message \\[\\*\\*\\* CONFIRMATION \\*\\*\\*\\]")
    message(FATAL_ERROR "the program did not end through its close question:\n${out}")
endif()

file(GLOB beside RELATIVE ${prefix}/bin ${prefix}/bin/*)
list(SORT beside)
if(NOT beside STREQUAL "velorin;velorin-spectrum")
    message(FATAL_ERROR "the installed program wrote beside itself: ${beside}")
endif()
# Caches of the libraries below (.cache, .local) are theirs; the program writes only its picture.
file(GLOB_RECURSE written RELATIVE ${home} ${home}/*)
list(FILTER written EXCLUDE REGEX "^\\.")
if(NOT written STREQUAL "Pictures/Velorin/1.jpg")
    message(FATAL_ERROR "files in the home folder other than the picture: ${written}")
endif()
