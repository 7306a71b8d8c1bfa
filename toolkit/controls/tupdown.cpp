/*
 * Turns clicks on two arrow buttons into steps: step() reads the associated edit, adds the
 * increment, applies the limits, stores the position, writes the text and then raises clicked().
 * The stored position stands in when there is no edit or its text is no whole number.
 */
#include "toolkit/controls/tupdown.h"

#include <QLineEdit>
#include <QToolButton>

#include <limits>

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    for (QToolButton *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // Keeps the keyboard focus where it was while the arrows are used.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    resize(15, 21);
}

void TUpDown::SetPosition(int value)
{
    // Neither limited to the range nor announced by clicked().
    m_position = value;
    if (QLineEdit *edit = Associate())
        edit->setText(QString::number(value));
}

QLineEdit *TUpDown::Associate() const
{
    // The QPointer turns null when the edit is destroyed, so the next call searches by name again.
    if (!m_associate && !m_associateName.isEmpty())
        m_associate = window()->findChild<QLineEdit *>(m_associateName);
    return m_associate;
}

void TUpDown::SetAssociateName(const QString &name)
{
    m_associateName = name;
    m_associate = nullptr;
}

void TUpDown::step(int direction)
{
    QLineEdit *edit = Associate();
    int current = m_position;
    if (edit) {
        bool ok = false;
        const int read = edit->text().toInt(&ok);
        if (ok)
            current = read;
    }
    qint64 target = qint64(current) + qint64(direction) * m_increment;
    // With range 0 to 100 and increment 30, stepping up from 80 gives 110: wrapping goes to 0,
    // otherwise it stops at 100. A further step from 100 without wrapping does nothing.
    if (target > m_max || target < m_min) {
        if (m_wrap)
            target = direction > 0 ? m_min : m_max;
        else if ((direction > 0 && current < m_max) || (direction < 0 && current > m_min))
            target = direction > 0 ? m_max : m_min;
        else
            return;
    }
    m_position = int(target);
    if (edit)
        edit->setText(QString::number(m_position));
    emit clicked();
}

void TUpDown::resizeEvent(QResizeEvent *)
{
    const int upper = height() / 2;
    // An odd pixel goes to the lower button: height 21 splits into 10 and 11.
    m_up->setGeometry(0, 0, width(), upper);
    m_down->setGeometry(0, upper, width(), height() - upper);
}
