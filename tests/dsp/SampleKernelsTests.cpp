/*
 * Sample kernels are held to the exact bits of simple reference loops, over lengths around
 * multiples of 8 and 32, with separate buffers and in place. The encoded pair from each side feeds
 * its own decoder, so decoding starts from equal data only if encoding matched. Further tests
 * cover the check that tells identical or disjoint buffers from partly overlapping ones, and a
 * gain filter run on such an overlap, where samples must be handled strictly one after another.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/dsp/CAudioStream.h"
#include "audio/dsp/CAudioStreams.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/CParamsValues.h"
#include "audio/dsp/CProcessBlock.h"
#include "audio/dsp/SampleKernels.h"
#include "math/FunctionsLibrary.h"

namespace Kernels = Orvex::Audio::DSP::Kernels;

namespace {

// The plain loops the kernels must match bit for bit.
void PlainScale(const float* in, float* out, int n, float gain)
{
    for (int i = 0; i < n; ++i)
        out[i] = in[i] * gain;
}

void PlainEncode(const float* l, const float* r, float* m, float* s, int n, float h)
{
    for (int i = 0; i < n; ++i)
    {
        const float left = l[i];
        const float right = r[i];
        // With h = 0.3, left = 1 and right = 0 this gives mid 0.35 and side -0.65. The order of
        // the float operations is part of the reference: an equal formula arranged differently may
        // round differently.
        m[i] = ((1.0f + h) * right + (1.0f - h) * left) * 0.5f;
        s[i] = ((1.0f - h) * right - (1.0f + h) * left) * 0.5f;
    }
}

void PlainDecode(const float* m, const float* s, float* l, float* r, int n, float h)
{
    for (int i = 0; i < n; ++i)
    {
        // Undoes the scale of encoding. For mid 0.35, side -0.65 and h = 0.3 the left sum is 0.245
        // + 0.845 = 1.09, and 1 / 1.09 brings it back to 1, while the right sum cancels to 0.
        const float g = 1.0f / (h * h + 1.0f);
        // Both inputs are read before either output is written, since the in-place case passes the
        // same buffers for both.
        const float mid = m[i];
        const float side = s[i];
        r[i] = ((1.0f - h) * side + (1.0f + h) * mid) * g;
        l[i] = ((1.0f - h) * mid - (1.0f + h) * side) * g;
    }
}

std::vector<float> Noise(int n, unsigned seed)
{
    std::vector<float> samples(n);
    for (float& x : samples)
    {
        // Unsigned arithmetic wraps, so a seed gives the same sequence on each run.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, which puts the samples from -1 up to just below
        // 1.
        x = float(seed >> 8) / float(1 << 24) * 2.0f - 1.0f;
    }
    return samples;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    // Comparing bytes tells 0.0 from -0.0, which == would not. The empty case is settled first
    // because data() may then be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

} // namespace

TEST(SampleKernels, EveryKernelGivesThePlainLoopsBitsInPlaceAndApartForEveryLength)
{
    const float h = 0.3f;
    const float gain = 0.501187f;
    for (int n : {0, 1, 7, 8, 9, 31, 32, 33, 40, 95, 515})
        for (bool inPlace : {false, true})
        {
            SCOPED_TRACE(std::to_string(n) + (inPlace ? " samples in place" : " samples apart"));
            // Different seeds make the channels differ, so a swap of left and right cannot go
            // unnoticed.
            const std::vector<float> l = Noise(n, 1), r = Noise(n, 2);

            std::vector<float> plainOut(n), kernelOut(n);
            // Each side gets its own copy, because the in-place run overwrites its input.
            std::vector<float> plainIn = l, kernelIn = l;
            PlainScale(plainIn.data(), inPlace ? plainIn.data() : plainOut.data(), n, gain);
            Kernels::Scale(kernelIn.data(), inPlace ? kernelIn.data() : kernelOut.data(), n, gain);
            EXPECT_TRUE(inPlace ? SameBits(plainIn, kernelIn) : SameBits(plainOut, kernelOut)) << "scale";

            // Encoding into separate streams, decoding in place or into separate ones.
            std::vector<float> m1(n), s1(n), m2(n), s2(n);
            PlainEncode(l.data(), r.data(), m1.data(), s1.data(), n, h);
            Kernels::EncodeMidSide(l.data(), r.data(), m2.data(), s2.data(), n, h);
            EXPECT_TRUE(SameBits(m1, m2) && SameBits(s1, s2)) << "encode";

            std::vector<float> l1(n), r1(n), l2(n), r2(n);
            if (inPlace)
            {
                // In place, the mid buffer ends up holding left and the side buffer right.
                PlainDecode(m1.data(), s1.data(), m1.data(), s1.data(), n, h);
                Kernels::DecodeMidSide(m2.data(), s2.data(), m2.data(), s2.data(), n, h);
                EXPECT_TRUE(SameBits(m1, m2) && SameBits(s1, s2)) << "decode";
            }
            else
            {
                PlainDecode(m1.data(), s1.data(), l1.data(), r1.data(), n, h);
                Kernels::DecodeMidSide(m2.data(), s2.data(), l2.data(), r2.data(), n, h);
                EXPECT_TRUE(SameBits(l1, l2) && SameBits(r1, r2)) << "decode";
            }
        }
}

TEST(SampleKernels, BuffersAreSameOrApartUnlessTheyOverlapPartly)
{
    // Room for exactly two adjacent runs of 32 samples.
    float buffer[64] = {};
    struct SCase
    {
        const char* what;
        const float* a;
        const float* b;
        int n;
        bool sameOrApart;
    };
    // Runs of 32 starting 31 apart share the sample at index 31, while 32 apart they only touch.
    // With no samples nothing can overlap, whatever the pointers are.
    const SCase cases[] = {
        {"the same buffer", buffer, buffer, 32, true},
        {"adjacent", buffer, buffer + 32, 32, true},
        {"adjacent, the other way", buffer + 32, buffer, 32, true},
        {"one sample shared", buffer, buffer + 31, 32, false},
        {"shifted by one", buffer + 1, buffer, 32, false},
        {"no samples", buffer, buffer + 1, 0, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Kernels::AreSameOrApart(c.a, c.b, c.n), c.sameOrApart);
    }
}

TEST(SampleKernels, AGainOverPartlyOverlappingStreamsKeepsThePlainLoopsSampleBySampleResult)
{
    using namespace Orvex::Audio::DSP;
    // Output one sample behind the input in one buffer: each product reads the one before.
    const int n = 32;
    // One sample more than the block, since the output starts one position later.
    std::vector<float> buffer = Noise(n + 1, 3), expected = buffer;
    const float gain = Orvex::Math::FunctionsLibrary::FromdB(-6.0f);
    // Each product feeds the next, so sample k becomes the first one times gain to the power k.
    // Loading several inputs before storing would use old values and give another result.
    for (int i = 0; i < n; ++i)
        expected[i + 1] = expected[i] * gain;

    Filters::CGain filter;
    bool reset = true;
    filter.SetSampleRate(48000.0, &reset);
    const float dB = -6.0f;
    filter.SetParamsValues(CParamsValues(1, &dB));
    CAudioStream in, out;
    in.SetBuffer(buffer.data(), n);
    out.SetBuffer(buffer.data() + 1, n);
    CAudioStreams inputs(1, &in, false), outputs(1, &out, false);
    // Without variations the gain comes from the values set above.
    filter.Process(CProcessBlock{&inputs, &outputs, n, nullptr, nullptr});
    // The first sample is compared too, which shows that nothing was written before the output's
    // start.
    EXPECT_TRUE(SameBits(buffer, expected));
}
