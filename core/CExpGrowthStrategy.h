#pragma once

namespace Orvex {
namespace Core {

/// Growth policy of the text buffer: grows by half the capacity, in multiples of 4, and gives
/// memory back only when the count falls below two thirds of the capacity.
class CExpGrowthStrategy
{
public:
    /// The capacity a vector of capacity `capacity` should have for `count` elements;
    /// `capacity` itself when nothing should change.
    int ComputeCapacity(int count, int capacity) const
    {
        if (count > capacity)
        {
            const int grown = (3 * capacity) / 2;
            return RoundUp(count > grown ? count : grown);
        }
        if (count >= (2 * capacity) / 3)
            return capacity;
        return count == 0 ? 0 : RoundUp(count);
    }

private:
    // A multiple of 4 stays as it is.
    static int RoundUp(int n) { return ((n - 1) / 4) * 4 + 4; }
};

} // namespace Core
} // namespace Orvex
