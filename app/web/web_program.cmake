# The program as the WebAssembly module of a page (platforms/web/site loads it).
#
# The Info and formula windows and the message boxes are modal (QDialog::exec()): in a browser a
# nested event loop can only wait by handing control back to the page, which asyncify makes
# possible. Asyncify must instrument every function that may be on the stack while exec() waits
# (or while the copy command waits for the browser's clipboard); by default it instruments every
# function that makes a call through a pointer, which is nearly all of Qt: over 5 MB more wasm
# and a first frame about 65 ms later, most of it the browser compiling the larger code that runs
# at the start for the first time. asyncify_only.json names the functions that can be on such a
# stack, and only they are instrumented:
#   - the program's own windows, controls and handlers, the std::function and slot objects that
#     call them, and every event handler (whatever has "Event" in its name) and signal emitter
#     (qt_static_metacall, qt_metacall);
#   - the way from the page's events and timers into Qt: the wasm platform with its embind and
#     qstdweb callbacks, its event dispatcher, the window system interface, the applications'
#     event delivery, shortcuts, event loops;
#   - the modal windows themselves, and every Qt control whose input ends in a signal the program
#     handles (edits, buttons, spin boxes, sliders, lists, tabs, menus), with the parts of
#     QWidget that send events on (focus, visibility, closing).
# A function missing from the list breaks a modal window at run time; the web build's checked
# program (tests/web) traps instead, and the site's end-to-end test runs it through every modal
# window.
#
# The link of the program for the page, shared with its checked build.
function(pegulon_link_for_the_page target)
    set(only ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/asyncify_only.json)
    target_link_options(${target} PRIVATE -sASYNCIFY "-sASYNCIFY_ONLY=@${only}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${only})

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
