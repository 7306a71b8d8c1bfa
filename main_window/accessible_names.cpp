#include "main_window/accessible_names.h"

#include "main_window/tform1.h"
#include "model/calc_model.h"
#include "model/chart.h"
#include "model/result_texts.h"

#include <QAccessibleWidget>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

QString number(long double value, int decimals, const NumberFormat &settings)
{
    return QString::fromStdString(FormatNumber(value, decimals, settings));
}

void name(QWidget *widget, const QString &text, const QString &description = {})
{
    widget->setAccessibleName(text);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

QString withoutColon(const QString &caption)
{
    return caption.endsWith(u':') ? caption.chopped(1) : caption;
}

// To Qt the main window is a plain widget and the chart a plain paint surface; to a screen
// reader they are a window and a chart.
QAccessibleInterface *windowAndChartFactory(const QString &className, QObject *object)
{
    if (className == QLatin1StringView("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className != QLatin1StringView("TPaintBox") || object->objectName() != u"PaintBox1"_s)
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (!qobject_cast<TForm1 *>(widget->window()))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Chart);
}

} // namespace

void nameForScreenReaders(TForm1 &form)
{
    static const bool roles = [] {
        QAccessible::installFactory(windowAndChartFactory);
        return true;
    }();
    Q_UNUSED(roles);

    struct Drink
    {
        QLineEdit *litres;
        TUpDown *stepper;
        QString drink;
        QString hint;
    };
    const std::array<Drink, 6> drinks{{
        {form.Edit2, form.UpDown1, u"Bier"_s, u"Bier: 5 % Vol"_s},
        {form.Edit4, form.UpDown2, u"Wein"_s, u"Wein: 11 % Vol"_s},
        {form.Edit10, form.UpDown5, u"Likör"_s, u"Likör: 24 % Vol"_s},
        {form.Edit8, form.UpDown4, u"Korn"_s, u"Korn: 32 % Vol"_s},
        {form.Edit12, form.UpDown6, u"Bacardi"_s, u"Bacardi: 37 % Vol"_s},
        {form.Edit6, form.UpDown3, u"Whisky"_s, u"Whisky: 42 % Vol"_s},
    }};
    for (const Drink &d : drinks) {
        name(d.litres, d.drink + u", Liter"_s, d.hint);
        // The arrows are reached by the mouse only, but a screen reader's review finds them.
        name(d.stepper, d.drink + u", Zehntelliter"_s);
        for (QToolButton *arrow : d.stepper->findChildren<QToolButton *>()) {
            name(arrow,
                 d.drink + (arrow->arrowType() == Qt::UpArrow ? u", einen Zehntelliter mehr"_s
                                                              : u", einen Zehntelliter weniger"_s));
        }
    }

    const std::array<std::pair<TSpinEdit *, TSpinEdit *>, 6> fine{{
        {form.SpinEdit3, form.SpinEdit6},
        {form.SpinEdit4, form.SpinEdit7},
        {form.SpinEdit5, form.SpinEdit8},
        {form.SpinEdit9, form.SpinEdit10},
        {form.SpinEdit11, form.SpinEdit12},
        {form.SpinEdit13, form.SpinEdit14},
    }};
    for (std::size_t i = 0; i < fine.size(); ++i) {
        const QString drink = u"Getränk "_s + QString::number(i + 1);
        name(fine[i].first, u"Vol.-Alkohol "_s + drink + u", Prozent"_s);
        name(fine[i].second, u"Menge "_s + drink + u", Milliliter"_s);
    }

    name(form.SpinEdit1, u"Trinkzeitraum, Stunden"_s);
    name(form.ComboBox2, u"Magenfüllung"_s);
    // On Linux a combo box is named by its choice and labelled by its group box, whose name
    // would otherwise carry the caption's colon.
    name(form.GroupBox6, u"Magenfüllung"_s);
    name(form.RadioGroup1, u"Geschlecht"_s);
    // Its tool-tip "Ihr Körpergewicht" is its description already.
    name(form.SpinEdit2, u"Körpergewicht, kg"_s);
    name(form.TrackBar1, u"Konstitution"_s);

    const std::array<std::tuple<TMemo *, QLabel *, QString>, 4> results{{
        {form.Memo2, form.StaticText1, u"Maximale Promille"_s},
        {form.Memo3, form.StaticText3,
         u"Zeitraum bis zum Höchstpegel inklusive Verzögerung durch die Mahlzeit."_s},
        {form.Memo4, form.StaticText2, u"Aufgenommene Gesamt-Alkoholmenge"_s},
        {form.Memo5, form.StaticText4, u"Zeit bis zum vollständigen Abbau des Alkohols."_s},
    }};
    for (const auto &[memo, caption, hint] : results)
        name(memo, withoutColon(caption->text()), hint);

    name(form.HemisphereButton4, u"Kopieren"_s);
    name(form.HemisphereButton3, u"Zurücksetzen"_s);
    name(form.HemisphereButton2, u"Formeln"_s);
    name(form.HemisphereButton1, u"Info"_s);

    name(form.PaintBox1, u"Promille-Verlauf über 48 Stunden"_s);
}

QString chartDescription(const CalcResult &result, const NumberFormat &settings)
{
    const QString values = u"Höchstwert "_s + number(result.MaxPerMille, 3, settings) +
                           u" Promille nach "_s + number(result.HoursToMax, 1, settings) +
                           u" Stunden, nüchtern nach "_s +
                           number(result.SoberAfterHours, 1, settings) + u" Stunden"_s;
    if (ChartShows(result))
        return values;
    return u"Das Diagramm kann diesen Verlauf nicht zeigen: "_s + values;
}

void describeResult(TForm1 &form, const CalcResult &result, const NumberFormat &settings)
{
    form.PaintBox1->setAccessibleDescription(chartDescription(result, settings));
    form.Memo1->setAccessibleName(withoutColon(form.Label15->text()));
}
