#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A property that does not hold ends the run like a crash, so that libFuzzer keeps the input
// that broke it and the replay of the seeds fails.
[[noreturn]] inline void propertyBroken(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.c_str());
    std::abort();
}

#define FUZZ_REQUIRE(condition, detail)                                                            \
    do {                                                                                           \
        if (!(condition))                                                                          \
            propertyBroken(#condition, (detail));                                                  \
    } while (false)
