#pragma once

#include "toolkit/text/extended.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// All inputs of one computation. QuickLitres are in the order Bier, Wein, Whisky, Korn, Likör,
// Bacardi; the free drinks are drinks 1 to 6 of the fine-entry page.
struct CalcInput
{
    std::array<double, 6> QuickLitres{};
    std::array<std::int32_t, 6> FineMillilitres{};
    std::array<std::int32_t, 6> FineStrength{};
    std::int32_t WeightKg = 0;
    std::int32_t DrinkingHours = 0;
    std::int32_t StomachIndex = 0;     // 0 empty stomach .. 3 large meal
    std::int32_t SexIndex = 0;         // 0 male, 1 female
    std::int32_t ConstitutionStep = 0; // 0 non-drinker .. 8 alcoholic
};

// The results of one computation. SoberAfterHours keeps the extended precision it was computed
// at (x87's, on every platform), so that its text rounds exactly as the computation left it.
struct CalcResult
{
    double AlcoholGrams = 0;
    double MaxPerMille = 0;
    double HoursToMax = 0;
    Extended SoberAfterHours = 0;
    double ChartEndHours = 0;
    std::string EffectText;
};

// Widmark's formula over one set of inputs. Pure and re-entrant.
// Throws EZeroDivide (a strength of 0, a weight of 0), EInvalidOp (weight and alcohol both 0, or
// a stomach, sex or constitution index outside its table) or EOverflow (a value beyond the range
// of a double), at the first step that fails.
CalcResult Calculate(const CalcInput &input);

// The description of the effects at a maximum level; each bound belongs to the interval above it.
std::string_view EffectTextFor(double maxPerMille);
