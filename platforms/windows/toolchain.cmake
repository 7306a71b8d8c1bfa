# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
# Used for Qt's own cross build (scripts/qt.sh windows) as well as for the program (the windows
# preset): one compiler for both, so that Qt's C++ runtime and the program's are the same.
# A change to this file, or another version of the compiler's package, makes scripts/qt.sh build
# Qt anew.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)

# The posix flavour: std::thread, std::mutex and friends need its winpthreads; the win32 flavour
# of GCC 12 has none of them.
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# Headers, libraries and CMake packages come only from the MinGW tree and from the prefixes the
# build names (the cross-built Qt), never from the build machine's /usr, whose libraries are
# Linux ones. Programs (moc, uic, rcc of the host Qt, ninja) do come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
