#pragma once

class QWidget;

// Keeps a window of fixed size at its size and place when something asks to maximise it or to
// make it full-screen: a title-bar button the toolkit draws itself, a double click, a shortcut
// of the window system. The window asks at once to be normal again.
//
// On Wayland the compositor decides, and some (weston) end a client that shows a maximised
// window at another size than the one they configured. So there a request of the program's own
// side lets the window take the configured size for that one frame before it turns back; a
// maximised state the program did not ask for shows no frame until the compositor has made the
// window normal again.
void keepFixedWindowNormal(QWidget *window);

// Lets a window kept normal by keepFixedWindowNormal be resized, maximised and made full-screen
// again: for a window that stops being of fixed size.
void releaseFixedWindow(QWidget *window);
