/*
 * Builds a column of radio buttons whose ids in an exclusive button group are their item indexes.
 * A user's click and SetItemIndex() both end in the group's toggle signal, where buttonToggled()
 * records the index and raises clicked(); only clearing the selection bypasses that path.
 */
#include "toolkit/controls/tradiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    connect(m_group, &QButtonGroup::idToggled, this, &TRadioGroup::buttonToggled);
}

void TRadioGroup::SetItems(const QStringList &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    // New items start with nothing selected, and clicked() is not raised for the loss.
    m_itemIndex = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_group->addButton(button, int(i));
        m_buttons.append(button);
        // A child added to a parent already on screen stays hidden until shown.
        button->show();
    }
    arrangeButtons();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= m_buttons.size() || index == m_itemIndex)
        return;
    if (index == -1) {
        // A button group keeps one button checked; clearing needs the group to step aside.
        m_group->setExclusive(false);
        // The check above ensures an old index exists here. buttonToggled() ignores unchecking, so
        // this branch updates the index and signals itself.
        m_buttons[m_itemIndex]->setChecked(false);
        m_group->setExclusive(true);
        m_itemIndex = -1;
        emit clicked();
        return;
    }
    m_buttons[index]->setChecked(true);
}

QRadioButton *TRadioGroup::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void TRadioGroup::buttonToggled(int index, bool checked)
{
    // Moving from 0 to 2 toggles two buttons; only the one becoming checked counts, giving one
    // clicked().
    if (!checked || index == m_itemIndex)
        return;
    m_itemIndex = index;
    emit clicked();
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrangeButtons();
}

void TRadioGroup::arrangeButtons()
{
    if (m_buttons.isEmpty())
        return;
    // Below the caption the buttons share the height evenly, one per row.
    const int top = fontMetrics().height() + 2;
    // With height 100, top 18 and three buttons, each row gets 78 / 3 = 26 pixels.
    const int rowHeight = qMax(1, (height() - top - 4) / int(m_buttons.size()));
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(8, top + int(i) * rowHeight, width() - 12, rowHeight);
}
