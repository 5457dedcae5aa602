#pragma once

namespace Orvex {
namespace CoreUtilities {

/// Uniformly distributed floats from the C library generator (rand). The generator's state
/// is process-wide and shared with every other user of rand; no lock is taken.
class CRandomGenerator
{
public:
    /// Seeds the C library generator from the processor time used so far.
    CRandomGenerator();

    /// A value from minimum to maximum, both included; with maximum below minimum the
    /// value lies between them the other way round.
    float GetRandomValue(float minimum, float maximum);
};

} // namespace CoreUtilities
} // namespace Orvex
