# The program as the WebAssembly module of a page (platforms/web/site loads it).
#
# The Info and formula windows are modal (QDialog::exec()): in a browser a nested event loop can
# only wait by handing control back to the page, which asyncify makes possible. Qt's finalizer
# adds what a Qt program for the browser needs at link time.
target_link_options(pegulon PRIVATE -sASYNCIFY)
qt_finalize_target(pegulon)
