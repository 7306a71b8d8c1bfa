/*
 * Hooks callbacks onto existing widgets through event filters, so no subclass is needed. Each
 * filter is a child of the widget it serves and is deleted with it. The move filter only looks on
 * and lets the event continue, while MouseFilter consumes presses and releases, so the widget's
 * own handling of them does not run. clickAsMouse finds that same filter among the widget's direct
 * children and replays its handlers without an event.
 */
#include "toolkit/forms/input_hooks.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

class MouseMoveFilter : public QObject
{
public:
    MouseMoveFilter(QObject *parent, std::function<void()> handler)
        : QObject(parent), m_handler(std::move(handler))
    {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_handler();
        return false;
    }

private:
    std::function<void()> m_handler;
};

class MouseFilter : public QObject
{
public:
    MouseFilter(QWidget *widget, MouseHandlers handlers)
        : QObject(widget), m_widget(widget), m_handlers(std::move(handlers))
    {}

    // Leaves m_leftPressed alone, so a real press held at that moment keeps its state.
    void leftClick() const
    {
        // A copy: the click may run a modal window, during which anything may happen.
        const MouseHandlers handlers = m_handlers;
        if (handlers.down)
            handlers.down();
        if (handlers.click)
            handlers.click();
        if (handlers.up)
            handlers.up();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // The second press of a double click arrives as this type; without the case it would run
        // neither down nor, on release, click.
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                m_leftPressed = true;
            if (m_handlers.down)
                m_handlers.down();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Worked out before m_leftPressed is cleared; the clearing precedes the handlers, so
            // events handled inside a click start unpressed. A release outside the widget still
            // runs up, but not click.
            const bool click = mouse->button() == Qt::LeftButton && m_leftPressed &&
                               m_widget->rect().contains(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton)
                m_leftPressed = false;
            if (click && m_handlers.click)
                m_handlers.click();
            if (m_handlers.up)
                m_handlers.up();
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget *m_widget;
    MouseHandlers m_handlers;
    bool m_leftPressed = false;
};

void trackAndFilter(QWidget *widget, QObject *filter)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(filter);
    // Reaches the children that exist at this call; tracking is a setting of each widget and is
    // not inherited.
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        child->setMouseTracking(true);
        child->installEventFilter(filter);
    }
}

} // namespace

void onMouseMove(QWidget *widget, std::function<void()> handler)
{
    trackAndFilter(widget, new MouseMoveFilter(widget, std::move(handler)));
    // A move the control leaves unhandled must not reach the window's own handler.
    widget->setAttribute(Qt::WA_NoMousePropagation);
}

void onOwnMouseMove(QWidget *widget, std::function<void()> handler)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(new MouseMoveFilter(widget, std::move(handler)));
}

void onMouse(QWidget *widget, MouseHandlers handlers)
{
    widget->installEventFilter(new MouseFilter(widget, std::move(handlers)));
}

bool clickAsMouse(QWidget *widget)
{
    for (const QObject *child : widget->children()) {
        // With several MouseFilters on one widget, the first installed answers alone.
        if (const auto *filter = dynamic_cast<const MouseFilter *>(child)) {
            filter->leftClick();
            return true;
        }
    }
    return false;
}
