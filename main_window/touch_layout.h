#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QWidget;
namespace Ui {
class Form1;
}

// The touch form of the main window: the controls of Form1.ui, the same objects with the same
// handlers, placed again by the tables in touch_layout.cpp for a narrow screen and for fingers.
// The maximum level stays pinned above everything else, which scrolls vertically; the inputs
// and the results stand in one column, or side by side where the window is wide enough. The
// placement follows every change of the window's size.
class TouchLayout : public QObject
{
public:
    TouchLayout(Ui::Form1 &ui, QWidget &form);
    ~TouchLayout() override;
    Q_DISABLE_COPY_MOVE(TouchLayout)

    // The widest window that still gets one column.
    static constexpr int OneColumnUpTo = 700;

    QScrollArea *scrollArea() const { return m_scroll; }

    // The edges of the screen that a phone's notch, rounded corners or home bar may cover, in
    // pixels of the window, asked anew at each placement: the form's background reaches under
    // them, its controls stay inside. None unless given.
    static void setSafeArea(std::function<QMargins()> safeArea);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange();
    void placeTabs(int width);
    void placeChart(int width);
    void fitResultFields();

    Ui::Form1 &m_ui;
    QWidget &m_form;
    QPointer<QScrollArea> m_scroll;
    QBoxLayout *m_columns = nullptr;
    QWidget *m_chart = nullptr;
    QStringList m_tabTexts;
};
