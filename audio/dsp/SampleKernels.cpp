#include "audio/dsp/SampleKernels.h"

#include <cstdint>
#include <cstring>

// The loader picks a clone through a resolver that runs before ThreadSanitizer's runtime is up,
// which crashes there: that build keeps the baseline only.
#if defined(__SANITIZE_THREAD__)
#define ORVEX_KERNEL_BUILDS
#else
#define ORVEX_KERNEL_BUILDS __attribute__((target_clones("avx2", "default")))
#endif

namespace Orvex::Audio::DSP::Kernels {

namespace {

// Eight lanes: one AVX2 register, or two SSE registers in the baseline build.
typedef float TLanes __attribute__((vector_size(32)));
constexpr int kLanes = 8;

} // namespace

ORVEX_KERNEL_BUILDS void Scale(const float* in, float* out, int n, float gain)
{
    int i = 0;
    // Four registers a step: the loads of a step come before its stores, which in place touch
    // the same samples only.
    for (; i + 4 * kLanes <= n; i += 4 * kLanes)
    {
        TLanes a, b, c, d;
        std::memcpy(&a, in + i, sizeof a);
        std::memcpy(&b, in + i + kLanes, sizeof b);
        std::memcpy(&c, in + i + 2 * kLanes, sizeof c);
        std::memcpy(&d, in + i + 3 * kLanes, sizeof d);
        a = a * gain;
        b = b * gain;
        c = c * gain;
        d = d * gain;
        std::memcpy(out + i, &a, sizeof a);
        std::memcpy(out + i + kLanes, &b, sizeof b);
        std::memcpy(out + i + 2 * kLanes, &c, sizeof c);
        std::memcpy(out + i + 3 * kLanes, &d, sizeof d);
    }
    for (; i + kLanes <= n; i += kLanes)
    {
        TLanes x;
        std::memcpy(&x, in + i, sizeof x);
        const TLanes y = x * gain;
        std::memcpy(out + i, &y, sizeof y);
    }
    for (; i < n; ++i)
        out[i] = in[i] * gain;
}

ORVEX_KERNEL_BUILDS void EncodeMidSide(const float* l, const float* r, float* m, float* s, int n, float h)
{
    const float p = 1.0f + h;
    const float q = 1.0f - h;
    int i = 0;
    for (; i + kLanes <= n; i += kLanes)
    {
        // Both inputs read before either output is written, as in the plain loop.
        TLanes left, right;
        std::memcpy(&left, l + i, sizeof left);
        std::memcpy(&right, r + i, sizeof right);
        const TLanes mid = (p * right + q * left) * 0.5f;
        const TLanes side = (q * right - p * left) * 0.5f;
        std::memcpy(m + i, &mid, sizeof mid);
        std::memcpy(s + i, &side, sizeof side);
    }
    for (; i < n; ++i)
    {
        const float left = l[i];
        const float right = r[i];
        m[i] = (p * right + q * left) * 0.5f;
        s[i] = (q * right - p * left) * 0.5f;
    }
}

ORVEX_KERNEL_BUILDS void DecodeMidSide(const float* m, const float* s, float* l, float* r, int n, float h)
{
    const float p = 1.0f + h;
    const float q = 1.0f - h;
    const float g = 1.0f / (h * h + 1.0f);
    int i = 0;
    for (; i + kLanes <= n; i += kLanes)
    {
        TLanes mid, side;
        std::memcpy(&mid, m + i, sizeof mid);
        std::memcpy(&side, s + i, sizeof side);
        const TLanes right = (q * side + p * mid) * g;
        const TLanes left = (q * mid - p * side) * g;
        std::memcpy(r + i, &right, sizeof right);
        std::memcpy(l + i, &left, sizeof left);
    }
    for (; i < n; ++i)
    {
        const float mid = m[i];
        const float side = s[i];
        r[i] = (q * side + p * mid) * g;
        l[i] = (q * mid - p * side) * g;
    }
}

ORVEX_KERNEL_BUILDS void MidSideGain(const float* l, const float* r, float* left, float* right, int n, float h,
                                     float gm, float gs)
{
    const float p = 1.0f + h;
    const float q = 1.0f - h;
    const float g = 1.0f / (h * h + 1.0f);
    int i = 0;
    for (; i + kLanes <= n; i += kLanes)
    {
        // Both inputs read before either output is written, as in the plain loop.
        TLanes x, y;
        std::memcpy(&x, l + i, sizeof x);
        std::memcpy(&y, r + i, sizeof y);
        const TLanes mid = ((p * y + q * x) * 0.5f) * gm;
        const TLanes side = ((q * y - p * x) * 0.5f) * gs;
        const TLanes toRight = (q * side + p * mid) * g;
        const TLanes toLeft = (q * mid - p * side) * g;
        std::memcpy(right + i, &toRight, sizeof toRight);
        std::memcpy(left + i, &toLeft, sizeof toLeft);
    }
    for (; i < n; ++i)
    {
        const float x = l[i];
        const float y = r[i];
        const float mid = ((p * y + q * x) * 0.5f) * gm;
        const float side = ((q * y - p * x) * 0.5f) * gs;
        right[i] = (q * side + p * mid) * g;
        left[i] = (q * mid - p * side) * g;
    }
}

} // namespace Orvex::Audio::DSP::Kernels
