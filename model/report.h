#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Everything the clipboard report shows, as the main window's controls hold it.
// QuickLitreTexts are in report order: Bier, Wein, Likör, Korn, Bacardi, Whisky.
struct ReportInput
{
    std::int32_t DrinkingHours = 0, StomachIndex = 0, SexIndex = 0, WeightKg = 0,
                 ConstitutionStep = 0;
    std::array<std::string, 6> QuickLitreTexts;
    std::array<std::int32_t, 6> FineMillilitres{}, FineStrength{};
    std::string AlcoholText, MaxText, HoursToMaxText, SoberText;
    std::vector<std::string> EffectLines;
};

// The report as plain UTF-8 text with CR LF line ends (five of its empty lines a bare LF).
// A stomach or sex index outside its list gives an empty entry text.
std::string BuildReportText(const ReportInput &input);
