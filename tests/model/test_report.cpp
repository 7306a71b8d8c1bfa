/*
 * Checks the text that BuildReportText makes from a ReportInput, down to its line breaks. One test
 * compares the whole report for the start inputs; the others vary a few fields of startReport()
 * and compare only the section concerned, cut out by between() or matched at the end of the text.
 * The report mixes two line breaks: written lines end in CR LF, while the blank lines between
 * sections are a bare LF, except the CR LF one before the closing dashes. The markers and expected
 * strings depend on that difference.
 */
#include "model/report.h"

#include "tests/text/qtest_std_string.h"

#include <QTest>

#include <string>

// Lets a ReportInput be stored in a QVariant, which is how Qt Test keeps the cells of a data
// table. It has to stand at global scope, ahead of the first addColumn or QFETCH with the type.
Q_DECLARE_METATYPE(ReportInput)

namespace {

// The main window's start inputs and the texts of their results.
ReportInput startReport()
{
    ReportInput input;
    input.DrinkingHours = 1;
    input.StomachIndex = 1;
    input.SexIndex = 0;
    input.WeightKg = 80;
    input.ConstitutionStep = 4;
    input.QuickLitreTexts = {"0", "0", "0", "0", "0", "0"};
    // The strengths show up only for drinks above 0 ml. FineMillilitres is not set here; the row
    // without drinks relies on its default listing nothing.
    input.FineStrength = {5, 10, 15, 20, 25, 30};
    input.AlcoholText = "0 g";
    input.MaxText = "0,000 °/oo";
    input.HoursToMaxText = "0,0 Stunde(n)";
    input.SoberText = "0,0 Stunde(n)";
    input.EffectLines = {"gleich Null"};
    return input;
}

const std::string DrinksHeading = "Verzehr (Prozent-Angaben = Alkohol):\r\n";
// The leading LF is the blank line after the drinks. As part of the marker it stays out of the
// extracted lines, so a report without drinks gives an empty string.
const std::string AfterDrinks = "\nAlkoholaufnahme gesamt: ";

// Returns what lies between the first from and the next to after it, without the markers. A marker
// that is not found gives a text naming it, so the failed comparison shows which one was absent.
std::string between(const std::string &text, const std::string &from, const std::string &to)
{
    const std::size_t start = text.find(from);
    if (start == std::string::npos)
        return "<" + from + " missing>";
    const std::size_t end = text.find(to, start + from.size());
    if (end == std::string::npos)
        return "<" + to + " missing>";
    return text.substr(start + from.size(), end - start - from.size());
}

} // namespace

// Qt Test finds the tests through the private slots and calls a slot ending in _data first, to
// fill the table for the slot of the same name without that ending.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void writesStartInputsByteForByte();
    void listsDrinks_data();
    void listsDrinks();
    void writesParameters_data();
    void writesParameters();
    void writesEffectLines_data();
    void writesEffectLines();
};

void TestReport::writesStartInputsByteForByte()
{
    const std::string separator(63, '-');
    // Labels are padded so that the values start at the 25th character: 14 characters and 10
    // spaces for Trinkzeitraum, 23 and 1 for Alkoholaufnahme gesamt. An umlaut counts as one
    // character here, though it takes two bytes in UTF-8.
    const std::string expected =
        "Berechnete Daten vom Pegulon (© 2026 Pegulon-Team)\r\n" + separator +
        "\r\n"
        "\n"
        "Trinkzeitraum:          1 Stunde(n)\r\n"
        "Magenfüllung:           kleine Mahlzeit\r\n"
        "Geschlecht:             männlich\r\n"
        "Körpergewicht:          80 kg\r\n"
        "Konstitution:           5 (Nicht-Trinker = 1, Alkoholiker = 9)\r\n"
        "\n"
        "Verzehr (Prozent-Angaben = Alkohol):\r\n"
        "\n"
        "Alkoholaufnahme gesamt: 0 g\r\n"
        "\n"
        "Promille-Maximum:       0,000 °/oo\r\n"
        "Maximum erreicht nach:  0,0 Stunde(n)\r\n"
        "Nüchtern nach:          0,0 Stunde(n)\r\n"
        "\n"
        "Wirkung:\r\n"
        "  gleich Null\r\n"
        "\r\n" +
        separator + "\r\n";
    QCOMPARE(BuildReportText(startReport()), expected);
}

void TestReport::listsDrinks_data()
{
    QTest::addColumn<ReportInput>("input");
    QTest::addColumn<std::string>("lines");

    // Expected texts are wrapped in std::string because Qt Test stores a plain literal as a
    // QString, which would not match the column's type.
    QTest::newRow("no drinks") << startReport() << std::string();

    ReportInput half = startReport();
    half.QuickLitreTexts[0] = "0,5";
    QTest::newRow("half a litre of beer") << half << std::string("  0,5 l Bier (5%)\r\n");

    // An empty text is not "0", so the drink is still listed: two spaces of indent, nothing for
    // the amount, then " l Bier".
    ReportInput cleared = startReport();
    cleared.QuickLitreTexts[0] = "";
    QTest::newRow("cleared field") << cleared << std::string("   l Bier (5%)\r\n");

    // The text is compared as it stands, neither trimmed nor read as a number. Only the fourth
    // entry is exactly "0", so only Korn is missing; the spaces in " 0" and "0 " reappear in the
    // output.
    ReportInput zeros = startReport();
    zeros.QuickLitreTexts = {"0,0", "00", " 0", "0", "abc", "0 "};
    QTest::newRow("only the text 0 is left out") << zeros
                                                 << std::string("  0,0 l Bier (5%)\r\n"
                                                                "  00 l Wein (11%)\r\n"
                                                                "   0 l Likör (24%)\r\n"
                                                                "  abc l Bacardi (37%)\r\n"
                                                                "  0  l Whisky (42%)\r\n");

    // A different amount in each field ties every index to its drink, from 0 for Bier to 5 for
    // Whisky.
    ReportInput all = startReport();
    all.QuickLitreTexts = {"1", "2", "3", "4", "5", "6"};
    QTest::newRow("report order") << all
                                  << std::string("  1 l Bier (5%)\r\n"
                                                 "  2 l Wein (11%)\r\n"
                                                 "  3 l Likör (24%)\r\n"
                                                 "  4 l Korn (32%)\r\n"
                                                 "  5 l Bacardi (37%)\r\n"
                                                 "  6 l Whisky (42%)\r\n");

    // The amount alone decides: 0 and -5 ml are left out despite their 50 %, while 1 ml is listed
    // although its strength is 0.
    ReportInput fine = startReport();
    fine.FineMillilitres = {330, 0, -5, 1, 0, 9999};
    fine.FineStrength = {10, 50, 50, 0, 50, 99};
    QTest::newRow("free drinks above 0 ml") << fine
                                            << std::string("  330 ml (10 %)\r\n"
                                                           "  1 ml (0 %)\r\n"
                                                           "  9999 ml (99 %)\r\n");

    ReportInput both = startReport();
    both.QuickLitreTexts[5] = "0,1";
    // The 10 % expected for this drink comes from FineStrength[1] in startReport().
    both.FineMillilitres[1] = 20;
    QTest::newRow("quick before free")
        << both << std::string("  0,1 l Whisky (42%)\r\n  20 ml (10 %)\r\n");
}

void TestReport::listsDrinks()
{
    QFETCH(ReportInput, input);
    QFETCH(std::string, lines);

    QCOMPARE(between(BuildReportText(input), DrinksHeading, AfterDrinks), lines);
}

void TestReport::writesParameters_data()
{
    QTest::addColumn<ReportInput>("input");
    QTest::addColumn<std::string>("parameters");

    ReportInput other = startReport();
    // Negative hours are written as they are, not clamped.
    other.DrinkingHours = -3;
    other.StomachIndex = 3;
    other.SexIndex = 1;
    other.WeightKg = 999;
    other.ConstitutionStep = 0;
    QTest::newRow("other entries, step 0 as 1")
        << other
        << std::string("Trinkzeitraum:          -3 Stunde(n)\r\n"
                       "Magenfüllung:           große Mahlzeit\r\n"
                       "Geschlecht:             weiblich\r\n"
                       "Körpergewicht:          999 kg\r\n"
                       "Konstitution:           1 (Nicht-Trinker = 1, Alkoholiker = 9)\r\n");

    ReportInput outside = startReport();
    outside.StomachIndex = -1;
    outside.SexIndex = 2;
    // The report shows the step plus one. For the largest int32 that is 2147483648, so the sum has
    // to be formed in a wider type.
    outside.ConstitutionStep = 2147483647;
    QTest::newRow("indices outside the lists give empty entries")
        << outside
        << std::string("Trinkzeitraum:          1 Stunde(n)\r\n"
                       "Magenfüllung:           \r\n"
                       "Geschlecht:             \r\n"
                       "Körpergewicht:          80 kg\r\n"
                       "Konstitution:           2147483648 (Nicht-Trinker = 1, Alkoholiker = "
                       "9)\r\n");

    // The upper end of the scale: step 8 is shown as 9, the value the line itself gives for
    // Alkoholiker.
    ReportInput last = startReport();
    last.ConstitutionStep = 8;
    last.StomachIndex = 0;
    QTest::newRow("step 8 as 9")
        << last
        << std::string("Trinkzeitraum:          1 Stunde(n)\r\n"
                       "Magenfüllung:           leerer Magen\r\n"
                       "Geschlecht:             männlich\r\n"
                       "Körpergewicht:          80 kg\r\n"
                       "Konstitution:           9 (Nicht-Trinker = 1, Alkoholiker = 9)\r\n");
}

void TestReport::writesParameters()
{
    QFETCH(ReportInput, input);
    QFETCH(std::string, parameters);

    // The first CR LF LF follows the upper line of dashes, so the cut starts at Trinkzeitraum. The
    // end marker takes only the blank line's LF, which leaves the last parameter line its CR LF.
    QCOMPARE(between(BuildReportText(input), "\r\n\n", "\n" + DrinksHeading), parameters);
}

void TestReport::writesEffectLines_data()
{
    QTest::addColumn<ReportInput>("input");
    QTest::addColumn<std::string>("ending");

    const std::string separator(63, '-');
    ReportInput wrapped = startReport();
    // The lines come in already wrapped; the report indents each by two spaces and does not join
    // or break them again.
    wrapped.EffectLines = {"Konfusion, Koma, starke", "Vergiftungserscheinungen, Tod durch",
                           "Kreislaufversagen oder Atemblockade"};
    QTest::newRow("three display lines")
        << wrapped
        << "Wirkung:\r\n  Konfusion, Koma, starke\r\n  Vergiftungserscheinungen, Tod durch\r\n"
           "  Kreislaufversagen oder Atemblockade\r\n\r\n" +
               separator + "\r\n";

    ReportInput none = startReport();
    none.EffectLines.clear();
    // The + binds tighter than <<, so the cell is one finished std::string. Without effect lines
    // the heading is followed directly by the blank CR LF line.
    QTest::newRow("no lines") << none << "Wirkung:\r\n\r\n" + separator + "\r\n";
}

void TestReport::writesEffectLines()
{
    QFETCH(ReportInput, input);
    QFETCH(std::string, ending);

    const std::string text = BuildReportText(input);
    QVERIFY(text.ends_with(ending));
    // The first 10 characters of ending are the heading with its CR LF, cut off here and put back
    // behind two LFs. This also checks the blank line above the heading, and it requires every
    // ending in the table to begin with that heading.
    QVERIFY(text.ends_with("\n\nWirkung:\r\n" + ending.substr(10)));
}

QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
