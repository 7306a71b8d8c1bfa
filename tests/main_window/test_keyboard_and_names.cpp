/*
 * Drives the main window by real key and mouse events and checks that its commands, its secondary
 * windows and its accessible names behave as expected. One test class works on a shown window,
 * because focus and activation need one; the other reads the accessible interfaces of a window
 * that is built but hidden. Data slots fill tables, and the slots of the same name without _data
 * run once for each row on the form held by m_program. A modal window keeps the key click that
 * opened it from returning, so whatever has to happen inside it is handed to whenModal before the
 * key is sent, and the outcome is compared afterwards. CommandWatch is armed before the press for
 * the same reason.
 */
#include "command_watch.h"

#include "Hemibtn/hemisphere_accessible.h"
#include "tests/program_window_test.h"
#include "tests/test_classes.h"
#include "toolkit/runtime/error_box.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// addColumn and QFETCH pass values through Qt's meta-type system, and the role column needs this.
// The macro specialises a Qt template, so it has to stay outside the unnamed namespace.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// Qt caches the interface and owns it, so callers keep the bare pointer and do not delete it. The
// result is null for an object that Qt has no interface for.
QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Joins the names of the related label objects with a comma. Without a label the result is empty,
// which matches none of the names in the table.
QString labelOf(QAccessibleInterface *iface)
{
    QStringList labels;
    for (const auto &[label, relation] : iface->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    return labels.join(u", "_s);
}

// The text a field shows, whatever kind of field it is.
QString shownText(QWidget *field)
{
    // The casts pick the accessor that fits the widget. A null pointer falls through them all and
    // gives the null string at the end.
    if (auto *spin = qobject_cast<TSpinEdit *>(field))
        return spin->Text();
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    if (auto *memo = qobject_cast<TMemo *>(field))
        return memo->toPlainText();
    // A slider shows no text, so its position stands in for it: a key that moved the thumb then
    // counts as a change.
    if (auto *slider = qobject_cast<TTrackBar *>(field))
        return QString::number(slider->Position());
    // A kind of field without a branch above gives the same null string before and after a key, so
    // a new kind needs its own branch for the comparisons to tell anything.
    return {};
}

} // namespace

class KeyboardAndNamesTest : public ProgramWindowTest
{
    Q_OBJECT

public:
    // Registering in the constructor puts the round buttons' interface in place before the first
    // slot asks for it.
    KeyboardAndNamesTest() : ProgramWindowTest(ProgramFixture::Shown)
    {
        // As the program's start does.
        registerHemisphereButtonAccessible();
    }

private slots:
    void altKeysRunTheirCommandOnce_data();
    void altKeysRunTheirCommandOnce();
    void altWithACharacterTypesNothing_data();
    void altWithACharacterTypesNothing();
    void commandKeysStayWithTheMainWindow();
    void secondaryWindowsCloseFromTheKeyboard_data();
    void secondaryWindowsCloseFromTheKeyboard();
    void modalWindowsHoldTheMainWindowAndGiveTheKeyboardBack_data();
    void modalWindowsHoldTheMainWindowAndGiveTheKeyboardBack();
    void roundButtonsArePushButtonsWithTheirKeys_data();
    void roundButtonsArePushButtonsWithTheirKeys();
};

// The names a screen reader reads, looked at from the window as it is built, before it is shown.
class NamesBeforeShowingTest : public ProgramWindowTest
{
    Q_OBJECT

public:
    NamesBeforeShowingTest() : ProgramWindowTest(ProgramFixture::Hidden)
    {
        // As the program's start does.
        registerHemisphereButtonAccessible();
    }

private slots:
    void everyControlHasItsAccessibleNameRoleAndDescription_data();
    void everyControlHasItsAccessibleNameRoleAndDescription();
    void chartDescriptionFollowsEveryRecompute();
};

void KeyboardAndNamesTest::altKeysRunTheirCommandOnce_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("button");
    // The command travels as an int and is cast back in the test, which spares the enum a
    // meta-type of its own.
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");

    const struct
    {
        Qt::Key key;
        const char *button;
        Command command;
    } keys[] = {{Qt::Key_K, "HemisphereButton4", Copy},
                {Qt::Key_Z, "HemisphereButton3", Reset},
                {Qt::Key_F, "HemisphereButton2", Formulas},
                {Qt::Key_I, "HemisphereButton1", Info}};
    const struct
    {
        // The index of a page together with a field standing on it; a field on a page that is not
        // shown could not take the focus.
        int page;
        const char *focus;
    } places[] = {{0, "Edit2"}, {1, "SpinEdit3"}, {2, "SpinEdit1"}, {3, "TrackBar1"}};
    // Four keys in four places make 16 rows, each named after its pair, such as "Alt+K in Edit2".
    for (const auto &k : keys) {
        for (const auto &place : places) {
            QTest::addRow("Alt+%s in %s", qPrintable(QKeySequence(k.key).toString()), place.focus)
                << k.key << QString::fromLatin1(k.button) << int(k.command) << place.page
                << QString::fromLatin1(place.focus);
        }
    }
}

// Puts the focus in the row's field, arms a CommandWatch and presses the key once with Alt. The
// order of the preparations matters, because the watch itself changes the form and listens to the
// clipboard.
void KeyboardAndNamesTest::altKeysRunTheirCommandOnce()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, button);
    QFETCH(int, command);
    QFETCH(int, page);
    QFETCH(QString, focus);

    ProgramFixture &p = *m_program;
    // The page is turned first: findChild finds the field on a hidden page too, but setFocus would
    // not take effect there.
    p.form->controls().PageControl1->setCurrentIndex(page);
    auto *field = p.form->findChild<QWidget *>(focus);
    QVERIFY(field);
    field->setFocus();
    // The application reports the focus only once the window is active, which can take some turns
    // of the event loop, hence the retrying comparison.
    QTRY_COMPARE(QApplication::focusWidget(), field);
    // Read before the watch is armed, since watching the reset sets SpinEdit1 to 5. In the row for
    // Alt+Z in SpinEdit1 the text is 1 here, becomes 5, and the reset brings it back to 1; read
    // later, it would be 5 and the last comparison would fail.
    const QString before = shownText(field);
    // Written before the watch connects to dataChanged, so that this change is not counted as a
    // run of the copy command.
    QGuiApplication::clipboard()->setText(u"vorher"_s);
    THemisphereButton *b = p.button(button);
    // The connections hold the address of this variable, so the watched signals must not be raised
    // once it has gone out of scope while the form still lives.
    CommandWatch watch;
    watch.watch(p, Command(command), b);

    QTest::keyClick(field, key, Qt::AltModifier);
    // The count can be read straight after the click: CommandWatch closes the modal window from
    // inside, so a command that opens one has returned by now.
    QCOMPARE(watch.runs, 1);
    // The flag starts out true, so it means something only together with the count of one above.
    QVERIFY(watch.downInside);
    QVERIFY(!b->Down());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(p.messages.isEmpty());
    // A shortcut, not typing: the field keeps its text (the reset writes the same values).
    QCOMPARE(shownText(field), before);
    QCOMPARE(p.form->controls().PageControl1->currentIndex(), page);
}

// The cursor stands at the end of the field, so a typed 1 follows the start value: 0 becomes 01, 5
// becomes 51 and 1 becomes 11.
void KeyboardAndNamesTest::altWithACharacterTypesNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed"); // the text after a plain 1
    QTest::newRow("litres field") << 0 << u"Edit2"_s << u"01"_s;
    QTest::newRow("strength spin edit") << 1 << u"SpinEdit3"_s << u"51"_s;
    QTest::newRow("period spin edit") << 2 << u"SpinEdit1"_s << u"11"_s;
    QTest::newRow("result field") << 0 << u"Memo2"_s << u"0,000 °/oo1"_s;
}

// Sends characters with Alt held, expects the text unchanged, then types one of them plainly.
void KeyboardAndNamesTest::altWithACharacterTypesNothing()
{
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(QString, typed);

    ProgramFixture &p = *m_program;
    p.form->controls().PageControl1->setCurrentIndex(page);
    auto *widget = p.form->findChild<QWidget *>(field);
    widget->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widget);
    // In a memo the End key goes only to the end of the line, so the cursor is moved to the end of
    // the document directly.
    if (auto *memo = qobject_cast<TMemo *>(widget))
        memo->moveCursor(QTextCursor::End);
    else
        QTest::keyClick(widget, Qt::Key_End);
    const QString before = shownText(widget);

    // None of these is one of the command keys K, Z, F and I, so only the field itself could react
    // to them.
    for (Qt::Key key : {Qt::Key_1, Qt::Key_5, Qt::Key_A, Qt::Key_Comma})
        QTest::keyClick(widget, key, Qt::AltModifier);
    QTest::keyClick(widget, Qt::Key_1, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(shownText(widget), before);
    // Typing itself is as before.
    QTest::keyClick(widget, Qt::Key_1);
    // Shows that the field had the keyboard and accepts typing; without this the unchanged text
    // above could come from keys that never arrived.
    QCOMPARE(shownText(widget), typed);
    QVERIFY(p.messages.isEmpty());
}

// Opens the info window by its key and presses the main window's keys inside it. The closure
// refers to locals of this method, which works because it runs during the key click below.
void KeyboardAndNamesTest::commandKeysStayWithTheMainWindow()
{
    ProgramFixture &p = *m_program;
    QGuiApplication::clipboard()->setText(u"vorher"_s);
    int shown = 0;
    whenModal(p.form, [&](QWidget *modal) {
        ++shown;
        // In the info window the main window's keys do nothing: no copy, no second window.
        QTest::keyClick(modal, Qt::Key_K, Qt::AltModifier);
        QTest::keyClick(modal, Qt::Key_F, Qt::AltModifier);
        // Closing the window here is what lets the key click that opened it return.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(p.form->controls().Edit2, Qt::Key_I, Qt::AltModifier);
    QCOMPARE(shown, 1);
    // Still the text set at the start, so Alt+K in the info window copied nothing.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"vorher"_s);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void KeyboardAndNamesTest::secondaryWindowsCloseFromTheKeyboard_data()
{
    QTest::addColumn<Qt::Key>("opener");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("focusOnLabel"); // Enter must work wherever the focus is
    // Two windows with four ways of closing each make eight rows.
    for (const auto &[opener, window] : {std::pair{Qt::Key_I, "info"}, {Qt::Key_F, "formulas"}}) {
        QTest::addRow("%s, Escape", window) << opener << Qt::Key_Escape << false;
        QTest::addRow("%s, Return", window) << opener << Qt::Key_Return << false;
        QTest::addRow("%s, keypad Enter", window) << opener << Qt::Key_Enter << false;
        QTest::addRow("%s, Return, focus on the window", window)
            << opener << Qt::Key_Return << true;
    }
}

// Opens the window from a result field, closes it by the row's key, and then opens and closes it
// once more, which shows that closing leaves it usable.
void KeyboardAndNamesTest::secondaryWindowsCloseFromTheKeyboard()
{
    QFETCH(Qt::Key, opener);
    QFETCH(Qt::Key, key);
    QFETCH(bool, focusOnLabel);

    ProgramFixture &p = *m_program;
    // Kept for the comparison by address. It is asked for its visibility after the closing, so the
    // window must only be hidden then, not deleted.
    QDialog *expected =
        opener == Qt::Key_I ? static_cast<QDialog *>(p.info) : static_cast<QDialog *>(p.formulas());
    // The closure stores what it sees and the checks follow outside. A QVERIFY that failed inside
    // would return from the closure before the closing key was sent, leaving the window open.
    QWidget *shown = nullptr;
    bool closeIsDefault = false;
    whenModal(p.form, [&](QWidget *modal) {
        shown = modal;
        auto *close = modal->findChild<QPushButton *>(u"Button1"_s);
        closeIsDefault = close && close->isDefault() && close->text() == u"Schließen"_s;
        // With the focus on the window itself no button holds it, and Return has to go by the
        // default button.
        if (focusOnLabel)
            modal->setFocus();
        QTest::keyClick(modal, key);
    });
    QTest::keyClick(p.form->controls().Memo2, opener, Qt::AltModifier);
    QCOMPARE(shown, expected);
    QVERIFY(closeIsDefault);
    QVERIFY(!expected->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Activation comes back through the event loop, so this comparison waits for it.
    QTRY_COMPARE(QApplication::activeWindow(), p.form);
    // And it opens again as before.
    whenModal(p.form, [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QTest::keyClick(p.form->controls().Memo2, opener, Qt::AltModifier);
    QVERIFY(!expected->isVisible());
}

void KeyboardAndNamesTest::modalWindowsHoldTheMainWindowAndGiveTheKeyboardBack_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::Key>("key");
    // Three windows with two closing keys each make six rows.
    for (const char *window : {"info", "formulas", "error box"}) {
        QTest::addRow("%s, Return", window) << QString::fromLatin1(window) << Qt::Key_Return;
        QTest::addRow("%s, Escape", window) << QString::fromLatin1(window) << Qt::Key_Escape;
    }
}

// A modal window takes the keyboard as it opens; while it is open, a close of the main window
// (its title bar's x) does nothing; once it is closed, the main window has the keyboard again
// and its command keys work, with the report as before.
void KeyboardAndNamesTest::modalWindowsHoldTheMainWindowAndGiveTheKeyboardBack()
{
    QFETCH(QString, window);
    QFETCH(Qt::Key, key);
    ProgramFixture &p = *m_program;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The key goes to the window handle instead of a chosen widget, so Qt itself picks the
    // receiver. The same press at the end therefore shows that the keyboard has come back.
    QTest::keyClick(p.form->windowHandle(), Qt::Key_K, Qt::AltModifier);
    const QString report = clipboard->text();
    QVERIFY(!report.isEmpty());

    bool tookKeyboard = false;
    bool heldOwner = false;
    whenModal(p.form, [&](QWidget *modal) {
        // Waits at most two seconds for the activation, letting events run inside the modal
        // window's own loop.
        tookKeyboard =
            QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }, 2000);
        p.form->close();
        heldOwner = p.form->isVisible() && modal->isVisible();
        // The widget with the focus gets the key, or the window itself if none has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, key);
    });
    // No command key leads to the error box, so it is opened by a direct call with the main window
    // as its owner.
    if (window == u"error box"_s)
        showErrorBox(p.form, u"'0x' ist kein gültiger Gleitkommawert."_s);
    else
        QTest::keyClick(p.form->windowHandle(), window == u"info"_s ? Qt::Key_I : Qt::Key_F,
                        Qt::AltModifier);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(tookKeyboard);
    QVERIFY(heldOwner);
    QVERIFY(p.form->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), p.form);

    // Overwrites the first report, so that finding it again below proves a new copy.
    clipboard->setText(u"vorher"_s);
    QTest::keyClick(p.form->windowHandle(), Qt::Key_K, Qt::AltModifier);
    QCOMPARE(clipboard->text(), report);
}

void NamesBeforeShowingTest::everyControlHasItsAccessibleNameRoleAndDescription_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("value"); // read as the text of the field; null: not checked

    // A description left out is still compared and has to be empty, whereas a value left out stays
    // null and is not looked at. The control's object name also names the row.
    const auto row = [](const QString &control, const QString &name, QAccessible::Role role,
                        const QString &description = {}, const QString &value = {}) {
        QTest::newRow(qPrintable(control)) << control << name << role << description << value;
    };
    const QString litres = u"0"_s;
    row(u"Edit2"_s, u"Bier, Liter"_s, QAccessible::EditableText, u"Bier: 5 % Vol"_s, litres);
    row(u"Edit4"_s, u"Wein, Liter"_s, QAccessible::EditableText, u"Wein: 11 % Vol"_s, litres);
    row(u"Edit10"_s, u"Likör, Liter"_s, QAccessible::EditableText, u"Likör: 24 % Vol"_s, litres);
    row(u"Edit8"_s, u"Korn, Liter"_s, QAccessible::EditableText, u"Korn: 32 % Vol"_s, litres);
    row(u"Edit12"_s, u"Bacardi, Liter"_s, QAccessible::EditableText, u"Bacardi: 37 % Vol"_s,
        litres);
    row(u"Edit6"_s, u"Whisky, Liter"_s, QAccessible::EditableText, u"Whisky: 42 % Vol"_s, litres);
    const char *strengths[] = {"SpinEdit3", "SpinEdit4",  "SpinEdit5",
                               "SpinEdit9", "SpinEdit11", "SpinEdit13"};
    const char *amounts[] = {"SpinEdit6",  "SpinEdit7",  "SpinEdit8",
                             "SpinEdit10", "SpinEdit12", "SpinEdit14"};
    // Both lists have to keep the order of the drinks. For i = 2 the row pairs SpinEdit5 and
    // SpinEdit8 with "Getränk 3", at 5 * 3 = 15 percent and 0 millilitres.
    for (int i = 0; i < 6; ++i) {
        const QString drink = u"Getränk "_s + QString::number(i + 1);
        row(QString::fromLatin1(strengths[i]), u"Vol.-Alkohol "_s + drink + u", Prozent"_s,
            QAccessible::SpinBox, {}, QString::number(5 * (i + 1)));
        row(QString::fromLatin1(amounts[i]), u"Menge "_s + drink + u", Milliliter"_s,
            QAccessible::SpinBox, {}, u"0"_s);
    }
    row(u"SpinEdit1"_s, u"Trinkzeitraum, Stunden"_s, QAccessible::SpinBox, {}, u"1"_s);
    row(u"ComboBox2"_s, u"Magenfüllung"_s, QAccessible::ComboBox, {}, u"kleine Mahlzeit"_s);
    row(u"RadioGroup1"_s, u"Geschlecht"_s, QAccessible::Grouping);
    row(u"SpinEdit2"_s, u"Körpergewicht, kg"_s, QAccessible::SpinBox, u"Ihr Körpergewicht"_s,
        u"80"_s);
    row(u"TrackBar1"_s, u"Konstitution"_s, QAccessible::Slider);

    row(u"Memo2"_s, u"Promille-Maximum"_s, QAccessible::EditableText, u"Maximale Promille"_s,
        u"0,000 °/oo"_s);
    row(u"Memo3"_s, u"Maximum erreicht nach"_s, QAccessible::EditableText,
        u"Zeitraum bis zum Höchstpegel inklusive Verzögerung durch die Mahlzeit."_s,
        u"0,0 Stunde(n)"_s);
    row(u"Memo4"_s, u"Alkoholaufnahme"_s, QAccessible::EditableText,
        u"Aufgenommene Gesamt-Alkoholmenge"_s, u"0 g"_s);
    row(u"Memo5"_s, u"nüchtern nach"_s, QAccessible::EditableText,
        u"Zeit bis zum vollständigen Abbau des Alkohols."_s, u"0,0 Stunde(n)"_s);
    row(u"Memo1"_s, u"Wirkung bei 0,000 Promille"_s, QAccessible::EditableText);

    row(u"HemisphereButton4"_s, u"Kopieren"_s, QAccessible::Button,
        u"Kopiert die Ergebnisse als Text in die Zwischenablage (Alt+K)"_s);
    row(u"HemisphereButton3"_s, u"Zurücksetzen"_s, QAccessible::Button,
        u"Alle Werte auf Null setzen (Alt+Z)"_s);
    row(u"HemisphereButton2"_s, u"Formeln"_s, QAccessible::Button, u"Berechnungsformeln (Alt+F)"_s);
    row(u"HemisphereButton1"_s, u"Info"_s, QAccessible::Button, u"Programminfo (Alt+I)"_s);

    row(u"UpDown1"_s, u"Bier, Zehntelliter"_s, QAccessible::Client);
    row(u"Form1"_s, u"Pegulon 3.1"_s, QAccessible::Window);
    // Role and description of the untouched form; how the text follows new results is left to the
    // recompute test.
    row(u"PaintBox1"_s, u"Promille-Verlauf über 48 Stunden"_s, QAccessible::Chart,
        u"Höchstwert 0,000 Promille nach 0,0 Stunden, nüchtern nach 0,0 Stunden"_s);
}

void NamesBeforeShowingTest::everyControlHasItsAccessibleNameRoleAndDescription()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, description);
    QFETCH(QString, value);

    ProgramFixture &p = *m_program;
    // findChild looks only at descendants, so the form itself has to be matched by its own object
    // name.
    auto *widget = control == p.form->objectName() ? p.form : p.form->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = accessibleOf(widget);
    QVERIFY(iface && iface->isValid());
    // On Linux Qt names a combo box by its choice and gives its label as the "labelled by"
    // relation; a screen reader speaks that label first.
    const QString spoken =
        role == QAccessible::ComboBox ? labelOf(iface) : iface->text(QAccessible::Name);
    QCOMPARE(spoken, name);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Description), description);
    // Asks for null, not empty, so that a row could also demand an empty value.
    if (!value.isNull()) {
        // A control that offers a text interface is read through it; one without, such as the
        // combo box, is asked for its Value.
        if (QAccessibleTextInterface *text = iface->textInterface())
            QCOMPARE(text->text(0, text->characterCount()), value);
        else
            QCOMPARE(iface->text(QAccessible::Value), value);
    }
    // Found from the window down, as a screen reader walks the tree.
    if (widget != p.form) {
        QAccessibleInterface *parent = iface->parent();
        QVERIFY(parent);
        QVERIFY(parent->indexOfChild(iface) >= 0);
    }
    // Nothing new on screen: no texts with mnemonics, no new tool-tips.
    for (const QLabel *label : p.form->findChildren<QLabel *>())
        QVERIFY2(!label->text().contains(u'&') && !label->buddy(), qPrintable(label->objectName()));
}

void KeyboardAndNamesTest::roundButtonsArePushButtonsWithTheirKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("command");
    QTest::newRow("Kopieren") << u"HemisphereButton4"_s << u"Label14"_s << u"Alt+K"_s << int(Copy);
    QTest::newRow("Zurücksetzen") << u"HemisphereButton3"_s << u"Label23"_s << u"Alt+Z"_s
                                  << int(Reset);
    QTest::newRow("Formeln") << u"HemisphereButton2"_s << u"Label24"_s << u"Alt+F"_s
                             << int(Formulas);
    QTest::newRow("Info") << u"HemisphereButton1"_s << u"Label25"_s << u"Alt+I"_s << int(Info);
}

// Checks key, action and pressed state of a round button through its accessible interface, then
// triggers it through that interface alone.
void KeyboardAndNamesTest::roundButtonsArePushButtonsWithTheirKeys()
{
    QFETCH(QString, button);
    QFETCH(QString, label);
    QFETCH(QString, key);
    QFETCH(int, command);

    ProgramFixture &p = *m_program;
    QGuiApplication::clipboard()->setText(u"vorher"_s);
    THemisphereButton *b = p.button(button);
    QAccessibleInterface *iface = accessibleOf(b);
    QCOMPARE(iface->text(QAccessible::Accelerator), key);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{key});

    // The state follows Down, as the caption label's press shows it.
    QVERIFY(!iface->state().pressed);
    auto *caption = p.form->findChild<QLabel *>(label);
    // Press and release are sent apart, so that the state can be read while the caption is held
    // down.
    QTest::mousePress(caption, Qt::RightButton);
    QVERIFY(iface->state().pressed);
    QTest::mouseRelease(caption, Qt::RightButton);
    QVERIFY(!iface->state().pressed);

    // A screen reader's press clicks the button: its command once, drawn pressed meanwhile.
    CommandWatch watch;
    // Armed only after the presses on the caption, so that the count covers the accessible action
    // alone.
    watch.watch(p, Command(command), b);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(watch.runs, 1);
    QVERIFY(watch.downInside);
    QVERIFY(!b->Down());
    QVERIFY(!iface->state().pressed);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void NamesBeforeShowingTest::chartDescriptionFollowsEveryRecompute()
{
    ProgramFixture &p = *m_program;
    // Both interfaces are fetched once, before the first change, so their texts have to follow the
    // form and cannot be fixed when the interface is made.
    QAccessibleInterface *chart = accessibleOf(p.form->controls().PaintBox1);
    QAccessibleInterface *effect = accessibleOf(p.form->controls().Memo1);

    // Setting the text is enough to recompute; no button is pressed before the new description is
    // read.
    p.form->controls().Edit2->setText(u"1"_s);
    QCOMPARE(chart->text(QAccessible::Description),
             u"Höchstwert 0,436 Promille nach 2,0 Stunden, nüchtern nach 4,1 Stunden"_s);
    QCOMPARE(effect->text(QAccessible::Name), u"Wirkung bei 0,436 Promille"_s);

    // Free drink 1, 500 ml at 12 vol-%, female, 60 kg, 2 hours, empty stomach, non-drinker.
    p.form->controls().PageControl1->setCurrentIndex(1);
    p.form->controls().SpinEdit3->SetValue(12);
    p.form->controls().SpinEdit6->SetValue(500);
    p.form->controls().RadioGroup1->SetItemIndex(1);
    p.form->controls().SpinEdit2->SetValue(60);
    p.form->controls().SpinEdit1->SetValue(2);
    p.form->controls().ComboBox2->setCurrentIndex(0);
    p.form->controls().TrackBar1->SetPosition(0);
    p.form->BerechnungClick();
    // Takes the number in front of the first blank: "0,000 °/oo" gives "0,000" and "0,0 Stunde(n)"
    // gives "0,0".
    const auto shown = [](const TMemo *memo) { return memo->toPlainText().section(u' ', 0, 0); };
    QCOMPARE(chart->text(QAccessible::Description),
             u"Höchstwert "_s + shown(p.form->controls().Memo2) + u" Promille nach "_s +
                 shown(p.form->controls().Memo3) + u" Stunden, nüchtern nach "_s +
                 shown(p.form->controls().Memo5) + u" Stunden"_s);
    // Makes sure that the new inputs moved the result, as the comparison above would also hold for
    // an unchanged one.
    QVERIFY(shown(p.form->controls().Memo2) != u"0,436"_s);

    // Beyond the chart's 5 per mille: it says that it cannot show the curve.
    p.form->controls().SpinEdit6->SetValue(9999);
    // Read after the amount is set, so the expected sentence carries the number now shown. Only
    // its beginning is compared.
    const QString high = shown(p.form->controls().Memo2);
    const QString description = chart->text(QAccessible::Description);
    QVERIFY2(
        description.startsWith(u"Das Diagramm kann diesen Verlauf nicht zeigen: Höchstwert "_s +
                               high + u" Promille"_s),
        qPrintable(description));
    QVERIFY(p.messages.isEmpty());
}

// The moc output is included below because the classes with Q_OBJECT are declared in this source
// file.
TEST_CLASSES_MAIN(KeyboardAndNamesTest, NamesBeforeShowingTest)
#include "test_keyboard_and_names.moc"
