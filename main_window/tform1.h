#pragma once

#include "toolkit/runtime/event_dispatch.h"
#include "toolkit/text/number_format.h"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>

class QLineEdit;
class TouchLayout;
class TForm2;
class TForm3;
namespace Ui {
class Form1;
}

// The main window. Its controls carry their layout names (from Form1.ui); every input change,
// the page change and a repaint of the chart run BerechnungClick, which reads everything anew.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // The user's number settings and message boxes.
    explicit TForm1(QWidget *parent = nullptr);
    // Tests pass fixed number settings and a reporter that records the messages.
    TForm1(const NumberFormat &numberFormat, ErrorReporter reporter, QWidget *parent = nullptr);
    ~TForm1() override;
    Q_DISABLE_COPY_MOVE(TForm1)

    // The controls by their layout names, for tests and benchmarks; the layout's generated
    // header (ui_Form1.h) declares them.
    const Ui::Form1 &controls() const;

    // The info window, created after this one, and the formula window, asked for when it is
    // first shown; both are kept for the whole run. Until they are given, the commands that
    // show them do nothing.
    void setSecondaryWindows(TForm2 *info, std::function<TForm3 *()> formulas);
    void setSecondaryWindows(TForm2 *info, TForm3 *formulas);

    // Places the same controls again as the touch form (main_window/touch_layout.h), once,
    // before the window is first shown.
    void arrangeForTouch();
    bool touchForm() const { return m_touchLayout != nullptr; }

    // Test hook: called at the start of every recompute with its nesting depth (1 outermost).
    void setRecomputeProbe(std::function<void(int depth)> probe) { m_probe = std::move(probe); }

    void BerechnungClick();
    void Edit1Change();
    void Edit3Change();
    void Edit5Change();
    void Edit7Change();
    void Edit9Change();
    void Edit11Change();
    void Button4Click();
    void HemisphereButton3Click();
    void ShowInfo();
    void HemisphereButton1Click();
    void HemisphereButton2Click();

    void FormMouseMove();
    void Edit2MouseMove();
    void Edit4MouseMove();
    void Edit6MouseMove();
    void Edit8MouseMove();
    void Edit10MouseMove();
    void Edit12MouseMove();
    void Label3MouseMove();
    void Label4MouseMove();
    void Label13MouseMove();
    void Label14MouseMove();

    // The caption labels beside the round buttons show their button pressed while held.
    void Label14MouseDown();
    void Label14MouseUp();
    void Label23MouseDown();
    void Label23MouseUp();
    void Label24MouseDown();
    void Label24MouseUp();
    void Label25MouseDown();
    void Label25MouseUp();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Origin
    {
        Input,
        Paint,
        Command
    };

    void wireEvents();
    void prepareLook();
    // Every handler runs through here: an error ends only that handler and is reported.
    void run(Origin origin, const std::function<void()> &body);
    void report(const QString &message);
    // The shared routines of the quick drinks' handlers; drink indexes QuickDrinks.
    void counterChanged(std::size_t drink);
    void showDrinkHint(std::size_t drink);
    void setHint(const QString &text);

    const std::unique_ptr<Ui::Form1> m_ui;
    TouchLayout *m_touchLayout = nullptr;
    TForm2 *m_infoWindow = nullptr;
    std::function<TForm3 *()> m_formulaWindow;
    // The first activation shows the info window; returns from a modal window do not.
    bool m_activatedOnce = false;
    NumberFormat m_numberFormat;
    ErrorReporter m_reporter;
    std::function<void(int)> m_probe;
    int m_recomputeDepth = 0;
    int m_handlerDepth = 0;
    int m_paintDepth = 0;
    // A failure has been shown since the inputs last changed: a repaint that fails the same way
    // stays silent, so that a message box, which itself causes repaints, never starts a chain.
    bool m_failureShown = false;
    // A failure was shown for the user's current gesture; cleared by the next one, or when the
    // event loop is next idle.
    bool m_gestureReported = false;
    // Counts every failure reported, so that the reset can tell whether a write's nested
    // recompute failed.
    int m_failureCount = 0;
};
