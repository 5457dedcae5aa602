#pragma once

#include <cstdio>
#include <cstdlib>

/// Stops the run with a message when an invariant of a fuzz target does not hold, so that
/// libFuzzer (or the replay) records the input as a failure.
#define ORVEX_FUZZ_CHECK(condition)                                                                                    \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
        {                                                                                                              \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition);                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
