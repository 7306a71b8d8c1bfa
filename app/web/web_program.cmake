# The program as the WebAssembly module of a page (platforms/web/site loads it).
#
# The Info and formula windows are modal (QDialog::exec()): in a browser a nested event loop can
# only wait by handing control back to the page, which asyncify makes possible. Asyncify
# instruments every function that may be on the stack while exec() waits; the code that never is
# (FreeType, HarfBuzz, libpng, PCRE2, the raster engine and the image conversions, the model and
# the drawing layer: none of them call back into an event loop) is left out
# (asyncify_remove.json), which makes pegulon.wasm 2.3 MB smaller and its start faster.
set(asyncify_remove ${CMAKE_CURRENT_SOURCE_DIR}/web/asyncify_remove.json)
target_link_options(pegulon PRIVATE -sASYNCIFY "-sASYNCIFY_REMOVE=@${asyncify_remove}")
set_property(TARGET pegulon APPEND PROPERTY LINK_DEPENDS ${asyncify_remove})

# The German texts of Qt's own dialogs and menus: the browser has no Qt beside the program, so the
# translation travels inside it, in emscripten's file system, where Qt's path for translations
# leads (qt.conf, in the resource where Qt looks for it first).
set(qt_german /usr/share/qt6/translations/qtbase_de.qm)
target_link_options(pegulon PRIVATE "SHELL:--embed-file ${qt_german}@/qt/translations/qtbase_de.qm")
set_property(TARGET pegulon APPEND PROPERTY LINK_DEPENDS ${qt_german})
qt_add_resources(pegulon web_qt_conf PREFIX /qt/etc BASE web FILES web/qt.conf)

# Qt's finalizer adds what a Qt program for the browser needs at link time.
qt_finalize_target(pegulon)
