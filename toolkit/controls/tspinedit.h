#pragma once

#include <QAbstractSpinBox>

// A whole-number field with arrows whose range is enforced only by its arrows, its up and down
// keys and when it loses the focus. While the user types, Value() is whatever whole number the
// text holds, also outside the range, and the minimum when the text holds none. Only digits,
// "+", "-" and the decimal separator can be typed. changed() is raised nested inside every real
// change of the text, whoever made it.
class TSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    Q_PROPERTY(QString DecimalSeparator READ DecimalSeparator WRITE SetDecimalSeparator)

public:
    explicit TSpinEdit(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TSpinEdit)

    int MinValue() const { return m_minValue; }
    void SetMinValue(int value) { m_minValue = value; }
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value) { m_maxValue = value; }

    int Value() const;
    // Writes the value, brought into the range, as the text.
    void SetValue(int value);

    // False: the text cannot be typed into, only the arrows change it.
    bool EditorEnabled() const { return m_editorEnabled; }
    void SetEditorEnabled(bool enabled);

    QString DecimalSeparator() const { return m_decimalSeparator; }
    void SetDecimalSeparator(const QString &separator) { m_decimalSeparator = separator; }

    QString Text() const;
    void SetText(const QString &text);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

signals:
    void changed();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Qt's menu of the field; in the browser the same menu without a wait for the choice (see
    // toolkit/runtime/modal_window.h).
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int clamped(int value) const;

    int m_minValue = 0;
    int m_maxValue = 100;
    bool m_editorEnabled = true;
    QString m_decimalSeparator = QStringLiteral(",");
};
