#pragma once

#include "model/calc_model.h"

#include <array>
#include <cstdint>

// The inputs a fresh main window starts with and its reset restores: no drinks, one hour of
// drinking, a small meal, male, 80 kg, the middle constitution step, and the free drinks'
// start strengths of 5 to 30 vol-%.
namespace StartValues {
inline constexpr std::int32_t DrinkingHours = 1;
inline constexpr std::int32_t StomachIndex = 1;
inline constexpr std::int32_t SexIndex = 0;
inline constexpr std::int32_t WeightKg = 80;
inline constexpr std::int32_t ConstitutionStep = 4;
inline constexpr std::array<std::int32_t, 6> FineStrength{5, 10, 15, 20, 25, 30};
inline constexpr std::int32_t FineMillilitres = 0;
inline constexpr double QuickLitres = 0;
} // namespace StartValues

// The start values as one computation's inputs.
inline CalcInput StartInput()
{
    CalcInput input;
    input.QuickLitres.fill(StartValues::QuickLitres);
    input.FineMillilitres.fill(StartValues::FineMillilitres);
    input.FineStrength = StartValues::FineStrength;
    input.WeightKg = StartValues::WeightKg;
    input.DrinkingHours = StartValues::DrinkingHours;
    input.StomachIndex = StartValues::StomachIndex;
    input.SexIndex = StartValues::SexIndex;
    input.ConstitutionStep = StartValues::ConstitutionStep;
    return input;
}
