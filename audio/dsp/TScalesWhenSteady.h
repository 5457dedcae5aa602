#pragma once

#include <type_traits>

namespace Orvex::Audio::DSP {

/// Whether a block without value sets does nothing to a TFilter but what its
/// `StartSteadyBlock(float* gains)` does, and then multiplies the samples of its channel c by
/// gains[c] (out[i] = in[i] * gains[c]): a wrapper around it may then fuse that product into a
/// pass of its own instead of running the filter. Only the exact classes that say so here: a
/// class derived from one of them may process otherwise.
template <class TFilter>
struct TScalesWhenSteady : std::false_type
{
};

} // namespace Orvex::Audio::DSP
