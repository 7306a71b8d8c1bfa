// Computes the model over a stream of random inputs and writes, one line per input, everything
// it yields that a user or the report sees: the results' doubles bit for bit, the level when
// sober at its full precision, the result texts and the chart's coordinates. The same seed gives
// the same inputs on every platform (a generator of its own, no standard distribution), so that
// the lines of two builds can be compared (compare_builds.sh).
//   model_cases COUNT SEED
#include "model/calc_model.h"
#include "model/chart.h"
#include "model/result_texts.h"
#include "toolkit/text/math_errors.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// splitmix64: small, fast and the same everywhere.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    std::int32_t below(std::int32_t bound) { return std::int32_t(next() % std::uint64_t(bound)); }
    bool percent(int p) { return below(100) < p; }

private:
    std::uint64_t m_state;
};

// Litres as a person enters them (up to three decimals), or, for a wide input, any double of a
// wide range of magnitudes, where the last bits of a computation show in the texts.
double litres(Random &random, bool wide)
{
    if (random.percent(50))
        return 0;
    if (!wide || random.percent(50))
        return double(random.below(wide ? 20001 : 2001)) / 1000;
    const double mantissa = double(random.next() >> 11) / 9007199254740992.0; // [0, 1)
    const int exponent = random.below(100) - 30;
    double value = 1 + mantissa;
    for (int i = 0; i < exponent; ++i)
        value *= 2;
    for (int i = 0; i > exponent; --i)
        value /= 2;
    return value;
}

// Seven in ten inputs as a person enters them, the rest over wide ranges.
CalcInput nextInput(Random &random)
{
    const bool wide = random.percent(30);
    CalcInput input;
    for (double &value : input.QuickLitres)
        value = litres(random, wide);
    for (std::int32_t &millilitres : input.FineMillilitres)
        millilitres = random.percent(70) ? 0 : random.below(wide ? 10000 : 1000);
    for (std::int32_t &strength : input.FineStrength)
        strength = random.percent(1) ? 0 : 1 + random.below(99);
    input.WeightKg =
        random.percent(1) ? 0 : (wide ? 1 + random.below(999) : 40 + random.below(120));
    input.DrinkingHours = wide ? random.below(1000) : random.below(13);
    input.StomachIndex = random.below(4);
    input.SexIndex = random.below(2);
    input.ConstitutionStep = random.below(9);
    return input;
}

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string line(const CalcInput &input)
{
    char buffer[256];
    try {
        const CalcResult result = Calculate(input);
        const ResultTexts texts = MakeResultTexts(result, germanNumberFormat());
        // 40 digits show the level when sober exactly enough to tell a 64-bit mantissa from
        // any other.
        std::snprintf(buffer, sizeof buffer,
                      "%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %.40Le %d %d|",
                      bitsOf(result.AlcoholGrams), bitsOf(result.MaxPerMille),
                      bitsOf(result.HoursToMax), bitsOf(result.ChartEndHours),
                      static_cast<long double>(result.SoberAfterHours),
                      HourToX(result.ChartEndHours), PerMilleToY(result.MaxPerMille));
        return buffer + texts.MaxText + '|' + texts.HoursToMaxText + '|' + texts.AlcoholText + '|' +
               texts.SoberText + '|' + texts.EffectCaption;
    } catch (const EMathError &error) {
        return std::string("error ") + error.what();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: model_cases COUNT SEED\n", stderr);
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    Random random(std::strtoull(argv[2], nullptr, 10));
    std::string out;
    for (long i = 0; i < count; ++i) {
        const CalcInput input = nextInput(random);
        out += line(input);
        out += '\n';
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
