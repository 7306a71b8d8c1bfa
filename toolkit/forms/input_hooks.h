#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs handler whenever the mouse moves over widget or any of its children, with or without a
// button held (switches mouse tracking on for them).
void onMouseMove(QWidget *widget, std::function<void()> handler);
// The same for widget's own surface only: moves over a child control never reach it.
void onOwnMouseMove(QWidget *widget, std::function<void()> handler);

// The mouse events of a widget that Qt offers only to subclasses: press and release (any
// button), and a click = left press and left release both over the widget.
struct MouseHandlers
{
    std::function<void()> down;
    std::function<void()> up;
    std::function<void()> click;
};
void onMouse(QWidget *widget, MouseHandlers handlers);
// Runs the handlers onMouse gave widget as a left click on it runs them: down, click, up. For
// keys that stand for a click. Returns false when widget has none.
bool clickAsMouse(QWidget *widget);
