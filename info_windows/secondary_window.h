#pragma once

class QDialog;
class QWidget;

// What the info and formula windows share: a tool window with a small caption bar and a close
// button, its client area fixed at the layout's size, the pixel fonts, labels sized to their
// texts.
void prepareSecondaryWindow(QDialog *window);

// Shows window modally (runModal) in the middle of the screen, in front of owner (when given),
// with owner active again once it has closed. The main window takes no input meanwhile.
void showModalCentred(QDialog *window, QWidget *owner);
