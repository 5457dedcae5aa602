/*
 * Tests the channel descriptions of a process info and the counter that tells when output data is
 * due. COutputDataSync derives an interval in samples from sample rate and refresh rate, and
 * AddSamples counts towards it. Setting the sample rate makes a refresh due at once, ResetCounter
 * starts a new count, and changing the refresh rate keeps the count.
 */
#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "audio/dsp/COutputDataSync.h"
#include "audio/dsp/CProcessInfo.h"
#include "core/ICommand.h"

using namespace Orvex::Audio::DSP;

namespace {

// Counts how often the event it is connected to fires.
struct CCounter : Orvex::Core::ICommand
{
    int count = 0;
    void Execute() override { ++count; }
};

} // namespace

TEST(CProcessInfo, NamesChannelsInAndOutUnlessAnArrayIsGiven)
{
    CProcessInfo plain(2, 1);
    ASSERT_EQ(2, plain.GetInputsInfo().GetCount());
    ASSERT_EQ(1, plain.GetOutputsInfo().GetCount());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_STREQ("In", plain.GetInputsInfo().GetAt(i).GetName());
        EXPECT_STREQ("", plain.GetInputsInfo().GetAt(i).GetComment());
    }
    EXPECT_STREQ("Out", plain.GetOutputsInfo().GetAt(0).GetName());

    // Only the second input is named, so the first shows that an array entry without a name still
    // reads "In".
    CInputInfo inputs[2];
    inputs[1].SetName("Side");
    inputs[1].SetComment("right minus left");
    COutputInfo outputs[1];
    outputs[0].SetName("Mix");
    CProcessInfo named(2, 1, inputs, outputs);
    EXPECT_STREQ("In", named.GetInputsInfo().GetAt(0).GetName());
    EXPECT_STREQ("Side", named.GetInputsInfo().GetAt(1).GetName());
    EXPECT_STREQ("right minus left", named.GetInputsInfo().GetAt(1).GetComment());
    EXPECT_STREQ("Mix", named.GetOutputsInfo().GetAt(0).GetName());

    CProcessInfo copy(named);
    EXPECT_STREQ("Side", copy.GetInputsInfo().GetAt(1).GetName());
    EXPECT_STREQ("Mix", copy.GetOutputsInfo().GetAt(0).GetName());
}

TEST(CInputInfo, AssignmentCopiesTheDescriptionAndNotifiesOnce)
{
    COutputInfo source;
    source.SetName("Left");
    COutputInfo target;
    // Connected after the source was named and just before the assignment, so the single count
    // belongs to the assignment as a whole.
    CCounter counter;
    target.GetChangedEvent().Connect(&counter);
    target = source;
    EXPECT_STREQ("Left", target.GetName());
    EXPECT_EQ(1, counter.count);
    // The counter is declared after `target` and so destroyed before it; disconnecting keeps the
    // event from holding a pointer to a dead object.
    target.GetChangedEvent().Disconnect(&counter);
}

TEST(COutputDataSync, IsDueAtOnceAfterTheSampleRateAndThenEveryInterval)
{
    COutputDataSync sync;
    EXPECT_TRUE(sync.IsRefreshDue()); // interval 0 until both rates are set
    sync.SetRefreshRate(50);
    sync.SetSampleRate(48000);
    EXPECT_EQ(960, sync.GetInterval());
    EXPECT_TRUE(sync.IsRefreshDue());
    sync.ResetCounter();
    sync.AddSamples(512);
    EXPECT_FALSE(sync.IsRefreshDue());
    // 512 + 448 = 960 is exactly the interval of 48000 / 50, so a refresh is due on reaching it,
    // not only beyond it.
    sync.AddSamples(448);
    EXPECT_TRUE(sync.IsRefreshDue());
}

// 1000 / 3 is cut to 333. Ratios too large for an int stop at INT_MAX, while zero, negative and
// NaN rates give 0, which is always due.
TEST(COutputDataSync, IntervalIsTheTruncatedRatioAndClampedForExtremeRates)
{
    struct Case
    {
        const char* name;
        double sampleRate;
        double refreshRate;
        int interval;
    };
    const Case cases[] = {
        {"44100 at 50", 44100, 50, 882},
        {"44100 at 7", 44100, 7, 6300},
        {"1000 at 3 truncates", 1000, 3, 333},
        {"refresh rate 0", 44100, 0, 0},
        {"sample rate 0", 0, 50, 0},
        {"a tiny refresh rate", 48000, 1e-300, INT_MAX},
        {"an infinite sample rate", HUGE_VAL, 50, INT_MAX},
        {"a negative rate", 48000, -50, 0},
        {"a NaN rate", 48000, std::nan(""), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        COutputDataSync sync;
        sync.SetRefreshRate(c.refreshRate);
        // Set last, because this call makes the refresh due even when the interval is INT_MAX and
        // no samples were added.
        sync.SetSampleRate(c.sampleRate);
        EXPECT_EQ(c.interval, sync.GetInterval());
        EXPECT_TRUE(sync.IsRefreshDue());
    }
}

TEST(COutputDataSync, SetRefreshRateKeepsTheCounterAndTheCounterSaturates)
{
    COutputDataSync sync;
    sync.SetSampleRate(44100);
    sync.SetRefreshRate(50);
    sync.AddSamples(512);
    EXPECT_FALSE(sync.IsRefreshDue());
    sync.AddSamples(512);
    EXPECT_TRUE(sync.IsRefreshDue());
    // The count of 1024 is past the old interval of 882 but short of the new 44100 / 25 = 1764, so
    // the refresh is no longer due.
    sync.SetRefreshRate(25);
    EXPECT_EQ(1764, sync.GetInterval());
    EXPECT_FALSE(sync.IsRefreshDue());
    EXPECT_EQ(25.0, sync.GetRefreshRate());

    // Such a small rate pushes the interval to INT_MAX, so only a count that stops at INT_MAX can
    // still reach it.
    sync.SetRefreshRate(1e-300);
    sync.ResetCounter();
    sync.AddSamples(INT_MAX);
    sync.AddSamples(INT_MAX); // must not wrap to a negative count
    EXPECT_TRUE(sync.IsRefreshDue());
}
