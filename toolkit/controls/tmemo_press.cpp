/*
 * Hands each press to Qt unchanged, so selected text can be dragged.
 */
#include "toolkit/controls/tmemo.h"

void TMemo::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
}
