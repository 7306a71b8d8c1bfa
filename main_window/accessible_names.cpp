/*
 * Gives the main window's controls the names, descriptions and roles that a screen reader
 * announces. Fixed names are set in one pass, partly from the tables of drinks, result fields and
 * command buttons; texts that depend on a calculation are set separately from its result. The
 * roles come from a factory that Qt asks when it first needs an accessible interface for an
 * object.
 */
#include "main_window/accessible_names.h"

#include "main_window/command_buttons.h"
#include "main_window/drink_table.h"
#include "main_window/result_fields.h"
#include "model/calc_model.h"
#include "model/chart.h"
#include "model/format_number.h"

#include <QAccessibleWidget>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

QString number(long double value, int decimals, const NumberFormat &settings)
{
    return QString::fromStdString(FormatNumber(value, decimals, settings));
}

// An empty description leaves the one the widget already has, so leaving the argument out never
// erases a text set elsewhere.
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
    // Qt asks with the object's class name and then those of its base classes; nullptr passes the
    // question on, so other widgets keep their usual interface.
    if (className == QLatin1StringView("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className != QLatin1StringView("TPaintBox") || object->objectName() != u"PaintBox1"_s)
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // The object name alone could recur in another window, so the window's name is checked too.
    if (widget->window()->objectName() != u"Form1"_s)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Chart);
}

} // namespace

void nameForScreenReaders(const Ui::Form1 &form)
{
    // The static's initialiser runs once per process, so later calls don't install the factory
    // again. It comes before the naming because Qt keeps an interface once made, with the role it
    // had then.
    static const bool roles = [] {
        QAccessible::installFactory(windowAndChartFactory);
        return true;
    }();
    Q_UNUSED(roles);

    for (const QuickDrink &drink : QuickDrinks) {
        const QString drinkName = drink.Name.toString();
        name(form.*drink.Litres, drinkName + u", Liter"_s, drink.Hint.toString());
        // The arrows are reached by the mouse only, but a screen reader's review finds them.
        TUpDown *stepper = form.*drink.Stepper;
        name(stepper, drinkName + u", Zehntelliter"_s);
        for (QToolButton *arrow : stepper->findChildren<QToolButton *>()) {
            name(arrow, drinkName + (arrow->arrowType() == Qt::UpArrow
                                         ? u", einen Zehntelliter mehr"_s
                                         : u", einen Zehntelliter weniger"_s));
        }
    }

    // Numbers start at 1 for the listener: index 0 gives "Vol.-Alkohol Getränk 1, Prozent".
    for (std::size_t i = 0; i < FineDrinks.size(); ++i) {
        const QString drink = u"Getränk "_s + QString::number(i + 1);
        name(form.*FineDrinks[i].Strength, u"Vol.-Alkohol "_s + drink + u", Prozent"_s);
        name(form.*FineDrinks[i].Amount, u"Menge "_s + drink + u", Milliliter"_s);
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

    // Captions are read as they stand now, so they must have their text before this runs.
    for (const ResultField &field : ResultFields)
        name(form.*field.Memo, withoutColon((form.*field.Caption)->text()), field.Hint.toString());

    for (const CommandButton &command : CommandButtons)
        name(form.*command.Button, command.AccessibleName.toString());

    name(form.PaintBox1, u"Promille-Verlauf über 48 Stunden"_s);
}

QString chartDescription(const CalcResult &result, const NumberFormat &settings)
{
    QString values =
        u"Höchstwert "_s + number(result.MaxPerMille, 3, settings) + u" Promille nach "_s +
        number(result.HoursToMax, 1, settings) + u" Stunden, nüchtern nach "_s +
        number(static_cast<long double>(result.SoberAfterHours), 1, settings) + u" Stunden"_s;
    // The figures are told in both cases; a result outside the chart only gets a sentence in
    // front.
    if (ChartShows(result))
        return values;
    return u"Das Diagramm kann diesen Verlauf nicht zeigen: "_s + values;
}

void describeResult(const Ui::Form1 &form, const CalcResult &result, const NumberFormat &settings)
{
    form.PaintBox1->setAccessibleDescription(chartDescription(result, settings));
    // Label15 must already show the new result's caption, as its text is copied here.
    form.Memo1->setAccessibleName(withoutColon(form.Label15->text()));
}
