/*
 * Holds the tables QuickDrinks and FineDrinks and the constants in StartValues against the
 * controls of the shown main window. The tables name their controls by pointers to members, which
 * the tests apply to form->controls(), so a wrong entry shows up as a wrong place, range, hint or
 * reaction. The reactions are checked by changing a control and reading m_program->runs, which is
 * set to 0 just before.
 */
#include "main_window/drink_table.h"
#include "main_window/tform1.h"
#include "model/start_values.h"
#include "tests/program_window_test.h"
#include "toolkit/text/number_format.h"
#include "ui_Form1.h"

#include <QTest>
#include <QToolButton>

#include <algorithm>
using namespace Qt::StringLiterals;

// The drinks' table and the start values, held against the layout and the wiring of the window.
class DrinkTableTest : public ProgramWindowTest
{
    Q_OBJECT

public:
    DrinkTableTest() : ProgramWindowTest(ProgramFixture::Shown) {}

private slots:
    void quickDrinksAgreeWithTheLayout_data();
    void quickDrinksAgreeWithTheLayout();
    void fineDrinksAgreeWithTheLayout();
    void freshWindowHoldsTheStartValues();
};

// Makes one row from each table entry, named by its hint, so a new drink is tested without a
// change here.
void DrinkTableTest::quickDrinksAgreeWithTheLayout_data()
{
    QTest::addColumn<int>("drink");
    for (std::size_t i = 0; i < QuickDrinks.size(); ++i)
        QTest::addRow("%s", qPrintable(QuickDrinks[i].Hint.toString())) << int(i);
}

void DrinkTableTest::quickDrinksAgreeWithTheLayout()
{
    QFETCH(int, drink);
    TForm1 *form = m_program->form;
    int &runs = m_program->runs;
    const QuickDrink &d = QuickDrinks[std::size_t(drink)];
    QLineEdit *litres = form->controls().*d.Litres;
    QLineEdit *counter = form->controls().*d.Counter;
    TUpDown *stepper = form->controls().*d.Stepper;
    QLabel *label = form->controls().*d.Label;
    for (QObject *control : std::initializer_list<QObject *>{litres, counter, stepper, label})
        QVERIFY(control);
    // Compares the exact class name, where a cast would also accept a class derived from
    // QLineEdit.
    QCOMPARE(QString::fromLatin1(litres->metaObject()->className()), u"QLineEdit"_s);
    QCOMPARE(QString::fromLatin1(counter->metaObject()->className()), u"QLineEdit"_s);
    QVERIFY(litres->isVisible());
    QVERIFY(!counter->isVisible());
    QCOMPARE(stepper->Associate(), counter);
    // The label's text has to open the hint, as Bier does in a hint that begins with Bier and a
    // colon.
    QVERIFY(d.Hint.startsWith(label->text() + u':'));

    // Its place from the left among the six litres fields.
    std::vector<int> lefts;
    for (const QuickDrink &other : QuickDrinks)
        lefts.push_back((form->controls().*other.Litres)->x());
    std::sort(lefts.begin(), lefts.end());
    // PagePosition counts from 0 at the left edge. The table may list the drinks in another order,
    // hence the sorted copy.
    QCOMPARE(lefts[d.PagePosition], litres->x());

    // Wired: the stepper writes the counter, the counter the litres, the litres recompute.
    runs = 0;
    // Starts from the fresh window, where both fields hold 0: one step makes the counter 1 and the
    // litres 0,1.
    QTest::mouseClick(stepper->upButton(), Qt::LeftButton);
    QCOMPARE(counter->text(), u"1"_s);
    QCOMPARE(litres->text(), u"0,1"_s);
    // Two fields have changed by now, but one click may cause only one recompute.
    QCOMPARE(runs, 1);
    // And each of the three shows the drink's hint.
    for (QWidget *w : std::initializer_list<QWidget *>{litres, label, stepper}) {
        // Emptied before each move, so that the hint left by the previous widget cannot pass for
        // this one's.
        form->controls().StatusBar1->SetPanelText(1, QString());
        QTest::mouseMove(w, QPoint(2, 2));
        QCOMPARE(form->controls().StatusBar1->PanelText(1), d.Hint.toString());
    }
}

void DrinkTableTest::fineDrinksAgreeWithTheLayout()
{
    TForm1 *form = m_program->form;
    int &runs = m_program->runs;
    // On the quick page a recompute zeroes the amounts again.
    form->controls().PageControl1->setCurrentWidget(form->controls().TabSheet2);
    // Below any place on the page, so the first drink passes even at x = 0.
    int previousLeft = -1;
    for (std::size_t i = 0; i < FineDrinks.size(); ++i) {
        TSpinEdit *strength = form->controls().*FineDrinks[i].Strength;
        TSpinEdit *amount = form->controls().*FineDrinks[i].Amount;
        QVERIFY(strength && amount);
        // Drinks 1 to 6 from left to right, the amount below its strength.
        QVERIFY(strength->x() > previousLeft);
        previousLeft = strength->x();
        QCOMPARE(amount->x(), strength->x());
        QVERIFY(amount->y() > strength->y());
        QCOMPARE(strength->MinValue(), 1);
        QCOMPARE(strength->MaxValue(), 99);
        QCOMPARE(amount->MinValue(), 0);
        QCOMPARE(amount->MaxValue(), 9999);
        runs = 0;
        // Goes up from the present value, so that it is a real change, for example from 5 to 6 %.
        // The two changes have to give one recompute each.
        strength->SetValue(strength->Value() + 1);
        amount->SetValue(amount->Value() + 1);
        QCOMPARE(runs, 2);
    }
}

// Looks at the window before any input. Each drink has its own start strength, while one amount
// serves for all; the choices are compared by index and not by their texts.
void DrinkTableTest::freshWindowHoldsTheStartValues()
{
    TForm1 *form = m_program->form;
    for (const QuickDrink &drink : QuickDrinks) {
        QCOMPARE((form->controls().*drink.Litres)->text(), u"0"_s);
        QCOMPARE((form->controls().*drink.Counter)->text(), u"0"_s);
    }
    for (std::size_t i = 0; i < FineDrinks.size(); ++i) {
        QCOMPARE((form->controls().*FineDrinks[i].Strength)->Value(), StartValues::FineStrength[i]);
        QCOMPARE((form->controls().*FineDrinks[i].Amount)->Value(), StartValues::FineMillilitres);
    }
    QCOMPARE(form->controls().SpinEdit1->Value(), StartValues::DrinkingHours);
    QCOMPARE(form->controls().SpinEdit2->Value(), StartValues::WeightKg);
    QCOMPARE(form->controls().RadioGroup1->ItemIndex(), StartValues::SexIndex);
    QCOMPARE(form->controls().TrackBar1->Position(), StartValues::ConstitutionStep);
    QCOMPARE(form->controls().ComboBox2->currentIndex(), StartValues::StomachIndex);
}

QTEST_MAIN(DrinkTableTest)
#include "test_drink_table.moc"
