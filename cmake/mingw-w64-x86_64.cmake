# Cross-building for 64-bit Windows with Debian's mingw-w64. The -posix compilers: std::thread
# and std::mutex need their POSIX thread model. Where Wine is installed, CTest runs the test
# programs under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs and the DLL carry the compiler's run-time (libstdc++, libgcc, winpthreads) instead of
# needing its DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

find_program(VELTRIX_WINE64 wine64 PATHS /usr/lib/wine)
if(VELTRIX_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTRIX_WINE64})
endif()
