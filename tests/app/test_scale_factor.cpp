// What the program makes of the user's QT_SCALE_FACTOR before Qt reads it.
#include "app/scale_factor.h"

#include <QTest>

// Checks settleScaleFactor as a plain function from the requested bytes to a value and a message;
// the environment itself is not touched.
class TestScaleFactor : public QObject
{
    Q_OBJECT

private slots:
    void settlesTheUsersFactor_data();
    void settlesTheUsersFactor();
};

// value: what QT_SCALE_FACTOR is to hold, empty when it is dropped.
void TestScaleFactor::settlesTheUsersFactor_data()
{
    QTest::addColumn<QByteArray>("requested");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("warns");

    // Nothing set and nothing but blanks are dropped without a warning, unlike the unusable values
    // below.
    QTest::newRow("not set") << QByteArray() << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("") << QByteArray() << false;
    QTest::newRow("blanks") << QByteArray("  ") << QByteArray() << false;

    // Zero, negative, infinite and too large values, and text that is no number, are dropped with
    // a warning and not clamped to the nearest factor.
    QTest::newRow("0") << QByteArray("0") << QByteArray() << true;
    QTest::newRow("-0") << QByteArray("-0") << QByteArray() << true;
    QTest::newRow("-1") << QByteArray("-1") << QByteArray() << true;
    QTest::newRow("nan") << QByteArray("nan") << QByteArray() << true;
    QTest::newRow("inf") << QByteArray("inf") << QByteArray() << true;
    QTest::newRow("-inf") << QByteArray("-inf") << QByteArray() << true;
    QTest::newRow("1000") << QByteArray("1000") << QByteArray() << true;
    QTest::newRow("11") << QByteArray("11") << QByteArray() << true;
    // The limit of 10 applies after rounding: 10.6 becomes 11 and is dropped, while 10.4 further
    // down becomes 10 and is kept.
    QTest::newRow("10.6 rounds to 11") << QByteArray("10.6") << QByteArray() << true;
    QTest::newRow("1e308") << QByteArray("1e308") << QByteArray() << true;
    QTest::newRow("garbage") << QByteArray("gross") << QByteArray() << true;
    QTest::newRow("German comma") << QByteArray("1,5") << QByteArray() << true;
    QTest::newRow("number and more") << QByteArray("2x") << QByteArray() << true;

    QTest::newRow("1") << QByteArray("1") << QByteArray("1") << false;
    QTest::newRow("2") << QByteArray("2") << QByteArray("2") << false;
    QTest::newRow("3") << QByteArray("3") << QByteArray("3") << false;
    QTest::newRow("10") << QByteArray("10") << QByteArray("10") << false;
    // A whole factor keeps its bytes as written, with decimals or blanks, and gives no warning.
    QTest::newRow("2.0 as written") << QByteArray("2.0") << QByteArray("2.0") << false;
    QTest::newRow("blanks around 2") << QByteArray(" 2 ") << QByteArray(" 2 ") << false;

    // Fractions go to the nearest whole factor, and a half goes down: 1.5 gives 1 and 2.5 gives 2,
    // but 2.51 gives 3.
    QTest::newRow("1.25") << QByteArray("1.25") << QByteArray("1") << true;
    QTest::newRow("1.5") << QByteArray("1.5") << QByteArray("1") << true;
    QTest::newRow("1.75") << QByteArray("1.75") << QByteArray("2") << true;
    QTest::newRow("2.5") << QByteArray("2.5") << QByteArray("2") << true;
    QTest::newRow("2.51") << QByteArray("2.51") << QByteArray("3") << true;
    // Rounding alone would give 0 here, so 1 is the lower bound for a positive number.
    QTest::newRow("0.5 is at least 1") << QByteArray("0.5") << QByteArray("1") << true;
    QTest::newRow("1e-300 is at least 1") << QByteArray("1e-300") << QByteArray("1") << true;
    QTest::newRow("10.4") << QByteArray("10.4") << QByteArray("10") << true;
}

void TestScaleFactor::settlesTheUsersFactor()
{
    QFETCH(QByteArray, requested);
    QFETCH(QByteArray, value);
    QFETCH(bool, warns);

    const ScaleFactorSetting setting = settleScaleFactor(requested);
    // A null and an empty QByteArray compare equal, so a dropped value may be either.
    QCOMPARE(setting.value, value);
    // A message exists exactly when the row warns; a silent row must leave it empty.
    QCOMPARE(!setting.message.isEmpty(), warns);
    if (warns) {
        // One line that names what the user wrote.
        QVERIFY(setting.message.startsWith(
            QString::fromLatin1("Pegulon: QT_SCALE_FACTOR=" + requested + ' ')));
        QVERIFY(!setting.message.contains(u'\n'));
    }
}

// The factor is settled before Qt reads it, so the function has to work without an application
// object, and none is made here.
QTEST_APPLESS_MAIN(TestScaleFactor)
#include "test_scale_factor.moc"
