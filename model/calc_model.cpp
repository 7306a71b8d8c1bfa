#include "model/calc_model.h"

#include "toolkit/text/math_errors.h"

#include <cmath>
#include <cstddef>

namespace {

// Divisors standing for the quick drinks' strengths, in the order of CalcInput::QuickLitres.
constexpr long double QuickDivisors[6] = {20.0L, 9.09091L, 2.38095L, 3.125L, 4.16667L, 2.66667L};
// Elimination in per mille per hour by constitution step: 0.12 plus 0.0225 per step.
constexpr long double EliminationRates[9] = {0.12L,   0.1425L, 0.165L,  0.1875L, 0.21L,
                                             0.2325L, 0.255L,  0.2775L, 0.30L};
// Absorption delay in hours by stomach filling.
constexpr long double AbsorptionDelays[4] = {0.5L, 1.0L, 1.5L, 2.0L};
// Widmark factor by sex.
constexpr long double WidmarkFactors[2] = {0.73L, 0.66L};

// From here on the conversion to double rounds to infinity: this is the midpoint between DBL_MAX
// and 2^1024, and the tie goes to the even neighbour, which is the infinity.
constexpr long double DoubleOverflowBound = 0x1.fffffffffffff8p1023L;

double storeDouble(long double value)
{
    if (std::isnan(value))
        throw EInvalidOp();
    if (std::fabs(value) >= DoubleOverflowBound)
        throw EOverflow();
    return static_cast<double>(value);
}

template <std::size_t N> long double tableValue(const long double (&table)[N], std::int32_t index)
{
    if (index < 0 || std::size_t(index) >= N)
        throw EInvalidOp();
    return table[index];
}

} // namespace

std::string_view EffectTextFor(double maxPerMille)
{
    const long double level = maxPerMille;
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
    CalcResult result;

    long double quickSum = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const double millilitres =
            storeDouble(static_cast<long double>(input.QuickLitres[i]) * 1000);
        quickSum += millilitres / QuickDivisors[i];
    }

    // Every strength is divided into 100 before any amount is used: a strength of 0 fails even
    // when its drink has no amount.
    long double perStrength[6];
    for (std::size_t k = 0; k < 6; ++k) {
        if (input.FineStrength[k] == 0)
            throw EZeroDivide();
        perStrength[k] = 100.0L / input.FineStrength[k];
    }
    long double total = input.FineMillilitres[0] / perStrength[0] + quickSum;
    for (std::size_t k = 1; k < 6; ++k)
        total += input.FineMillilitres[k] / perStrength[k];
    result.AlcoholGrams = storeDouble(total);

    const long double factor = tableValue(WidmarkFactors, input.SexIndex);
    const long double rate = tableValue(EliminationRates, input.ConstitutionStep);
    const long double delay = tableValue(AbsorptionDelays, input.StomachIndex);

    const long double body = input.WeightKg * factor;
    if (body == 0) {
        if (result.AlcoholGrams == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const long double raw = result.AlcoholGrams / body - input.DrinkingHours * rate - delay * rate;
    result.MaxPerMille = raw >= 0 ? storeDouble(raw) : 0.0;

    result.EffectText = EffectTextFor(result.MaxPerMille);

    result.HoursToMax = storeDouble(input.DrinkingHours + delay);
    result.ChartEndHours = storeDouble(result.MaxPerMille / rate + result.HoursToMax);
    if (result.MaxPerMille < 0.0001L)
        result.HoursToMax = 0;
    result.SoberAfterHours = result.MaxPerMille / rate + result.HoursToMax;
    return result;
}
