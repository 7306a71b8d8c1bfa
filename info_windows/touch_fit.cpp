#include "info_windows/touch_fit.h"

#include "toolkit/look/touch_style.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <qdrawutil.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Keeps a background child as large as its window.
class BackgroundFollows : public QObject
{
public:
    BackgroundFollows(QWidget *window, QWidget *background)
        : QObject(window), m_background(background)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_background->resize(static_cast<QWidget *>(watched)->size());
        return false;
    }

private:
    QWidget *m_background;
};

// The raised edge of a classic window, drawn over the edge of a window without a frame of its
// own; clicks go through it.
class RaisedEdge : public QWidget
{
public:
    explicit RaisedEdge(QWidget *window) : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        window->installEventFilter(this);
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), false);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget *>(watched)->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
        return false;
    }
};

// Takes the title bar off each message box as it is shown, before the screen has it.
class MessageBoxesWithoutTitleBar : public QObject
{
public:
    bool without = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!without || event->type() != QEvent::Show)
            return false;
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (!box || !box->isWindow() || box->windowFlags().testFlag(Qt::FramelessWindowHint))
            return false;
        // The window exists by now: its flags are told to it directly, as Qt's own setting of
        // them would make it anew.
        const Qt::WindowFlags flags = box->windowType() | Qt::FramelessWindowHint;
        box->overrideWindowFlags(flags);
        if (QWindow *window = box->windowHandle())
            window->setFlags(flags);
        new RaisedEdge(box);
        return false;
    }
};

// Room for a window manager's frame and title bar around a window.
QSize roomOn(const QScreen *screen, QSize otherwise)
{
    return screen ? screen->availableGeometry().size() - QSize(2 * 4, 30) : otherwise;
}

} // namespace

void reflowForTouch(QDialog *window, const QScreen *screen)
{
    QWidget *background = nullptr;
    QList<QWidget *> items;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->geometry() == window->rect())
            background = child;
        else
            items.append(child);
    }
    std::stable_sort(items.begin(), items.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    for (QWidget *item : items) {
        if (auto *label = qobject_cast<QLabel *>(item)) {
            label->setFont(touchFont(label->font().bold()));
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setMinimumSize(0, 0);
            column->addWidget(label);
        } else if (auto *button = qobject_cast<QPushButton *>(item)) {
            button->setFont(touchFont());
            button->setMinimumSize(qMax(button->width(), 2 * touchTarget()), touchTarget());
            column->addWidget(button, 0, Qt::AlignHCenter);
        } else {
            item->setFixedHeight(item->height());
            column->addWidget(item);
        }
    }
    if (background) {
        background->lower();
        new BackgroundFollows(window, background);
    }
    const QSize room = roomOn(screen, window->size());
    const int width = qMin(room.width(), 360);
    column->activate();
    const int height = column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                   : column->totalSizeHint().height();
    window->setFixedSize(width, qMin(height, room.height()));
}

void fitForTouch(QDialog *window, const QScreen *screen)
{
    auto *close = window->findChild<QPushButton *>(u"Button1"_s);
    if (!close)
        return;
    // The button grows downwards, and the window with it; a background as large as the window
    // (the info window's gradient) grows along.
    const QSize before = window->size();
    const int grow = qMax(0, touchTarget() - close->height());
    close->setGeometry(close->x(), close->y(), qMax(close->width(), touchTarget()),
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

void messageBoxesWithoutTitleBar(bool without)
{
    static MessageBoxesWithoutTitleBar *filter = nullptr;
    if (!filter) {
        filter = new MessageBoxesWithoutTitleBar;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
    filter->without = without;
}
