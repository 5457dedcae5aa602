#pragma once

#include <cstdint>

namespace Orvex::Audio::DSP::Kernels {

// The steady per-sample loops, each built twice (for AVX2 and for the baseline, chosen when the
// module loads) and working on eight samples to a register (the gain on four registers a step).
// Neither build fuses a multiply and an add, and every lane computes the products of the plain
// loop in its order: every sample that is not NaN has the plain loop's bits. A sample that is
// NaN in one is NaN in the other, but may carry another payload or sign (which NaN operand an
// operation passes on is the compiler's and the processor's choice).
//
// Buffers are contiguous. An input may be the very buffer of an output (in-place processing) or
// lie apart from it; buffers that overlap otherwise must not be passed (AreSameOrApart says).
// MidSideGain's two outputs must lie apart.

/// Whether the n samples at a and those at b are the same buffer or share no sample.
inline bool AreSameOrApart(const float* a, const float* b, int n)
{
    if (a == b || n <= 0)
        return true;
    const auto x = reinterpret_cast<std::uintptr_t>(a);
    const auto y = reinterpret_cast<std::uintptr_t>(b);
    const std::uintptr_t bytes = static_cast<std::uintptr_t>(n) * sizeof(float);
    return x + bytes <= y || y + bytes <= x;
}

/// out[i] = in[i] * gain for i below n.
void Scale(const float* in, float* out, int n, float gain);

/// From left l and right r around the center h: mid m = ((1 + h) r + (1 - h) l) * 0.5 and
/// side s = ((1 - h) r - (1 + h) l) * 0.5.
void EncodeMidSide(const float* l, const float* r, float* m, float* s, int n, float h);

/// Back from mid m and side s: right r = ((1 - h) s + (1 + h) m) g and left
/// l = ((1 - h) m - (1 + h) s) g with g = 1 / (h h + 1).
void DecodeMidSide(const float* m, const float* s, float* l, float* r, int n, float h);

/// EncodeMidSide, mid times gm and side times gs, and DecodeMidSide in one pass: from left l
/// and right r to left and right again (two buffers apart), every sample what the three loops
/// give it one after the other.
void MidSideGain(const float* l, const float* r, float* left, float* right, int n, float h, float gm, float gs);

} // namespace Orvex::Audio::DSP::Kernels
