# The web Qt, for scripts/qt.sh (sourced): Qt for WebAssembly, static and single-threaded, built
# with Debian's emscripten and its CMake toolchain file.
# shellcheck shell=bash disable=SC2034

qt_arch=wasm
setup_purpose=web
qt_parts="Core, Gui, Widgets, Test and the WebAssembly platform plugin"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Qt for WebAssembly is static only. Threads would need SharedArrayBuffer, which a page has only
# under cross-origin isolation headers that a plain static server does not send. The wasm
# platform plugin of 6.4 draws through WebGL (OpenGL ES 2), so OpenGL stays on; the rest of what
# Core, Gui, Widgets and Test do not need is off, and the third-party libraries are Qt's own.
# Every byte is downloaded before the program starts, so Qt is compiled for size, and the widgets,
# dialogs, text formats and image formats that the program never shows are left out (the site
# test runs the program through every window it has).
configure_options=(
    -release -static
    -feature-optimize_size
    -xplatform wasm-emscripten
    -no-feature-thread
    -nomake examples -nomake tests
    -no-pkg-config -no-feature-androiddeployqt
    -no-dbus
    -no-feature-concurrent -no-feature-network -no-feature-printsupport -no-feature-sql
    -no-feature-xml
    -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-dial -no-feature-lcdnumber
    -no-feature-mdiarea -no-feature-dockwidget -no-feature-toolbox -no-feature-wizard
    -no-feature-fontdialog -no-feature-colordialog -no-feature-filedialog -no-feature-inputdialog
    -no-feature-progressdialog -no-feature-errormessage -no-feature-undoview
    -no-feature-graphicsview -no-feature-columnview -no-feature-keysequenceedit
    -no-feature-fontcombobox -no-feature-syntaxhighlighter -no-feature-textbrowser
    -no-feature-systemtrayicon -no-feature-splashscreen -no-feature-commandlinkbutton
    -no-feature-treewidget -no-feature-tablewidget -no-feature-style-fusion
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-pdf -no-feature-movie -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-mimetype-database
    -qt-zlib -qt-pcre -qt-doubleconversion -qt-harfbuzz -qt-freetype -qt-libpng
    -no-libjpeg -no-gif -no-icu -no-zstd
)
cmake_options=(
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
# The compiler with its system libraries, which Debian's toolchain file does not show.
key_lines=("emscripten $(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo none)")

# Qt's CMake finds emscripten only through an SDK folder named by $EMSDK, whose .emscripten names
# the emscripten root below it; Debian's emscripten is no such folder, so a small one stands in:
# its root is the folder itself, holding emcc and the CMake modules of Debian's emscripten. The
# same folder goes into the installed Qt, for the program's build. emcc's own parts run on node
# and need Debian's node modules (acorn), which a node from elsewhere does not look for.
make_emsdk_folder() { # folder
    mkdir -p "$1"
    echo "EMSCRIPTEN_ROOT = '' # this folder" >"$1/.emscripten"
    ln -sfn /usr/bin/emcc "$1/emcc"
    ln -sfn /usr/share/emscripten/cmake "$1/cmake"
}
qt_prepare_build() {
    make_emsdk_folder "$PWD/emsdk"
    export EMSDK=$PWD/emsdk
    export NODE_PATH=/usr/share/nodejs
}
qt_finish_install() { # the staged prefix
    make_emsdk_folder "$1/emsdk"
}
