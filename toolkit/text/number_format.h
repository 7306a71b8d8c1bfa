#pragma once

#include <string>

// The separators of the user's number settings, as UTF-8 text: a locale's separator may be a
// character outside ASCII (a narrow no-break space, an apostrophe).
struct NumberFormat
{
    std::string DecimalSeparator = ",";
    std::string ThousandSeparator = ".";
};

// German settings: decimal comma, full stop between thousands.
inline NumberFormat germanNumberFormat()
{
    return {};
}
