#pragma once

#include "toolkit/text/number_format.h"

// The decimal and thousands separators of the user's locale: the application's default QLocale,
// which is the system's unless the program sets another.
NumberFormat userNumberFormat();
