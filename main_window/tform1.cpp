#include "main_window/tform1.h"

#include "info_windows/secondary_window.h"
#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "main_window/accessible_names.h"
#include "main_window/decorations.h"
#include "main_window/drink_table.h"
#include "main_window/keyboard_commands.h"
#include "model/calc_model.h"
#include "model/chart.h"
#include "model/maker_texts.h"
#include "model/report.h"
#include "model/result_texts.h"
#include "model/start_values.h"
#include "toolkit/controls/auto_size.h"
#include "toolkit/controls/fixed_window_state.h"
#include "toolkit/controls/input_hooks.h"
#include "toolkit/controls/layout_loading.h"
#include "toolkit/controls/pixel_fonts.h"
#include "toolkit/controls/version_record.h"
#include "toolkit/text/float_to_str.h"
#include "toolkit/text/str_to_float.h"
#include "toolkit/text/user_number_format.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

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
    const QStringList lines = memo->DisplayLines();
    return lines.isEmpty() ? std::string() : lines.first().toStdString();
}

// The named handlers of each quick drink, in the order of QuickDrinks.
struct DrinkHandlers
{
    void (TForm1::*CounterChange)();
    void (TForm1::*MouseMove)();
};
constexpr std::array<DrinkHandlers, 6> QuickDrinkHandlers{{
    {&TForm1::Edit1Change, &TForm1::Edit2MouseMove},
    {&TForm1::Edit3Change, &TForm1::Edit4MouseMove},
    {&TForm1::Edit5Change, &TForm1::Edit6MouseMove},
    {&TForm1::Edit7Change, &TForm1::Edit8MouseMove},
    {&TForm1::Edit9Change, &TForm1::Edit10MouseMove},
    {&TForm1::Edit11Change, &TForm1::Edit12MouseMove},
}};

} // namespace

TForm1::TForm1(QWidget *parent) : TForm1(userNumberFormat(), ErrorReporter(), parent)
{}

TForm1::TForm1(const NumberFormat &numberFormat, ErrorReporter reporter, QWidget *parent)
    : QWidget(parent), m_numberFormat(numberFormat), m_reporter(std::move(reporter))
{
    if (!m_reporter)
        m_reporter = [this](const QString &message) { showErrorBox(this, message); };
    loadLayout(*this, this);
    prepareLook();
    wireEvents();
    wireCommandKeys(*this);
    nameForScreenReaders(*this);
    // Sees the start of each of the user's gestures, whichever control it reaches.
    QCoreApplication::instance()->installEventFilter(this);
    run(Origin::Input, [this] { BerechnungClick(); });
}

void TForm1::prepareLook()
{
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
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->objectName().startsWith(u"Label"_s) ||
            label->objectName().startsWith(u"StaticText"_s))
            autoSize(label);
    }
    Image1->setPixmap(glassPicture());
    Image2->setPixmap(bottlesPicture());

    const QString separator = fromUtf8(m_numberFormat.DecimalSeparator);
    for (TSpinEdit *spin : findChildren<TSpinEdit *>())
        spin->SetDecimalSeparator(separator);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The page tabs take the focus between Memo5 and the page's fields. The page control itself
    // must not pass the focus on to its tabs, or Tab would come back to them from the end of the
    // page, where the page control stands in the focus chain.
    PageControl1->setFocusProxy(nullptr);
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->tabBar()->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(Memo5, PageControl1->tabBar());
    QWidget::setTabOrder(PageControl1->tabBar(), Edit2);
    Memo2->setFocus();
}

void TForm1::wireEvents()
{
    const auto recompute = [this] { run(Origin::Input, [this] { BerechnungClick(); }); };
    connect(PaintBox1, &TPaintBox::paint, this,
            [this] { run(Origin::Paint, [this] { BerechnungClick(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, recompute);
    for (const QuickDrink &drink : QuickDrinks)
        connect(this->*drink.Litres, &QLineEdit::textChanged, this, recompute);
    for (const FineDrink &drink : FineDrinks) {
        connect(this->*drink.Strength, &TSpinEdit::changed, this, recompute);
        connect(this->*drink.Amount, &TSpinEdit::changed, this, recompute);
    }
    for (TSpinEdit *spin : {SpinEdit1, SpinEdit2})
        connect(spin, &TSpinEdit::changed, this, recompute);
    connect(ComboBox2, &QComboBox::activated, this, recompute);
    connect(TrackBar1, &TTrackBar::changed, this, recompute);
    connect(RadioGroup1, &TRadioGroup::clicked, this, recompute);

    const auto input = [this](void (TForm1::*handler)()) {
        return [this, handler] { run(Origin::Input, [this, handler] { (this->*handler)(); }); };
    };
    const auto command = [this](void (TForm1::*handler)()) {
        return [this, handler] { run(Origin::Command, [this, handler] { (this->*handler)(); }); };
    };
    for (std::size_t i = 0; i < QuickDrinks.size(); ++i) {
        const QuickDrink &drink = QuickDrinks[i];
        connect(this->*drink.Counter, &QLineEdit::textChanged, this,
                input(QuickDrinkHandlers[i].CounterChange));
        for (QWidget *widget : std::initializer_list<QWidget *>{
                 this->*drink.Litres, this->*drink.Label, this->*drink.Stepper})
            onMouseMove(widget, command(QuickDrinkHandlers[i].MouseMove));
    }

    connect(HemisphereButton4, &THemisphereButton::OnClick, this,
            command(&TForm1::HemisphereButton3Click));
    connect(HemisphereButton3, &THemisphereButton::OnClick, this, input(&TForm1::Button4Click));
    connect(HemisphereButton2, &THemisphereButton::OnClick, this,
            command(&TForm1::HemisphereButton2Click));
    connect(HemisphereButton1, &THemisphereButton::OnClick, this,
            command(&TForm1::HemisphereButton1Click));
    onMouse(Label14, {command(&TForm1::Label14MouseDown), command(&TForm1::Label14MouseUp),
                      command(&TForm1::HemisphereButton3Click)});
    onMouse(Label23, {command(&TForm1::Label23MouseDown), command(&TForm1::Label23MouseUp),
                      input(&TForm1::Button4Click)});
    onMouse(Label24, {command(&TForm1::Label24MouseDown), command(&TForm1::Label24MouseUp),
                      command(&TForm1::HemisphereButton2Click)});
    onMouse(Label25, {command(&TForm1::Label25MouseDown), command(&TForm1::Label25MouseUp),
                      command(&TForm1::HemisphereButton1Click)});
    for (QWidget *picture : std::initializer_list<QWidget *>{Panel1, Image1, Image2})
        onMouse(picture, {{}, {}, command(&TForm1::ShowInfo)});

    onOwnMouseMove(this, command(&TForm1::FormMouseMove));
    const std::array<std::pair<QWidget *, void (TForm1::*)()>, 4> resultHints{{
        {Memo2, &TForm1::Label3MouseMove},
        {Memo4, &TForm1::Label4MouseMove},
        {Memo3, &TForm1::Label13MouseMove},
        {Memo5, &TForm1::Label14MouseMove},
    }};
    for (const auto &[memo, handler] : resultHints)
        onMouseMove(memo, command(handler));
}

void TForm1::run(Origin origin, const std::function<void()> &body)
{
    if (origin == Origin::Input && m_handlerDepth == 0 && m_paintDepth == 0)
        m_failureShown = false;
    ++m_handlerDepth;
    if (origin == Origin::Paint)
        ++m_paintDepth;
    dispatchEvent([this](const QString &message) { report(message); }, body);
    if (origin == Origin::Paint)
        --m_paintDepth;
    --m_handlerDepth;
}

void TForm1::report(const QString &message)
{
    ++m_failureCount;
    if (m_paintDepth == 0) {
        // One gesture (a reset, a page change that also ends a field's typing) may run several
        // recomputes that fail alike: the user answers one box for it, not one per recompute.
        if (m_gestureReported)
            return;
        m_failureShown = true;
        m_gestureReported = true;
        m_reporter(message);
        QTimer::singleShot(0, this, [this] { m_gestureReported = false; });
        return;
    }
    // A modal box must not open inside a paint event; show it once the repaint is done.
    if (m_failureShown)
        return;
    m_failureShown = true;
    QTimer::singleShot(0, this, [this, message] { m_reporter(message); });
}

void TForm1::BerechnungClick()
{
    ++m_recomputeDepth;
    const auto leave = qScopeGuard([this] { --m_recomputeDepth; });
    if (m_probe)
        m_probe(m_recomputeDepth);

    const FileVersion version = readFileVersion();
    const QString versionText =
        QString::number(version.major) + u'.' + QString::number(version.minor);
    StatusBar1->SetPanelText(0, fromUtf8(std::string(MakerNotice)) + u", Version "_s + versionText);
    setWindowTitle(u"Pegulon "_s + versionText);

    CalcInput input;
    for (std::size_t i = 0; i < QuickDrinks.size(); ++i) {
        input.QuickLitres[i] =
            StrToFloat((this->*QuickDrinks[i].Litres)->text().toStdString(), m_numberFormat);
    }

    input.WeightKg = SpinEdit2->Value();
    input.DrinkingHours = SpinEdit1->Value();
    if (ComboBox2->currentIndex() < 0)
        ComboBox2->setCurrentIndex(StartValues::StomachIndex);
    input.StomachIndex = ComboBox2->currentIndex();
    input.ConstitutionStep = TrackBar1->Position();
    input.SexIndex = RadioGroup1->ItemIndex();

    if (PageControl1->currentWidget() == TabSheet1) {
        for (const FineDrink &drink : FineDrinks)
            (this->*drink.Amount)->SetValue(0);
    } else if (PageControl1->currentWidget() == TabSheet2) {
        for (const QuickDrink &drink : QuickDrinks)
            (this->*drink.Counter)->setText(u"0"_s);
        // A litres field typed by hand while its counter read "0" has no counter change to
        // carry the zero into it.
        for (const QuickDrink &drink : QuickDrinks)
            (this->*drink.Litres)->setText(u"0"_s);
        // The fields now read "0": compute as they read, not with what they held above.
        input.QuickLitres.fill(0.0);
    }

    for (std::size_t i = 0; i < FineDrinks.size(); ++i) {
        input.FineMillilitres[i] = (this->*FineDrinks[i].Amount)->Value();
        input.FineStrength[i] = (this->*FineDrinks[i].Strength)->Value();
    }

    const CalcResult result = Calculate(input);
    const ResultTexts texts = MakeResultTexts(result, m_numberFormat);

    for (TMemo *memo : {Memo1, Memo2, Memo3, Memo4, Memo5})
        memo->clear();
    Memo2->setPlainText(fromUtf8(texts.MaxText));
    Memo4->setPlainText(fromUtf8(texts.AlcoholText));
    Memo1->setPlainText(fromUtf8(texts.EffectText));
    Memo3->setPlainText(fromUtf8(texts.HoursToMaxText));
    Label15->setText(fromUtf8(texts.EffectCaption));
    autoSize(Label15);
    Memo5->setPlainText(fromUtf8(texts.SoberText));

    // Cleared first, so that a result the chart cannot show leaves the area empty rather than
    // showing the curve of earlier inputs.
    PaintBox1->ClearToBackground();
    DrawChart(PaintBox1->Canvas(), result, input.DrinkingHours, m_numberFormat);
    PaintBox1->Invalidate();
    describeResult(*this, result, m_numberFormat);
}

void TForm1::counterChanged(std::size_t drink)
{
    bool whole = false;
    const int count = (this->*QuickDrinks[drink].Counter)->text().toInt(&whole);
    if (!whole)
        return;
    (this->*QuickDrinks[drink].Litres)->setText(fromUtf8(FloatToStr(count / 10.0, m_numberFormat)));
}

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

void TForm1::Button4Click()
{
    for (const QuickDrink &drink : QuickDrinks) {
        (this->*drink.Counter)->setText(u"0"_s);
        // Typed by hand while the counter read "0": the counter's change cannot reach it.
        (this->*drink.Litres)->setText(u"0"_s);
    }
    SpinEdit1->SetValue(StartValues::DrinkingHours);
    const int failuresBefore = m_failureCount;
    RadioGroup1->SetItemIndex(StartValues::SexIndex);
    // The sex group's click runs its recompute inside the write, and a failure there ends the
    // reset: the remaining inputs keep their values until the reset is run again.
    if (m_failureCount != failuresBefore)
        return;
    SpinEdit2->SetValue(StartValues::WeightKg);
    // The slider and the list raise nothing when set by program: recompute for them here.
    const bool sliderOrListChanges = TrackBar1->Position() != StartValues::ConstitutionStep ||
                                     ComboBox2->currentIndex() != StartValues::StomachIndex;
    TrackBar1->SetPosition(StartValues::ConstitutionStep);
    ComboBox2->setCurrentIndex(StartValues::StomachIndex);
    if (sliderOrListChanges)
        run(Origin::Input, [this] { BerechnungClick(); });
    for (std::size_t i = 0; i < FineDrinks.size(); ++i)
        (this->*FineDrinks[i].Strength)->SetValue(StartValues::FineStrength[i]);
    for (const FineDrink &drink : FineDrinks)
        (this->*drink.Amount)->SetValue(StartValues::FineMillilitres);
}

void TForm1::HemisphereButton3Click()
{
    ReportInput report;
    report.DrinkingHours = SpinEdit1->Value();
    report.StomachIndex = ComboBox2->currentIndex();
    report.SexIndex = RadioGroup1->ItemIndex();
    report.WeightKg = SpinEdit2->Value();
    report.ConstitutionStep = TrackBar1->Position();
    for (const QuickDrink &drink : QuickDrinks)
        report.QuickLitreTexts[drink.PagePosition] = (this->*drink.Litres)->text().toStdString();
    for (std::size_t i = 0; i < FineDrinks.size(); ++i) {
        report.FineMillilitres[i] = (this->*FineDrinks[i].Amount)->Value();
        report.FineStrength[i] = (this->*FineDrinks[i].Strength)->Value();
    }
    report.AlcoholText = firstDisplayLine(Memo4);
    report.MaxText = firstDisplayLine(Memo2);
    report.HoursToMaxText = firstDisplayLine(Memo3);
    report.SoberText = firstDisplayLine(Memo5);
    for (const QString &line : Memo1->DisplayLines())
        report.EffectLines.push_back(line.toStdString());

    const QString text = fromUtf8(BuildReportText(report));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    if (clipboard->text() != text)
        throw std::runtime_error("Die Zwischenablage konnte nicht beschrieben werden");
}

void TForm1::setSecondaryWindows(TForm2 *info, std::function<TForm3 *()> formulas)
{
    m_infoWindow = info;
    m_formulaWindow = std::move(formulas);
}

void TForm1::setSecondaryWindows(TForm2 *info, TForm3 *formulas)
{
    setSecondaryWindows(info, [formulas] { return formulas; });
}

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
    if (TForm3 *formulas = m_formulaWindow ? m_formulaWindow() : nullptr)
        showModalCentred(formulas, this);
}

void TForm1::Label14MouseDown()
{
    HemisphereButton4->SetDown(true);
}

void TForm1::Label14MouseUp()
{
    HemisphereButton4->SetDown(false);
}

void TForm1::Label23MouseDown()
{
    HemisphereButton3->SetDown(true);
}

void TForm1::Label23MouseUp()
{
    HemisphereButton3->SetDown(false);
}

void TForm1::Label24MouseDown()
{
    HemisphereButton2->SetDown(true);
}

void TForm1::Label24MouseUp()
{
    HemisphereButton2->SetDown(false);
}

void TForm1::Label25MouseDown()
{
    HemisphereButton1->SetDown(true);
}

void TForm1::Label25MouseUp()
{
    HemisphereButton1->SetDown(false);
}

void TForm1::setHint(const QString &text)
{
    StatusBar1->SetPanelText(1, text);
}

void TForm1::showDrinkHint(std::size_t drink)
{
    setHint(QuickDrinks[drink].Hint.toString());
}

void TForm1::FormMouseMove()
{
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
    setHint(u"Maximale Promille"_s);
}

void TForm1::Label4MouseMove()
{
    setHint(u"Aufgenommene Gesamt-Alkoholmenge"_s);
}

void TForm1::Label13MouseMove()
{
    setHint(u"Zeitraum bis zum Höchstpegel inklusive Verzögerung durch die Mahlzeit."_s);
}

void TForm1::Label14MouseMove()
{
    setHint(u"Zeit bis zum vollständigen Abbau des Alkohols."_s);
}
