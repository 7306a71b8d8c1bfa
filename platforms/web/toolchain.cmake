# Building for the browser (WebAssembly) with Debian's emscripten against the web Qt of
# scripts/qt.sh web, named by PEGULON_WEB_QT: Qt's own toolchain file, which chain-loads Debian's
# emscripten toolchain file and puts the Qt into the search path.
if(NOT DEFINED ENV{PEGULON_WEB_QT} OR NOT EXISTS "$ENV{PEGULON_WEB_QT}/lib/cmake/Qt6/qt.toolchain.cmake")
    message(FATAL_ERROR "PEGULON_WEB_QT names no web Qt: export PEGULON_WEB_QT=$(bash scripts/qt.sh web)")
endif()
set(pegulon_web_qt "$ENV{PEGULON_WEB_QT}")
# A build folder keeps the Qt it was first configured with in its cache; a changed web Qt (a new
# hash) would otherwise be ignored.
if(DEFINED CACHE{Qt6_DIR})
    string(FIND "$CACHE{Qt6_DIR}" "${pegulon_web_qt}/" at)
    if(NOT at EQUAL 0)
        message(FATAL_ERROR "This build folder uses another web Qt ($CACHE{Qt6_DIR}); "
                            "configure it anew: cmake --preset web --fresh")
    endif()
endif()

# Qt's CMake finds emscripten through an SDK folder, $EMSDK; the web Qt carries one that stands
# for Debian's emscripten (platforms/web/qt/options.sh). The web preset sets it, and NODE_PATH for
# emcc, whose own parts run on node and need Debian's node modules, which a node from elsewhere
# does not look for.
if(NOT "$ENV{EMSDK}" STREQUAL "${pegulon_web_qt}/emsdk" OR NOT "$ENV{NODE_PATH}" STREQUAL "/usr/share/nodejs")
    message(FATAL_ERROR "Build for the browser with the web preset, which sets EMSDK and NODE_PATH")
endif()
set(QT_CHAINLOAD_TOOLCHAIN_FILE /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
include("${pegulon_web_qt}/lib/cmake/Qt6/qt.toolchain.cmake")

# The program throws and catches C++ exceptions (a text that is no number); Qt's own code is
# built without. The catching is a link setting that must come after Qt's, which turns it off:
# the standard libraries stand last on every link line. printf's %Le of the long double is a
# link setting too.
if(NOT CMAKE_CXX_FLAGS_INIT MATCHES "-fexceptions")
    string(APPEND CMAKE_CXX_FLAGS_INIT " -fexceptions")
endif()
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-sDISABLE_EXCEPTION_CATCHING=0 -sPRINTF_LONG_DOUBLE=1")

# Test programs run under node (--no-experimental-fetch: node 18 and later have a fetch of their
# own, which the output of emscripten 3.1.6 would take for a browser's).
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
