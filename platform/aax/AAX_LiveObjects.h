#pragma once

#include <atomic>

/// The number of the bundle's objects that the host still holds (effect-parameters objects
/// count themselves); ACFCanUnloadNow answers from it. One per bundle. [any-thread]
inline std::atomic<int>& AAX_LiveObjects()
{
    static std::atomic<int> count{0};
    return count;
}
