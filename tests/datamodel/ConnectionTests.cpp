/*
 * Ties two parameters together with a connection and checks what a write or a gesture on one end
 * does to the other. A written value passes through the connection's options, such as normalizing,
 * reversing or a response curve, and lands in the opposite parameter. When the connection goes
 * live or is synchronised again outside difference mode, the first end wins and the second is
 * overwritten. Options that should shape that first transfer are therefore set before the
 * connection is enabled and its ends are joined.
 */
#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamConnection.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CListening;

namespace {

// The bounds go in before the value, so the value is written under its own range. The order
// matters because a later change of bounds does not adjust a value already stored.
void SetRange(CCaptureParam& param, float min, float max, float value)
{
    param.GetParamInfo().SetMin(min);
    param.GetParamInfo().SetMax(max);
    param.SetValue(value);
}

struct Connection : ::testing::Test
{
    /// Joins the two ends the way the skin model does: created empty, options set, ends
    /// joined afterwards.
    void Join(float firstMin, float firstMax, float firstValue, float secondMin, float secondMax, float secondValue)
    {
        SetRange(first, firstMin, firstMax, firstValue);
        SetRange(second, secondMin, secondMax, secondValue);
        // Enabling comes before the ends are set, so nothing can move until SetSecond completes
        // the pair. At that point firstValue replaces secondValue, unless difference mode is on.
        connection.SetEnabled(true);
        connection.SetFirst(&first);
        connection.SetSecond(&second);
    }

    CCaptureParam first;
    CCaptureParam second;
    // Declared after both parameters, so it is destroyed before them and can still detach from
    // living ends.
    CCaptureParamConnection connection;
};

} // namespace

TEST_F(Connection, FollowsEitherEndAsTheTableOfTransfersSays)
{
    struct Row
    {
        const char* name;
        bool normalized, reverse, constrained, diff;
        float firstMin, firstMax, secondMin, secondMax;
        bool writeFirst;
        float written, expectFirst, expectSecond;
    };
    // Both raw reversed rows mirror within the second end's range: 10 + 20 - 12 = 18, and back 10
    // + 20 - 18 = 12. Mirroring the way back in the first end's range would give 0 + 20 - 18 = 2.
    // In the constrained row the second end stops 0.8 at its maximum of 0.5, and that result is
    // written back to the first.
    const Row rows[] = {
        {"normalized: first 50 gives second 0.5", true, false, false, false, 0, 100, 0, 1, true, 50, 50, 0.5f},
        {"normalized: second 0.25 gives first 25", true, false, false, false, 0, 100, 0, 1, false, 0.25f, 25, 0.25f},
        {"normalized, reversed: first 25 gives 0.75", true, true, false, false, 0, 100, 0, 1, true, 25, 25, 0.75f},
        {"normalized, reversed: second 0.75 gives 25", true, true, false, false, 0, 100, 0, 1, false, 0.75f, 25, 0.75f},
        {"raw, reversed: first 12 gives second 18", false, true, false, false, 0, 20, 10, 20, true, 12, 12, 18},
        {"raw, reversed: second 18 gives first 12", false, true, false, false, 0, 20, 10, 20, false, 18, 12, 18},
        {"constrained pull-back", false, false, true, false, 0, 1, 0, 0.5f, true, 0.8f, 0.5f, 0.5f},
        {"unconstrained: first keeps its value", false, false, false, false, 0, 1, 0, 0.5f, true, 0.8f, 0.8f, 0.5f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CCaptureParam a;
        CCaptureParam b;
        SetRange(a, row.firstMin, row.firstMax, row.firstMin);
        SetRange(b, row.secondMin, row.secondMax, row.secondMin);
        CCaptureParamConnection link(nullptr, nullptr);
        link.SetNormalized(row.normalized);
        link.SetReverse(row.reverse);
        link.SetConstrained(row.constrained);
        link.SetEnabled(true);
        link.SetFirst(&a);
        link.SetSecond(&b);
        (row.writeFirst ? a : b).SetValue(row.written);
        EXPECT_FLOAT_EQ(row.expectFirst, a.GetValue());
        EXPECT_FLOAT_EQ(row.expectSecond, b.GetValue());
    }
}

TEST_F(Connection, ANormalizedValueAboveTheSendingMaximumIsClampedToTheReceivingMaximum)
{
    connection.SetNormalized(true);
    Join(0, 100, 100, 0, 1, 0);
    // Narrowing the range leaves the first end's value above its new maximum.
    first.GetParamInfo().SetMax(50.0f);
    second.GetParamInfo().SetMax(5.0f);
    // Setting the curve triggers a new transfer: 100 / 50 = 2 when normalized, which would scale
    // to 2 * 5 = 10, beyond the receiving maximum of 5.
    connection.SetResponseCurve(eParamValueCurveLinear);
    EXPECT_EQ(5.0f, second.GetValue());
}

TEST_F(Connection, ASourceWithEqualBoundsNormalizesToXMinusMin)
{
    connection.SetNormalized(true);
    // The second end starts at 5, so reading 0 afterwards shows that a transfer really happened.
    Join(2, 2, 2, 0, 10, 5);
    // (2 - 2) = 0 rather than a division by zero.
    EXPECT_EQ(0.0f, second.GetValue());
}

TEST_F(Connection, EnablingCopiesFirstToSecondButInDiffModeMovesNothing)
{
    Join(0, 100, 40, 0, 100, 3);
    EXPECT_EQ(40.0f, second.GetValue());

    CCaptureParam a;
    CCaptureParam b;
    SetRange(a, 0, 100, 10);
    SetRange(b, 0, 100, 3);
    // The constructor takes the second end before the first, so a is the first end here.
    CCaptureParamConnection diff(&b, &a);
    diff.SetDiffMode(true);
    diff.SetEnabled(true);
    EXPECT_EQ(3.0f, b.GetValue());
    // Difference mode passes on the change, not the value: 10 to 15 adds 5 to b (3 to 8), then b
    // going from 8 to 10 adds 2 to a (15 to 17).
    a.SetValue(15.0f);
    EXPECT_EQ(8.0f, b.GetValue());
    b.SetValue(10.0f);
    EXPECT_EQ(17.0f, a.GetValue());

    // Back to normal mode synchronises first to second.
    diff.SetDiffMode(false);
    EXPECT_EQ(17.0f, b.GetValue());
}

TEST_F(Connection, WhilePausedValuesStayButGesturesTravelAndResumingCopies)
{
    Join(0, 100, 10, 0, 100, 10);
    connection.SetPaused(true);
    first.SetValue(60.0f);
    second.SetValue(30.0f);
    EXPECT_EQ(60.0f, first.GetValue());
    EXPECT_EQ(30.0f, second.GetValue());
    first.BeginCapture();
    EXPECT_TRUE(second.IsCaptured());
    first.EndCapture();
    EXPECT_FALSE(second.IsCaptured());

    // Resuming copies first to second, so the 30 written to the second end during the pause is
    // lost.
    connection.SetPaused(false);
    EXPECT_EQ(60.0f, second.GetValue());
}

TEST_F(Connection, AGestureOnFirstOpensOneOnSecondThatDisablingCloses)
{
    Join(0, 100, 10, 0, 100, 10);
    CListening begins(second.GetBeginCaptureEvent());
    CListening ends(second.GetEndCaptureEvent());
    first.BeginCapture();
    EXPECT_TRUE(second.IsCaptured());
    // The gesture on first is still open here; the connection itself has to end the one it opened
    // on second, or second would stay captured.
    connection.SetEnabled(false);
    EXPECT_FALSE(second.IsCaptured());
    EXPECT_EQ(1, begins.Count());
    EXPECT_EQ(1, ends.Count());
}

TEST_F(Connection, ConnectingWhileAnEndIsCapturedOpensTheGestureOnTheOther)
{
    SetRange(first, 0, 10, 1);
    SetRange(second, 0, 10, 1);
    second.BeginCapture();
    CCaptureParamConnection live(&second, &first);
    live.SetEnabled(true);
    EXPECT_TRUE(first.IsCaptured());
    second.EndCapture();
    EXPECT_FALSE(first.IsCaptured());
}

TEST_F(Connection, ReplacingOrClearingAnEndReconnectsAndDestructionDetaches)
{
    Join(0, 100, 20, 0, 100, 0);
    CListening enabledChanged(connection.GetEnabledChangedEvent());
    CCaptureParam other;
    SetRange(other, 0, 100, 70);
    connection.SetFirst(&other);
    EXPECT_EQ(70.0f, second.GetValue());
    // One swap of an end on a live connection yields two enabled notifications, as for switching
    // off and on again, and it ends up enabled.
    EXPECT_EQ(2, enabledChanged.Count());
    first.SetValue(5.0f);
    EXPECT_EQ(70.0f, second.GetValue());

    connection.Disconnect();
    // Disconnect drops the ends but leaves the enabled flag set, so ends given later would be live
    // at once.
    EXPECT_TRUE(connection.IsEnabled());
    EXPECT_EQ(nullptr, connection.GetFirst());
    other.SetValue(1.0f);
    EXPECT_EQ(70.0f, second.GetValue());

    {
        // Enabling this connection copies the 1 held by other over the 70 in second. The gesture
        // opened inside the block must be closed by the destructor, and the later write of 2 must
        // not arrive.
        CCaptureParamConnection scoped(&second, &other);
        scoped.SetEnabled(true);
        other.BeginCapture();
    }
    EXPECT_FALSE(second.IsCaptured());
    other.SetValue(2.0f);
    EXPECT_EQ(1.0f, second.GetValue());
}

TEST_F(Connection, ANewResponseCurveResynchronises)
{
    connection.SetNormalized(true);
    Join(0, 1, 0.5f, 0, 1, 0);
    EXPECT_EQ(0.5f, second.GetValue());
    connection.SetResponseCurve(eParamValueCurveSquare);
    EXPECT_EQ(0.25f, second.GetValue());
    // The way back applies the inverse, so the first end stays where it is.
    EXPECT_EQ(0.5f, first.GetValue());
    // The inverse of squaring is the square root: 0.64 gives 0.8, compared with a tolerance
    // because of float rounding.
    second.SetValue(0.64f);
    EXPECT_FLOAT_EQ(0.8f, first.GetValue());
}
