# Every test runs with a home, XDG folders and a temporary folder of its own, below
# <build>/test-folders/<test> (cmake/run-in-own-folders.sh): no test reads or writes the home,
# the settings, the pictures or the /tmp of the person running the suite.
#
# A cross-built test program goes through the same launcher first and then through
# CMAKE_CROSSCOMPILING_EMULATOR (tools/wine-run.sh). There the launcher keeps TMPDIR as it was
# (--keep-tmpdir), because wine finds its prefix's server below TMPDIR; the Windows programs take
# their temporary folder from the wine prefix, and the command-line checks make fresh mktemp
# folders below the outer TMPDIR (tests/support/FreshFolder.cmake).
set(VELORIN_TEST_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/run-in-own-folders.sh)
if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(APPEND VELORIN_TEST_LAUNCHER --keep-tmpdir)
endif()
set(VELORIN_TEST_FOLDERS ${CMAKE_BINARY_DIR}/test-folders)

# velorin_test_launcher(<var> <test or program name>): the words that start a command as a test
# in folders of its own; put them before the command of an add_test that names no target.
function(velorin_test_launcher var name)
    set(${var} ${VELORIN_TEST_LAUNCHER} ${VELORIN_TEST_FOLDERS}/${name} PARENT_SCOPE)
endfunction()

# velorin_run_in_own_folders(<target>): the tests of an executable target (add_test, GoogleTest's
# discovery and its cases) start through the launcher. ctest puts a target's
# CROSSCOMPILING_EMULATOR before its program wherever it runs it, cross-built or not.
function(velorin_run_in_own_folders target)
    velorin_test_launcher(launcher ${target})
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${launcher} ${CMAKE_CROSSCOMPILING_EMULATOR})
endfunction()

# velorin_add_gtest(<name> SOURCES ... LIBS ...): a GoogleTest program registered with CTest.
function(velorin_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    velorin_run_in_own_folders(${name})
    include(GoogleTest)
    # Value-parameterized tables name their rows; the printed values would only add noise.
    # Under wine (the Windows build's tests) a program's first start in a run may take seconds.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "unit")
endfunction()

# velorin_add_qtest(<name> SOURCES ... LIBS ...): a QtTest program for windows, run headless.
function(velorin_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
    velorin_run_in_own_folders(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "ui")
endfunction()
