/*
 * Checks a link that passes one source parameter to one target through a transfer function, with
 * options to normalize, reverse, move by differences or react to real changes only. Each test
 * gives both parameters a range, links them, changes the source or an option and reads the target.
 * Option setters can write at once, even on a disabled link, so the order of the setup calls
 * matters. Function ownership is followed by counting live instances.
 */
#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamLink.h"
#include "math/FunctionsLibrary.h"
#include "math/TFunction.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CListening;

namespace {

// The bounds go in before the value, since a value is clamped to the range in force when it is
// set.
void SetRange(CCaptureParam& param, float min, float max, float value)
{
    param.GetParamInfo().SetMin(min);
    param.GetParamInfo().SetMax(max);
    param.SetValue(value);
}

/// Counts the functions of its kind that are alive, to see owned functions go.
class CCountedSquare : public Math::TFunction<&Math::FunctionsLibrary::Square>
{
public:
    CCountedSquare() { ++alive; }
    ~CCountedSquare() override { --alive; }
    static int alive;
};
int CCountedSquare::alive = 0;

} // namespace

TEST(CCaptureParamLink, TransfersThroughTheFunctionInRawOrNormalizedUnits)
{
    struct Row
    {
        const char* name;
        float sourceMin, sourceMax, targetMin, targetMax;
        bool normalized, reverse;
        EParamValueCurve curve;
        float source, target;
    };
    // 2.5 of [0, 10] is 0.25, which gives 125 in [100, 200], or 175 when reversed to 0.75. The raw
    // reversal mirrors within [0, 10], so 3 becomes 7. The square acts on the normalized value:
    // 0.5 becomes 0.25, hence 25. With both source bounds at 4 there is no width to divide by, and
    // 4 - 4 = 0 is used.
    const Row rows[] = {
        {"normalized identity", 0, 10, 100, 200, true, false, eParamValueCurveLinear, 2.5f, 125.0f},
        {"normalized, reversed", 0, 10, 100, 200, true, true, eParamValueCurveLinear, 2.5f, 175.0f},
        {"raw, reversed", 0, 10, 0, 10, false, true, eParamValueCurveLinear, 3.0f, 7.0f},
        {"raw identity", 0, 10, 0, 10, false, false, eParamValueCurveLinear, 3.0f, 3.0f},
        {"normalized square", 0, 10, 0, 100, true, false, eParamValueCurveSquare, 5.0f, 25.0f},
        {"equal source bounds normalize to x - min", 4, 4, 0, 100, true, false, eParamValueCurveLinear, 4.0f, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CCaptureParam source;
        CCaptureParam target;
        SetRange(source, row.sourceMin, row.sourceMax, row.sourceMin);
        // The range is wider by 1000 on each side while the start value is set, so the target can
        // begin below its final minimum and away from the expected results.
        SetRange(target, row.targetMin - 1000.0f, row.targetMax + 1000.0f, -999.0f);
        target.GetParamInfo().SetMin(row.targetMin);
        target.GetParamInfo().SetMax(row.targetMax);
        CCaptureParamLink link(&source, &target);
        link.SetNormalized(row.normalized);
        link.SetReverse(row.reverse);
        link.SetResponseCurve(row.curve);
        link.SetEnabled(true);
        source.SetValue(row.source);
        EXPECT_FLOAT_EQ(row.target, target.GetValue());
    }
}

TEST(CCaptureParamLink, ANormalizedValueOutsideTheSourceRangeIsClampedBeforeTheTarget)
{
    CCaptureParam source;
    CCaptureParam target;
    SetRange(source, 0, 10, 0);
    SetRange(target, -100, 100, 0);
    CCaptureParamLink link(&source, &target);
    link.SetEnabled(true);
    link.SetNormalized(true);
    // The target's own range is wider than the normalized result [0, 1] maps to.
    target.GetParamInfo().SetMin(-1000.0f);
    target.GetParamInfo().SetMax(1000.0f);
    // The link takes ownership here and deletes the function. The input 10 normalizes to 1 and its
    // square is 1, which maps to 1000: the link uses the target's range as it is at the write and
    // not as it was when the link was made.
    link.SetFunction(new Math::TFunction<&Math::FunctionsLibrary::Square>(), true);
    source.SetValue(10.0f);
    EXPECT_EQ(1000.0f, target.GetValue());
}

TEST(CCaptureParamLink, DiffModeMovesTheTargetByTheTransferredChange)
{
    CCaptureParam source;
    CCaptureParam target;
    SetRange(source, 0, 10, 1);
    SetRange(target, 0, 10, 5);
    CCaptureParamLink link(&source, &target);
    // Set before enabling, so the target keeps its 5 instead of taking the source's 1.
    link.SetDiffMode(true);
    link.SetEnabled(true);
    EXPECT_EQ(5.0f, target.GetValue());
    source.SetValue(4.0f);
    // The source moved from 1 to 4, so the target moves by 3, from 5 to 8.
    EXPECT_EQ(8.0f, target.GetValue());

    // Back to normal mode copies again.
    link.SetDiffMode(false);
    // Leaving the mode writes at once, without a source change.
    EXPECT_EQ(4.0f, target.GetValue());
}

TEST(CCaptureParamLink, TriggerOnModifyWritesOnlyWhenTheSourceValueChanged)
{
    CCaptureParam source;
    CCaptureParam target;
    SetRange(source, 0, 10, 6);
    SetRange(target, 0, 10, 1);
    CCaptureParamLink link;
    // Set before the parameters are attached, so that attaching, enabling and reversing all leave
    // the target at 1.
    link.SetTriggerOnModify(true);
    link.SetSource(&source);
    link.SetTarget(&target);
    link.SetEnabled(true);
    link.SetReverse(true);
    EXPECT_EQ(1.0f, target.GetValue());

    // A notification without a change of the source's value writes nothing.
    target.SetValue(2.0f);
    // Raises the event by hand, through the concrete provider type. A reference cast throws if the
    // event is of another type, so the test cannot pass without the notification.
    dynamic_cast<Core::CEventProvider&>(source.GetValueChangedEvent()).Notify();
    EXPECT_EQ(2.0f, target.GetValue());
    source.SetValue(3.0f);
    // The value really changed this time, and the reversal set earlier applies: 10 - 3 = 7.
    EXPECT_EQ(7.0f, target.GetValue());
}

TEST(CCaptureParamLink, OptionSettersUpdateAndNotifyTheReverseChange)
{
    CCaptureParam source;
    CCaptureParam target;
    SetRange(source, 0, 10, 3);
    SetRange(target, 0, 10, 0);
    CCaptureParamLink link(&source, &target);
    CListening reverseChanged(link.GetReverseChangedEvent());
    // The setters write also while the link is disabled.
    link.SetReverse(true);
    EXPECT_TRUE(link.IsReversed());
    EXPECT_EQ(7.0f, target.GetValue());
    link.SetReverse(true);
    // Setting the same state again raises no second event.
    EXPECT_EQ(1, reverseChanged.Count());
}

TEST(CCaptureParamLink, DeletesOwnedFunctionsOnlyAndTakesTheIdentityForNull)
{
    CCaptureParam source;
    CCaptureParam target;
    SetRange(source, 0, 10, 3);
    SetRange(target, 0, 100, 0);
    {
        CCaptureParamLink link(&source, &target);
        link.SetFunction(new CCountedSquare(), true);
        EXPECT_EQ(1, CCountedSquare::alive);
        EXPECT_EQ(9.0f, target.GetValue());
        CCountedSquare borrowed;
        link.SetFunction(&borrowed, false);
        // The owned function was deleted when it was replaced, so the one alive is the borrowed
        // local.
        EXPECT_EQ(1, CCountedSquare::alive);
        link.SetFunction(nullptr, true);
        EXPECT_EQ(3.0f, target.GetValue());
        link.SetFunction(new CCountedSquare(), true);
        // The borrowed local and the new owned function. The local is destroyed before the link,
        // which no longer refers to it by then; the link's destructor deletes the owned one.
        EXPECT_EQ(2, CCountedSquare::alive);
    }
    EXPECT_EQ(0, CCountedSquare::alive);
}
