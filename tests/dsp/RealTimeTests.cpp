/*
 * Processing code is checked for heap allocations and lock calls by running it while a probe
 * counts what the calling thread does. Each test builds its buffers, filters and parameter sets
 * first and opens the probe just around the work under test. The counts are copied into locals
 * while the probe is alive and judged afterwards, so whatever an assertion allocates cannot spoil
 * them. One test first shows that the probe does notice an allocation and a lock, as a zero would
 * otherwise prove nothing.
 */
#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "host/probe/CRealTimeProbe.h"
#include "audio/dsp/CFilterBypassManager.h"
#include "audio/dsp/CGain.h"
#include "core/CAutoLock.h"
#include "core/CCriticalSection.h"

using namespace DspTest;
using Orvex::Audio::DSP::Filters::CGain;
using Orvex::Host::CRealTimeProbe;

namespace {

/// A gain filter with a tail, so that silent blocks run the audio hook before they skip.
class CTailGain : public CGain
{
public:
    explicit CTailGain(int tail) { m_nTailLength = tail; }
};

/// The host side of one block: buffers, streams and the ramp of the one gain parameter, all
/// sized up front for blocks of up to `maxSamples`.
struct CHostBlock
{
    // Two value sets of one parameter: set 0 takes the start value in dB, set 1 the change per
    // sample.
    explicit CHostBlock(int maxSamples) : input(maxSamples), output(maxSamples), variations(2, 1) {}

    /// Points the streams at the first `sampleCount` samples and ramps from `fromdB` to `todB`.
    CProcessBlock Prepare(int sampleCount, float fromdB, float todB, float value)
    {
        for (int n = 0; n < sampleCount; ++n)
            input[n] = value;
        inStream.SetBuffer(input.data(), sampleCount);
        outStream.SetBuffer(output.data(), sampleCount);
        // Trimming may have left fewer than two sets after the previous block, so both are brought
        // back before being written.
        variations.Resize(2, false);
        variations.GetAtMutable(0).SetValueAt(0, fromdB);
        // The slope is spread over the block: -6 to 6 dB over 512 samples gives 12 / 512 =
        // 0.0234375 dB a sample, over 1 sample the full 12. A count of zero would divide by zero.
        variations.GetAtMutable(1).SetValueAt(0, float((double(todB) - fromdB) / sampleCount));
        TrimParamsVariations(variations);
        // The block only points into this object, so the next Prepare changes what an earlier
        // block shows.
        return CProcessBlock{&ins, &outs, sampleCount, &variations, nullptr};
    }

    std::vector<float> input;
    std::vector<float> output;
    CAudioStream inStream;
    CAudioStream outStream;
    CAudioStreams ins{1, &inStream, false};
    CAudioStreams outs{1, &outStream, false};
    CDynamicParamsVariations variations;
};

} // namespace

TEST(RealTimeProbe, SeesAllocationsAndLocksOfTheCallingThread)
{
    // Built before the probe, so its construction is not counted.
    Orvex::System::CCriticalSection section;
    CRealTimeProbe probe;
    // The volatile pointer keeps the compiler from dropping the new and delete as an unused pair.
    int* volatile allocated = new int(3);
    delete allocated;
    {
        Orvex::Core::CAutoLock lock(section);
    }
    const long allocations = probe.Allocations();
    const long locks = probe.BlockingCalls();
    EXPECT_EQ(1, allocations);
    if (CRealTimeProbe::CountsBlockingCalls())
    {
        EXPECT_EQ(1, locks);
    }
}

TEST(RealTime, ProcessingGainBypassFadesAndSilenceNeitherAllocatesNorLocks)
{
    const int maxSamples = 512;
    CTailGain gain(1000);
    CFilterBypassManager manager;
    CHostBlock host(maxSamples);
    // Main thread: everything is sized here.
    bool reset = true;
    gain.SetSampleRate(48000, &reset);
    manager.SetSampleRate(48000);
    manager.SetFadeTime(10.0f);
    manager.SetMaxBlockSize(gain, maxSamples);

    // Large and small blocks alternate, so a buffer that shrank for 64 and grew again for 512
    // would show up as an allocation.
    const int sizes[] = {512, 256, 64, 512, 1, 300};
    long allocations = 0;
    long locks = 0;
    int fades = 0;
    {
        CRealTimeProbe probe;
        for (int round = 0; round < 4; ++round)
        {
            for (int i = 0; i < 6; ++i)
            {
                const int n = sizes[i];
                // Switch at varying blocks: fades both ways, bypassed and active blocks.
                manager.SetBypass(((round * 6 + i) / 3) % 2 == 1);
                // Counted to prove that fades really occurred. In each round the first three
                // blocks ask for active and the last three for bypass, so the state switches in
                // both directions.
                fades += manager.IsFading() ? 1 : 0;
                manager.Process(gain, host.Prepare(n, -6.0f, 6.0f, 0.5f));
                // Equal start and end values give a zero slope, so the silent path runs with a
                // steady gain.
                manager.ProcessSilentInput(gain, host.Prepare(n, 6.0f, 6.0f, 0.0f));
                gain.RefreshOutputs();
            }
        }
        allocations = probe.Allocations();
        locks = probe.BlockingCalls() + probe.TryLocks();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(0, locks);
    EXPECT_GT(fades, 0);
}

TEST(RealTime, SilentBlocksOfAFilterWithATailNeitherAllocateNorLock)
{
    CTailGain gain(1000);
    bool reset = true;
    gain.SetSampleRate(44100, &reset);
    CHostBlock host(512);
    long allocations = 0;
    long locks = 0;
    int ran = 0;
    {
        CRealTimeProbe probe;
        for (int i = 0; i < 4; ++i)
            ran += gain.ProcessSilence(host.Prepare(512, 0.0f, 0.0f, 0.0f)) ? 1 : 0;
        allocations = probe.Allocations();
        locks = probe.BlockingCalls() + probe.TryLocks();
    }
    // A tail of 1000 samples outlasts the first block of 512 and ends within the second, so blocks
    // three and four are skipped.
    EXPECT_EQ(2, ran);
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(0, locks);
}

// No maximum block size is announced here, so the scratch has to grow inside Process.
TEST(RealTime, ScratchStreamsGrowOnlyForABlockLargerThanAnyBefore)
{
    CGain gain;
    CFilterBypassManager manager;
    bool reset = true;
    gain.SetSampleRate(48000, &reset);
    manager.SetSampleRate(48000);
    manager.SetFadeTime(10.0f);
    manager.SetBypass(true);
    manager.SetSampleRate(48000); // bypassed at rest: every block goes through the scratch
    CHostBlock host(1024);

    struct Step
    {
        int samples;
        bool allocates;
    };
    // 512 is the first block and 1024 exceeds it, so these two grow the scratch; the others fit
    // into what is already there.
    const Step steps[] = {{512, true}, {256, false}, {512, false}, {1024, true}, {1024, false}, {8, false}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.samples);
        const CProcessBlock block = host.Prepare(step.samples, 0.0f, 0.0f, 0.5f);
        long allocations = 0;
        {
            CRealTimeProbe probe;
            manager.Process(gain, block);
            allocations = probe.Allocations();
        }
        // Only whether something was allocated matters, not how many allocations the growth takes.
        EXPECT_EQ(step.allocates, allocations > 0);
        EXPECT_EQ(0.5f, host.output[step.samples - 1]);
    }
}

TEST(RealTime, TheHostRampsReuseTheVariationsWithoutAllocating)
{
    CDynamicParamsVariations variations(2, 3);
    long allocations = 0;
    {
        CRealTimeProbe probe;
        for (int block = 0; block < 8; ++block)
        {
            variations.Resize(2, false);
            for (int i = 0; i < 3; ++i)
            {
                // Even blocks get a zero slope and odd ones 0.5, so trimming meets both a steady
                // and a ramping parameter.
                variations.GetAtMutable(0).SetValueAt(i, float(block));
                variations.GetAtMutable(1).SetValueAt(i, block % 2 ? 0.5f : 0.0f);
            }
            TrimParamsVariations(variations);
            if (variations.GetCount() < 2)
                variations.Resize(block % 4 ? 1 : 0, true); // shrinking asked for, storage kept
            // The parameter count runs through 1, 2 and 3 and returns to 3, within the 2 by 3 size
            // given at construction.
            variations.SetParamsCount(block % 3 + 1, true);
            variations.SetParamsCount(3, false);
        }
        allocations = probe.Allocations();
    }
    EXPECT_EQ(0, allocations);
}
