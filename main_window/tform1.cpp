#include "main_window/tform1.h"

#include "info_windows/secondary_window.h"
#include "info_windows/tform2.h"
#include "info_windows/tform3.h"
#include "main_window/accessible_names.h"
#include "main_window/decorations.h"
#include "main_window/keyboard_commands.h"
#include "model/calc_model.h"
#include "model/chart.h"
#include "model/maker_texts.h"
#include "model/report.h"
#include "model/result_texts.h"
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
#include <vector>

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
    run(Origin::Input, [this] { BerechnungClick(); });
}

void TForm1::prepareLook()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(626, 387);
    setWindowIcon(programIcon());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);

    applyPixelFonts(this);
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->objectName().startsWith(u"Label"_s) ||
            label->objectName().startsWith(u"StaticText"_s))
            label->adjustSize();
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
    for (QLineEdit *litres : {Edit2, Edit4, Edit6, Edit8, Edit10, Edit12})
        connect(litres, &QLineEdit::textChanged, this, recompute);
    for (TSpinEdit *spin :
         {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5, SpinEdit6, SpinEdit7, SpinEdit8,
          SpinEdit9, SpinEdit10, SpinEdit11, SpinEdit12, SpinEdit13, SpinEdit14})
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
    connect(Edit1, &QLineEdit::textChanged, this, input(&TForm1::Edit1Change));
    connect(Edit3, &QLineEdit::textChanged, this, input(&TForm1::Edit3Change));
    connect(Edit5, &QLineEdit::textChanged, this, input(&TForm1::Edit5Change));
    connect(Edit7, &QLineEdit::textChanged, this, input(&TForm1::Edit7Change));
    connect(Edit9, &QLineEdit::textChanged, this, input(&TForm1::Edit9Change));
    connect(Edit11, &QLineEdit::textChanged, this, input(&TForm1::Edit11Change));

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
    const std::array<std::pair<std::vector<QWidget *>, void (TForm1::*)()>, 10> hints{{
        {{Edit2, Label1, UpDown1}, &TForm1::Edit2MouseMove},
        {{Edit4, Label5, UpDown2}, &TForm1::Edit4MouseMove},
        {{Edit10, Label8, UpDown5}, &TForm1::Edit10MouseMove},
        {{Edit8, Label7, UpDown4}, &TForm1::Edit8MouseMove},
        {{Edit12, Label9, UpDown6}, &TForm1::Edit12MouseMove},
        {{Edit6, Label6, UpDown3}, &TForm1::Edit6MouseMove},
        {{Memo2}, &TForm1::Label3MouseMove},
        {{Memo4}, &TForm1::Label4MouseMove},
        {{Memo3}, &TForm1::Label13MouseMove},
        {{Memo5}, &TForm1::Label14MouseMove},
    }};
    for (const auto &[widgets, handler] : hints) {
        for (QWidget *widget : widgets)
            onMouseMove(widget, command(handler));
    }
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
        m_failureShown = true;
        m_reporter(message);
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
    const std::array<QLineEdit *, 6> litres{Edit2, Edit4, Edit6, Edit8, Edit10, Edit12};
    for (std::size_t i = 0; i < litres.size(); ++i)
        input.QuickLitres[i] = StrToFloat(litres[i]->text().toStdString(), m_numberFormat);

    input.WeightKg = SpinEdit2->Value();
    input.DrinkingHours = SpinEdit1->Value();
    if (ComboBox2->currentIndex() < 0)
        ComboBox2->setCurrentIndex(1);
    input.StomachIndex = ComboBox2->currentIndex();
    input.ConstitutionStep = TrackBar1->Position();
    input.SexIndex = RadioGroup1->ItemIndex();

    const std::array<TSpinEdit *, 6> amounts{SpinEdit6,  SpinEdit7,  SpinEdit8,
                                             SpinEdit10, SpinEdit12, SpinEdit14};
    const std::array<TSpinEdit *, 6> strengths{SpinEdit3, SpinEdit4,  SpinEdit5,
                                               SpinEdit9, SpinEdit11, SpinEdit13};
    if (PageControl1->currentWidget() == TabSheet1) {
        for (TSpinEdit *amount : amounts)
            amount->SetValue(0);
    } else if (PageControl1->currentWidget() == TabSheet2) {
        for (QLineEdit *counter : {Edit1, Edit3, Edit5, Edit7, Edit9, Edit11})
            counter->setText(u"0"_s);
        // A litres field typed by hand while its counter read "0" has no counter change to
        // carry the zero into it.
        for (QLineEdit *field : litres)
            field->setText(u"0"_s);
        // The fields now read "0": compute as they read, not with what they held above.
        input.QuickLitres.fill(0.0);
    }

    for (std::size_t i = 0; i < amounts.size(); ++i) {
        input.FineMillilitres[i] = amounts[i]->Value();
        input.FineStrength[i] = strengths[i]->Value();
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
    Label15->adjustSize();
    Memo5->setPlainText(fromUtf8(texts.SoberText));

    // Cleared first, so that a result the chart cannot show leaves the area empty rather than
    // showing the curve of earlier inputs.
    PaintBox1->ClearToBackground();
    DrawChart(PaintBox1->Canvas(), result, input.DrinkingHours, m_numberFormat);
    PaintBox1->Invalidate();
    describeResult(*this, result, m_numberFormat);
}

void TForm1::counterChanged(const QLineEdit *counter, QLineEdit *litres)
{
    bool whole = false;
    const int count = counter->text().toInt(&whole);
    if (!whole)
        return;
    litres->setText(fromUtf8(FloatToStr(count / 10.0, m_numberFormat)));
}

void TForm1::Edit1Change()
{
    counterChanged(Edit1, Edit2);
}

void TForm1::Edit3Change()
{
    counterChanged(Edit3, Edit4);
}

void TForm1::Edit5Change()
{
    counterChanged(Edit5, Edit6);
}

void TForm1::Edit7Change()
{
    counterChanged(Edit7, Edit8);
}

void TForm1::Edit9Change()
{
    counterChanged(Edit9, Edit10);
}

void TForm1::Edit11Change()
{
    counterChanged(Edit11, Edit12);
}

void TForm1::Button4Click()
{
    const std::array<std::pair<QLineEdit *, QLineEdit *>, 6> drinks{{{Edit1, Edit2},
                                                                     {Edit3, Edit4},
                                                                     {Edit5, Edit6},
                                                                     {Edit7, Edit8},
                                                                     {Edit9, Edit10},
                                                                     {Edit11, Edit12}}};
    for (const auto &[counter, litres] : drinks) {
        counter->setText(u"0"_s);
        // Typed by hand while the counter read "0": the counter's change cannot reach it.
        litres->setText(u"0"_s);
    }
    SpinEdit1->SetValue(1);
    const int failuresBefore = m_failureCount;
    RadioGroup1->SetItemIndex(0);
    // The sex group's click runs its recompute inside the write, and a failure there ends the
    // reset: the remaining inputs keep their values until the reset is run again.
    if (m_failureCount != failuresBefore)
        return;
    SpinEdit2->SetValue(80);
    // The slider and the list raise nothing when set by program: recompute for them here.
    const bool sliderOrListChanges = TrackBar1->Position() != 4 || ComboBox2->currentIndex() != 1;
    TrackBar1->SetPosition(4);
    ComboBox2->setCurrentIndex(1);
    if (sliderOrListChanges)
        run(Origin::Input, [this] { BerechnungClick(); });
    SpinEdit3->SetValue(5);
    SpinEdit4->SetValue(10);
    SpinEdit5->SetValue(15);
    SpinEdit9->SetValue(20);
    SpinEdit11->SetValue(25);
    SpinEdit13->SetValue(30);
    for (TSpinEdit *amount : {SpinEdit6, SpinEdit7, SpinEdit8, SpinEdit10, SpinEdit12, SpinEdit14})
        amount->SetValue(0);
}

void TForm1::HemisphereButton3Click()
{
    ReportInput report;
    report.DrinkingHours = SpinEdit1->Value();
    report.StomachIndex = ComboBox2->currentIndex();
    report.SexIndex = RadioGroup1->ItemIndex();
    report.WeightKg = SpinEdit2->Value();
    report.ConstitutionStep = TrackBar1->Position();
    const std::array<const QLineEdit *, 6> litres{Edit2, Edit4, Edit10, Edit8, Edit12, Edit6};
    for (std::size_t i = 0; i < litres.size(); ++i)
        report.QuickLitreTexts[i] = litres[i]->text().toStdString();
    const std::array<const TSpinEdit *, 6> amounts{SpinEdit6,  SpinEdit7,  SpinEdit8,
                                                   SpinEdit10, SpinEdit12, SpinEdit14};
    const std::array<const TSpinEdit *, 6> strengths{SpinEdit3, SpinEdit4,  SpinEdit5,
                                                     SpinEdit9, SpinEdit11, SpinEdit13};
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        report.FineMillilitres[i] = amounts[i]->Value();
        report.FineStrength[i] = strengths[i]->Value();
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

void TForm1::setSecondaryWindows(TForm2 *info, TForm3 *formulas)
{
    m_infoWindow = info;
    m_formulaWindow = formulas;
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
    if (m_formulaWindow)
        showModalCentred(m_formulaWindow, this);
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

void TForm1::FormMouseMove()
{
    setHint(u"Geben Sie Werte zur Berechnung ein!"_s);
}

void TForm1::Edit2MouseMove()
{
    setHint(u"Bier: 5 % Vol"_s);
}

void TForm1::Edit4MouseMove()
{
    setHint(u"Wein: 11 % Vol"_s);
}

void TForm1::Edit6MouseMove()
{
    setHint(u"Whisky: 42 % Vol"_s);
}

void TForm1::Edit8MouseMove()
{
    setHint(u"Korn: 32 % Vol"_s);
}

void TForm1::Edit10MouseMove()
{
    setHint(u"Likör: 24 % Vol"_s);
}

void TForm1::Edit12MouseMove()
{
    setHint(u"Bacardi: 37 % Vol"_s);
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
