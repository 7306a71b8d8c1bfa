#pragma once

// x87's extended precision in software: a number with a 64-bit mantissa, whose sums,
// differences, products and quotients are those of the exact operation rounded to 64 bits, to
// nearest with ties to even, as the x87 unit rounds them at its default precision. For platforms
// whose long double is another format (WebAssembly's is IEEE binary128); see extended.h.
//
// The value is kept in a long double, which must hold every 64-bit mantissa exactly (binary128
// and x87's own format do), so that conversions to long double, comparisons and the tests for
// infinities and NaN are the long double's own. Only values of the exponent range of doubles and
// a few hundred binary orders beyond occur in the model: results that would leave x87's exponent
// range, or become its subnormals, are not rounded as x87 would.
class SoftExtended
{
public:
    constexpr SoftExtended() = default;
    // Exact.
    SoftExtended(int value) : m_value(value) {}
    SoftExtended(double value) : m_value(value) {}
    // Rounded to 64 bits: a long double literal becomes what it is on x87.
    SoftExtended(long double value);

    // Exact.
    explicit operator long double() const { return m_value; }
    // Rounded to nearest, ties to even, as x87 stores a double.
    explicit operator double() const { return static_cast<double>(m_value); }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a) { return exactly(-a.m_value); }

    SoftExtended &operator+=(SoftExtended other) { return *this = *this + other; }
    SoftExtended &operator-=(SoftExtended other) { return *this = *this - other; }
    SoftExtended &operator*=(SoftExtended other) { return *this = *this * other; }
    SoftExtended &operator/=(SoftExtended other) { return *this = *this / other; }

    friend bool operator==(SoftExtended a, SoftExtended b) { return a.m_value == b.m_value; }
    friend bool operator!=(SoftExtended a, SoftExtended b) { return a.m_value != b.m_value; }
    friend bool operator<(SoftExtended a, SoftExtended b) { return a.m_value < b.m_value; }
    friend bool operator<=(SoftExtended a, SoftExtended b) { return a.m_value <= b.m_value; }
    friend bool operator>(SoftExtended a, SoftExtended b) { return a.m_value > b.m_value; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return a.m_value >= b.m_value; }

    // Exact, as on x87; found by argument-dependent lookup beside std's.
    friend SoftExtended fabs(SoftExtended a);
    friend SoftExtended floor(SoftExtended a);
    friend long lround(SoftExtended a);
    friend bool isnan(SoftExtended a);
    friend bool isinf(SoftExtended a);
    friend bool isfinite(SoftExtended a);

private:
    // A long double known to hold a 64-bit mantissa.
    static SoftExtended exactly(long double value)
    {
        SoftExtended result;
        result.m_value = value;
        return result;
    }

    long double m_value = 0;
};
