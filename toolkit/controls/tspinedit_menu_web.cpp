#include "toolkit/controls/tspinedit.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>

// Qt's spin box waits for the choice in its menu (QMenu::exec()), which in the browser suspends
// the program; an event handled meanwhile that waits in turn can never be resumed. The same menu
// is shown without the wait and acts on the choice when it is made: the field's edit commands,
// then "Schritt nach oben" and "Schritt nach unten" as far as the range allows.
void TSpinEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = lineEdit()->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    const StepEnabled steps = stepEnabled();
    QAction *up = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "&Step up"));
    up->setEnabled(steps & StepUpEnabled);
    connect(up, &QAction::triggered, this, [this] { stepBy(1); });
    QAction *down = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "Step &down"));
    down->setEnabled(steps & StepDownEnabled);
    connect(down, &QAction::triggered, this, [this] { stepBy(-1); });
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(QPoint(width() / 2, height() / 2));
    menu->popup(at);
    event->accept();
}
