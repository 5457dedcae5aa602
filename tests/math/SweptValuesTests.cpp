/*
 * Checks a history of timed values, where Evaluate takes an offset from the newest point and
 * interpolates linearly between the recorded points around that moment. Points go into a ring
 * whose slot count SetPointsCount fixes; once it is full, a new point overwrites the oldest one.
 * Offsets of zero or more give the newest value, while moments at or before the oldest point give
 * the default. The later tests copy, save and reload a history, and check that a damaged stream
 * leaves an empty history that can be given slots again.
 */
#include "MathTestSupport.h"
#include "SweptTestSupport.h"

#include "core/CObjectsFactory.h"
#include "math/CSweptValues.h"

#include <functional>
#include <limits>
#include <memory>

using namespace Orvex::Math;
using namespace Orvex::Math::Testing;
using Orvex::Serialization::CMemDataObject;

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Four slots holding (0, 10), (1, 20), (2, 30); the default is -7 so that it shows.
void RecordThreePoints(CSweptValues& history)
{
    // Slots are needed before the first AddValue, which is otherwise refused.
    history.SetPointsCount(4);
    history.SetDefaultValue(-7.0f);
    ASSERT_TRUE(history.AddValue(0.0f, 10.0f));
    ASSERT_TRUE(history.AddValue(1.0f, 20.0f));
    ASSERT_TRUE(history.AddValue(2.0f, 30.0f));
}

struct SAt
{
    // Offset from the newest point's time, not an absolute time.
    float x;
    float expected;
};

// Takes the interface so that a clone can be checked like the original. A failing row does not
// stop the remaining ones.
void ExpectValues(const IFunction& function, std::initializer_list<SAt> rows)
{
    for (const SAt& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << "x = " << row.x);
        EXPECT_TRUE(SameFloat(row.expected, function.Evaluate(row.x)));
    }
}

} // namespace

TEST(CSweptValues, SlotCountIsThePowerOfTwoAtOrAboveTheRequestedPoints)
{
    struct Row
    {
        int n;
        int slots;
    };
    // One requested point gives two slots, the same as two points; a single slot comes from 0 or a
    // negative count. Exact powers such as 1024 are kept, and 1025 doubles to 2048.
    const Row rows[] = {{0, 1}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {9, 16}, {1024, 1024}, {1025, 2048}, {-3, 1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << "n = " << row.n);
        CSweptValues history;
        history.SetPointsCount(row.n);
        const SSweptState state = SavedState(history);
        EXPECT_EQ(row.slots, state.valueSlots);
        EXPECT_EQ(row.slots, state.timeSlots);
        // For 5 points there are 8 slots and the mask is 7. With a power of two, slots - 1 has all
        // its low bits set, so an index combined with it by a bitwise "and" stays inside the ring.
        EXPECT_EQ(row.slots - 1, state.mask);
        // No slot is the newest yet, so the first point goes into slot 0.
        EXPECT_EQ(-1, state.currentIndex);
        EXPECT_EQ(0, state.pointsCount);
    }
}

TEST(CSweptValues, InterpolatesBetweenPointsAndGivesTheDefaultBeforeTheOldestAndTheNewestAfterIt)
{
    CSweptValues history;
    RecordThreePoints(history);
    const SSweptState state = SavedState(history);
    EXPECT_EQ(2, state.currentIndex);
    EXPECT_EQ(3, state.pointsCount);
    // Counts the intervals, not the points: three points over 2 seconds give (3 - 1) / 2 = 1.
    EXPECT_EQ(1.0f, state.pointsPerSecond);

    // The newest time is 2, so offset -1.75 means moment 0.25, a quarter of the way from 10 to 20,
    // which is 12.5.
    ExpectValues(history, {{0.0f, 30.0f},
                           {0.5f, 30.0f},
                           {kInf, 30.0f},
                           {-0.5f, 25.0f},
                           {-1.0f, 20.0f},
                           {-1.5f, 15.0f},
                           {-1.75f, 12.5f},
                           {-2.0f, -7.0f}, // the moment of the oldest point
                           {-3.0f, -7.0f},
                           {-kInf, -7.0f},
                           {-1e30f, -7.0f}, // a search start far below the 32-bit range
                           {kNaN, -7.0f}});

    // A fourth point fills the ring; a fifth overwrites the first, whose moment then falls
    // before the oldest valid point.
    ASSERT_TRUE(history.AddValue(3.0f, 40.0f));
    // The newest time is now 3: offset -0.25 is moment 2.75 and gives 30 + 0.75 * 10 = 37.5.
    ExpectValues(history, {{0.0f, 40.0f}, {-0.25f, 37.5f}, {-2.5f, 15.0f}, {-3.0f, -7.0f}});
    ASSERT_TRUE(history.AddValue(4.0f, 0.0f));
    // The count stops at the number of slots.
    EXPECT_EQ(4, SavedState(history).pointsCount);
    // Offset -0.5 is moment 3.5, halfway from 40 to 0. Offset -3 is moment 1, now the oldest
    // point, so the default answers instead of the recorded 20.
    ExpectValues(history, {{0.0f, 0.0f}, {-0.5f, 20.0f}, {-2.5f, 25.0f}, {-3.0f, -7.0f}, {-4.0f, -7.0f}});
}

TEST(CSweptValues, RefusesAPointThatIsNotNewerThanTheNewestAndChangesNothing)
{
    CSweptValues history;
    RecordThreePoints(history);
    const std::string before = Content(history);
    // An equal time is refused as well as an older one. NaN compares false with everything, so a
    // check written as "time <= newest" would let it in.
    for (float time : {2.0f, 1.5f, -10.0f, kNaN})
    {
        SCOPED_TRACE(::testing::Message() << "time " << time);
        EXPECT_FALSE(history.AddValue(time, 99.0f));
        EXPECT_EQ(before, Content(history));
    }
    // The refused times did not move the newest time either: 2.5 only has to be later than 2.
    EXPECT_TRUE(history.AddValue(2.5f, 99.0f));
}

TEST(CSweptValues, FewerThanTwoPointsGiveTheDefaultForEveryPastMoment)
{
    CSweptValues history;
    history.SetDefaultValue(4.0f);
    EXPECT_FALSE(history.AddValue(0.0f, 1.0f)) << "no slots before SetPointsCount";
    ExpectValues(history, {{0.0f, 4.0f}, {-1.0f, 4.0f}});

    history.SetPointsCount(8);
    ExpectValues(history, {{0.0f, 4.0f}, {1.0f, 4.0f}, {-1.0f, 4.0f}});
    ASSERT_TRUE(history.AddValue(5.0f, 2.0f));
    // A lone point answers for its own moment and later, but there is no older point to blend
    // with, so even offset -0.001 gives the default.
    ExpectValues(history, {{0.0f, 2.0f}, {3.0f, 2.0f}, {-0.001f, 4.0f}, {-5.0f, 4.0f}});

    // One slot holds one point at a time.
    history.SetPointsCount(0);
    // Time 1 is accepted after the earlier 5 because SetPointsCount dropped the history. The next
    // point then overwrites this one.
    ASSERT_TRUE(history.AddValue(1.0f, 8.0f));
    ASSERT_TRUE(history.AddValue(2.0f, 9.0f));
    EXPECT_EQ(1, SavedState(history).pointsCount);
    // Moment 1.5 lies between the two times recorded, but the point at time 1 is gone, so the
    // default is used. It is still 4, having survived both resizes.
    ExpectValues(history, {{0.0f, 9.0f}, {-0.5f, 4.0f}});
}

TEST(CSweptValues, MeasuresItsRateAndKeepsDurationRateAndDefaultAcrossSetPointsCount)
{
    CSweptValues history;
    history.SetPointsCount(4);
    history.SetDuration(3.0f);
    history.SetDefaultValue(-1.0f);
    ASSERT_TRUE(history.AddValue(0.0f, 1.0f));
    EXPECT_EQ(0.0f, SavedState(history).pointsPerSecond) << "one point measures no rate";
    ASSERT_TRUE(history.AddValue(0.5f, 1.0f));
    ASSERT_TRUE(history.AddValue(1.0f, 1.0f));
    // Three points over 1 second: (3 - 1) / 1 = 2.
    EXPECT_EQ(2.0f, SavedState(history).pointsPerSecond);

    history.SetPointsCount(16);
    const SSweptState state = SavedState(history);
    EXPECT_EQ(0, state.pointsCount);
    EXPECT_EQ(-1, state.currentIndex);
    // The last measured rate is kept even though no points are left to measure it from.
    EXPECT_EQ(2.0f, state.pointsPerSecond);
    EXPECT_EQ(3.0f, state.duration);
    EXPECT_EQ(-1.0f, history.Evaluate(0.0f)) << "the history is gone, the default stays";
}

TEST(CSweptValues, AClonePreservesTheHistoryAndDoesNotFollowTheSource)
{
    CSweptValues history;
    RecordThreePoints(history);
    std::unique_ptr<IFunction> clone(history.Clone());
    EXPECT_STREQ(CSweptValues::ClassID, clone->GetTypeID());
    EXPECT_TRUE(SameSamples(history, *clone));
    const std::string before = Content(*clone);

    // Goes into the source's free fourth slot. If the clone shared storage, its newest value would
    // become 100 instead of 30.
    ASSERT_TRUE(history.AddValue(3.0f, 100.0f));
    EXPECT_EQ(before, Content(*clone));
    ExpectValues(*clone, {{0.0f, 30.0f}, {-1.5f, 15.0f}});
}

TEST(CSweptValues, RoundTripsThroughXmlAsAFunction)
{
    CSweptValues history;
    history.SetPointsCount(4);
    history.SetDuration(2.5f);
    history.SetDefaultValue(-7.0f);
    // Five points in four slots: the ring has wrapped, so slot order is not time order.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(history.AddValue(0.25f * i, static_cast<float>(i * i)));

    std::unique_ptr<IFunction> restored(RoundTrip<IFunction>(&history));
    ASSERT_NE(nullptr, restored);
    EXPECT_EQ(Content(history), Content(*restored));
    // The step is exactly representable in binary, so x gathers no rounding error and hits the
    // recorded moments, 0.25 apart, as well as the gaps. The range runs from before the oldest
    // point, at offset -0.75, to past the newest.
    for (float x = -1.5f; x <= 0.25f; x += 0.0625f)
    {
        SCOPED_TRACE(::testing::Message() << "x = " << x);
        EXPECT_TRUE(SameFloat(history.Evaluate(x), restored->Evaluate(x)));
    }
}

TEST(CSweptValues, AStreamThatDescribesNoUsableRingReadsAsAnEmptyHistory)
{
    struct Row
    {
        const char* what;
        std::function<void(CMemDataObject&)> spoil;
    };
    // The undamaged stream has 4 slots, mask 3, newest slot 2, three points and rate 1. The
    // extreme integers matter because sums such as mask + 1 would overflow an int, so the figures
    // must be checked without relying on such a sum.
    const Row rows[] = {
        {"three values",
         [](CMemDataObject& d) {
             // Three is not a power of two, and it also disagrees with the four times and the
             // mask.
             WriteFloatList(d, "values", "value", {1, 2, 3});
         }},
        {"more values than times",
         [](CMemDataObject& d) {
             WriteFloatList(d, "values", "value", {1, 2, 3, 4, 5, 6, 7, 8});
         }},
        {"no values", [](CMemDataObject& d) { d.RemoveValue("values"); }},
        {"no times", [](CMemDataObject& d) { d.RemoveValue("times"); }},
        {"a mask that is not the count - 1", [](CMemDataObject& d) { d.WriteInt("mask", 7); }},
        {"no mask", [](CMemDataObject& d) { d.RemoveValue("mask"); }},
        {"the largest mask", [](CMemDataObject& d) { d.WriteInt("mask", 2147483647); }},
        {"a newest slot past the ring", [](CMemDataObject& d) { d.WriteInt("currentIndex", 4); }},
        {"a newest slot below -1", [](CMemDataObject& d) { d.WriteInt("currentIndex", -2147483647 - 1); }},
        {"no newest slot but points", [](CMemDataObject& d) { d.WriteInt("currentIndex", -1); }},
        {"more points than slots", [](CMemDataObject& d) { d.WriteInt("pointsCount", 5); }},
        {"a huge points count", [](CMemDataObject& d) { d.WriteInt("pointsCount", 2147483647); }},
        {"a negative points count", [](CMemDataObject& d) { d.WriteInt("pointsCount", -1); }},
        {"a rate that is not a number", [](CMemDataObject& d) { d.WriteFloat("pointsPerSecond", kNaN); }},
        {"an infinite rate", [](CMemDataObject& d) { d.WriteFloat("pointsPerSecond", kInf); }},
        {"a negative rate", [](CMemDataObject& d) { d.WriteFloat("pointsPerSecond", -3e9f); }},
        {"times that do not increase",
         [](CMemDataObject& d) {
             // Slots 0 to 2 are in use, and slot 2 goes back from 2 to 1. The last 0 belongs to an
             // unused slot and is not what makes the list wrong.
             WriteFloatList(d, "times", "time", {0.0f, 2.0f, 1.0f, 0.0f});
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CSweptValues source;
        RecordThreePoints(source);
        source.SetDuration(1.5f);
        CMemDataObject stream;
        ASSERT_TRUE(source.Serialize(stream));
        row.spoil(stream);

        CSweptValues target;
        // The target is filled beforehand, with a default of -7, so any value left over from it
        // would show up in the checks for 0 below.
        RecordThreePoints(target);
        EXPECT_FALSE(target.Deserialize(stream));
        const SSweptState state = SavedState(target);
        EXPECT_EQ(0, state.valueSlots);
        EXPECT_EQ(0, state.timeSlots);
        // A rejected stream leaves 0 here, whereas a new history or one fresh from SetPointsCount
        // has -1. Code that looks for an empty history should not rely on this index alone.
        EXPECT_EQ(0, state.currentIndex);
        EXPECT_EQ(0, state.mask);
        EXPECT_EQ(0, state.pointsCount);
        EXPECT_EQ(1.5f, state.duration) << "the duration read is kept";
        // A spoiled NaN or infinite rate must not stay behind in the emptied history.
        EXPECT_TRUE(std::isfinite(state.pointsPerSecond));
        ExpectValues(target, {{0.0f, 0.0f}, {-1.0f, 0.0f}, {-1e30f, 0.0f}});
        EXPECT_FALSE(target.AddValue(10.0f, 1.0f)) << "no slots to record into";

        // The empty history is usable again once it has slots.
        target.SetPointsCount(2);
        EXPECT_TRUE(target.AddValue(10.0f, 1.0f));
        EXPECT_TRUE(target.AddValue(11.0f, 3.0f));
        // Moment 10.5 is halfway between the values 1 and 3.
        EXPECT_EQ(2.0f, target.Evaluate(-0.5f));
    }
}

TEST(CSweptValues, AOneSlotHistoryIsWrittenButReadsBackAsAnEmptyOne)
{
    CSweptValues source;
    source.SetPointsCount(0);
    source.SetDefaultValue(3.0f);
    // Recording works with one slot, so the failure below comes from reading the ring and not from
    // a lack of data.
    ASSERT_TRUE(source.AddValue(1.0f, 2.0f));
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));

    CSweptValues target;
    EXPECT_FALSE(target.Deserialize(stream));
    EXPECT_EQ(0, SavedState(target).valueSlots);
    EXPECT_EQ(0.0f, target.Evaluate(0.0f)) << "the default of an empty history is 0";
}

TEST(CSweptValues, AUsableStreamWithAMissingEntryKeepsWhatWasReadAndReportsFailure)
{
    CSweptValues source;
    RecordThreePoints(source);
    source.SetDuration(2.0f);
    // None of these entries describes the ring, so losing one does not empty the history; it only
    // makes Deserialize return false.
    for (const char* missing : {"version", "duration", "defaultValue"})
    {
        SCOPED_TRACE(missing);
        CMemDataObject stream;
        ASSERT_TRUE(source.Serialize(stream));
        stream.RemoveValue(missing);
        CSweptValues target;
        // Set to the source's own values, because an entry that is not in the stream leaves the
        // target's setting alone. The samples can then match even when the default is the missing
        // entry.
        target.SetDefaultValue(-7.0f);
        target.SetDuration(2.0f);
        EXPECT_FALSE(target.Deserialize(stream));
        EXPECT_TRUE(SameSamples(source, target));
    }
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));
    CSweptValues target;
    // The complete stream is the counterpart: it reports success and gives the same saved content.
    EXPECT_TRUE(target.Deserialize(stream));
    EXPECT_EQ(Content(source), Content(target));
}

TEST(CSweptValues, IsCreatedByTheRegistryAsAnEmptyHistory)
{
    // The cast has to name the same interface that is requested from the factory, and the caller
    // owns the created object.
    std::unique_ptr<IFunction> created(
        static_cast<IFunction*>(Orvex::Runtime::CObjectsFactory::GetInstance().CreateObject(
            "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}", IFunction::InterfaceID)));
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(Content(CSweptValues()), Content(*created));
    const SSweptState state = SavedState(*created);
    EXPECT_EQ(0, state.valueSlots);
    // A new history has no slots but -1 as its newest slot, unlike one emptied by a failed read.
    EXPECT_EQ(-1, state.currentIndex);
    EXPECT_EQ(0.0f, created->Evaluate(0.0f));
}
