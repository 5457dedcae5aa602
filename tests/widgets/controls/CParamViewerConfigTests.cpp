/*
 * Checks the configuration that maps a parameter's values to positions from 0 to 1 and back,
 * taking type, range, reverse, zoom, curve, log scale and positions count into account. The
 * mapping table pairs a setup, which changes a new configuration, with a probe, which reads one
 * number from it. Further tests cover the correction and saturation of counts, the order of
 * events, and the binding to a description that can change or be replaced. The configuration
 * follows its description through events, so the description has to stay alive while it is bound.
 */
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CParamInfo.h"
#include "datamodel/EParamValueCurve.h"
#include "tests/support/CountingListener.h"
#include "tests/support/EventJournal.h"
#include "widgets/controls/CParamViewerConfig.h"

using namespace Orvex;
using namespace Orvex::DataModel::Controls;
using Orvex::DataModel::Objects::CParamInfo;
using OrvexTest::CJournalEntry;
using OrvexTest::CListening;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Builds a description with a default of 0, which is the middle of the -60..60 range and so gives
// the default position of 0.5 in the table. The types used here are 0 for boolean, 1 for integer,
// 2 for float and 3 for a second two-state kind.
CParamInfo Info(int type, float min, float max, float defaultValue = 0.0f)
{
    return CParamInfo(type, min, max, defaultValue, "p", "", "", nullptr, true);
}

using TSetup = std::function<void(CParamViewerConfig&)>;
using TProbe = std::function<float(CParamViewerConfig const&)>;

// Leaves the initial settings: no reverse, zoom 1, zoom positions on and log scale off. The rows
// that expect no event for an unchanged setting rely on the same values.
const TSetup kNothing = [](CParamViewerConfig&) {};

// The lambda copies its arguments, because it runs long after this call has returned. With clamp
// off a result may leave 0..1, as 120 does on -60..60: 180 / 120 = 1.5.
TProbe ToPosition(float value, bool clamp = true)
{
    return [=](CParamViewerConfig const& c) { return c.ValueToPosition(value, clamp); };
}

TProbe ToValue(float position)
{
    return [=](CParamViewerConfig const& c) { return c.PositionToValue(position); };
}

// Counts are returned as float so that they share the probe type; the counts in the table are
// small enough to be exact.
TProbe Total()
{
    return [](CParamViewerConfig const& c) { return float(c.GetTotalPositionsCount()); };
}

// One row of the mapping table. The setup runs first on a new configuration bound to the given
// type and range, then the probe's result is compared with expected.
struct CMappingCase
{
    const char* what;
    int type;
    float min;
    float max;
    TSetup setup;
    TProbe probe;
    float expected;
};

} // namespace

TEST(CParamViewerConfig, MapsValuesAndPositionsBothWays)
{
    const TSetup reverse = [](CParamViewerConfig& c) { c.SetReverse(true); };
    // Zoom 2 shows half of the range and offset 1 moves that window to the top, so 0..1 is seen
    // from 0.5 to 1. The value 0.25 then lies half a window below the start: (0.25 - 0.5) * 2 =
    // -0.5.
    const TSetup upperHalf = [](CParamViewerConfig& c) {
        c.SetZoom(2.0f);
        c.SetZoomOffset(1.0f);
    };
    // Positions are squared to get values, so 0.5 gives 0.25, and values take the square root on
    // the way back.
    const TSetup squareCurve = [](CParamViewerConfig& c) {
        c.SetResponseCurve(DataModel::Objects::eParamValueCurveSquare);
    };
    // Shows the order of the two steps. From value to position the curve comes first: 0.64 bends
    // to 0.8, and the mirror gives 0.2. The way back mirrors 0.2 to 0.8 and then squares it to
    // 0.64. Swapping the steps in one direction would break the round trip.
    const TSetup squareReversed = [](CParamViewerConfig& c) {
        c.SetResponseCurve(DataModel::Objects::eParamValueCurveSquare);
        c.SetReverse(true);
    };
    // Positions follow the logarithm of the value. From 20 to 20000 there are three decades, so
    // 2000 lies two thirds of the way up and a third of the way is 200. A range starting at 0 has
    // no such ratio, and its results are all 0.
    const TSetup logScale = [](CParamViewerConfig& c) { c.SetLogScale(true); };
    // Four positions leave the steps 0, 1/3, 2/3 and 1. On an integer from 0 to 10, 0.7 snaps to
    // 2/3, which is 6.67 and rounds to 7. On -10 to 0, 0.3 snaps to 1/3, which is -6.67 and rounds
    // to -7.
    const TSetup fourPositions = [](CParamViewerConfig& c) { c.SetPositionsCount(4); };
    const TSetup onePosition = [](CParamViewerConfig& c) { c.SetPositionsCount(1); };
    // With zoom positions off, the 11 positions belong to the visible window. Its 10 steps become
    // 20 over the whole range at zoom 2, so the total is 21. The value 0.56 snaps to 11 of 20
    // steps, 0.55, which is 1.1 windows from the start.
    const TSetup zoomedCount = [](CParamViewerConfig& c) {
        c.SetPositionsCount(11);
        c.SetZoomPositions(false);
        c.SetZoom(2.0f);
    };

    // An integer from 0 to 10 has 11 positions and 10 steps, so 0.44 is 4.4 steps and snaps to 4,
    // while 0.46 snaps to 5. The degenerate rows, an empty range or a single position, must give a
    // fixed end of the range instead of dividing by zero.
    const CMappingCase cases[] = {
        {"float: the middle value is the middle position", 2, -60, 60, kNothing, ToPosition(0.0f), 0.5f},
        {"float: a quarter of the travel", 2, -60, 60, kNothing, ToValue(0.25f), -30.0f},
        {"float reversed: the minimum is at the top", 2, -60, 60, reverse, ToPosition(-60.0f), 1.0f},
        {"float reversed: a quarter of the travel", 2, -60, 60, reverse, ToValue(0.25f), 30.0f},
        {"float reversed: the lowest position is the maximum's", 2, -60, 60, reverse,
         [](CParamViewerConfig const& c) { return c.GetMinPosition(false); }, 0.0f},
        {"float reversed: the highest position is the minimum's", 2, -60, 60, reverse,
         [](CParamViewerConfig const& c) { return c.GetMaxPosition(false); }, 1.0f},
        {"float: the default's position", 2, -60, 60, kNothing,
         [](CParamViewerConfig const& c) { return c.GetDefaultPosition(true); }, 0.5f},
        {"float: a value beyond the maximum, unclamped", 2, -60, 60, kNothing, ToPosition(120.0f, false), 1.5f},
        {"float: a value beyond the maximum, clamped", 2, -60, 60, kNothing, ToPosition(120.0f), 1.0f},
        {"float: a NaN value, clamped", 2, -60, 60, kNothing, ToPosition(kNaN), 0.0f},
        {"integer: one count per value", 1, 0, 10, kNothing, Total(), 11.0f},
        {"integer: a position snaps to the nearest step", 1, 0, 10, kNothing, ToValue(0.44f), 4.0f},
        {"integer: a position snaps up past half a step", 1, 0, 10, kNothing, ToValue(0.46f), 5.0f},
        {"integer: a value's position", 1, 0, 10, kNothing, ToPosition(7.0f, false), 0.7f},
        {"integer: a value between steps snaps", 1, 0, 10, kNothing, ToPosition(6.6f, false), 0.7f},
        {"integer with 4 positions: the value rounds", 1, 0, 10, fourPositions, ToValue(0.7f), 7.0f},
        {"integer with 4 positions: a negative value rounds away from zero", 1, -10, 0, fourPositions, ToValue(0.3f),
         -7.0f},
        {"boolean: just below half is off", 0, 0, 1, kNothing, ToValue(0.49f), 0.0f},
        {"boolean: half is on", 0, 0, 1, kNothing, ToValue(0.5f), 1.0f},
        {"boolean with one position: every position is the minimum", 0, 0, 1, onePosition, ToValue(1.0f), 0.0f},
        {"two-state: the threshold is half the span, not the midpoint", 3, 10, 20, kNothing, ToValue(0.0f), 20.0f},
        {"zoom 2 at offset 1: the middle value is the window's start", 2, 0, 1, upperHalf, ToPosition(0.5f), 0.0f},
        {"zoom 2 at offset 1: the maximum is the window's end", 2, 0, 1, upperHalf, ToPosition(1.0f), 1.0f},
        {"zoom 2 at offset 1: a value below the window, unclamped", 2, 0, 1, upperHalf, ToPosition(0.25f, false),
         -0.5f},
        {"zoom 2 at offset 1: the window's start is the middle value", 2, 0, 1, upperHalf, ToValue(0.0f), 0.5f},
        {"zoom positions off: the count covers the window", 2, 0, 1, zoomedCount, Total(), 21.0f},
        {"zoom positions off: the visible count", 2, 0, 1, zoomedCount,
         [](CParamViewerConfig const& c) { return c.GetVisiblePositionsCount(); }, 11.0f},
        {"zoom positions off: values snap to the total count", 2, 0, 1, zoomedCount, ToPosition(0.56f, false), 1.1f},
        {"zoom positions off: positions snap to the total count", 2, 0, 1, zoomedCount, ToValue(0.5f), 0.25f},
        {"continuous: no visible count", 2, 0, 1, kNothing,
         [](CParamViewerConfig const& c) { return c.GetVisiblePositionsCount(); }, -1.0f},
        {"log scale: a decade of three", 2, 20, 20000, logScale, ToPosition(2000.0f), 2.0f / 3.0f},
        {"log scale: back from a third", 2, 20, 20000, logScale, ToValue(1.0f / 3.0f), 200.0f},
        {"log scale from 0: every value at 0", 2, 0, 100, logScale, ToPosition(50.0f, false), 0.0f},
        {"log scale from 0: every position is 0", 2, 0, 100, logScale, ToValue(0.7f), 0.0f},
        {"log scale: a value of the other sign, clamped", 2, 20, 20000, logScale, ToPosition(-5.0f), 0.0f},
        {"empty range: every value at 0", 2, 5, 5, kNothing, ToPosition(5.0f, false), 0.0f},
        {"empty range reversed: every value at 1", 2, 5, 5, reverse, ToPosition(5.0f, false), 1.0f},
        {"empty range: every position is the minimum", 2, 5, 5, kNothing, ToValue(0.7f), 5.0f},
        {"square curve: values to positions by the inverse", 2, 0, 1, squareCurve, ToPosition(0.25f), 0.5f},
        {"square curve: positions to values by the curve", 2, 0, 1, squareCurve, ToValue(0.5f), 0.25f},
        {"square curve reversed: the reverse mirrors the bent position", 2, 0, 1, squareReversed, ToPosition(0.64f),
         0.2f},
        {"square curve reversed: the curve bends the mirrored position", 2, 0, 1, squareReversed, ToValue(0.2f), 0.64f},
        {"unknown curve index: linear", 2, 0, 1, [](CParamViewerConfig& c) { c.SetResponseCurve(99); },
         ToPosition(0.25f), 0.25f},
        {"positions count 0 on a float: one position, all at 0", 2, 0, 1,
         [](CParamViewerConfig& c) { c.SetPositionsCount(0); }, ToPosition(0.7f), 0.0f},
    };
    for (const CMappingCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CParamInfo info = Info(c.type, c.min, c.max);
        CParamViewerConfig config(info);
        c.setup(config);
        // The tolerance is absolute up to 1 and relative above it, because float error grows with
        // the value: an expected 200 allows 0.0002.
        EXPECT_NEAR(c.probe(config), c.expected, 1e-6f * std::max(1.0f, std::fabs(c.expected)));
    }
}

TEST(CParamViewerConfig, AtZoomOneEveryValueOfADiscreteParameterComesBack)
{
    const struct
    {
        const char* what;
        int type;
        float min;
        float max;
        bool reverse;
    } cases[] = {{"integer", 1, -3, 12, false}, {"boolean", 0, 0, 1, false}, {"integer reversed", 1, 0, 7, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CParamInfo info = Info(c.type, c.min, c.max);
        CParamViewerConfig config(info);
        config.SetReverse(c.reverse);
        // The comparison is exact although the positions are not: 4 on -3..12 lies at 7/15, which
        // a float can only approximate. Snapping to the nearest step on the way back has to remove
        // that error. Adding 1 to these small whole numbers is exact too, so the loop reaches the
        // maximum.
        for (float v = c.min; v <= c.max; v += 1.0f)
            EXPECT_EQ(config.PositionToValue(config.ValueToPosition(v, true)), v) << "value " << v;
    }
}

TEST(CParamViewerConfig, CorrectsThePositionsCountToWhatTheTypeAllows)
{
    const struct
    {
        const char* what;
        int type;
        float min;
        float max;
        int requested;
        int expectedTotal;
        // Zero where the corrected count equals the one already stored. A float starts as
        // continuous with -1, so asking for -7 changes nothing, and an integer from 0 to 10 starts
        // with 11, so asking for 100 does not either.
        int expectedNotifications;
    } cases[] = {
        {"float: 0 stores 1", 2, 0, 1, 0, 1, 1},
        {"float: a negative count is continuous", 2, 0, 1, -7, -1, 0},
        {"float: any positive count", 2, 0, 1, 1000, 1000, 1},
        {"integer: more than the values keeps the values", 1, 0, 10, 100, 11, 0},
        {"integer: a negative count keeps the values", 1, 0, 10, -3, 11, 0},
        {"integer: fewer than the values", 1, 0, 10, 5, 5, 1},
        {"boolean: more than two keeps two", 0, 0, 1, 3, 2, 0},
        {"integer over a range wider than int: saturated", 1, -1e10f, 1e10f, 100, 100, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CParamInfo info = Info(c.type, c.min, c.max);
        CParamViewerConfig config(info);
        // Connected after construction, so only events from SetPositionsCount are counted.
        CListening changes(config.GetConfigChangedEvent());
        config.SetPositionsCount(c.requested);
        EXPECT_EQ(config.GetTotalPositionsCount(), c.expectedTotal);
        EXPECT_EQ(changes.Count(), c.expectedNotifications);
    }
}

TEST(CParamViewerConfig, SaturatesCountsThatDoNotFitAnInt)
{
    // About 2e10 whole values lie in this range, far more than INT_MAX, so the count has to stop
    // there.
    CParamInfo wide = Info(1, -1e10f, 1e10f);
    CParamViewerConfig wideConfig(wide);
    EXPECT_EQ(wideConfig.GetParamPositionsCount(), INT_MAX);
    EXPECT_EQ(wideConfig.GetTotalPositionsCount(), INT_MAX);
    // Neighbouring floats near 1e10 are 1024 apart, so the tolerance covers only about ten of
    // them.
    EXPECT_NEAR(wideConfig.PositionToValue(1.0f), 1e10f, 1e4f);

    CParamInfo unit = Info(2, 0, 1);
    CParamViewerConfig zoomed(unit);
    zoomed.SetPositionsCount(11);
    zoomed.SetZoomPositions(false);
    // The 10 visible steps multiplied by 1e30 overflow an int, which must end at INT_MAX instead
    // of wrapping to an arbitrary count.
    zoomed.SetZoom(1e30f);
    EXPECT_EQ(zoomed.GetTotalPositionsCount(), INT_MAX);
    zoomed.SetPositionsCount(-1);
    EXPECT_EQ(zoomed.GetTotalPositionsCount(), INT_MIN) << "a continuous total stays negative";
    // At this zoom the window covers a tiny part at the bottom of the range, so the maximum lies
    // far beyond it and is limited to the top.
    EXPECT_EQ(zoomed.ValueToPosition(1.0f, true), 1.0f);
}

TEST(CParamViewerConfig, NotifiesItsEventsInOrderAndOnlyOnARealChange)
{
    struct CEventCase
    {
        const char* what;
        std::function<void(CParamViewerConfig&)> action;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> none;
    // A setting with an event of its own raises that event before the general one, while rebinding
    // raises the general one first and notifies even for the same description. Zoom 0.5 notifies
    // although the stored zoom stays at 1, and NaN is ignored without an event.
    const CEventCase cases[] = {
        {"reverse", [](CParamViewerConfig& c) { c.SetReverse(true); }, {"reverse", "config"}},
        {"reverse unchanged", [](CParamViewerConfig& c) { c.SetReverse(false); }, none},
        {"zoom", [](CParamViewerConfig& c) { c.SetZoom(2.0f); }, {"zoom", "config"}},
        {"zoom below 1 at zoom 1 stores 1 and notifies",
         [](CParamViewerConfig& c) { c.SetZoom(0.5f); },
         {"zoom", "config"}},
        {"zoom NaN", [](CParamViewerConfig& c) { c.SetZoom(kNaN); }, none},
        {"zoom unchanged", [](CParamViewerConfig& c) { c.SetZoom(1.0f); }, none},
        {"zoom offset", [](CParamViewerConfig& c) { c.SetZoomOffset(0.5f); }, {"offset", "config"}},
        {"zoom offset NaN", [](CParamViewerConfig& c) { c.SetZoomOffset(kNaN); }, none},
        {"zoom positions", [](CParamViewerConfig& c) { c.SetZoomPositions(false); }, {"config"}},
        {"zoom positions unchanged", [](CParamViewerConfig& c) { c.SetZoomPositions(true); }, none},
        {"log scale", [](CParamViewerConfig& c) { c.SetLogScale(true); }, {"config"}},
        {"log scale unchanged", [](CParamViewerConfig& c) { c.SetLogScale(false); }, none},
        {"response curve, even the same one twice",
         [](CParamViewerConfig& c) {
             c.SetResponseCurve(6);
             c.SetResponseCurve(6);
         },
         {"config", "config"}},
        {"clamp positions count", [](CParamViewerConfig& c) { c.ClampPositionsCount(5); }, none},
        {"positions count", [](CParamViewerConfig& c) { c.SetPositionsCount(5); }, {"config"}},
        {"rebinding", [](CParamViewerConfig& c) { c.SetParamInfo(c.GetParamInfo()); }, {"config", "info"}},
    };
    for (const CEventCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CParamInfo info = Info(2, 0, 1);
        CParamViewerConfig config(info);
        // The five entries share one journal, so the comparison checks the order between events as
        // well as their number.
        std::vector<std::string> journal;
        CJournalEntry reverse(config.GetReverseChangedEvent(), journal, "reverse");
        CJournalEntry zoom(config.GetZoomChangedEvent(), journal, "zoom");
        CJournalEntry offset(config.GetZoomOffsetChangedEvent(), journal, "offset");
        CJournalEntry changed(config.GetConfigChangedEvent(), journal, "config");
        CJournalEntry rebound(config.GetParamInfoChangedEvent(), journal, "info");
        c.action(config);
        EXPECT_EQ(journal, c.expected);
    }

    CParamInfo info = Info(2, 0, 1);
    CParamViewerConfig config(info);
    // The table sees only events, so the stored zoom is checked here: 0.5 is raised to 1, and NaN
    // leaves the old value in place.
    config.SetZoom(0.5f);
    EXPECT_EQ(config.GetZoom(), 1.0f);
    config.SetZoom(kNaN);
    EXPECT_EQ(config.GetZoom(), 1.0f);
}

TEST(CParamViewerConfig, FollowsEveryChangeOfItsDescriptionAndOnlyOfIt)
{
    CParamInfo first = Info(2, 0, 10);
    CParamInfo second = Info(1, 0, 4);
    CParamViewerConfig config(first);
    config.SetReverse(true);
    CListening changes(config.GetConfigChangedEvent());

    // With the new maximum, 5 lies at a quarter of the range and the reverse turns that into 0.75.
    // A stale maximum of 10 would give 0.5.
    first.SetMax(20.0f);
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_NEAR(config.ValueToPosition(5.0f, true), 0.75f, 1e-6f) << "the cached range is the new one";
    EXPECT_EQ(config.GetTotalPositionsCount(), -1);

    // An integer cannot be continuous, so the -1 is replaced by one position for each value from 0
    // to 20. Going back to float does not undo this, since a float accepts any positive count.
    first.SetType(1);
    EXPECT_EQ(config.GetTotalPositionsCount(), 21) << "an integer description gets its own count";
    first.SetType(2);
    EXPECT_EQ(config.GetTotalPositionsCount(), 21) << "a float description keeps a count it was given";

    // The second description has the five values 0 to 4, so the 21 positions carried over from the
    // first are cut to 5.
    config.SetParamInfo(second);
    EXPECT_EQ(config.GetTotalPositionsCount(), 5) << "the count shrinks to what the new type allows";
    EXPECT_TRUE(config.IsReversed()) << "display settings survive rebinding";
    EXPECT_EQ(&config.GetParamInfo(), &second);

    changes.Reset();
    first.SetMax(30.0f);
    EXPECT_EQ(changes.Count(), 0) << "the old description is no longer followed";
    // The range now has nine values, but a count is only ever reduced to fit here, so 5 stays.
    second.SetMax(8.0f);
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_EQ(config.GetTotalPositionsCount(), 5) << "a smaller count than the type allows is kept";
}

TEST(CParamViewerConfig, ADestroyedConfigurationLeavesNoListenerOnItsDescription)
{
    // Under AddressSanitizer a listener left behind is a use after free.
    CParamInfo info = Info(2, 0, 1);
    auto config = std::make_unique<CParamViewerConfig>(info);
    CParamInfo other = Info(2, 0, 1);
    // Binding to another description and back makes the configuration connect and disconnect on
    // both before it is destroyed.
    config->SetParamInfo(other);
    config->SetParamInfo(info);
    config.reset();
    // Changing both descriptions raises their events once more, which would reach any connection
    // left from either binding.
    info.SetMax(2.0f);
    other.SetMax(2.0f);
}
