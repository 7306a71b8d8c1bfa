#pragma once

#include "toolkit/text/number_format.h"

// The decimal and thousands separators of the user's locale (QLocale::system()).
NumberFormat userNumberFormat();
