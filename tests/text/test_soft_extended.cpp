#include "toolkit/text/soft_extended.h"

#include "tests/text/x87_operands.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

// SoftExtended against the x87 unit, which rounds every operation of long doubles to 64 bits:
// on x86 each sum, difference, product and quotient must be the hardware's, bit for bit. Elsewhere
// long double is another format and there is no unit to compare with here; the browser build's
// results of the same operands are compared with the x86 build's (tests/extended_differential).
// The ties need no unit and are checked everywhere.
class TestSoftExtended : public QObject
{
    Q_OBJECT

private slots:
    void operationsEqualTheX87Unit_data();
    void operationsEqualTheX87Unit();
    void roundsTiesToEven();
};

namespace {

bool sameBits(long double a, long double b)
{
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

} // namespace

void TestSoftExtended::operationsEqualTheX87Unit_data()
{
    QTest::addColumn<int>("spread");
    QTest::newRow("close magnitudes") << 1;
    QTest::newRow("sticky bits") << 70;
    QTest::newRow("far apart") << 140;
}

void TestSoftExtended::operationsEqualTheX87Unit()
{
    if (!(std::numeric_limits<long double>::digits == 64 &&
          std::numeric_limits<long double>::is_iec559))
        QSKIP("long double is not x87's format here");
    QFETCH(int, spread);
    X87Operands operands{std::uint64_t(spread)};
    int differing = 0;
    for (int i = 0; i < 300000 && differing < 10; ++i) {
        const long double a = operands.next(spread);
        const long double b = operands.next(spread);
        const SoftExtended x(a);
        const SoftExtended y(b);
        const struct
        {
            const char *name;
            long double hardware;
            SoftExtended software;
        } results[] = {
            {"+", a + b, x + y}, {"-", a - b, x - y}, {"*", a * b, x * y}, {"/", a / b, x / y}};
        for (const auto &result : results) {
            if (!sameBits(result.hardware, static_cast<long double>(result.software))) {
                ++differing;
                // Qt's own formatting shows %La with six decimals, too few for the last bit.
                char message[256];
                std::snprintf(message, sizeof message, "%La %s %La: x87 %La, SoftExtended %La", a,
                              result.name, b, result.hardware,
                              static_cast<long double>(result.software));
                qWarning("%s", message);
            }
            if (static_cast<double>(result.software) != static_cast<double>(result.hardware))
                ++differing;
        }
    }
    QCOMPARE(differing, 0);
}

void TestSoftExtended::roundsTiesToEven()
{
    // Exactly halfway between two 64-bit neighbours: to the even one.
    const long double big = 0x1p63L;
    const SoftExtended odd(big + 1);
    QCOMPARE(static_cast<long double>(odd + SoftExtended(0.5)), big + 2);
    QCOMPARE(static_cast<long double>(SoftExtended(big) + SoftExtended(0.5)), big);
    QCOMPARE(static_cast<long double>(odd - SoftExtended(0.5)), big);
    // Halfway, and a little more in the sticky bits: up.
    QCOMPARE(static_cast<long double>(SoftExtended(big) + SoftExtended(0.5L + 0x1p-60L)), big + 1);
    // Cancellation to zero is +0; specials are the long double's.
    QVERIFY(!std::signbit(static_cast<long double>(odd - odd)));
    QVERIFY(std::isinf(static_cast<long double>(SoftExtended(1.0) / SoftExtended(0.0))));
    QVERIFY(std::isnan(static_cast<long double>(SoftExtended(0.0) / SoftExtended(0.0))));
}

QTEST_GUILESS_MAIN(TestSoftExtended)
#include "test_soft_extended.moc"
