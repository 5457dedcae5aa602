#pragma once

namespace Orvex {
namespace Core {

/// Growth policy of every vector but the text buffer: grows by a fixed step (1 in every vector
/// of the system) and shrinks to the exact count when the count falls more than a step below.
class CStepGrowthStrategy
{
public:
    CStepGrowthStrategy() : m_nStep(1) {}

    /// The capacity a vector of capacity `capacity` should have for `count` elements;
    /// `capacity` itself when nothing should change.
    int ComputeCapacity(int count, int capacity) const
    {
        if (count > capacity)
        {
            const int grown = capacity + m_nStep;
            return count > grown ? count : grown;
        }
        if (count >= capacity - m_nStep)
            return capacity;
        return count;
    }

    int GetStep() const { return m_nStep; }

private:
    int m_nStep;
};

} // namespace Core
} // namespace Orvex
