# The program as the WebAssembly module of a page (platforms/web/site loads it).
#
# The Info and formula windows are modal (QDialog::exec()): in a browser a nested event loop can
# only wait by handing control back to the page, which asyncify makes possible.
target_link_options(pegulon PRIVATE -sASYNCIFY)

# The German texts of Qt's own dialogs and menus: the browser has no Qt beside the program, so the
# translation travels inside it, in emscripten's file system, where Qt's path for translations
# leads (qt.conf, in the resource where Qt looks for it first).
set(qt_german /usr/share/qt6/translations/qtbase_de.qm)
target_link_options(pegulon PRIVATE "SHELL:--embed-file ${qt_german}@/qt/translations/qtbase_de.qm")
set_property(TARGET pegulon APPEND PROPERTY LINK_DEPENDS ${qt_german})
qt_add_resources(pegulon web_qt_conf PREFIX /qt/etc BASE web FILES web/qt.conf)

# Qt's finalizer adds what a Qt program for the browser needs at link time.
qt_finalize_target(pegulon)
