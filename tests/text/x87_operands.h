#pragma once

#include <cmath>
#include <cstdint>
#include <random>

// Operands of every 64-bit mantissa, where the hard cases of x87's rounding lie: close magnitudes
// (cancellation), magnitudes 60 to 70 and over 125 binary orders apart (the sticky bits),
// mantissas with long runs of ones or zeros (carries and ties) and powers of two (where a
// difference drops below a binary order and its last bit halves). The same seed gives the same
// operands on every platform: each is exact in x87's format and in binary128.
class X87Operands
{
public:
    explicit X87Operands(std::uint64_t seed) : m_random(seed) {}

    // exponentSpread: how many binary orders apart two operands may be.
    long double next(int exponentSpread)
    {
        std::uint64_t mantissa = m_random() | (std::uint64_t(1) << 63);
        switch (m_random() % 5) {
        case 0:
            mantissa |= (std::uint64_t(1) << (m_random() % 64)) - 1; // a run of ones
            break;
        case 1:
            mantissa &= ~((std::uint64_t(1) << (m_random() % 63)) - 1); // a run of zeros
            break;
        case 2:
            mantissa = (std::uint64_t(1) << 63) | (m_random() % 4); // a power of two, or next to
            break;
        default:
            break;
        }
        const int exponent =
            int(m_random() % std::uint64_t(2 * exponentSpread + 1)) - exponentSpread - 63;
        const long double value = std::ldexp(static_cast<long double>(mantissa), exponent);
        return m_random() % 2 ? -value : value;
    }

private:
    std::mt19937_64 m_random;
};
