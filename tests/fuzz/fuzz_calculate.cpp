// Calculate on any CalcInput: it returns finite results whose effect text belongs to the
// maximum, or throws one of the three documented floating-point errors with its German
// message, the same each time. Where exactly one documented cause of failure is present, the
// error is the one documented for it. Input: the bytes of the fields in order (missing bytes
// are 0).
#include "model/calc_model.h"
#include "tests/fuzz/fuzz_check.h"
#include "toolkit/text/math_errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>

namespace {

// The order of the take calls is the input format: moving one changes what every stored input
// means.
CalcInput inputFrom(const std::uint8_t *data, std::size_t size)
{
    CalcInput input;
    std::size_t offset = 0;
    // Copies bytewise, as the data need not be aligned for the field. The offset advances even
    // past the end, and the test against size keeps size - offset from wrapping around. With 10
    // bytes, the first double takes 8, the next field starts with the 2 left and is filled up with
    // zeros, and later fields are 0.
    const auto take = [&](auto &field) {
        unsigned char bytes[sizeof field] = {};
        if (offset < size)
            std::memcpy(bytes, data + offset, std::min(sizeof field, size - offset));
        offset += sizeof field;
        std::memcpy(&field, bytes, sizeof field);
    };
    for (double &litres : input.QuickLitres)
        take(litres);
    for (std::int32_t &millilitres : input.FineMillilitres)
        take(millilitres);
    for (std::int32_t &strength : input.FineStrength)
        take(strength);
    take(input.WeightKg);
    take(input.DrinkingHours);
    // Indices are passed on unclamped, so values outside their ranges reach Calculate too.
    take(input.StomachIndex);
    take(input.SexIndex);
    take(input.ConstitutionStep);
    return input;
}

// The outcome of one call, comparable between calls.
struct Outcome
{
    std::string error; // the type's name; empty for a result
    CalcResult result;
};

// Catches only EMathError; any other exception leaves the fuzz target and ends the run. The typeid
// comparisons match the exact type, so a class derived from one of the three counts as
// undocumented.
Outcome run(const CalcInput &input)
{
    Outcome outcome;
    try {
        outcome.result = Calculate(input);
    } catch (const EMathError &error) {
        const std::string message = error.what();
        if (typeid(error) == typeid(EZeroDivide))
            FUZZ_REQUIRE(message == "Gleitkommadivision durch Null", message);
        else if (typeid(error) == typeid(EInvalidOp))
            FUZZ_REQUIRE(message == "Ungültige Gleitkommaoperation", message);
        else if (typeid(error) == typeid(EOverflow))
            FUZZ_REQUIRE(message == "Gleitkommaüberlauf", message);
        else
            propertyBroken("an undocumented error", message);
        outcome.error = typeid(error).name();
    }
    return outcome;
}

// Exact comparison without a tolerance, since equal input must give equal numbers. A NaN differs
// from itself and so fails here already.
bool sameResult(const CalcResult &a, const CalcResult &b)
{
    return a.AlcoholGrams == b.AlcoholGrams && a.MaxPerMille == b.MaxPerMille &&
           a.HoursToMax == b.HoursToMax && a.SoberAfterHours == b.SoberAfterHours &&
           a.ChartEndHours == b.ChartEndHours && a.EffectText == b.EffectText;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const CalcInput input = inputFrom(data, size);
    const Outcome first = run(input);
    const Outcome second = run(input);
    // Also catches a call that fails once and succeeds once, as a result has the empty error.
    FUZZ_REQUIRE(first.error == second.error, first.error + " then " + second.error);

    if (first.error.empty()) {
        const CalcResult &r = first.result;
        FUZZ_REQUIRE(sameResult(r, second.result), "two calls, two results");
        FUZZ_REQUIRE(std::isfinite(r.AlcoholGrams) && std::isfinite(r.MaxPerMille) &&
                         std::isfinite(r.HoursToMax) && std::isfinite(r.SoberAfterHours) &&
                         std::isfinite(r.ChartEndHours),
                     "a result that is no finite number");
        FUZZ_REQUIRE(r.MaxPerMille >= 0, std::to_string(r.MaxPerMille));
        FUZZ_REQUIRE(r.EffectText == EffectTextFor(r.MaxPerMille), r.EffectText);
        // Below 0.0001 the maximum counts as none: 0.00005 with 1.5 hours to it would fail.
        FUZZ_REQUIRE(r.MaxPerMille >= 0.0001 || r.HoursToMax == 0, "hours to a maximum of 0");
    }

    // The causes of failure the interface names, each alone.
    bool quickFine = true;
    // The limit is exclusive, so an amount of 1e6 is already not fine.
    for (double litres : input.QuickLitres)
        quickFine = quickFine && std::isfinite(litres) && std::fabs(litres) < 1e6;
    bool strengthZero = false;
    // One strength of 0 is enough, whatever amount belongs to it.
    for (std::int32_t strength : input.FineStrength)
        strengthZero = strengthZero || strength == 0;
    const bool indexOutside = input.StomachIndex < 0 || input.StomachIndex > 3 ||
                              input.SexIndex < 0 || input.SexIndex > 1 ||
                              input.ConstitutionStep < 0 || input.ConstitutionStep > 8;
    // True for -0.0 as well. A negative or NaN weight is no cause, so with nothing else wrong it
    // must still give a result.
    const bool weightZero = input.WeightKg == 0;
    const int causes = int(!quickFine) + int(strengthZero) + int(indexOutside) + int(weightZero);
    // With two causes, such as a strength of 0 and a weight of 0, either error may come first, so
    // none is demanded. Large or non-finite quick amounts are left open even alone.
    if (!quickFine || causes > 1)
        return 0;
    // At most one cause is left here. The last two branches are weight 0: dividing some alcohol by
    // it is a zero divide, while 0 / 0 is an invalid operation. A result or an overflow fails.
    if (causes == 0)
        FUZZ_REQUIRE(first.error.empty(), "finite amounts failed with " + first.error);
    else if (strengthZero)
        FUZZ_REQUIRE(first.error == typeid(EZeroDivide).name(), first.error);
    else if (indexOutside)
        FUZZ_REQUIRE(first.error == typeid(EInvalidOp).name(), first.error);
    else if (first.error.empty() || first.error == typeid(EZeroDivide).name())
        FUZZ_REQUIRE(first.error == typeid(EZeroDivide).name(), "weight 0 gave a result");
    else
        FUZZ_REQUIRE(first.error == typeid(EInvalidOp).name(), first.error); // no alcohol either
    return 0;
}
