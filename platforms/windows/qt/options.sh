# The Windows Qt, for scripts/qt.sh (sourced): 64-bit, shared, cross-built with the MinGW-w64 of
# platforms/windows/toolchain.cmake, which builds the program too.
# shellcheck shell=bash disable=SC2034

# The folder's name: qt-<version>-<qt_arch>-<hash>.
qt_arch=win64
# What scripts/setup.sh installs for the build.
setup_purpose=windows
# What SOURCE.txt says was built.
qt_parts="Core, Gui, Widgets, Test and the Windows platform plugin"
toolchain=$repo/platforms/windows/toolchain.cmake

# Qt's own feature switches. Everything not needed by Core, Gui, Widgets and Test is off, so that
# nothing of the build machine is looked for; pkg-config off keeps its Linux libraries out.
# Tablet events need wintab, which Debian's source does not ship. androiddeployqt is built even
# when cross-compiling in Debian's source, and would need the host's libraries.
configure_options=(
    -release -shared
    -xplatform win32-g++
    -nomake examples -nomake tests
    -no-pkg-config -no-feature-androiddeployqt
    -no-opengl -no-feature-direct2d -no-feature-vulkan -no-dbus
    -no-feature-concurrent -no-feature-network -no-feature-printsupport -no-feature-sql
    -no-feature-xml
    -no-feature-tabletevent
    -qt-zlib -qt-pcre -qt-doubleconversion -qt-harfbuzz -qt-freetype -qt-libpng
    -no-libjpeg -no-gif -no-icu -no-zstd
)
# CMake variables of the configure run besides the toolchain: the host's Qt for the tools.
cmake_options=(
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
# The compiler with its C++ runtime, whose DLLs the program's package takes from the compiler
# installed now: the toolchain file names the compiler, not its version.
key_lines=("g++-mingw-w64-x86-64-posix $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null || echo none)")
