#pragma once

class QDialog;
class QScreen;

// The info or formula window for the touch form: its close button (Button1) a whole finger's
// target, and, on a screen narrower or lower than the window, its contents scrolling inside a
// window that fits, the close button kept in view below them.
void fitForTouch(QDialog *window, const QScreen *screen);

// The info window for the touch form: its lines one below another in the touch form's font,
// wrapped to a phone's width, the close button a whole target below them, on its background.
void reflowForTouch(QDialog *window, const QScreen *screen);

// The touch form's message boxes: their text at the form's size and their buttons a target each
// come with the touch look. Without a title bar (on a page, where Qt draws one whose close button
// is too small for a finger) they stand in the classic window's raised edge and close by their
// buttons and Escape. Switched on for every message box shown from then on; false switches it
// off again.
void messageBoxesWithoutTitleBar(bool without);
