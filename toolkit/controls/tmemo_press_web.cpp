#include "toolkit/controls/tmemo.h"

#include <QMouseEvent>

void TMemo::mousePressEvent(QMouseEvent *event)
{
    // Without a selection under the press there is nothing to drag; the press then places the
    // caret and starts a selection, as on text that was not selected.
    if (event->button() == Qt::LeftButton && textCursor().hasSelection()) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QPlainTextEdit::mousePressEvent(event);
}
