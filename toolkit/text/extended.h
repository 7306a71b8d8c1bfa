#pragma once

// The extended precision the model computes at: x87's 80-bit format, with a 64-bit mantissa,
// rounded to nearest at every step. Where long double is that format (x86), Extended is long
// double; elsewhere (WebAssembly's long double is IEEE binary128, with a 113-bit mantissa) it is
// SoftExtended, which rounds exactly as x87 does, so that the model gives the same doubles and
// texts on every platform.
//
// As long double, Extended computes at the precision the x87 unit of the running thread is set
// to. Linux sets 64 bits for every thread; on 64-bit Windows a new thread starts at 53 bits and
// MinGW's start-up sets 64 bits for the main thread only, so there the model gives x87's 64-bit
// results on the main thread alone, where the program runs it.
//
// Functions of an Extended are called unqualified, with std's in scope (`using std::fabs;`), so
// that either type finds its own.
#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
using Extended = long double;
#else
#include "toolkit/text/soft_extended.h"
using Extended = SoftExtended;
#endif

// Whether Extended keeps its 64-bit mantissa in this thread: 1 + 2^-63 stays above 1 only then.
// The addend is read at run time, so that the sum is not the compiler's but the unit's.
inline bool extendedHasItsPrecision()
{
    const volatile double tiny = 0x1p-63;
    return Extended(1) + Extended(tiny) != Extended(1);
}
