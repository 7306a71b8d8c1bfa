#include "toolkit/controls/tmemo.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control, as in every other field of the window.
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setBackgroundRole(QPalette::Button);
    viewport()->setBackgroundRole(QPalette::Button);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    setPalette(colours);
    document()->setDocumentMargin(1);
}

int TMemo::wrapWidth() const
{
    // The same width the document layout of the field wraps to, also before the field has been
    // shown and laid out for the first time.
    const int viewportWidth = contentsRect().width();
    const qreal margin = document()->documentMargin();
    return int(viewportWidth - 2 * margin);
}

QStringList TMemo::DisplayLines() const
{
    return linesAt(font(), wrapWidth());
}

QStringList TMemo::ReportLines() const
{
    return m_reportWidth < 0 ? DisplayLines() : linesAt(m_reportFont, m_reportWidth);
}

void TMemo::KeepReportWrap()
{
    m_reportFont = font();
    m_reportWidth = wrapWidth();
}

QStringList TMemo::linesAt(const QFont &font, qreal width) const
{
    QStringList lines;
    if (document()->isEmpty())
        return lines;
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(wordWrapMode());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout layout(text, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            // A soft break keeps the blank it broke at on the line before; it is not shown.
            QString shown = text.mid(line.textStart(), line.textLength());
            while (shown.endsWith(u' '))
                shown.chop(1);
            lines.append(shown);
        }
        layout.endLayout();
    }
    return lines;
}

namespace {

// Text is all a field takes, and the drag keeps its text where it came from.
bool takesDrop(const QPlainTextEdit *field, QDropEvent *event)
{
    if (field->isReadOnly() || !event->mimeData() || !event->mimeData()->hasText()) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace

void TMemo::dragEnterEvent(QDragEnterEvent *event)
{
    takesDrop(this, event);
}

void TMemo::dragMoveEvent(QDragMoveEvent *event)
{
    takesDrop(this, event);
}

void TMemo::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void TMemo::dropEvent(QDropEvent *event)
{
    if (!takesDrop(this, event))
        return;
    QTextCursor cursor = cursorForPosition(event->position().toPoint());
    cursor.insertText(event->mimeData()->text());
    // The edit is complete and the layout redone: now the caret may be placed and shown.
    setTextCursor(cursor);
    ensureCursorVisible();
    setFocus(Qt::MouseFocusReason);
}
