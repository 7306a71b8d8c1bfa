#include "info_windows/touch_fit.h"

#include "toolkit/look/touch_style.h"

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void fitForTouch(QDialog *window, const QScreen *screen)
{
    auto *close = window->findChild<QPushButton *>(u"Button1"_s);
    if (!close)
        return;
    // The button grows downwards, and the window with it; a background as large as the window
    // (the info window's gradient) grows along.
    const QSize before = window->size();
    const int grow = qMax(0, TouchTarget - close->height());
    close->setGeometry(close->x(), close->y(), qMax(close->width(), TouchTarget),
                       close->height() + grow);
    const QSize after(before.width(), before.height() + grow);
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->geometry() == QRect(QPoint(0, 0), before))
            child->resize(after);
    }
    window->setFixedSize(after);
    // Room for a window manager's frame and title bar around it.
    const QSize room = screen ? screen->availableGeometry().size() - QSize(2 * 4, 30) : after;
    if (room.width() >= after.width() && room.height() >= after.height())
        return;

    auto *contents = new QWidget;
    contents->setFixedSize(after);
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != close)
            child->setParent(contents);
    }
    // What stood beside the button keeps its place; the button itself moves below the scrolling
    // part.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(contents);
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 4);
    column->addWidget(scroll, 1);
    column->addWidget(close, 0, Qt::AlignHCenter);
    window->setFixedSize(after.boundedTo(room));
}
