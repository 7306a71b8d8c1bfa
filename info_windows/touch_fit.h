#pragma once

class QDialog;
class QScreen;

// The info or formula window for the touch form: its close button (Button1) a whole finger's
// target, and, on a screen narrower or lower than the window, its contents scrolling inside a
// window that fits, the close button kept in view below them.
void fitForTouch(QDialog *window, const QScreen *screen);
