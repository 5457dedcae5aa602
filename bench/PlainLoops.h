#pragma once

// The plain loops the benchmarks measure the framework against: the gain of one channel and the
// mid/side gain fused in one pass, steady or ramped (the gains stepping by a factor per sample).
// They are built as the framework's kernels are, for AVX2 and for the baseline with the choice
// made when the program loads, without fused multiply-adds, and compute every sample with the
// framework's operations in its order.

namespace Orvex::Bench {

namespace Detail {

template <bool Ramp>
[[gnu::always_inline]] inline void Gain(const float* x, float* y, int n, float gain, float step)
{
    for (int i = 0; i < n; ++i)
    {
        y[i] = x[i] * gain;
        if (Ramp)
            gain = gain * step;
    }
}

template <bool Ramp>
[[gnu::always_inline]] inline void MidSide(const float* l, const float* r, float* left, float* right, int n, float h,
                                           float gm, float gs, float stepm, float steps)
{
    const float p = 1.0f + h;
    const float q = 1.0f - h;
    const float g = 1.0f / (h * h + 1.0f);
    for (int i = 0; i < n; ++i)
    {
        const float m = ((p * r[i] + q * l[i]) * 0.5f) * gm;
        const float s = ((q * r[i] - p * l[i]) * 0.5f) * gs;
        right[i] = (q * s + p * m) * g;
        left[i] = (q * m - p * s) * g;
        if (Ramp)
        {
            gm = gm * stepm;
            gs = gs * steps;
        }
    }
}

} // namespace Detail

#define ORVEX_PLAIN_BUILDS __attribute__((target_clones("avx2", "default"), unused)) static

/// y = x * gain over n samples.
ORVEX_PLAIN_BUILDS void PlainGain(const float* x, float* y, int n, float gain)
{
    Detail::Gain<false>(x, y, n, gain, 1.0f);
}

/// y = x * g with g starting at `gain` and multiplied by `step` after every sample.
ORVEX_PLAIN_BUILDS void PlainGainRamp(const float* x, float* y, int n, float gain, float step)
{
    Detail::Gain<true>(x, y, n, gain, step);
}

/// Encoding around the center h, the mid gain gm and the side gain gs, and decoding, fused.
ORVEX_PLAIN_BUILDS void PlainMidSide(const float* l, const float* r, float* left, float* right, int n, float h,
                                     float gm, float gs)
{
    Detail::MidSide<false>(l, r, left, right, n, h, gm, gs, 1.0f, 1.0f);
}

/// PlainMidSide with both gains stepping by their factor after every sample.
ORVEX_PLAIN_BUILDS void PlainMidSideRamp(const float* l, const float* r, float* left, float* right, int n, float h,
                                         float gm, float gs, float stepm, float steps)
{
    Detail::MidSide<true>(l, r, left, right, n, h, gm, gs, stepm, steps);
}

#undef ORVEX_PLAIN_BUILDS

} // namespace Orvex::Bench
