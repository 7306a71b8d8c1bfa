#include "toolkit/runtime/error_box.h"

#include "toolkit/runtime/modal_window.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

const QChar ellipsis(0x2026);

// Runs without a break opportunity that are wider than a line are shortened in their middle, so
// that word wrapping can place every part of the text.
QString elideLongRuns(const QString &text, const QFontMetrics &metrics, int width)
{
    static const QRegularExpression run(u"\\S+"_s);
    QString fitted;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : run.globalMatch(text)) {
        fitted += text.mid(done, match.capturedStart() - done);
        const QString word = match.captured();
        fitted += metrics.horizontalAdvance(word) > width
                      ? metrics.elidedText(word, Qt::ElideMiddle, width)
                      : word;
        done = match.capturedEnd();
    }
    return fitted + text.mid(done);
}

int wrappedLineCount(const QString &text, const QFont &font, int width)
{
    // The label breaks its lines at line feeds, the layout only at line separators.
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// Keeps the first and last count characters of text, never splitting a surrogate pair.
QString keepEnds(const QString &text, qsizetype count)
{
    qsizetype head = count;
    if (head > 0 && head < text.size() && text.at(head).isLowSurrogate())
        --head;
    qsizetype tail = count;
    if (tail > 0 && tail < text.size() && text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + ellipsis + text.right(tail);
}

// The text shown for a message on lines of the given width: over-long runs elided in their
// middle, and a text of more than maxLines lines shortened in its middle, so that its beginning
// (which names the input) and its end (which says what is wrong) stay readable.
QString shownText(const QString &message, const QFont &font, int width, int maxLines)
{
    const QFontMetrics metrics(font);
    QString shown = elideLongRuns(message, metrics, width);
    if (wrappedLineCount(shown, font, width) <= maxLines)
        return shown;
    qsizetype fits = 0;
    qsizetype tooMany = message.size() / 2;
    while (tooMany - fits > 1) {
        const qsizetype middle = (fits + tooMany) / 2;
        if (wrappedLineCount(elideLongRuns(keepEnds(message, middle), metrics, width), font,
                             width) <= maxLines)
            fits = middle;
        else
            tooMany = middle;
    }
    return elideLongRuns(keepEnds(message, fits), metrics, width);
}

// A message box whose text stays within the screen however long the message is, and whose whole
// message reaches the clipboard (Ctrl+C) and a screen reader even when the box shows it
// shortened.
class ErrorBox : public QMessageBox
{
public:
    ErrorBox(QWidget *parent, const QString &message)
        : QMessageBox(QMessageBox::Critical, u"Pegulon"_s, message, QMessageBox::Ok, parent),
          m_message(message), m_label(findChild<QLabel *>(u"qt_msgbox_label"_s))
    {
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        if (m_label) {
            m_label->setAccessibleName(message);
            m_label->installEventFilter(this);
        }
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (m_label)
            fitIntoScreen();
    }

    // Qt sizes a message box anew whenever its layout asks, for a changed text too, and would
    // undo the fitting: the box fits itself again after each such sizing.
    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && m_label && isVisible())
            fitIntoScreen();
        return handled;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event == QKeySequence::Copy) {
            copyMessage();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The label copies only a selection; without one, or with all of a shortened text
        // selected, the whole message is meant.
        if (watched == m_label &&
            (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent *>(event) == QKeySequence::Copy) {
            const QString selected = m_label->selectedText();
            if (selected.isEmpty() || selected == m_label->text()) {
                if (event->type() == QEvent::KeyPress)
                    copyMessage();
                event->accept();
                return true;
            }
        }
        return QMessageBox::eventFilter(watched, event);
    }

private:
    void copyMessage() const { QGuiApplication::clipboard()->setText(m_message); }

    void fitIntoScreen()
    {
        const QRect available = screen()->availableGeometry();
        const QSize frame = frameGeometry().size() - size();
        layout()->activate();
        const int labelWidth = m_label->width();
        const int width = qMin(this->width(), available.width() - frame.width());
        const int otherHeight = height() - m_label->height();
        // Half the screen is plenty for a message; the rest is on the clipboard.
        const int textHeight =
            qMin(available.height() / 2, available.height() - frame.height() - otherHeight);
        const QFontMetrics metrics = m_label->fontMetrics();
        const QString text = m_label->text();
        const bool overruns = m_label->wordWrap() ? elideLongRuns(text, metrics, labelWidth) != text
                                                  : metrics.horizontalAdvance(text) > labelWidth;
        if (!overruns && width == this->width() && m_label->height() <= textHeight)
            return;

        const int textWidth = qMax(1, labelWidth - (this->width() - width));
        int lines = qMax(1, textHeight / metrics.lineSpacing());
        m_label->setWordWrap(true);
        do {
            m_label->setText(shownText(m_message, m_label->font(), textWidth, lines));
            --lines;
        } while (lines > 0 && m_label->heightForWidth(textWidth) > textHeight);
        setFixedSize(
            width, qMin(layout()->totalHeightForWidth(width), available.height() - frame.height()));

        QRect placed = frameGeometry();
        placed.moveRight(qMin(placed.right(), available.right()));
        placed.moveBottom(qMin(placed.bottom(), available.bottom()));
        placed.moveLeft(qMax(placed.left(), available.left()));
        placed.moveTop(qMax(placed.top(), available.top()));
        move(placed.topLeft());
    }

    QString m_message;
    QLabel *m_label;
};

// The box on the screen and the messages that wait for it to close, oldest first. The
// application holds them: one box at a time for the whole program, and none left over once the
// application has gone.
class ErrorBoxQueue : public QObject
{
public:
    static ErrorBoxQueue &of(QCoreApplication *application)
    {
        for (QObject *child : application->children())
            if (auto *queue = dynamic_cast<ErrorBoxQueue *>(child))
                return *queue;
        return *new ErrorBoxQueue(application);
    }

    void show(QWidget *parent, const QString &message)
    {
        if (m_shown) {
            m_waiting.append({parent, parent != nullptr, message});
            return;
        }
        auto *box = new ErrorBox(parent, message);
        box->setAttribute(Qt::WA_DeleteOnClose);
        m_shown = box;
        runModal(box, parent, [queue = QPointer(this)] {
            if (queue)
                queue->showNext();
        });
    }

private:
    explicit ErrorBoxQueue(QObject *application) : QObject(application) {}

    void showNext()
    {
        m_shown = nullptr;
        while (!m_waiting.isEmpty()) {
            const WaitingMessage next = m_waiting.takeFirst();
            // A message whose window is gone has no one left to tell.
            if (next.owner || !next.owned) {
                show(next.owner, next.message);
                return;
            }
        }
    }

    struct WaitingMessage
    {
        QPointer<QWidget> owner;
        bool owned; // a box over no window, or over one that may be gone meanwhile
        QString message;
    };
    QPointer<ErrorBox> m_shown;
    QList<WaitingMessage> m_waiting;
};

} // namespace

void showErrorBox(QWidget *parent, const QString &message)
{
    ErrorBoxQueue::of(QCoreApplication::instance()).show(parent, message);
}
