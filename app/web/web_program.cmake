# The program as the WebAssembly module of a page (platforms/web/site loads it).
#
# Linked without asyncify: nothing in the browser build waits in a nested event loop. The Info
# and formula windows and the message boxes are shown modal and the program goes on
# (toolkit/runtime/modal_window_web.cpp), the spin edits' menu is shown without waiting for its
# choice, a memo starts no drag, and the copy command hears the browser's clipboard answer when
# its promise settles (toolkit/runtime/clipboard_web.cpp). Qt's event dispatcher runs the main
# loop from the browser's callbacks without it. A nested exec() that came in all the same would
# print Qt's warning and stop (loader.js then says that Pegulon crashed).
#
# Qt's German translation, for the texts of Qt's own that the program shows: an edit field's
# context menu (QLineEdit, QWidgetTextControl, QUnicodeControlCharacterMenu, and the key names of
# its shortcuts, QShortcut), a spin edit's steps (QAbstractSpinBox), the message box and its
# buttons (QMessageBox, QDialogButtonBox, QPlatformTheme, QDialog, QWhatsThisAction), the lists,
# tabs and scroll bars (QComboBox, QTabBar, CloseButton, QScrollBar), the application's texts and
# its layout direction (QApplication, QGuiApplication), the fonts' style names (QFontDatabase).
# The rest of it (printing, networks, files, databases, the dialogs the web Qt leaves out: four
# fifths of its bytes) is left out by strip_translation.py.
set(pegulon_qt_german_whole /usr/share/qt6/translations/qtbase_de.qm)
set(pegulon_qt_german ${CMAKE_BINARY_DIR}/qt_translation/qtbase_de.qm)
set(pegulon_qt_german_contexts
    QLineEdit QWidgetTextControl QUnicodeControlCharacterMenu QShortcut QAbstractSpinBox
    QMessageBox QDialogButtonBox QPlatformTheme QDialog QWhatsThisAction QComboBox QTabBar
    CloseButton QScrollBar QApplication QGuiApplication QFontDatabase)
set(strip_translation ${PROJECT_SOURCE_DIR}/platforms/web/strip_translation.py)
add_custom_command(OUTPUT ${pegulon_qt_german}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/qt_translation
    COMMAND python3 ${strip_translation} ${pegulon_qt_german_whole} ${pegulon_qt_german}
            ${pegulon_qt_german_contexts}
    DEPENDS ${pegulon_qt_german_whole} ${strip_translation}
    COMMENT "Qt's German translation for the texts the program shows"
    VERBATIM)
add_custom_target(pegulon_qt_german DEPENDS ${pegulon_qt_german})

# The link of the program for the page, shared with the build that keeps Qt's fonts, which takes
# Qt's whole translation (WHOLE_TRANSLATION), so that the pictures of the two show a text lost
# from the program's.
function(pegulon_link_for_the_page target)
    cmake_parse_arguments(PARSE_ARGV 1 link "WHOLE_TRANSLATION" "" "")
    # The German texts of Qt's own dialogs and menus: the browser has no Qt beside the program,
    # so the translation travels inside it, in emscripten's file system, where Qt's path for
    # translations leads (qt.conf, in the resource where Qt looks for it first).
    if(link_WHOLE_TRANSLATION)
        set(qt_german /usr/share/qt6/translations/qtbase_de.qm)
    else()
        set(qt_german ${CMAKE_BINARY_DIR}/qt_translation/qtbase_de.qm)
        add_dependencies(${target} pegulon_qt_german)
    endif()
    target_link_options(${target} PRIVATE
                        "SHELL:--embed-file ${qt_german}@/qt/translations/qtbase_de.qm")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${qt_german})
    qt_add_resources(${target} web_qt_conf PREFIX /qt/etc BASE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}
                     FILES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qt.conf)

    # Qt's finalizer adds what a Qt program for the browser needs at link time.
    qt_finalize_target(${target})
endfunction()

pegulon_link_for_the_page(pegulon)
