# Qt's styles carry pictures for what the classic look never draws: the file dialog's and the
# media buttons' icons, the dock and tool bar buttons, the icons of dialog buttons (which the
# "Windows" style leaves without icons), the Fusion and macOS styles' images; a message box's icon
# is drawn in code. Together 346 KB of the wasm, none of which compresses. The site test compares
# each window, message and menu with a build that keeps them (tests/web). The object stays known
# as PEGULON_QT_STYLE_IMAGES, for that build.
set(qt_style_images Qt6::Widgets_resources_1)
get_target_property(PEGULON_QT_STYLE_IMAGES ${qt_style_images} IMPORTED_OBJECTS_RELEASE)
if(NOT PEGULON_QT_STYLE_IMAGES MATCHES "qrc_qstyle\\.cpp")
    message(FATAL_ERROR "Qt's widgets have no style images where they were expected: "
                        "${PEGULON_QT_STYLE_IMAGES}")
endif()
set_target_properties(${qt_style_images} PROPERTIES IMPORTED_OBJECTS_RELEASE "")
set_property(TARGET Qt6::Widgets APPEND
             PROPERTY INTERFACE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/no_qt_style_images.cpp)
