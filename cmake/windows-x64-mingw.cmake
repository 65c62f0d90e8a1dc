# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads, for std::thread).
# The Windows libraries (Qt, libjpeg-turbo, GSL, GoogleTest) come from the prefix that
# tools/build-windows-deps.sh fills, given as VELORIN_WINDOWS_PREFIX (a cache variable or the
# environment); nothing is taken from this Linux machine's own /usr but the host tools of Qt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELORIN_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VELORIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELORIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELORIN_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${VELORIN_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VELORIN_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT VELORIN_WINDOWS_PREFIX AND DEFINED ENV{VELORIN_WINDOWS_PREFIX})
    set(VELORIN_WINDOWS_PREFIX $ENV{VELORIN_WINDOWS_PREFIX})
endif()
# try_compile projects read this file again: hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELORIN_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${VELORIN_MINGW_TRIPLET} ${VELORIN_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
