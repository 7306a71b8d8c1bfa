# Qt's platform plugin for the browser carries three fonts of its own (Vera, DejaVu Sans and
# DejaVu Sans Mono, 1 MB of the wasm) as its fallback where a browser has no fonts for Qt. The
# program draws every text with its own pixel fonts, which its style gives every widget, Qt's
# own dialogs and menus included; the site test compares each window, message and menu with a
# build that keeps Qt's fonts (tests/web). The fonts' object stays known as
# PEGULON_QT_WASM_FONTS, for that build.
set(qt_fonts Qt6::QWasmIntegrationPlugin_resources_1)
get_target_property(PEGULON_QT_WASM_FONTS ${qt_fonts} IMPORTED_OBJECTS_RELEASE)
if(NOT PEGULON_QT_WASM_FONTS MATCHES "qrc_wasmfonts")
    message(FATAL_ERROR "Qt's wasm platform plugin has no font resource where it was expected: "
                        "${PEGULON_QT_WASM_FONTS}")
endif()
set_target_properties(${qt_fonts} PROPERTIES IMPORTED_OBJECTS_RELEASE "")
