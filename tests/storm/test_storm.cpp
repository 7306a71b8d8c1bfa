#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "main_window/tform1.h"
#include "tests/program_fixture.h"
#include "toolkit/graphics/tfont.h"
#include "toolkit/runtime/error_box.h"
#include "toolkit/text/number_format.h"
#include "ui_Form1.h"
#include "ui_Form2.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <array>
#include <functional>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// The storm is the same on every run; PEGULON_STORM_SEED and PEGULON_STORM_ACTIONS try others.
constexpr quint32 defaultSeed = 20260612;
constexpr int defaultActions = 3000;
constexpr int batchSize = 200;

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

class Random
{
public:
    explicit Random(quint32 seed) : m_engine(seed) {}

    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_engine); }
    int between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_engine);
    }
    bool chance(int percent) { return below(100) < percent; }
    template <typename List> const auto &pick(const List &list)
    {
        return list[below(int(std::size(list)))];
    }

    // What people type or paste into a number field: numbers in several spellings, separators,
    // signs, letters, umlauts, blanks, now and then a control character or a very long text.
    QString text(bool forPasting)
    {
        static const std::array<QString, 22> pieces{
            u"0"_s,   u"1"_s,   u"5"_s,     u"9"_s, u"42"_s, u","_s,    u"."_s, u"-"_s,
            u"+"_s,   u"e"_s,   u"E"_s,     u" "_s, u"x"_s,  u"Bier"_s, u"ä"_s, u"ß"_s,
            u"nan"_s, u"inf"_s, u"1e400"_s, u"°"_s, u"'"_s,  u"%"_s};
        if (forPasting && chance(15)) {
            switch (below(4)) {
            case 0:
                return QString(1000, u'9');
            case 1:
                return u"12 "_s.repeated(333) + u'4';
            case 2:
                return u"Größe\U0001F37A"_s.repeated(143);
            default:
                return u"0,"_s + QString(998, u'5');
            }
        }
        if (forPasting && chance(5))
            return u"1\u00022"_s;
        QString result;
        const int count = between(1, forPasting ? 8 : 4);
        for (int i = 0; i < count; ++i)
            result += pick(pieces);
        return result;
    }

private:
    std::mt19937 m_engine;
};

// Closes what the storm opens beside the main window: the info and formula windows (by their
// button's Enter, by Escape or by the window manager's close) and context menus and list
// pop-ups (at times after choosing one of their entries).
class Closer : public QObject
{
public:
    explicit Closer(quint32 seed) : m_random(seed)
    {
        // At every turn of the event loop, so that what opens is closed at the same point of
        // every run and the storm with one seed is always the same storm.
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { closeOne(); });
        m_timer.start();
    }

    int modals = 0;
    int popups = 0;

    void closeOne()
    {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (modal != m_lastModal) {
                m_lastModal = modal;
                ++modals;
            }
            switch (m_random.below(3)) {
            case 0:
                QTest::keyClick(modal, Qt::Key_Return);
                break;
            case 1:
                QTest::keyClick(modal, Qt::Key_Escape);
                break;
            default:
                modal->close();
                break;
            }
            if (QApplication::activeModalWidget() == modal)
                modal->close();
            return;
        }
        m_lastModal = nullptr;
        if (QWidget *popup = QApplication::activePopupWidget()) {
            ++popups;
            if (auto *menu = qobject_cast<QMenu *>(popup); menu && m_random.chance(50)) {
                QList<QAction *> entries;
                for (QAction *action : menu->actions()) {
                    if (action->isEnabled() && !action->isSeparator() && !action->menu())
                        entries.append(action);
                }
                if (!entries.isEmpty())
                    m_random.pick(entries)->trigger();
            }
            popup->close();
        }
    }

    void closeAll()
    {
        for (int i = 0;
             i < 20 && (QApplication::activeModalWidget() || QApplication::activePopupWidget());
             ++i)
            closeOne();
    }

private:
    Random m_random;
    QTimer m_timer;
    QWidget *m_lastModal = nullptr;
};

// The three windows of a run, created in the program's order. The reporter records each
// message and stands for a box that the user answers before the next gesture: until then, like
// the real modal box, it keeps the rest of the gesture (the second press of a double click) from
// the main window.
// The program under the storm, shown by the test itself; while a message would show its box
// to a user, the main window takes no input.
struct StormedProgram : QObject
{
    ProgramFixture fixture{ProgramFixture::Hidden};
    QStringList &messages = fixture.messages;
    int &recomputes = fixture.runs;
    TForm1 *const form = fixture.form;
    bool storming = false; // the valid input at the end of a batch is typed without pause
    bool boxOpen = false;

    StormedProgram()
    {
        fixture.onMessage = [this](const QString &) { boxOpen = storming; };
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!boxOpen || !watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return static_cast<QWidget *>(watched)->window() == form;
        default:
            return false;
        }
    }
};

// The offscreen platform notes every pop-up's keyboard grab and every drag that leaves the
// window; thousands of such lines would bury the storm's own report.
QtMessageHandler defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(u"This plugin does not support"_s) ||
        message.contains(u"occurs outside target window"_s))
        return;
    defaultHandler(type, context, message);
}

bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
}

const std::array<const char *, 6> litresNames{"Edit2", "Edit4",  "Edit6",
                                              "Edit8", "Edit10", "Edit12"};

// One complete and valid set of inputs, entered as a user would: page by page, typed into the
// fields, the weight and the slider stepped with the keys, then one page chosen to be shown.
struct ValidInput
{
    std::array<QString, 6> litres;
    std::array<int, 6> amounts{};
    std::array<int, 6> strengths{};
    int period = 1;
    int stomach = 1;
    int sex = 0;
    int weight = 80;
    int constitution = 4;
    int shownPage = 0;

    static ValidInput random(Random &random)
    {
        static const std::array<QString, 8> litres{u"0"_s,   u"0,5"_s,  u"1"_s,   u"2,25"_s,
                                                   u" 3 "_s, u"1e-1"_s, u"0,0"_s, u"10"_s};
        ValidInput input;
        for (QString &text : input.litres)
            text = random.chance(50) ? u"0"_s : random.pick(litres);
        for (int &amount : input.amounts)
            amount = random.chance(50) ? 0 : random.between(1, 2000);
        for (int &strength : input.strengths)
            strength = random.between(1, 100);
        input.period = random.between(0, 30);
        input.stomach = random.below(4);
        input.sex = random.below(2);
        input.weight = random.between(70, 90);
        input.constitution = random.between(0, 8);
        input.shownPage = random.below(4);
        return input;
    }

    static void showPage(TForm1 *form, int page)
    {
        QTabBar *tabs = form->controls().PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    static void type(QWidget *field, const QString &text)
    {
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // Steps with a key until value() reads target; false when it does not get there.
    static bool stepTo(QWidget *control, const std::function<int()> &value, int target, Qt::Key up,
                       Qt::Key down)
    {
        control->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 1200 && value() != target; ++i)
            QTest::keyClick(control, value() < target ? up : down);
        return value() == target;
    }

    bool enterInto(TForm1 *form) const
    {
        const std::array<TSpinEdit *, 6> amountFields{
            form->controls().SpinEdit6,  form->controls().SpinEdit7,  form->controls().SpinEdit8,
            form->controls().SpinEdit10, form->controls().SpinEdit12, form->controls().SpinEdit14};
        const std::array<TSpinEdit *, 6> strengthFields{
            form->controls().SpinEdit3, form->controls().SpinEdit4,  form->controls().SpinEdit5,
            form->controls().SpinEdit9, form->controls().SpinEdit11, form->controls().SpinEdit13};
        showPage(form, 1);
        for (std::size_t i = 0; i < 6; ++i) {
            type(amountFields[i], QString::number(amounts[i]));
            type(strengthFields[i], QString::number(strengths[i]));
        }
        showPage(form, 2);
        type(form->controls().SpinEdit1, QString::number(period));
        bool reached = stepTo(
            form->controls().ComboBox2,
            [form] { return form->controls().ComboBox2->currentIndex(); }, stomach, Qt::Key_Down,
            Qt::Key_Up);
        showPage(form, 3);
        QTest::mouseClick(form->controls().RadioGroup1->button(sex), Qt::LeftButton);
        reached = reached && stepTo(
                                 form->controls().SpinEdit2,
                                 [form] { return form->controls().SpinEdit2->Value(); }, weight,
                                 Qt::Key_Up, Qt::Key_Down);
        reached = reached && stepTo(
                                 form->controls().TrackBar1,
                                 [form] { return form->controls().TrackBar1->Position(); },
                                 constitution, Qt::Key_Right, Qt::Key_Left);
        showPage(form, 0);
        for (std::size_t i = 0; i < 6; ++i)
            type(form->findChild<QLineEdit *>(QLatin1StringView(litresNames[i])), litres[i]);
        showPage(form, shownPage);
        form->controls().Memo2->setFocus(Qt::TabFocusReason);
        form->controls().PaintBox1->repaint();
        QCoreApplication::processEvents();
        return reached && form->controls().PageControl1->currentIndex() == shownPage;
    }
};

// Everything a user can see of the inputs and the results, the chart's pixels included.
struct Snapshot
{
    QStringList texts;
    QImage chart;

    explicit Snapshot(TForm1 *form)
    {
        texts << form->windowTitle() << form->controls().StatusBar1->PanelText(0)
              << QString::number(form->controls().PageControl1->currentIndex())
              << form->controls().Memo2->toPlainText() << form->controls().Memo3->toPlainText()
              << form->controls().Memo4->toPlainText() << form->controls().Memo5->toPlainText()
              << form->controls().Label15->text() << form->controls().Memo1->toPlainText();
        // The hidden step counters are no input: a failing recompute on the fine page leaves
        // them unzeroed, as it leaves everything after the failing step.
        for (QLineEdit *edit : form->findChildren<QLineEdit *>(QRegularExpression(u"^Edit"_s))) {
            if (!edit->isHidden())
                texts << edit->objectName() + u'=' + edit->text();
        }
        for (TSpinEdit *spin : form->findChildren<TSpinEdit *>())
            texts << spin->objectName() + u'=' + spin->Text();
        texts << u"stomach=%1 sex=%2 constitution=%3"_s
                     .arg(form->controls().ComboBox2->currentIndex())
                     .arg(form->controls().RadioGroup1->ItemIndex())
                     .arg(form->controls().TrackBar1->Position());
        chart = form->controls().PaintBox1->bitmap().image().copy();
    }

    QString differenceTo(const Snapshot &other) const
    {
        QStringList lines;
        for (qsizetype i = 0; i < qMax(texts.size(), other.texts.size()); ++i) {
            const QString mine = texts.value(i);
            const QString theirs = other.texts.value(i);
            if (mine != theirs)
                lines << u"'%1' instead of '%2'"_s.arg(mine, theirs);
        }
        if (chart != other.chart)
            lines << u"chart differs"_s;
        return lines.join(u"; "_s);
    }
};

// Drives the main window like a restless user. Every input event is one entry of the trace;
// the messages each event brings are counted.
class Storm
{
public:
    Storm(StormedProgram &program, quint32 seed) : m_p(program), m_random(seed) {}

    int events = 0;
    int actions = 0;
    int messages = 0;
    QStringList overfull; // events that brought more than one message per user action
    QStringList chains;   // events whose several recomputes each showed their failure

    void act()
    {
        ++actions;
        const int kind = m_random.below(100);
        if (kind < 24)
            click(m_random.chance(85) ? Qt::LeftButton
                                      : (m_random.chance(60) ? Qt::RightButton : Qt::MiddleButton));
        else if (kind < 30)
            doubleClick();
        else if (kind < 34)
            dragSlider();
        else if (kind < 52)
            typeText();
        else if (kind < 58)
            paste();
        else if (kind < 78)
            key();
        else if (kind < 84)
            wheel();
        else if (kind < 90)
            changePage();
        else if (kind < 97)
            command();
        else
            moveMouse();
    }

    QString recentTrace() const { return m_trace.join(u" | "_s); }

private:
    QWindow *window() const { return m_p.form->windowHandle(); }

    // Sends one input event and counts the messages it brings, those reported after a repaint
    // included.
    void send(const QString &what, const std::function<void()> &event)
    {
        ++events;
        m_trace.append(what);
        if (m_trace.size() > 24)
            m_trace.removeFirst();
        const qsizetype before = m_p.messages.size();
        const int recomputesBefore = m_p.recomputes;
        m_p.storming = true;
        event();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        m_p.storming = false;
        m_p.boxOpen = false;
        const qsizetype brought = m_p.messages.size() - before;
        messages += int(brought);
        if (brought <= 1)
            return;
        const int ran = m_p.recomputes - recomputesBefore;
        const QString report = u"event %1 (%2) brought %3 messages from %4 recomputes: %5; "
                               u"before it: %6"_s.arg(events)
                                   .arg(what)
                                   .arg(brought)
                                   .arg(ran)
                                   .arg(m_p.messages.mid(before).join(u" / "_s),
                                        m_trace.mid(0, m_trace.size() - 1).join(u" | "_s));
        // Several recomputes of one gesture each showing their failure is the known fault that
        // oneGestureShowsOneMessage shows; anything else is new.
        if (brought <= ran)
            chains << report;
        else
            overfull << report;
    }

    // A visible widget that a user would aim at, or none for anywhere in the window.
    QWidget *target()
    {
        static const std::array<const char *, 38> names{
            "Edit2",        "Edit4",      "Edit6",     "Edit8",       "Edit10",     "Edit12",
            "UpDown1",      "UpDown2",    "UpDown3",   "UpDown4",     "UpDown5",    "UpDown6",
            "SpinEdit1",    "SpinEdit2",  "SpinEdit3", "SpinEdit4",   "SpinEdit5",  "SpinEdit6",
            "SpinEdit7",    "SpinEdit8",  "SpinEdit9", "SpinEdit10",  "SpinEdit11", "SpinEdit12",
            "SpinEdit13",   "SpinEdit14", "ComboBox2", "RadioGroup1", "TrackBar1",  "Memo1",
            "Memo2",        "Memo5",      "PaintBox1", "Panel1",      "Label15",    "StatusBar1",
            "PageControl1", "Bevel1"};
        QList<QWidget *> visible;
        for (const char *name : names) {
            auto *widget = m_p.form->findChild<QWidget *>(QLatin1StringView(name));
            if (widget && widget->isVisible())
                visible.append(widget);
        }
        return visible.isEmpty() ? nullptr : m_random.pick(visible);
    }

    QPoint pointIn(QWidget *widget)
    {
        if (!widget)
            return {m_random.below(m_p.form->width()), m_random.below(m_p.form->height())};
        const QPoint local(m_random.below(qMax(1, widget->width())),
                           m_random.below(qMax(1, widget->height())));
        return widget->mapTo(m_p.form, local);
    }

    QPoint aim() { return pointIn(m_random.chance(85) ? target() : nullptr); }

    static QString at(QPoint point) { return u"%1,%2"_s.arg(point.x()).arg(point.y()); }

    void click(Qt::MouseButton button)
    {
        const QPoint point = aim();
        send(u"click %1 at %2"_s.arg(int(button)).arg(at(point)),
             [&] { QTest::mouseClick(window(), button, {}, point); });
    }

    void doubleClick()
    {
        const QPoint point = aim();
        send(u"double click at %1"_s.arg(at(point)),
             [&] { QTest::mouseDClick(window(), Qt::LeftButton, {}, point); });
    }

    void dragSlider()
    {
        TTrackBar *slider = m_p.form->controls().TrackBar1;
        if (!slider->isVisible()) {
            changePage();
            return;
        }
        QPoint point = pointIn(slider);
        send(u"press on the slider at %1"_s.arg(at(point)),
             [&] { QTest::mousePress(window(), Qt::LeftButton, {}, point); });
        const int moves = m_random.between(1, 6);
        for (int i = 0; i < moves; ++i) {
            point += QPoint(m_random.between(-60, 60), m_random.between(-8, 8));
            send(u"drag to %1"_s.arg(at(point)), [&] { QTest::mouseMove(window(), point); });
        }
        send(u"release at %1"_s.arg(at(point)),
             [&] { QTest::mouseRelease(window(), Qt::LeftButton, {}, point); });
    }

    QWidget *focusField()
    {
        if (m_random.chance(60)) {
            if (QWidget *widget = target()) {
                const QPoint point = pointIn(widget);
                send(u"click into %1 at %2"_s.arg(widget->objectName(), at(point)),
                     [&] { QTest::mouseClick(window(), Qt::LeftButton, {}, point); });
            }
        }
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
            return nullptr;
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == m_p.form ? focus : nullptr;
    }

    void typeText()
    {
        QWidget *field = focusField();
        if (!field)
            return;
        if (m_random.chance(40)) {
            send(u"select all"_s, [&] { QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); });
        }
        // Each character is its own key press, and may bring its own message.
        for (const QChar c : m_random.text(false)) {
            send(u"type '%1' into %2"_s.arg(c).arg(field->objectName()), [&] {
                // As a keyboard sends it: the key of the capital letter, the character as
                // its text.
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
            });
            if (QApplication::focusWidget() != field)
                return;
        }
    }

    void paste()
    {
        const QString text = m_random.text(true);
        QGuiApplication::clipboard()->setText(text);
        QWidget *field = focusField();
        if (!field)
            return;
        if (m_random.chance(70))
            send(u"select all"_s, [&] { QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); });
        send(u"paste %1 characters '%2' into %3"_s.arg(text.size())
                 .arg(text.left(20), field->objectName()),
             [&] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); });
    }

    void key()
    {
        struct Press
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        static const std::array<Press, 24> presses{{
            {Qt::Key_Tab, {}},
            {Qt::Key_Tab, {}},
            {Qt::Key_Backtab, {}},
            {Qt::Key_Left, {}},
            {Qt::Key_Right, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Return, {}},
            {Qt::Key_Enter, {}},
            {Qt::Key_Escape, {}},
            {Qt::Key_Delete, {}},
            {Qt::Key_Backspace, {}},
            {Qt::Key_Home, {}},
            {Qt::Key_End, {}},
            {Qt::Key_PageUp, {}},
            {Qt::Key_PageDown, {}},
            {Qt::Key_Space, {}},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_Tab, Qt::ControlModifier},
            {Qt::Key_F4, Qt::AltModifier},
        }};
        const Press press = m_random.pick(presses);
        // Alt+F4 would close the window for good: the storm keeps to the window's own keys.
        if (press.key == Qt::Key_F4)
            return;
        send(u"key %1 (%2)"_s.arg(QKeySequence(press.key | press.modifiers).toString())
                 .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  : u"no focus"_s),
             [&] { QTest::keyClick(window(), press.key, press.modifiers); });
    }

    void wheel()
    {
        const QPoint point = aim();
        const int notches = m_random.pick(std::array<int, 4>{-2, -1, 1, 3});
        send(u"wheel %1 at %2"_s.arg(notches).arg(at(point)), [&] {
            QWidget *under = m_p.form->childAt(point);
            if (!under)
                under = m_p.form;
            const QPointF local = under->mapFrom(m_p.form, point);
            QWheelEvent event(local, m_p.form->mapToGlobal(QPointF(point)), QPoint(),
                              QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(under, &event);
        });
    }

    void changePage()
    {
        QTabBar *tabs = m_p.form->controls().PageControl1->tabBar();
        if (m_random.chance(75)) {
            const QPoint point =
                tabs->mapTo(m_p.form, tabs->tabRect(m_random.below(tabs->count())).center());
            send(u"tab at %1"_s.arg(at(point)),
                 [&] { QTest::mouseClick(window(), Qt::LeftButton, {}, point); });
        } else {
            const Qt::Key key = m_random.chance(50) ? Qt::Key_PageDown : Qt::Key_PageUp;
            send(u"Ctrl+%1"_s.arg(key == Qt::Key_PageDown ? u"PgDown"_s : u"PgUp"_s),
                 [&] { QTest::keyClick(window(), key, Qt::ControlModifier); });
        }
    }

    void command()
    {
        static const std::array<const char *, 8> names{
            "HemisphereButton1", "HemisphereButton2", "HemisphereButton3", "HemisphereButton4",
            "Label25",           "Label24",           "Label23",           "Label14"};
        const char *name = m_random.pick(names);
        // The copy command is the most frequent, the windows the least: each showing waits for
        // the closer.
        auto *widget = m_p.form->findChild<QWidget *>(QLatin1StringView(name));
        const QPoint point = widget->mapTo(m_p.form, widget->rect().center());
        if (m_random.chance(15)) {
            // Pressed, then dragged off before the release: no command.
            send(u"press %1"_s.arg(QLatin1StringView(name)),
                 [&] { QTest::mousePress(window(), Qt::LeftButton, {}, point); });
            const QPoint off = point + QPoint(-40, 30);
            send(u"drag off %1"_s.arg(QLatin1StringView(name)),
                 [&] { QTest::mouseMove(window(), off); });
            send(u"release off %1"_s.arg(QLatin1StringView(name)),
                 [&] { QTest::mouseRelease(window(), Qt::LeftButton, {}, off); });
            return;
        }
        send(u"command %1"_s.arg(QLatin1StringView(name)),
             [&] { QTest::mouseClick(window(), Qt::LeftButton, {}, point); });
    }

    void moveMouse()
    {
        const QPoint point = aim();
        send(u"move to %1"_s.arg(at(point)), [&] { QTest::mouseMove(window(), point); });
    }

    StormedProgram &m_p;
    Random m_random;
    QStringList m_trace;
};

} // namespace

class StormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(registerPixelFonts());
        defaultHandler = qInstallMessageHandler(quietHandler);
    }
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void stormLeavesTheWindowSound();
    void oneGestureShowsOneMessage_data();
    void oneGestureShowsOneMessage();
    void heldControlStopsWhenABoxTakesTheMouse_data();
    void heldControlStopsWhenABoxTakesTheMouse();
};

void StormTest::stormLeavesTheWindowSound()
{
    const auto seed = quint32(fromEnvironment("PEGULON_STORM_SEED", int(defaultSeed)));
    const int actionCount = fromEnvironment("PEGULON_STORM_ACTIONS", defaultActions);
    QElapsedTimer clock;
    clock.start();

    StormedProgram p;
    Closer closer(seed + 1);
    p.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.form));
    QTRY_VERIFY(closer.modals >= 1); // the info window of the start
    QVERIFY(activate(p.form));

    Storm storm(p, seed);
    Random inputs(seed + 2);
    int batches = 0;
    while (storm.actions < actionCount) {
        for (int i = 0; i < batchSize && storm.actions < actionCount; ++i)
            storm.act();
        ++batches;

        // Nothing the storm did may outlive it: after a valid input everywhere, the window shows
        // what a fresh one shows for the same input.
        QVERIFY2(storm.overfull.isEmpty(), qPrintable(storm.overfull.join(u'\n')));
        QVERIFY(p.form->isVisible());
        closer.closeAll();
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY(activate(p.form));
        const ValidInput input = ValidInput::random(inputs);
        QVERIFY(input.enterInto(p.form));
        const Snapshot stormed(p.form);

        TForm1 fresh(germanNumberFormat(), [](const QString &) {});
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QVERIFY(activate(&fresh));
        QVERIFY(input.enterInto(&fresh));
        const Snapshot expected(&fresh);
        QVERIFY2(stormed.differenceTo(expected).isEmpty(),
                 qPrintable(u"batch %1, seed %2: %3\nlast events: %4"_s.arg(batches).arg(seed).arg(
                     stormed.differenceTo(expected), storm.recentTrace())));
        fresh.close();
        QVERIFY(activate(p.form));
    }
    qInfo("storm: seed %u, %d actions, %d input events, %d messages, %lld events with several, "
          "%d modal windows, %d pop-ups, %d batches, %lld ms",
          seed, storm.actions, storm.events, storm.messages, qint64(storm.chains.size()),
          closer.modals, closer.popups, batches, qint64(clock.elapsed()));
    for (const QString &chain : storm.chains.mid(0, 3))
        qInfo("%s", qPrintable(chain));
}

void StormTest::oneGestureShowsOneMessage_data()
{
    QTest::addColumn<bool>("reset"); // else a page change that leaves a strength of 0
    QTest::newRow("reset reaching the bad field last") << true;
    QTest::newRow("page change clamping the field left") << false;
}

// The storm's events with several messages: one gesture runs several recomputes that fail on the
// same field, and each shows its box, so the user answers the same message twice in a row.
void StormTest::oneGestureShowsOneMessage()
{
    QFETCH(bool, reset);
    ProgramFixture p;
    TForm1 &form = *p.form;
    QStringList &messages = p.messages;
    QVERIFY(activate(&form));
    QTabBar *tabs = form.controls().PageControl1->tabBar();
    if (reset) {
        // Two steppers up, and a text that is no number in a field the reset reaches later.
        QTest::mouseClick(form.controls().UpDown1->upButton(), Qt::LeftButton);
        QTest::mouseClick(form.controls().UpDown2->upButton(), Qt::LeftButton);
        ValidInput::type(form.controls().Edit10, u"viel"_s);
    } else {
        ValidInput::type(form.controls().Edit10, u"viel"_s);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ValidInput::type(form.controls().SpinEdit3, u"0"_s);
    }
    messages.clear();

    if (reset)
        QTest::mouseClick(form.controls().Label23, Qt::LeftButton);
    else
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QCoreApplication::processEvents();
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.first(), u"'viel' ist kein gültiger Gleitkommawert."_s);
    QCOMPARE(messages.size(), 1);
}

void StormTest::heldControlStopsWhenABoxTakesTheMouse_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("press");
    // Far right of the slider's handle: one page step towards the press.
    QTest::newRow("slider groove") << 3 << u"TrackBar1"_s << QPoint(150, 10);
    QTest::newRow("spin edit's up arrow") << 2 << u"SpinEdit1"_s << QPoint(-6, 4);
}

// A press that fails opens the real box inside the press; the user lets go of the mouse while
// the box is open, so the release goes to the box's time. The held control must not go on
// stepping (each step failing again, with a box of its own).
void StormTest::heldControlStopsWhenABoxTakesTheMouse()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QPoint, press);
    QStringList messages;
    std::unique_ptr<TForm1> form;
    QPoint at;
    form = std::make_unique<TForm1>(germanNumberFormat(), [&](const QString &m) {
        messages.append(m);
        QTimer::singleShot(50, form.get(), [&] {
            QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        showErrorBox(form.get(), m);
    });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(activate(form.get()));
    ValidInput::type(form->controls().Edit2, u"viel"_s);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    ValidInput::showPage(form.get(), page);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(activate(form.get()));
    auto *held = form->findChild<QWidget *>(control);
    QVERIFY(held);
    at = held->mapTo(form.get(),
                     press.x() < 0 ? QPoint(held->width() + press.x(), press.y()) : press);
    const auto value = [&] {
        if (auto *slider = qobject_cast<TTrackBar *>(held))
            return slider->Position();
        return static_cast<TSpinEdit *>(held)->Value();
    };
    const int start = value();
    messages.clear();

    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(messages.size(), 1);
    QTest::qWait(1500);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    const QString outcome =
        u"%1 messages, from %2 to %3"_s.arg(messages.size()).arg(start).arg(value());
    qInfo("%s", qPrintable(outcome));
    // One step: a page of the slider, one of the spin edit.
    const auto *slider = qobject_cast<TTrackBar *>(held);
    const int step = slider ? slider->pageStep() : 1;
    QVERIFY2(messages.size() == 1 && value() == start + step, qPrintable(outcome));
}

QTEST_MAIN(StormTest)
#include "test_storm.moc"
