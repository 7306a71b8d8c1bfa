/*
 * Checks that userNumberFormat() takes both separators from Qt's default locale and returns them
 * as UTF-8. Each row sets that locale for the whole process, asks for the format and compares its
 * two strings.
 */
#include "toolkit/text/user_number_format.h"

#include "tests/text/qtest_std_string.h"

#include <QLocale>
#include <QTest>

#include <string>

class TestUserNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void takesTheLocaleSeparatorsAsUtf8_data();
    void takesTheLocaleSeparatorsAsUtf8();
    // QtTest calls this after each row, even a failed one, so no row's locale carries over.
    void cleanup() { QLocale::setDefault(QLocale::system()); }
};

void TestUserNumberFormat::takesTheLocaleSeparatorsAsUtf8_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<std::string>("decimal");
    QTest::addColumn<std::string>("thousands");

    QTest::newRow("German") << QStringLiteral("de_DE") << std::string(",") << std::string(".");
    QTest::newRow("English") << QStringLiteral("en_US") << std::string(".") << std::string(",");
    // This separator and the Swiss one lie outside ASCII and take three bytes each in UTF-8, so a
    // single char couldn't hold them.
    QTest::newRow("French, narrow no-break space")
        << QStringLiteral("fr_FR") << std::string(",") << std::string("\u202F");
    QTest::newRow("Swiss German, apostrophe")
        << QStringLiteral("de_CH") << std::string(".") << std::string("\u2019");
}

void TestUserNumberFormat::takesTheLocaleSeparatorsAsUtf8()
{
    QFETCH(QString, locale);
    QFETCH(std::string, decimal);
    QFETCH(std::string, thousands);

    // Has to come before the call below, which reads the default locale.
    QLocale::setDefault(QLocale(locale));
    const NumberFormat format = userNumberFormat();
    QCOMPARE(format.DecimalSeparator, decimal);
    QCOMPARE(format.ThousandSeparator, thousands);
}

QTEST_GUILESS_MAIN(TestUserNumberFormat)
#include "test_user_number_format.moc"
