# The program as the WebAssembly module of a page (platforms/web/site loads it).
#
# The Info and formula windows are modal (QDialog::exec()): in a browser a nested event loop can
# only wait by handing control back to the page, which asyncify makes possible. Asyncify
# instruments every function that may be on the stack while exec() waits (and while the copy
# command waits for the browser's clipboard); the code that never is, because it never calls back
# into an event loop, is left out (asyncify_remove.json): FreeType, HarfBuzz, libpng, PCRE2,
# painting, the raster engine, images, fonts and text layout, strings and locales, OpenGL, the
# styles' drawing, the model and the drawing layer. That makes pegulon.wasm 1.2 MB smaller.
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
