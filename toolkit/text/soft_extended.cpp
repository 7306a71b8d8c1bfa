#include "toolkit/text/soft_extended.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

using Wide = unsigned __int128;

// A finite, non-zero value as sign, 64-bit mantissa (top bit set) and binary exponent:
// |value| = mantissa x 2^exponent.
struct Parts
{
    bool negative = false;
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

Parts partsOf(long double value)
{
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent); // [0.5, 1)
    return {value < 0, static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}

int topBit(Wide value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high)
        return 127 - __builtin_clzll(high);
    return 63 - __builtin_clzll(static_cast<std::uint64_t>(value));
}

// mantissa x 2^exponent, and a little more when `sticky` (bits below the mantissa's that are not
// all zero), rounded to 64 bits, to nearest with ties to even. mantissa is not zero.
long double rounded(bool negative, Wide mantissa, int exponent, bool sticky)
{
    const int top = topBit(mantissa);
    std::uint64_t kept = 0;
    if (top <= 63) {
        kept = static_cast<std::uint64_t>(mantissa);
    } else {
        const int dropped = top - 63;
        const Wide rest = mantissa & ((Wide(1) << dropped) - 1);
        const Wide half = Wide(1) << (dropped - 1);
        kept = static_cast<std::uint64_t>(mantissa >> dropped);
        exponent += dropped;
        if (rest > half || (rest == half && (sticky || (kept & 1)))) {
            ++kept;
            if (kept == 0) { // carried out of the 64 bits: 2^64
                kept = std::uint64_t(1) << 63;
                ++exponent;
            }
        }
    }
    const long double magnitude = std::ldexp(static_cast<long double>(kept), exponent);
    return negative ? -magnitude : magnitude;
}

bool special(long double value)
{
    return value == 0 || !std::isfinite(value);
}

} // namespace

SoftExtended::SoftExtended(long double value)
{
    if (special(value)) {
        m_value = value;
        return;
    }
    // All of the long double's mantissa, up to 113 bits, as an integer.
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const Wide mantissa = static_cast<Wide>(std::ldexp(fraction, 113));
    m_value = rounded(value < 0, mantissa, exponent - 113, false);
}

SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    // With a zero, an infinity or a NaN the long double's own sum is exact.
    if (special(a.m_value) || special(b.m_value))
        return SoftExtended::exactly(a.m_value + b.m_value);
    Parts x = partsOf(a.m_value);
    Parts y = partsOf(b.m_value);
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.mantissa < y.mantissa))
        std::swap(x, y);
    // Both with 63 bits of room below; y moved to x's exponent, the bits shifted out kept as
    // sticky. Where they are not all zero in a difference, the exact difference lies between
    // the computed one and one unit less: one unit less, with sticky, rounds the same.
    const int shift = x.exponent - y.exponent;
    const Wide big = Wide(x.mantissa) << 63;
    Wide small = Wide(y.mantissa) << 63;
    bool sticky = false;
    if (shift >= 127) {
        small = 0;
        sticky = true;
    } else if (shift > 0) {
        sticky = (small & ((Wide(1) << shift) - 1)) != 0;
        small >>= shift;
    }
    Wide sum = 0;
    if (x.negative == y.negative) {
        sum = big + small;
    } else {
        sum = big - small - (sticky ? 1 : 0);
        if (sum == 0)
            return SoftExtended::exactly(0.0L);
    }
    return SoftExtended::exactly(rounded(x.negative, sum, x.exponent - 63, sticky));
}

SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    if (special(a.m_value) || special(b.m_value))
        return SoftExtended::exactly(a.m_value * b.m_value);
    const Parts x = partsOf(a.m_value);
    const Parts y = partsOf(b.m_value);
    return SoftExtended::exactly(rounded(x.negative != y.negative, Wide(x.mantissa) * y.mantissa,
                                         x.exponent + y.exponent, false));
}

SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    if (special(a.m_value) || special(b.m_value))
        return SoftExtended::exactly(a.m_value / b.m_value);
    const Parts x = partsOf(a.m_value);
    const Parts y = partsOf(b.m_value);
    // 64 or 65 bits of quotient, two more from the remainder, and whether more would follow.
    const Wide numerator = Wide(x.mantissa) << 64;
    const Wide remainder = (numerator % y.mantissa) << 2;
    const Wide quotient = (numerator / y.mantissa) << 2 | remainder / y.mantissa;
    const bool sticky = remainder % y.mantissa != 0;
    return SoftExtended::exactly(
        rounded(x.negative != y.negative, quotient, x.exponent - y.exponent - 66, sticky));
}

SoftExtended fabs(SoftExtended a)
{
    return SoftExtended::exactly(std::fabs(a.m_value));
}

SoftExtended floor(SoftExtended a)
{
    return SoftExtended::exactly(std::floor(a.m_value));
}

long lround(SoftExtended a)
{
    return std::lround(a.m_value);
}

bool isnan(SoftExtended a)
{
    return std::isnan(a.m_value);
}

bool isinf(SoftExtended a)
{
    return std::isinf(a.m_value);
}

bool isfinite(SoftExtended a)
{
    return std::isfinite(a.m_value);
}
