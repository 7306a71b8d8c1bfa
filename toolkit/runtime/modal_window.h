#pragma once

#include <functional>

class QDialog;
class QWidget;

// Shows window modally: no other window of the program takes input until it has closed. It takes
// the keyboard as it opens, and gives it back to owner's window as it closes (platforms without
// a window manager, and the browser, would leave it nowhere); then closed runs.
//
// On the desktop it returns once the window has closed. In the browser it returns at once: a
// wait there suspends the whole program, and an event handled meanwhile that waits in turn
// (another modal window, a context menu) could never be resumed. A window with
// Qt::WA_DeleteOnClose is deleted once it has closed, on both.
void runModal(QDialog *window, QWidget *owner, std::function<void()> closed = {});
