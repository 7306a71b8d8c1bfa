#include "model/calc_model.h"

#include "toolkit/text/math_errors.h"

#include <cassert>
#include <cmath>
#include <cstddef>

namespace {

// The computation runs at x87's extended precision (Extended) on every platform, as the program
// always has, so that every platform gives the same results bit for bit.

// Divisors standing for the quick drinks' strengths, in the order of CalcInput::QuickLitres.
const Extended QuickDivisors[6] = {20.0L, 9.09091L, 2.38095L, 3.125L, 4.16667L, 2.66667L};
// Elimination in per mille per hour by constitution step: 0.12 plus 0.0225 per step.
const Extended EliminationRates[9] = {0.12L,   0.1425L, 0.165L,  0.1875L, 0.21L,
                                      0.2325L, 0.255L,  0.2775L, 0.30L};
// Absorption delay in hours by stomach filling.
const Extended AbsorptionDelays[4] = {0.5L, 1.0L, 1.5L, 2.0L};
// Widmark factor by sex.
const Extended WidmarkFactors[2] = {0.73L, 0.66L};

// From here on the conversion to double rounds to infinity: this is the midpoint between DBL_MAX
// and 2^1024, and the tie goes to the even neighbour, which is the infinity.
const Extended DoubleOverflowBound = 0x1.fffffffffffff8p1023L;

double storeDouble(Extended value)
{
    using std::fabs;
    using std::isnan;
    if (isnan(value))
        throw EInvalidOp();
    if (fabs(value) >= DoubleOverflowBound)
        throw EOverflow();
    return static_cast<double>(value);
}

template <std::size_t N> Extended tableValue(const Extended (&table)[N], std::int32_t index)
{
    if (index < 0 || std::size_t(index) >= N)
        throw EInvalidOp();
    return table[index];
}

} // namespace

std::string_view EffectTextFor(double maxPerMille)
{
    const Extended level = maxPerMille;
    if (level < 0.3L)
        return "gleich Null";
    if (level < 0.5L)
        return "leicht euphorisch und anregend";
    if (level < 0.8L)
        return "erste Beeinträchtigungen der Wahrnehmung (Gedächtnis, Sehen und Hören gedämpft) "
               "leichte Beeinträchtigung des Körpergleichgewichts";
    if (level < 1.6L)
        return "Beeinträchtigung des Körpergleichgewichts, Lallen, Erinnerungs- und "
               "Beurteilungsvermögen sinken";
    if (level < 3.0L)
        return "starke Beeinträchtigung der Wahrnehmung, Gehen ist kaum noch möglich, erste "
               "Vergiftungserscheinungen";
    return "Konfusion, Koma, starke Vergiftungserscheinungen, Tod durch Kreislaufversagen oder "
           "Atemblockade";
}

CalcResult Calculate(const CalcInput &input)
{
    // A thread whose x87 unit rounds to doubles would give other results and texts (extended.h).
    assert(extendedHasItsPrecision());
    CalcResult result;

    Extended quickSum = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const double millilitres = storeDouble(Extended(input.QuickLitres[i]) * 1000);
        quickSum += millilitres / QuickDivisors[i];
    }

    // Every strength is divided into 100 before any amount is used: a strength of 0 fails even
    // when its drink has no amount.
    Extended perStrength[6];
    for (std::size_t k = 0; k < 6; ++k) {
        if (input.FineStrength[k] == 0)
            throw EZeroDivide();
        perStrength[k] = Extended(100) / input.FineStrength[k];
    }
    Extended total = input.FineMillilitres[0] / perStrength[0] + quickSum;
    for (std::size_t k = 1; k < 6; ++k)
        total += input.FineMillilitres[k] / perStrength[k];
    result.AlcoholGrams = storeDouble(total);

    const Extended factor = tableValue(WidmarkFactors, input.SexIndex);
    const Extended rate = tableValue(EliminationRates, input.ConstitutionStep);
    const Extended delay = tableValue(AbsorptionDelays, input.StomachIndex);

    const Extended body = input.WeightKg * factor;
    if (body == 0) {
        if (result.AlcoholGrams == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const Extended raw = result.AlcoholGrams / body - input.DrinkingHours * rate - delay * rate;
    result.MaxPerMille = raw >= 0 ? storeDouble(raw) : 0.0;

    result.EffectText = EffectTextFor(result.MaxPerMille);

    result.HoursToMax = storeDouble(input.DrinkingHours + delay);
    result.ChartEndHours = storeDouble(result.MaxPerMille / rate + result.HoursToMax);
    if (result.MaxPerMille < Extended(0.0001L))
        result.HoursToMax = 0;
    result.SoberAfterHours = result.MaxPerMille / rate + result.HoursToMax;
    return result;
}
