/*
 * Assembles the plain-text report by appending to one string: a heading, the personal inputs, the
 * drinks consumed, the results and the effects. Amounts and results that arrive as text are copied
 * unchanged, while whole numbers and table indexes are turned into text here. Text lines end in CR
 * LF, but most of the blank lines between sections are a lone line feed.
 */
#include "model/report.h"

#include "model/maker_texts.h"

#include <string_view>

namespace {

constexpr std::string_view CrLf = "\r\n";
constexpr std::string_view Separator =
    "---------------------------------------------------------------";

constexpr std::string_view StomachTexts[4] = {"leerer Magen", "kleine Mahlzeit", "normale Mahlzeit",
                                              "große Mahlzeit"};
constexpr std::string_view SexTexts[2] = {"männlich", "weiblich"};
// Paired by index with ReportInput::QuickLitreTexts, so both must keep this order. It differs from
// CalcInput::QuickLitres, where Whisky comes third and Likör fifth.
constexpr std::string_view QuickSuffixes[6] = {" l Bier (5%)",     " l Wein (11%)",
                                               " l Likör (24%)",   " l Korn (32%)",
                                               " l Bacardi (37%)", " l Whisky (42%)"};

template <std::size_t N>
std::string_view entryText(const std::string_view (&entries)[N], std::int32_t index)
{
    // An index outside the table gives an empty text, so the report line keeps its label and is
    // still written, whereas Calculate throws for such an index.
    return index >= 0 && std::size_t(index) < N ? entries[index] : std::string_view();
}

// Pads to 24 characters, not bytes: several labels hold umlauts.
void appendLabel(std::string &out, std::string_view label)
{
    std::size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. "Magenfüllung:"
    // has 14 bytes but 13 characters, so it gets 11 spaces.
    for (unsigned char c : label)
        characters += (c & 0xC0) != 0x80;
    out += label;
    // Without this test a longer label would make the unsigned difference wrap to a huge count.
    if (characters < 24)
        out.append(24 - characters, ' ');
}

} // namespace

std::string BuildReportText(const ReportInput &input)
{
    std::string out;
    out.reserve(1024);

    out += "Berechnete Daten vom Pegulon (";
    out += MakerNotice;
    out += ")";
    out += CrLf;
    out += Separator;
    out += CrLf;
    out += '\n';

    appendLabel(out, "Trinkzeitraum:");
    out += std::to_string(input.DrinkingHours);
    out += " Stunde(n)";
    out += CrLf;
    appendLabel(out, "Magenfüllung:");
    out += entryText(StomachTexts, input.StomachIndex);
    out += CrLf;
    appendLabel(out, "Geschlecht:");
    out += entryText(SexTexts, input.SexIndex);
    out += CrLf;
    appendLabel(out, "Körpergewicht:");
    out += std::to_string(input.WeightKg);
    out += " kg";
    out += CrLf;
    appendLabel(out, "Konstitution:");
    // Steps count from 0 but are shown from 1, so step 8 appears as 9. Widening first keeps the
    // addition from overflowing at the largest 32-bit value.
    out += std::to_string(std::int64_t(input.ConstitutionStep) + 1);
    out += " (Nicht-Trinker = 1, Alkoholiker = 9)";
    out += CrLf;
    out += '\n';

    out += "Verzehr (Prozent-Angaben = Alkohol):";
    out += CrLf;
    for (std::size_t i = 0; i < 6; ++i) {
        // The comparison is on the text itself: only exactly "0" drops the line, and an empty text
        // or "0,0" would still be listed.
        if (input.QuickLitreTexts[i] == "0")
            continue;
        out += "  ";
        out += input.QuickLitreTexts[i];
        out += QuickSuffixes[i];
        out += CrLf;
    }
    for (std::size_t i = 0; i < 6; ++i) {
        // The amount alone decides. A drink with a strength of 0 is listed if it has millilitres.
        if (input.FineMillilitres[i] <= 0)
            continue;
        out += "  ";
        out += std::to_string(input.FineMillilitres[i]);
        out += " ml (";
        out += std::to_string(input.FineStrength[i]);
        out += " %)";
        out += CrLf;
    }

    out += '\n';
    out += "Alkoholaufnahme gesamt: ";
    // Nothing is appended after the result texts, so a unit has to be part of them already.
    out += input.AlcoholText;
    out += CrLf;
    out += '\n';
    appendLabel(out, "Promille-Maximum:");
    out += input.MaxText;
    out += CrLf;
    appendLabel(out, "Maximum erreicht nach:");
    out += input.HoursToMaxText;
    out += CrLf;
    appendLabel(out, "Nüchtern nach:");
    out += input.SoberText;
    out += CrLf;
    out += '\n';

    out += "Wirkung:";
    out += CrLf;
    // The caller has already split the effect text into lines; each is only indented here, and
    // without lines the heading stands alone.
    for (const std::string &line : input.EffectLines) {
        out += "  ";
        out += line;
        out += CrLf;
    }
    out += CrLf;
    out += Separator;
    out += CrLf;
    return out;
}
