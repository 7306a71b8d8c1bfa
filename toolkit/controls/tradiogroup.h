#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A group box with one radio button per item. clicked() is raised whenever the selected item
// changes, by the user or by the program (SetItemIndex), nested inside that change.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)

public:
    explicit TRadioGroup(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TRadioGroup)

    QStringList Items() const { return m_items; }
    void SetItems(const QStringList &items);
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);

    QRadioButton *button(int index) const;

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrangeButtons();
    void buttonToggled(int index, bool checked);

    QStringList m_items;
    int m_itemIndex = -1;
    QButtonGroup *m_group = nullptr;
    QList<QRadioButton *> m_buttons;
};
