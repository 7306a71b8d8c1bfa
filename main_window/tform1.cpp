#include "main_window/tform1.h"

#include "info_windows/secondary_window.h"
#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "main_window/accessible_names.h"
#include "main_window/command_buttons.h"
#include "main_window/decorations.h"
#include "main_window/drink_table.h"
#include "main_window/keyboard_commands.h"
#include "main_window/result_fields.h"
#include "main_window/touch_layout.h"
#include "model/calc_model.h"
#include "model/chart.h"
#include "model/maker_texts.h"
#include "model/report.h"
#include "model/result_texts.h"
#include "model/start_values.h"
#include "toolkit/forms/auto_size.h"
#include "toolkit/forms/fixed_window_state.h"
#include "toolkit/forms/input_hooks.h"
#include "toolkit/forms/layout_loading.h"
#include "toolkit/look/pixel_fonts.h"
#include "toolkit/runtime/clipboard.h"
#include "toolkit/runtime/error_box.h"
#include "toolkit/runtime/version_record.h"
#include "toolkit/text/float_to_str.h"
#include "toolkit/text/str_to_float.h"
#include "toolkit/text/user_number_format.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string firstDisplayLine(const TMemo *memo)
{
    const QStringList lines = memo->ReportLines();
    return lines.isEmpty() ? std::string() : lines.first().toStdString();
}

// The window's named handlers beside the tables of its controls. Each row names the control that
// its table's row names, and the rows stand in the table's order, so that a row out of place,
// missing or added fails to compile.

// Whether two tables name the same controls row by row (std::equal, as not every standard
// library the program is built with has std::ranges::equal).
template <typename Rows, typename OtherRows, typename Control, typename OtherControl>
constexpr bool sameControls(const Rows &rows, const OtherRows &otherRows, Control control,
                            OtherControl otherControl)
{
    return std::equal(
        rows.begin(), rows.end(), otherRows.begin(), otherRows.end(),
        [&](const auto &row, const auto &other) { return row.*control == other.*otherControl; });
}

struct DrinkHandlers
{
    QLineEdit *Ui::Form1::*Counter;
    void (TForm1::*CounterChange)();
    void (TForm1::*MouseMove)();
};
constexpr std::array<DrinkHandlers, QuickDrinks.size()> QuickDrinkHandlers{{
    {&Ui::Form1::Edit1, &TForm1::Edit1Change, &TForm1::Edit2MouseMove},
    {&Ui::Form1::Edit3, &TForm1::Edit3Change, &TForm1::Edit4MouseMove},
    {&Ui::Form1::Edit5, &TForm1::Edit5Change, &TForm1::Edit6MouseMove},
    {&Ui::Form1::Edit7, &TForm1::Edit7Change, &TForm1::Edit8MouseMove},
    {&Ui::Form1::Edit9, &TForm1::Edit9Change, &TForm1::Edit10MouseMove},
    {&Ui::Form1::Edit11, &TForm1::Edit11Change, &TForm1::Edit12MouseMove},
}};
static_assert(sameControls(QuickDrinkHandlers, QuickDrinks, &DrinkHandlers::Counter,
                           &QuickDrink::Counter));

struct CommandHandlers
{
    THemisphereButton *Ui::Form1::*Button;
    void (TForm1::*Click)();
    void (TForm1::*CaptionDown)();
    void (TForm1::*CaptionUp)();
};
constexpr std::array<CommandHandlers, CommandButtons.size()> CommandButtonHandlers{{
    {&Ui::Form1::HemisphereButton4, &TForm1::HemisphereButton3Click, &TForm1::Label14MouseDown,
     &TForm1::Label14MouseUp},
    {&Ui::Form1::HemisphereButton3, &TForm1::Button4Click, &TForm1::Label23MouseDown,
     &TForm1::Label23MouseUp},
    {&Ui::Form1::HemisphereButton2, &TForm1::HemisphereButton2Click, &TForm1::Label24MouseDown,
     &TForm1::Label24MouseUp},
    {&Ui::Form1::HemisphereButton1, &TForm1::HemisphereButton1Click, &TForm1::Label25MouseDown,
     &TForm1::Label25MouseUp},
}};
static_assert(sameControls(CommandButtonHandlers, CommandButtons, &CommandHandlers::Button,
                           &CommandButton::Button));

struct ResultHint
{
    TMemo *Ui::Form1::*Memo;
    void (TForm1::*MouseMove)();
};
constexpr std::array<ResultHint, ResultFields.size()> ResultHints{{
    {&Ui::Form1::Memo2, &TForm1::Label3MouseMove},
    {&Ui::Form1::Memo3, &TForm1::Label13MouseMove},
    {&Ui::Form1::Memo4, &TForm1::Label4MouseMove},
    {&Ui::Form1::Memo5, &TForm1::Label14MouseMove},
}};
static_assert(sameControls(ResultHints, ResultFields, &ResultHint::Memo, &ResultField::Memo));

// The personal inputs and the free drinks as the window holds them, into a CalcInput or a
// ReportInput, which name them alike.
template <typename Inputs> void readPersonalInputs(const Ui::Form1 &form, Inputs &into)
{
    into.DrinkingHours = form.SpinEdit1->Value();
    // This is -1 while nothing is chosen; BerechnungClick replaces that by the start value before
    // it calls here.
    into.StomachIndex = form.ComboBox2->currentIndex();
    into.SexIndex = form.RadioGroup1->ItemIndex();
    into.WeightKg = form.SpinEdit2->Value();
    into.ConstitutionStep = form.TrackBar1->Position();
}

template <typename Inputs> void readFineDrinks(const Ui::Form1 &form, Inputs &into)
{
    for (std::size_t i = 0; i < FineDrinks.size(); ++i) {
        into.FineMillilitres[i] = (form.*FineDrinks[i].Amount)->Value();
        into.FineStrength[i] = (form.*FineDrinks[i].Strength)->Value();
    }
}

} // namespace

TForm1::TForm1(QWidget *parent) : TForm1(userNumberFormat(), ErrorReporter(), parent)
{}

TForm1::TForm1(const NumberFormat &numberFormat, ErrorReporter reporter, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::Form1>()), m_numberFormat(numberFormat),
      m_reporter(std::move(reporter))
{
    // Must come first: run may report from the first recompute on, and calling an empty
    // std::function throws.
    if (!m_reporter)
        m_reporter = [this](const QString &message) { showErrorBox(this, message); };
    // Creates the controls that the steps below style, connect and name, so nothing that uses
    // m_ui's members may move above it.
    loadLayout(*m_ui, this);
    prepareLook();
    wireEvents();
    wireCommandKeys(*this, *m_ui);
    nameForScreenReaders(*m_ui);
    // Sees the start of each of the user's gestures, whichever control it reaches.
    QCoreApplication::instance()->installEventFilter(this);
    // Goes through run like a user's change, so a failure takes the usual way to report.
    run(Origin::Input, [this] { BerechnungClick(); });
}

// Defined here because destroying the unique_ptr needs the complete Ui::Form1.
TForm1::~TForm1() = default;

const Ui::Form1 &TForm1::controls() const
{
    return *m_ui;
}

void TForm1::prepareLook()
{
    // CustomizeWindowHint switches off the default title bar buttons, so only those listed appear;
    // there is none to maximise, as the size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(626, 387);
    keepFixedWindowNormal(this);
    setWindowIcon(programIcon());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);

    applyPixelFonts(this);
    // Runs after the fonts are set, because the fitted size depends on them. The name test leaves
    // out the picture labels Image1 and Image2, which keep the layout's size.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->objectName().startsWith(u"Label"_s) ||
            label->objectName().startsWith(u"StaticText"_s))
            autoSize(label);
    }
    showPicture(m_ui->Image1, glassPicture());
    showPicture(m_ui->Image2, bottlesPicture());

    const QString separator = fromUtf8(m_numberFormat.DecimalSeparator);
    for (TSpinEdit *spin : findChildren<TSpinEdit *>())
        spin->SetDecimalSeparator(separator);

    // Subtracting the window's own middle gives its top left corner: with a middle of (959, 539)
    // for the free screen area, the 626 x 387 window goes to (647, 346).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The page tabs take the focus between Memo5 and the page's fields. The page control itself
    // must not pass the focus on to its tabs, or Tab would come back to them from the end of the
    // page, where the page control stands in the focus chain.
    m_ui->PageControl1->setFocusProxy(nullptr);
    m_ui->PageControl1->setFocusPolicy(Qt::NoFocus);
    m_ui->PageControl1->tabBar()->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(m_ui->Memo5, m_ui->PageControl1->tabBar());
    QWidget::setTabOrder(m_ui->PageControl1->tabBar(), m_ui->Edit2);
    m_ui->Memo2->setFocus();
}

void TForm1::wireEvents()
{
    const auto recompute = [this] { run(Origin::Input, [this] { BerechnungClick(); }); };
    // Each paint of the chart area repeats the whole calculation. Origin::Paint tells report that
    // a box may not open at once.
    connect(m_ui->PaintBox1, &TPaintBox::paint, this,
            [this] { run(Origin::Paint, [this] { BerechnungClick(); }); });
    connect(m_ui->PageControl1, &QTabWidget::currentChanged, this, recompute);
    for (const QuickDrink &drink : QuickDrinks)
        connect((*m_ui).*drink.Litres, &QLineEdit::textChanged, this, recompute);
    for (const FineDrink &drink : FineDrinks) {
        connect((*m_ui).*drink.Strength, &TSpinEdit::changed, this, recompute);
        connect((*m_ui).*drink.Amount, &TSpinEdit::changed, this, recompute);
    }
    for (TSpinEdit *spin : {m_ui->SpinEdit1, m_ui->SpinEdit2})
        connect(spin, &TSpinEdit::changed, this, recompute);
    // activated is raised by the user's choice only, not by setCurrentIndex, so code that sets the
    // list must recompute itself, as Button4Click does.
    connect(m_ui->ComboBox2, &QComboBox::activated, this, recompute);
    connect(m_ui->TrackBar1, &TTrackBar::changed, this, recompute);
    connect(m_ui->RadioGroup1, &TRadioGroup::clicked, this, recompute);

    // These two wrap a member function as a slot that goes through run. Input starts a fresh round
    // of failure reports; Command, used for clicks and hints, leaves the flag of the last one
    // standing.
    const auto input = [this](void (TForm1::*handler)()) {
        return [this, handler] { run(Origin::Input, [this, handler] { (this->*handler)(); }); };
    };
    const auto command = [this](void (TForm1::*handler)()) {
        return [this, handler] { run(Origin::Command, [this, handler] { (this->*handler)(); }); };
    };
    // One index serves both tables, which holds because the static_assert above ties their order.
    for (std::size_t i = 0; i < QuickDrinks.size(); ++i) {
        const QuickDrink &drink = QuickDrinks[i];
        // A counter change writes the litres field, and that field's own textChanged then
        // recomputes; the counter needs no recompute of its own.
        connect((*m_ui).*drink.Counter, &QLineEdit::textChanged, this,
                input(QuickDrinkHandlers[i].CounterChange));
        for (QWidget *widget : std::initializer_list<QWidget *>{
                 (*m_ui).*drink.Litres, (*m_ui).*drink.Label, (*m_ui).*drink.Stepper})
            onMouseMove(widget, command(QuickDrinkHandlers[i].MouseMove));
    }

    for (std::size_t i = 0; i < CommandButtons.size(); ++i) {
        const CommandHandlers &handlers = CommandButtonHandlers[i];
        const auto click = command(handlers.Click);
        // The button and its caption share one click handler, so the mouse on either and the Alt
        // key, which clicks the caption, all run the same command.
        connect((*m_ui).*handlers.Button, &THemisphereButton::OnClick, this, click);
        onMouse((*m_ui).*CommandButtons[i].Caption,
                {command(handlers.CaptionDown), command(handlers.CaptionUp), click});
    }
    for (QWidget *picture :
         std::initializer_list<QWidget *>{m_ui->Panel1, m_ui->Image1, m_ui->Image2})
        onMouse(picture, {{}, {}, command(&TForm1::ShowInfo)});

    onOwnMouseMove(this, command(&TForm1::FormMouseMove));
    for (const ResultHint &hint : ResultHints)
        onMouseMove((*m_ui).*hint.Memo, command(hint.MouseMove));
}

void TForm1::run(Origin origin, const std::function<void()> &body)
{
    // Only an outermost input clears the flag. A recompute nested in a handler or a paint belongs
    // to the same round and must not allow a second box for the same failure.
    if (origin == Origin::Input && m_handlerDepth == 0 && m_paintDepth == 0)
        m_failureShown = false;
    ++m_handlerDepth;
    if (origin == Origin::Paint)
        ++m_paintDepth;
    // The counters below are lowered only when this call returns, so failures must end in the
    // report callback and not travel on as exceptions.
    dispatchEvent([this](const QString &message) { report(message); }, body);
    if (origin == Origin::Paint)
        --m_paintDepth;
    --m_handlerDepth;
}

void TForm1::report(const QString &message)
{
    // Counts failures that get no box as well, so that a caller such as Button4Click can tell
    // whether a nested run failed.
    ++m_failureCount;
    if (m_paintDepth == 0) {
        // One gesture (a reset, a page change that also ends a field's typing) may run several
        // recomputes that fail alike: the user answers one box for it, not one per recompute.
        if (m_gestureReported)
            return;
        // Both flags are set before the reporter is called. The default one opens a box, and while
        // it is open the window may repaint and fail in the same way; the set flag keeps that
        // paint quiet.
        m_failureShown = true;
        m_gestureReported = true;
        m_reporter(message);
        // Releases the gesture once control is back in the event loop; eventFilter does so earlier
        // if the user acts again.
        QTimer::singleShot(0, this, [this] { m_gestureReported = false; });
        return;
    }
    // A modal box must not open inside a paint event; show it once the repaint is done.
    if (m_failureShown)
        return;
    m_failureShown = true;
    // The message is captured by value because it is used after this call has ended; with the
    // window as context, the timer does nothing once the window is gone.
    QTimer::singleShot(0, this, [this, message] { m_reporter(message); });
}

// Reads the inputs, clears the drinks of the page not in view, calculates and writes the results.
// Clearing raises change signals that run nested passes; these die out because a line edit set to
// the text it already has sends no textChanged. The outer pass then goes on and writes the results
// last.
void TForm1::BerechnungClick()
{
    ++m_recomputeDepth;
    // Lowers the depth however the pass is left, also when a conversion throws.
    const auto leave = qScopeGuard([this] { --m_recomputeDepth; });
    if (m_probe)
        m_probe(m_recomputeDepth);

    const FileVersion version = readFileVersion();
    const QString versionText =
        QString::number(version.major) + u'.' + QString::number(version.minor);
    m_ui->StatusBar1->SetPanelText(0, fromUtf8(std::string(MakerNotice)) + u", Version "_s +
                                          versionText);
    setWindowTitle(u"Pegulon "_s + versionText);

    CalcInput input;
    for (std::size_t i = 0; i < QuickDrinks.size(); ++i) {
        // An exception from the conversion ends the pass before any result field is cleared, so
        // the previous results stay in view.
        input.QuickLitres[i] =
            StrToFloat(((*m_ui).*QuickDrinks[i].Litres)->text().toStdString(), m_numberFormat);
    }

    if (m_ui->ComboBox2->currentIndex() < 0)
        m_ui->ComboBox2->setCurrentIndex(StartValues::StomachIndex);
    readPersonalInputs(*m_ui, input);

    // Only the drinks of the page in view count. On the first page the free drinks lose their
    // amounts but keep their strengths, so the amounts are gone after a page change while the
    // strengths remain.
    if (m_ui->PageControl1->currentWidget() == m_ui->TabSheet1) {
        for (const FineDrink &drink : FineDrinks)
            ((*m_ui).*drink.Amount)->SetValue(0);
    } else if (m_ui->PageControl1->currentWidget() == m_ui->TabSheet2) {
        for (const QuickDrink &drink : QuickDrinks)
            ((*m_ui).*drink.Counter)->setText(u"0"_s);
        // A litres field typed by hand while its counter read "0" has no counter change to
        // carry the zero into it.
        for (const QuickDrink &drink : QuickDrinks)
            ((*m_ui).*drink.Litres)->setText(u"0"_s);
        // The fields now read "0": compute as they read, not with what they held above.
        input.QuickLitres.fill(0.0);
    }

    // Read after the clearing above, so the zeros just written are what counts. The litres were
    // read before it and therefore need the explicit fill.
    readFineDrinks(*m_ui, input);

    const CalcResult result = Calculate(input);
    const ResultTexts texts = MakeResultTexts(result, m_numberFormat);

    for (TMemo *memo : {m_ui->Memo1, m_ui->Memo2, m_ui->Memo3, m_ui->Memo4, m_ui->Memo5})
        memo->clear();
    m_ui->Memo2->setPlainText(fromUtf8(texts.MaxText));
    m_ui->Memo4->setPlainText(fromUtf8(texts.AlcoholText));
    m_ui->Memo1->setPlainText(fromUtf8(texts.EffectText));
    m_ui->Memo3->setPlainText(fromUtf8(texts.HoursToMaxText));
    m_ui->Label15->setText(fromUtf8(texts.EffectCaption));
    // The effect caption varies with the result, so the label is fitted to the new text each time.
    autoSize(m_ui->Label15);
    m_ui->Memo5->setPlainText(fromUtf8(texts.SoberText));

    // Cleared first, so that a result the chart cannot show leaves the area empty rather than
    // showing the curve of earlier inputs.
    m_ui->PaintBox1->ClearToBackground();
    DrawChart(m_ui->PaintBox1->Canvas(), result, input.DrinkingHours, m_numberFormat);
    m_ui->PaintBox1->Invalidate();
    // Has to follow the new text of Label15, which it reads to name the effect field.
    describeResult(*m_ui, result, m_numberFormat);
}

void TForm1::counterChanged(std::size_t drink)
{
    bool whole = false;
    // The counter holds tenths of a litre: "15" gives 1.5 and, with a comma as separator, the text
    // "1,5". Empty or non-integer text leaves the litres as they are.
    const int count = ((*m_ui).*QuickDrinks[drink].Counter)->text().toInt(&whole);
    if (!whole)
        return;
    ((*m_ui).*QuickDrinks[drink].Litres)
        ->setText(fromUtf8(FloatToStr(count / 10.0, m_numberFormat)));
}

// In these six handlers the odd-numbered edit is a drink's counter and the next even number its
// litres field.
void TForm1::Edit1Change()
{
    counterChanged(Bier);
}

void TForm1::Edit3Change()
{
    counterChanged(Wein);
}

void TForm1::Edit5Change()
{
    counterChanged(Whisky);
}

void TForm1::Edit7Change()
{
    counterChanged(Korn);
}

void TForm1::Edit9Change()
{
    counterChanged(Likoer);
}

void TForm1::Edit11Change()
{
    counterChanged(Bacardi);
}

// Sets the inputs back to the start values. Most writes recompute through the controls' own
// signals, so the order matters: each pass sees the values reset so far beside the old values of
// the rest.
void TForm1::Button4Click()
{
    for (const QuickDrink &drink : QuickDrinks) {
        ((*m_ui).*drink.Counter)->setText(u"0"_s);
        // Typed by hand while the counter read "0": the counter's change cannot reach it.
        ((*m_ui).*drink.Litres)->setText(u"0"_s);
    }
    m_ui->SpinEdit1->SetValue(StartValues::DrinkingHours);
    // run passes a failure to report and returns normally, so comparing the count is the only way
    // to notice here that the nested recompute failed.
    const int failuresBefore = m_failureCount;
    m_ui->RadioGroup1->SetItemIndex(StartValues::SexIndex);
    // The sex group's click runs its recompute inside the write, and a failure there ends the
    // reset: the remaining inputs keep their values until the reset is run again.
    if (m_failureCount != failuresBefore)
        return;
    m_ui->SpinEdit2->SetValue(StartValues::WeightKg);
    // The slider and the list raise nothing when set by program: recompute for them here.
    const bool sliderOrListChanges = m_ui->TrackBar1->Position() != StartValues::ConstitutionStep ||
                                     m_ui->ComboBox2->currentIndex() != StartValues::StomachIndex;
    // The comparison above has to precede these two writes; afterwards both controls would match
    // the start values and no recompute would follow.
    m_ui->TrackBar1->SetPosition(StartValues::ConstitutionStep);
    m_ui->ComboBox2->setCurrentIndex(StartValues::StomachIndex);
    if (sliderOrListChanges)
        run(Origin::Input, [this] { BerechnungClick(); });
    for (std::size_t i = 0; i < FineDrinks.size(); ++i)
        ((*m_ui).*FineDrinks[i].Strength)->SetValue(StartValues::FineStrength[i]);
    for (const FineDrink &drink : FineDrinks)
        ((*m_ui).*drink.Amount)->SetValue(StartValues::FineMillilitres);
}

void TForm1::HemisphereButton3Click()
{
    ReportInput report;
    readPersonalInputs(*m_ui, report);
    for (const QuickDrink &drink : QuickDrinks)
        report.QuickLitreTexts[drink.PagePosition] = ((*m_ui).*drink.Litres)->text().toStdString();
    readFineDrinks(*m_ui, report);
    // As the desktop's fields wrap them, in either form.
    report.AlcoholText = firstDisplayLine(m_ui->Memo4);
    report.MaxText = firstDisplayLine(m_ui->Memo2);
    report.HoursToMaxText = firstDisplayLine(m_ui->Memo3);
    report.SoberText = firstDisplayLine(m_ui->Memo5);
    for (const QString &line : m_ui->Memo1->ReportLines())
        report.EffectLines.push_back(line.toStdString());

    // In the browser the clipboard answers once this handler has returned: its refusal is
    // reported as a failure of the command, then as now.
    placeClipboardTextThen(
        fromUtf8(BuildReportText(report)), [window = QPointer<TForm1>(this)](bool placed) {
            if (!placed && window)
                window->run(Origin::Command, [] {
                    throw std::runtime_error("Die Zwischenablage konnte nicht beschrieben werden");
                });
        });
}

void TForm1::arrangeForTouch()
{
    if (!m_touchLayout)
        m_touchLayout = new TouchLayout(*m_ui, *this);
}

// The formula window is given as a function that is asked at each click, so it need not exist yet.
// Call this before the first activation: the info window is tried only once then, and a null
// pointer shows nothing.
void TForm1::setSecondaryWindows(TForm2 *info, std::function<TForm3 *()> formulas)
{
    m_infoWindow = info;
    m_formulaWindow = std::move(formulas);
}

void TForm1::setSecondaryWindows(TForm2 *info, TForm3 *formulas)
{
    setSecondaryWindows(info, [formulas] { return formulas; });
}

// Installed on the application, it sees the events of other windows too; hence the window test. It
// only observes and returns false for each event, so the controls still receive them.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // A new gesture of the user in this window: its failure gets a box of its own.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this)
            m_gestureReported = false;
        break;
    default:
        break;
    }
    return false;
}

bool TForm1::event(QEvent *event)
{
    // A modal window holds its owner. The desktop keeps a close request from a blocked window;
    // the browser's title bar closes its window directly, so the window refuses it itself.
    if (event->type() == QEvent::Close && QApplication::activeModalWidget() &&
        QApplication::activeModalWidget() != this) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce) {
        m_activatedOnce = true;
        // Once the activation is done, so that the window is painted behind the info window.
        QTimer::singleShot(0, this, [this] { run(Origin::Command, [this] { ShowInfo(); }); });
    }
    return QWidget::event(event);
}

void TForm1::ShowInfo()
{
    if (m_infoWindow)
        showModalCentred(m_infoWindow, this);
}

void TForm1::HemisphereButton1Click()
{
    if (m_infoWindow)
        showModalCentred(m_infoWindow, this);
}

void TForm1::HemisphereButton2Click()
{
    // Does nothing if no function was set or it returns null.
    if (TForm3 *formulas = m_formulaWindow ? m_formulaWindow() : nullptr)
        showModalCentred(formulas, this);
}

// The caption handlers come in pairs: what a press draws down, the release must raise, or the
// button stays drawn as pressed. The captions count up as the buttons count down: Label14 goes
// with HemisphereButton4, Label23 with 3, Label24 with 2 and Label25 with 1.
void TForm1::Label14MouseDown()
{
    m_ui->HemisphereButton4->SetDown(true);
}

void TForm1::Label14MouseUp()
{
    m_ui->HemisphereButton4->SetDown(false);
}

void TForm1::Label23MouseDown()
{
    m_ui->HemisphereButton3->SetDown(true);
}

void TForm1::Label23MouseUp()
{
    m_ui->HemisphereButton3->SetDown(false);
}

void TForm1::Label24MouseDown()
{
    m_ui->HemisphereButton2->SetDown(true);
}

void TForm1::Label24MouseUp()
{
    m_ui->HemisphereButton2->SetDown(false);
}

void TForm1::Label25MouseDown()
{
    m_ui->HemisphereButton1->SetDown(true);
}

void TForm1::Label25MouseUp()
{
    m_ui->HemisphereButton1->SetDown(false);
}

void TForm1::setHint(const QString &text)
{
    // Panel 1 holds the hint; panel 0 belongs to the maker notice that BerechnungClick writes.
    m_ui->StatusBar1->SetPanelText(1, text);
}

void TForm1::showDrinkHint(std::size_t drink)
{
    // Uses the table text that also serves as the field's spoken description, so a change there
    // reaches both.
    setHint(QuickDrinks[drink].Hint.toString());
}

void TForm1::FormMouseMove()
{
    // Shown over the window's own surface, which also replaces the hint of a control the mouse has
    // just left.
    setHint(u"Geben Sie Werte zur Berechnung ein!"_s);
}

void TForm1::Edit2MouseMove()
{
    showDrinkHint(Bier);
}

void TForm1::Edit4MouseMove()
{
    showDrinkHint(Wein);
}

void TForm1::Edit6MouseMove()
{
    showDrinkHint(Whisky);
}

void TForm1::Edit8MouseMove()
{
    showDrinkHint(Korn);
}

void TForm1::Edit10MouseMove()
{
    showDrinkHint(Likoer);
}

void TForm1::Edit12MouseMove()
{
    showDrinkHint(Bacardi);
}

void TForm1::Label3MouseMove()
{
    setHint(ResultFields[MaximumField].Hint.toString());
}

void TForm1::Label4MouseMove()
{
    // The index is the field's place in ResultFields and not the handler's place here:
    // AlcoholField is 2, while HoursToMaximumField, used next, is 1.
    setHint(ResultFields[AlcoholField].Hint.toString());
}

void TForm1::Label13MouseMove()
{
    setHint(ResultFields[HoursToMaximumField].Hint.toString());
}

void TForm1::Label14MouseMove()
{
    setHint(ResultFields[SoberField].Hint.toString());
}
