/*
 * Leaves the menu to Qt, whose handler returns only once it closes.
 */
#include "toolkit/controls/tspinedit.h"

void TSpinEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QAbstractSpinBox::contextMenuEvent(event);
}
