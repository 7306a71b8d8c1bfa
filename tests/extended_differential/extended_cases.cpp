// Runs a stream of operands through the model's extended arithmetic (Extended: the x87 unit on
// x86, SoftExtended in the browser) and writes one line per pair: the operands, their sum,
// difference, product and quotient, and each result stored as a double, exactly, in a form that
// is the same on every platform; after a '|' the same numbers as printf's %La, for a reader. The
// same seed gives the same operands everywhere (compare_builds.sh compares two builds' lines).
//   extended_cases COUNT SEED
#include "toolkit/text/extended.h"

#include "tests/text/x87_operands.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Sign, binary exponent and every bit of the mantissa, 32 at a time, of a long double of either
// format: a result with bits beyond x87's 64 shows them. Two NaNs are the same, whatever their
// sign and payload.
void appendExactly(std::string &out, long double value)
{
    char buffer[64];
    if (std::isnan(value)) {
        out += "nan ";
        return;
    }
    out += std::signbit(value) ? '-' : '+';
    if (std::isinf(value) || value == 0) {
        out += std::isinf(value) ? "inf " : "0 ";
        return;
    }
    int exponent = 0;
    long double fraction = std::frexp(std::fabs(value), &exponent); // [0.5, 1)
    out += "0.";
    while (fraction != 0) {
        fraction = std::ldexp(fraction, 32);
        const long double chunk = std::floor(fraction);
        fraction -= chunk;
        std::snprintf(buffer, sizeof buffer, "%08" PRIx32, static_cast<std::uint32_t>(chunk));
        out += buffer;
    }
    std::snprintf(buffer, sizeof buffer, "p%d ", exponent);
    out += buffer;
}

void appendBits(std::string &out, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64 " ", bits);
    out += buffer;
}

void appendReadable(std::string &out, long double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %La", value);
    out += buffer;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: extended_cases COUNT SEED\n", stderr);
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    X87Operands operands(std::strtoull(argv[2], nullptr, 10));
    // Close magnitudes, the sticky bits' range and far apart, in turn.
    const int spreads[] = {1, 70, 140};
    std::string out;
    for (long i = 0; i < count; ++i) {
        const int spread = spreads[i % 3];
        const long double a = operands.next(spread);
        const long double b = operands.next(spread);
        const Extended x(a);
        const Extended y(b);
        const Extended results[] = {x + y, x - y, x * y, x / y};
        appendExactly(out, a);
        appendExactly(out, b);
        for (const Extended &result : results)
            appendExactly(out, static_cast<long double>(result));
        for (const Extended &result : results)
            appendBits(out, static_cast<double>(result));
        out += '|';
        appendReadable(out, a);
        appendReadable(out, b);
        for (const Extended &result : results)
            appendReadable(out, static_cast<long double>(result));
        out += '\n';
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
