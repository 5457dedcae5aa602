/*
 * Checks a history of curves, where Evaluate takes an offset from the newest recorded moment and a
 * y, and blends the two curves around that moment. The tests cover interpolation, ring
 * overwriting, ownership of the cloned curves, and saving and loading. Slots must be requested
 * with SetPointsCount before AddCurve can succeed, and curve times must increase. The loading
 * tests save a good history, spoil one entry and check what a previously filled target looks like
 * afterwards.
 */
#include "MathTestSupport.h"
#include "SweptTestSupport.h"

#include "math/CConstantFunction.h"
#include "math/CSweptCurvesFunction.h"
#include "math/TFunction.h"
#include "math/TFunctionsOperation.h"

#include <functional>
#include <memory>

using namespace Orvex::Math;
using namespace Orvex::Math::Testing;
using Orvex::Serialization::CMemDataObject;
namespace FL = Orvex::Math::FunctionsLibrary;

namespace {

const std::string kIdentity = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";

// f(y) = factor * y, made of registered classes so that it survives a stream.
IFunction* Scaled(float factor)
{
    // Both slots have to be filled: slot 0 yields y and slot 1 the factor, so Scaled(3) at y = 2
    // gives 2 * 3 = 6. The caller owns the returned function.
    auto* product = new TFunctionsOperation<&FL::Product>(2, true);
    product->SetFunction(0, TFunction<&FL::Identity>::GetInstance().Clone());
    product->SetFunction(1, new CConstantFunction(factor));
    return product;
}

// Two slots recorded with f(y) = y at time 0 and f(y) = 3y at time 1.
void RecordTwoCurves(CSweptCurvesFunction& history)
{
    // Must come first, since a history without slots refuses every curve.
    history.SetPointsCount(2);
    // These may die at the end of the helper because AddCurve stores clones of them.
    std::unique_ptr<IFunction> first(Scaled(1.0f));
    std::unique_ptr<IFunction> second(Scaled(3.0f));
    // A failing ASSERT leaves only this helper; the calling test goes on with a partly filled
    // history.
    ASSERT_TRUE(history.AddCurve(0.0f, *first));
    ASSERT_TRUE(history.AddCurve(1.0f, *second));
}

// A "values" list of the given curves (null ones as null entries) under a count that may
// promise more entries than there are.
class CCurveList : public virtual Orvex::Serialization::ISerialize
{
public:
    // A negative count means "use the real number of curves". One curve with a count of 2 writes
    // value0 but announces a value1 that does not exist.
    CCurveList(std::initializer_list<const IFunction*> curves, int count = -1)
        : m_Curves(curves), m_nCount(count < 0 ? static_cast<int>(curves.size()) : count)
    {
    }
    bool Serialize(Orvex::Serialization::IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteInt("valueCount", m_nCount);
        // The write stands before "&& ok" so that a failed entry does not stop the later ones from
        // being written.
        for (std::size_t i = 0; i < m_Curves.size(); ++i)
            ok = stream.WriteObject(("value" + std::to_string(i)).c_str(),
                                    Orvex::Serialization::CTypeSerializer(m_Curves[i])) &&
                 ok;
        return ok;
    }

private:
    // Not owned: the curves must outlive the call that writes the list.
    std::vector<const IFunction*> m_Curves;
    int m_nCount;
};

} // namespace

TEST(CSweptCurvesFunction, InterpolatesBetweenTheTwoCurvesAroundTheMomentAndFallsBackToTheDefaultCurve)
{
    CSweptCurvesFunction history;
    EXPECT_EQ(0.0f, history.Evaluate(0.0f, 5.0f)) << "the factory default is a constant 0";
    RecordTwoCurves(history);
    // The moment is 1 - 0.5 = 0.5, halfway between the curves. At y = 2 they give 2 and 6, so the
    // result is 4.
    EXPECT_EQ(4.0f, history.Evaluate(-0.5f, 2.0f));
    EXPECT_EQ(6.0f, history.Evaluate(0.0f, 2.0f));
    // An offset into the future is held at the newest curve, 3 * 2 = 6, and is not extrapolated.
    EXPECT_EQ(6.0f, history.Evaluate(2.0f, 2.0f));
    // The offset lands exactly on the oldest curve's time, 0, which already counts as too old, so
    // the default answers and not the curve's 2.
    EXPECT_EQ(0.0f, history.Evaluate(-1.0f, 2.0f));

    history.SetDefaultCurve(TFunction<&FL::Square>::GetInstance());
    EXPECT_EQ(4.0f, history.Evaluate(-1.0f, 2.0f)) << "the default curve at y";
    EXPECT_EQ(9.0f, history.Evaluate(-5.0f, -3.0f));

    std::unique_ptr<IFunction> later(Scaled(-1.0f));
    EXPECT_FALSE(history.AddCurve(1.0f, *later)) << "not newer than the newest curve";
    EXPECT_EQ(6.0f, history.Evaluate(0.0f, 2.0f));
    // With two slots, this overwrites the curve from time 0. What remains is 3y at time 1 and -y
    // at time 1.5.
    EXPECT_TRUE(history.AddCurve(1.5f, *later));
    // The first curve is gone: its moment now lies before the oldest valid point.
    EXPECT_EQ(-2.0f, history.Evaluate(0.0f, 2.0f));
    // The moment 1.25 is halfway between 3 * 2 = 6 and -2, which gives 2.
    EXPECT_EQ(2.0f, history.Evaluate(-0.25f, 2.0f));
    // The moment 0.5 lies before the oldest remaining time, 1, so the squared default gives 4.
    EXPECT_EQ(4.0f, history.Evaluate(-1.0f, 2.0f));
}

TEST(CSweptCurvesFunction, OwnsAClonePerRecordedCurveAndDeletesThemWhenTheyAreDropped)
{
    int& live = CCountedFunction::Live();
    // The live counter is shared by all counted functions, so the checks are relative to this
    // starting value.
    const int before = live;
    {
        CCountedFunction curve(1.0f);
        CSweptCurvesFunction history;
        history.SetPointsCount(2);
        ASSERT_TRUE(history.AddCurve(0.0f, curve));
        ASSERT_TRUE(history.AddCurve(1.0f, curve));
        // The local curve plus one clone for each of the two slots.
        EXPECT_EQ(before + 3, live);
        ASSERT_TRUE(history.AddCurve(2.0f, curve));
        EXPECT_EQ(before + 3, live) << "the overwritten slot's curve is deleted";
        EXPECT_FALSE(history.AddCurve(2.0f, curve));
        EXPECT_EQ(before + 3, live) << "a refused curve is not cloned";

        history.SetDefaultCurve(curve);
        EXPECT_EQ(before + 4, live);
        history.SetDefaultCurve(curve);
        EXPECT_EQ(before + 4, live) << "the previous default is deleted";

        {
            // Copies the two recorded curves and the default, so 4 becomes 4 + 3 = 7. The inner
            // scope ends the clone's life, and the count has to return to 4, which shows that it
            // deletes its own copies and leaves the source's alone.
            std::unique_ptr<IBinaryFunction> clone(history.Clone());
            EXPECT_EQ(before + 7, live);
            EXPECT_TRUE(SameSamples(history, *clone));
        }
        EXPECT_EQ(before + 4, live);

        history.SetPointsCount(4);
        // What is left is the local curve and the default, which survives the resize.
        EXPECT_EQ(before + 2, live) << "SetPointsCount deletes the recorded curves";
        // Time 0 is older than the dropped curve at time 2; it is accepted because the resize also
        // forgot the newest time.
        ASSERT_TRUE(history.AddCurve(0.0f, curve));
        history.Clear();
        EXPECT_EQ(before + 2, live);
        // Clear leaves no slots: the default answers and nothing is recorded.
        EXPECT_EQ(5.0f, history.Evaluate(0.0f, 4.0f));
        // The refusal comes from the missing slots, not from the time.
        EXPECT_FALSE(history.AddCurve(10.0f, curve));
        history.SetPointsCount(2);
        ASSERT_TRUE(history.AddCurve(0.0f, curve));
    }
    EXPECT_EQ(before, live) << "the destructor deletes the default and the recorded curves";
}

TEST(CSweptCurvesFunction, AClonePreservesTheHistoryAndDoesNotFollowTheSource)
{
    CSweptCurvesFunction history;
    RecordTwoCurves(history);
    std::unique_ptr<IBinaryFunction> clone(history.Clone());
    EXPECT_STREQ(CSweptCurvesFunction::ClassID, clone->GetTypeID());
    std::unique_ptr<IFunction> later(Scaled(10.0f));
    // Overwrites the source's oldest slot. A clone sharing the slots would now blend 3y and 10y
    // and give 13 instead of 4 for the first check below.
    ASSERT_TRUE(history.AddCurve(2.0f, *later));
    EXPECT_EQ(4.0f, clone->Evaluate(-0.5f, 2.0f));
    EXPECT_EQ(6.0f, clone->Evaluate(0.0f, 2.0f));
}

TEST(CSweptCurvesFunction, RoundTripsThroughXmlWithEmptySlotsAsNullEntries)
{
    CSweptCurvesFunction history;
    // Two curves in four slots leave slots 2 and 3 empty, which must still be written so that the
    // slot count survives the trip.
    history.SetPointsCount(4);
    history.SetDuration(3.0f);
    history.SetDefaultCurve(TFunction<&FL::Abs>::GetInstance());
    std::unique_ptr<IFunction> first(Scaled(2.0f));
    std::unique_ptr<IFunction> second(Scaled(-1.0f));
    ASSERT_TRUE(history.AddCurve(0.5f, *first));
    ASSERT_TRUE(history.AddCurve(1.0f, *second));

    const std::string content = Content(history);
    EXPECT_NE(std::string::npos, content.find(NullEntry("value2"))) << content;
    EXPECT_NE(std::string::npos, content.find(NullEntry("value3"))) << content;

    std::unique_ptr<IBinaryFunction> restored(RoundTrip<IBinaryFunction>(&history));
    ASSERT_NE(nullptr, restored);
    EXPECT_EQ(content, Content(*restored));
    // The curves lie 0.5 apart, so the offsets cover the newest curve, points in between, the
    // oldest curve's exact time at -0.5 and moments before it, where the default takes over.
    for (float x : {0.0f, -0.1f, -0.25f, -0.5f, -0.75f, -2.0f})
        for (float y : {-2.0f, 0.0f, 3.0f})
        {
            SCOPED_TRACE(::testing::Message() << "x = " << x << ", y = " << y);
            EXPECT_TRUE(SameFloat(history.Evaluate(x, y), restored->Evaluate(x, y)));
        }
}

TEST(CSweptCurvesFunction, AStreamWithoutAUsableRingOrACurveForEachPointReadsAsAnEmptyHistory)
{
    struct Row
    {
        const char* what;
        // Runs on a well-formed saved stream and damages one thing in it, so a failure can be
        // traced to that entry.
        std::function<void(CMemDataObject&)> spoil;
    };
    // The saved ring has two slots, both in use, so the valid figures are mask 1, newest slot 1
    // and two points. Each row breaks the agreement between these figures, the lists and the rate.
    const Row rows[] = {
        {"a mask that is not the count - 1", [](CMemDataObject& d) { d.WriteInt("mask", 3); }},
        {"no values", [](CMemDataObject& d) { d.RemoveValue("values"); }},
        {"a newest slot past the ring", [](CMemDataObject& d) { d.WriteInt("currentIndex", 2); }},
        {"more points than slots", [](CMemDataObject& d) { d.WriteInt("pointsCount", 3); }},
        {"a rate that is not a number",
         [](CMemDataObject& d) { d.WriteFloat("pointsPerSecond", std::numeric_limits<float>::quiet_NaN()); }},
        {"more times than curves",
         [](CMemDataObject& d) {
             WriteFloatList(d, "times", "time", {0, 1, 2, 3});
         }},
        {"a valid point stored as null",
         [](CMemDataObject& d) {
             // The list length is right, but pointsCount says that both slots are in use, so a
             // null in the second one is not an empty slot.
             d.WriteObject("values", CCurveList({&TFunction<&FL::Square>::GetInstance(), nullptr}));
         }},
        {"a curve that cannot be read",
         [](CMemDataObject& d) { d.WriteObject("values", CCurveList({&TFunction<&FL::Square>::GetInstance()}, 2)); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CSweptCurvesFunction source;
        RecordTwoCurves(source);
        // The squared default would give 9 at y = 3, so the 0 expected below shows that a rejected
        // stream does not pass on its default either.
        source.SetDefaultCurve(TFunction<&FL::Square>::GetInstance());
        CMemDataObject stream;
        ASSERT_TRUE(source.Serialize(stream));
        row.spoil(stream);

        CSweptCurvesFunction target;
        // The target starts with curves of its own, which would also give 9 at y = 3 if a failed
        // read left them in place.
        RecordTwoCurves(target);
        EXPECT_FALSE(target.Deserialize(stream));
        const SSweptState state = SavedState(target);
        EXPECT_EQ(0, state.valueSlots);
        EXPECT_EQ(0, state.currentIndex);
        EXPECT_EQ(0, state.pointsCount);
        EXPECT_EQ(0.0f, target.Evaluate(0.0f, 3.0f)) << "the default is a constant 0";
        EXPECT_EQ(0.0f, target.Evaluate(-0.5f, 3.0f));
        std::unique_ptr<IFunction> curve(Scaled(1.0f));
        EXPECT_FALSE(target.AddCurve(5.0f, *curve));
    }
}

TEST(CSweptCurvesFunction, AnUnreadableOrNullDefaultCurveBecomesAConstantZero)
{
    CSweptCurvesFunction source;
    RecordTwoCurves(source);
    source.SetDefaultCurve(TFunction<&FL::Square>::GetInstance());
    struct Row
    {
        const char* what;
        std::string defaultEntry; // XML of "defaultValue", empty to leave it out
        // Whether Deserialize reports success: a stored null is a legal value, while a wrong class
        // or a missing entry counts as a failure.
        bool result;
    };
    const Row rows[] = {
        {"stored as null", NullEntry("defaultValue"), true},
        {"of a class that is not a function", TypedEntry("defaultValue", "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}"),
         false},
        {"missing", "", false},
    };
    const std::string content = Content(source);
    const std::size_t at = content.find("<defaultValue>");
    // Without this check, a missing tag would make substr keep the whole text and the rows would
    // test nothing.
    ASSERT_NE(std::string::npos, at);
    // Relies on the default being the last entry: anything written after it would be cut off too.
    const std::string withoutDefault = content.substr(0, at);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CSweptCurvesFunction target;
        EXPECT_EQ(row.result, DeserializeFrom(target, withoutDefault + row.defaultEntry));
        // Offset -1 reaches the oldest curve's time and so asks the default, where the source's
        // own would give 9.
        EXPECT_EQ(0.0f, target.Evaluate(-1.0f, 3.0f));
        EXPECT_EQ(4.0f, target.Evaluate(-0.5f, 2.0f)) << "the history itself was read";
    }

    // "version" is not required.
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));
    stream.RemoveValue("version");
    CSweptCurvesFunction target;
    // CSweptValues is stricter here and reports failure when its version is missing.
    EXPECT_TRUE(target.Deserialize(stream));
    EXPECT_EQ(content, Content(target));
}
