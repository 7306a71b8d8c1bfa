#pragma once

// The extended precision the model computes at: x87's 80-bit format, with a 64-bit mantissa,
// rounded to nearest at every step. Where long double is that format (x86), Extended is long
// double; elsewhere (WebAssembly's long double is IEEE binary128, with a 113-bit mantissa) it is
// SoftExtended, which rounds exactly as x87 does, so that the model gives the same doubles and
// texts on every platform.
//
// Functions of an Extended are called unqualified, with std's in scope (`using std::fabs;`), so
// that either type finds its own.
#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
using Extended = long double;
#else
#include "toolkit/text/soft_extended.h"
using Extended = SoftExtended;
#endif
