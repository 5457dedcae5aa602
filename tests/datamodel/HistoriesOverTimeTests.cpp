/*
 * Records a parameter as a curve over time, and a curve as a surface over time, with a fake clock
 * and timer in control of each sample. A tick stores the source's present value with its time and
 * notifies listeners; reads then go backwards from 0, the newest sample, to negative seconds.
 * Between two samples a read interpolates, and before the oldest it gives the default. Duration
 * and period together fix the number of slots, and changing either one empties the history.
 */
#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/CCurveFromParamOverTime.h"
#include "math/CConstantFunction.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CCounter;
using OrvexTest::CFakeClock;
using OrvexTest::CFakeTimerProvider;
using OrvexTest::CListening;

namespace {

/// A fake clock and timer provider, and a "Gain" parameter from -60 to 60 dB at 6, default 0.
struct History : ::testing::Test
{
    History()
    {
        CParamInfo& info = gain.GetParamInfo();
        info.SetName("Gain");
        info.SetUnit("dB");
        info.SetMin(-60.0f);
        info.SetMax(60.0f);
        // The default differs both from the value 6 and from 0, so a read shows where it came
        // from: -12 is the fallback, 6 a sample, and 0 the fallback after disconnection.
        info.SetDefault(-12.0f);
        gain.SetValue(6.0f);
    }
    // The tests create their curves and surfaces as locals that point to these members, so the
    // recorders are gone before the fixture is destroyed.
    CFakeClock clock;
    CFakeTimerProvider timers;
    CCaptureParam gain;
};

// The axis ends at 0, the present, and reaches back by the duration. The comparison is exact, so
// the seconds passed in must be rounded as the axis rounds them; the callers use milliseconds *
// 0.001f.
void ExpectTimeAxis(const IConstParamInfo& axis, float seconds)
{
    EXPECT_STREQ("time", axis.GetName());
    EXPECT_STREQ("s", axis.GetUnit());
    EXPECT_STREQ("", axis.GetComment());
    EXPECT_EQ(2, axis.GetType());
    EXPECT_EQ(-seconds, axis.GetMin());
    EXPECT_EQ(0.0f, axis.GetMax());
    EXPECT_EQ(0.0f, axis.GetDefault());
}

} // namespace

TEST_F(History, ANewCurveOverTimeKeeps256SamplesOnATimeAxisFromMinus10To0)
{
    CCurveFromParamOverTime curve(&gain, &timers);
    // 10000 ms at 50 ms make 200 samples, rounded up to 256.
    EXPECT_EQ(256, curve.GetHistory().GetSlotCount());
    EXPECT_EQ(50, curve.GetRefreshTime());
    // The period is checked at the timer too, since a value stored only in the curve would not
    // change the ticking.
    EXPECT_EQ(50, timers.Entries().at(0).period);
    ExpectTimeAxis(curve.GetInfo().GetXInfo(), 10.0f);
    // The value axis takes over the parameter's description, including the default that reads
    // before the oldest sample fall back on.
    const IConstParamInfo& y = curve.GetInfo().GetYInfo();
    EXPECT_STREQ("Gain", y.GetName());
    EXPECT_STREQ("dB", y.GetUnit());
    EXPECT_EQ(-60.0f, y.GetMin());
    EXPECT_EQ(60.0f, y.GetMax());
    EXPECT_EQ(-12.0f, y.GetDefault());
}

TEST_F(History, ANewSurfaceOverTimeKeeps128CurvesOnATimeAxisFromMinus10To0)
{
    CCaptureCurve source;
    source.GetCurveInfo().GetXInfoMutable().SetName("frequency");
    source.GetCurveInfo().GetYInfoMutable().SetName("level");
    CCaptureSurfaceFromCurveOverTime surface(&source, &timers);
    // 10000 ms at 100 ms make 100 samples, rounded up to 128. Time takes the x axis, so the
    // source's x moves to y and its y to z.
    EXPECT_EQ(128, surface.GetHistory().GetSlotCount());
    EXPECT_EQ(100, surface.GetRefreshTime());
    ExpectTimeAxis(surface.GetInfo().GetXInfo(), 10.0f);
    EXPECT_STREQ("frequency", surface.GetInfo().GetYInfo().GetName());
    EXPECT_STREQ("level", surface.GetInfo().GetZInfo().GetName());
}

TEST_F(History, DurationAndPeriodGiveTheSampleCountsRoundedUpToPowersOfTwo)
{
    struct Row
    {
        int durationMs, periodMs, curveSlots, surfaceSlots;
    };
    // The skin sets the duration first, then the period.
    const Row rows[] = {
        {5000, 50, 128, 128},  {5000, 100, 64, 64}, {10000, 100, 128, 128},
        {10000, 20, 512, 512}, {1000, 1000, 2, 2},  {3000, 7, 512, 512},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << row.durationMs << " ms every " << row.periodMs << " ms");
        CCaptureCurve source;
        CCurveFromParamOverTime curve(&gain, &timers);
        CCaptureSurfaceFromCurveOverTime surface(&source, &timers);
        // The setters run one after the other and each works with the other's present value. For
        // the surface in the last row, 3000 ms at the initial 100 ms gives 32 slots first, and the
        // period of 7 ms then makes it 512.
        curve.SetDuration(row.durationMs);
        surface.SetDuration(row.durationMs);
        curve.SetRefreshTime(row.periodMs);
        surface.SetRefreshTime(row.periodMs);
        EXPECT_EQ(row.curveSlots, curve.GetHistory().GetSlotCount());
        EXPECT_EQ(row.surfaceSlots, surface.GetHistory().GetSlotCount());
        ExpectTimeAxis(curve.GetInfo().GetXInfo(), row.durationMs * 0.001f);
        ExpectTimeAxis(surface.GetInfo().GetXInfo(), row.durationMs * 0.001f);
        // One tick for the curve and one for the surface: a new period replaces the old tick
        // instead of adding another. Both have the same period, so it does not matter which comes
        // first in the list.
        EXPECT_EQ(2, timers.Count());
        EXPECT_EQ(row.periodMs, timers.Entries()[0].period);
    }
    EXPECT_EQ(0, timers.Count()) << "destruction removes the ticks";
}

TEST_F(History, APeriodBelowOneMillisecondIsStoredAndRunAsOne)
{
    // Zero could not serve as a divisor for the slot count, nor could a negative period. With 1 ms
    // the count is 10000, rounded up to 16384.
    for (int period : {0, -5})
    {
        SCOPED_TRACE(period);
        CCurveFromParamOverTime curve(&gain, &timers);
        curve.SetRefreshTime(period);
        EXPECT_EQ(1, curve.GetRefreshTime());
        EXPECT_EQ(1, timers.Entries().at(0).period);
        EXPECT_EQ(16384, curve.GetHistory().GetSlotCount());
    }
}

TEST_F(History, TheCurveReadsTheDefaultBeforeItsSecondSampleAndInterpolatesAfterwards)
{
    CCurveFromParamOverTime curve(&gain, &timers);
    CListening changes(curve.GetValueChangedEvent());
    EXPECT_EQ(-12.0f, curve.GetValue().Evaluate(-1.0f)) << "no sample";
    EXPECT_EQ(-12.0f, curve.GetValue().Evaluate(0.0f));

    timers.Advance(50);
    EXPECT_EQ(1, changes.Count());
    // A single sample answers for 0 and for later times, but there is no second one to interpolate
    // towards, so even 0.01 s earlier reads the default.
    EXPECT_EQ(6.0f, curve.GetValue().Evaluate(0.0f));
    EXPECT_EQ(6.0f, curve.GetValue().Evaluate(2.0f));
    EXPECT_EQ(-12.0f, curve.GetValue().Evaluate(-0.01f)) << "one sample";

    gain.SetValue(16.0f);
    timers.Advance(50);
    EXPECT_EQ(16.0f, curve.GetValue().Evaluate(0.0f));
    // The samples lie at 0.05 s (6) and 0.1 s (16); 0.025 s back is the middle, 6 + 10 / 2 = 11.
    // The times are rounded floats, hence the tolerance.
    EXPECT_NEAR(11.0f, curve.GetValue().Evaluate(-0.025f), 1e-3f);
    EXPECT_EQ(-12.0f, curve.GetValue().Evaluate(-1.0f)) << "before the oldest sample";
    EXPECT_EQ(2, changes.Count());
}

TEST_F(History, ATickAtTheTimeOfTheNewestSampleAddsNothingButNotifies)
{
    CCurveFromParamOverTime curve(&gain, &timers);
    timers.Advance(50);
    // Connected after the first sample, so that only the extra tick is counted.
    CListening changes(curve.GetValueChangedEvent());
    gain.SetValue(30.0f);
    // Runs the tick by hand without moving the clock. Its time equals that of the stored sample,
    // so the new value 30 is dropped and 6 stays; two samples at one time would leave no span to
    // interpolate over.
    timers.Entries().at(0).command->Execute();
    EXPECT_EQ(1, curve.GetHistory().GetPointsCount());
    EXPECT_EQ(6.0f, curve.GetValue().Evaluate(0.0f));
    EXPECT_EQ(1, changes.Count());
}

TEST_F(History, APausedCurveRecordsNothingAndResumesAcrossTheGap)
{
    CCurveFromParamOverTime curve(&gain, &timers);
    timers.Advance(50);
    curve.SetPaused(true);
    EXPECT_TRUE(curve.IsPaused());
    CListening changes(curve.GetValueChangedEvent());
    gain.SetValue(26.0f);
    // Ten periods pass, and neither they nor the change to 26 leave a trace in the history.
    timers.Advance(500);
    EXPECT_EQ(0, changes.Count());
    EXPECT_EQ(1, curve.GetHistory().GetPointsCount());

    // The clock went on during the pause, so the next sample is stamped 0.6 s. The gap is read
    // like any other span between two samples, not filled with the default.
    curve.SetPaused(false);
    timers.Advance(50);
    EXPECT_EQ(1, changes.Count());
    EXPECT_EQ(2, curve.GetHistory().GetPointsCount());
    // Samples at 0.05 s (6) and 0.6 s (26): halfway back lies the mean.
    EXPECT_NEAR(16.0f, curve.GetValue().Evaluate(-0.275f), 1e-3f);
}

TEST_F(History, DisconnectingTheCurveKeepsItsSamplesWithADefaultOf0)
{
    CCurveFromParamOverTime curve(&gain, &timers);
    timers.Advance(50);
    gain.SetValue(16.0f);
    timers.Advance(50);
    CListening changes(curve.GetValueChangedEvent());
    // For the curve, disconnecting is silent, unlike for the surface further down. The fallback
    // changes from the parameter's -12 to 0, while the recorded samples remain readable.
    curve.Disconnect();
    EXPECT_EQ(0, changes.Count());
    EXPECT_EQ(16.0f, curve.GetValue().Evaluate(0.0f));
    EXPECT_EQ(0.0f, curve.GetValue().Evaluate(-1.0f));

    timers.Advance(500);
    EXPECT_EQ(0, changes.Count()) << "no source, no sampling";
    EXPECT_EQ(2, curve.GetHistory().GetPointsCount());
}

TEST_F(History, ChangingDurationOrPeriodClearsTheCurve)
{
    CCurveFromParamOverTime curve(&gain, &timers);
    // Two samples are recorded before each change, so that the count of 0 shows a real clearing.
    timers.Advance(100);
    curve.SetDuration(4000);
    EXPECT_EQ(0, curve.GetHistory().GetPointsCount());
    timers.Advance(100);
    curve.SetRefreshTime(25);
    EXPECT_EQ(0, curve.GetHistory().GetPointsCount());
    // 4000 / 25 is 160, rounded up to 256.
    EXPECT_EQ(256, curve.GetHistory().GetSlotCount());
}

TEST_F(History, TheSurfaceRecordsCurvesAndReadsTheDefaultCurveBeforeItsSecondSample)
{
    CCaptureCurve source;
    source.GetCurveInfo().GetYInfoMutable().SetMax(10.0f);
    // The default of the source's y axis becomes a default curve with the value 0.5 at each y.
    source.GetCurveInfo().GetYInfoMutable().SetDefault(0.5f);
    CCaptureSurfaceFromCurveOverTime surface(&source, &timers);
    CListening changes(surface.GetValueChangedEvent());
    EXPECT_EQ(0.5f, surface.GetValue().Evaluate(0.0f, 3.0f));

    timers.Advance(100);
    EXPECT_EQ(3.0f, surface.GetValue().Evaluate(0.0f, 3.0f)) << "the identity at y";
    EXPECT_EQ(0.5f, surface.GetValue().Evaluate(-0.05f, 3.0f));

    source.SetValue(Math::CConstantFunction(7.0f));
    timers.Advance(100);
    EXPECT_EQ(7.0f, surface.GetValue().Evaluate(0.0f, 3.0f));
    // At y = 3 the older sample gives 3 and the newer one 7; halfway between them lies 5.
    EXPECT_NEAR(5.0f, surface.GetValue().Evaluate(-0.05f, 3.0f), 1e-3f);
    // One notification for each tick; setting the source's value causes none of its own.
    EXPECT_EQ(2, changes.Count());

    // A later change of the source does not reach the samples: they are clones.
    source.SetValue(Math::CConstantFunction(-1.0f));
    EXPECT_EQ(7.0f, surface.GetValue().Evaluate(0.0f, 3.0f));
}

TEST_F(History, APausedSurfaceRecordsNothingAndResumesAcrossTheGap)
{
    CCaptureCurve source;
    CCaptureSurfaceFromCurveOverTime surface(&source, &timers);
    timers.Advance(100);
    surface.SetPaused(true);
    CListening changes(surface.GetValueChangedEvent());
    timers.Advance(1000);
    EXPECT_EQ(0, changes.Count());
    surface.SetPaused(false);
    source.SetValue(Math::CConstantFunction(10.0f));
    timers.Advance(100);
    EXPECT_EQ(1, changes.Count());
    // Samples at 0.1 s (the identity, 2 at y = 2) and 1.2 s (10).
    EXPECT_NEAR(6.0f, surface.GetValue().Evaluate(-0.55f, 2.0f), 1e-3f);
}

TEST_F(History, TheSurfaceAnnouncesDurationDisconnectionAndItsOwnEnd)
{
    CCaptureCurve source;
    // The counter is declared before the surface is created and outlives it, because the surface
    // signals once more from its destructor.
    CCounter heard;
    auto* surface = new CCaptureSurfaceFromCurveOverTime(&source, &timers);
    surface->GetValueChangedEvent().Connect(&heard);
    timers.Advance(100);
    surface->SetDuration(2000);
    // One for the tick and one for the new duration, which leaves 2000 / 100 = 20 samples, rounded
    // up to 32 slots.
    EXPECT_EQ(2, heard.count);
    EXPECT_EQ(32, surface->GetHistory().GetSlotCount());

    timers.Advance(200);
    surface->Disconnect();
    // Two more ticks and the disconnection raise the count from 2 to 5.
    EXPECT_EQ(5, heard.count);
    EXPECT_EQ(0.0f, surface->GetValue().Evaluate(-1.0f, 4.0f)) << "the default curve is 0";
    EXPECT_EQ(4.0f, surface->GetValue().Evaluate(0.0f, 4.0f)) << "the samples stay";
    timers.Advance(200);
    EXPECT_EQ(5, heard.count);

    delete surface;
    // The sixth notification is the surface's own end, and its tick leaves the timer as well.
    EXPECT_EQ(6, heard.count);
    EXPECT_EQ(0, timers.Count());
}
