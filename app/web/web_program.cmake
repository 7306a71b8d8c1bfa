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
# The link of the program for the page, shared with the build that keeps Qt's fonts.
function(pegulon_link_for_the_page target)
    # The German texts of Qt's own dialogs and menus: the browser has no Qt beside the program,
    # so the translation travels inside it, in emscripten's file system, where Qt's path for
    # translations leads (qt.conf, in the resource where Qt looks for it first).
    set(qt_german /usr/share/qt6/translations/qtbase_de.qm)
    target_link_options(${target} PRIVATE
                        "SHELL:--embed-file ${qt_german}@/qt/translations/qtbase_de.qm")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${qt_german})
    qt_add_resources(${target} web_qt_conf PREFIX /qt/etc BASE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}
                     FILES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qt.conf)

    # Qt's finalizer adds what a Qt program for the browser needs at link time.
    qt_finalize_target(${target})
endfunction()

pegulon_link_for_the_page(pegulon)
