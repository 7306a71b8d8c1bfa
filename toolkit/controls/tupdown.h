#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of vertical arrows bound to an edit (its Associate) that counts in whole numbers: each
// step starts from the number the edit holds at that moment and writes the new count into the
// edit's text. A step beyond Min or Max changes and writes nothing (unless Wrap).
class TUpDown : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool Wrap READ Wrap WRITE SetWrap)
    // The object name of the edit in the same window; resolved when the first step needs it.
    Q_PROPERTY(QString Associate READ AssociateName WRITE SetAssociateName)

public:
    explicit TUpDown(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TUpDown)

    int Min() const { return m_min; }
    void SetMin(int value) { m_min = value; }
    int Max() const { return m_max; }
    void SetMax(int value) { m_max = value; }
    int Increment() const { return m_increment; }
    void SetIncrement(int value) { m_increment = value; }
    int Position() const { return m_position; }
    void SetPosition(int value);
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }

    QLineEdit *Associate() const;
    QString AssociateName() const { return m_associateName; }
    void SetAssociateName(const QString &name);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    // After a step that changed the position, once the associate's text has been written.
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void step(int direction);

    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
    int m_position = 0;
    bool m_wrap = false;
    QString m_associateName;
    mutable QPointer<QLineEdit> m_associate;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};
