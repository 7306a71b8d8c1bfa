/*
 * Keeps its number solely as the text of the inner line edit: Value() parses that text afresh on
 * every call and SetValue() writes it back within the range. Arrows and keys go through stepBy(),
 * typing is filtered by validate(), and leaving the field pulls an out-of-range number back. Every
 * route changes the same text, so the one textChanged connection serves them all.
 */
#include "toolkit/controls/tspinedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

TSpinEdit::TSpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    // Set before the connection, so the initial text raises no changed().
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::changed);
}

int TSpinEdit::Value() const
{
    const QString text = lineEdit()->text();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Empty text or a lone sign holds no number.
    if (i == text.size())
        return m_minValue;
    qint64 magnitude = 0;
    // The negative side reaches one further: 2147483648 is accepted only after a minus.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return m_minValue;
        // Testing after each digit keeps the 64-bit sum from overflowing, however long the text.
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return m_minValue;
    }
    return int(negative ? -magnitude : magnitude);
}

int TSpinEdit::clamped(int value) const
{
    // A maximum below the minimum means no limits; qBound() also requires ordered bounds.
    if (m_maxValue < m_minValue)
        return value;
    return qBound(m_minValue, value, m_maxValue);
}

void TSpinEdit::SetValue(int value)
{
    lineEdit()->setText(QString::number(clamped(value)));
}

void TSpinEdit::SetEditorEnabled(bool enabled)
{
    m_editorEnabled = enabled;
    // Read-only applies to the inner edit, not the spin box, so the arrows keep working.
    lineEdit()->setReadOnly(!enabled);
}

QString TSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString &text)
{
    lineEdit()->setText(text);
}

void TSpinEdit::stepBy(int steps)
{
    if (steps == 0)
        return;
    // Only the sign of steps counts. The step starts from the typed number and SetValue() clamps
    // the result: with range 0 to 100, text 250 becomes 100 in either direction.
    const qint64 target = qint64(Value()) + (steps > 0 ? 1 : -1);
    if (target > std::numeric_limits<int>::max() || target < std::numeric_limits<int>::min())
        return;
    SetValue(int(target));
}

QValidator::State TSpinEdit::validate(QString &input, int &) const
{
    // Never Acceptable: the base class would then try to interpret the text as its own value.
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        // Signs pass at any position, so "1-2" can be typed; Value() then gives the minimum.
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-')
            continue;
        if (!m_decimalSeparator.isEmpty() && input.sliced(i).startsWith(m_decimalSeparator)) {
            // Skips the rest of a separator longer than one character; the loop adds the last
            // step.
            i += m_decimalSeparator.size() - 1;
            continue;
        }
        return QValidator::Invalid;
    }
    return QValidator::Intermediate;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (!isEnabled())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    // A message box or a menu taking the activation is no move to another field: the text the
    // user is typing stays until the focus really goes elsewhere.
    const bool leaving =
        event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    const int value = Value();
    // SetValue() does the clamping. Text without a readable number counts as the minimum, so it is
    // left as it stands.
    if (leaving && clamped(value) != value)
        SetValue(value);
    QAbstractSpinBox::focusOutEvent(event);
}

void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    // Only the up and down keys step; page keys would jump by ten.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::wheelEvent(QWheelEvent *event)
{
    // Leaves the wheel to the parent, so scrolling past the field does not change its number.
    event->ignore();
}
