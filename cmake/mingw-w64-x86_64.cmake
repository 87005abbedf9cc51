# Cross build for 64-bit Windows with Debian's MinGW-w64 (GCC, posix threads); the tests run
# under Wine. Used by the `windows` preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BALLWISE_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BALLWISE_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BALLWISE_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${BALLWISE_TARGET}-windres)

# Libraries and headers of the target only; programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${BALLWISE_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program links the C++ and thread runtimes statically, so one .exe runs alone, on
# Windows as under Wine, with no DLL to find beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
