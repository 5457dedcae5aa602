/*
 * Checks how CCurveInfo combines a name, a comment, two axis descriptions and a default function,
 * and how it reports changes. A change made inside an axis is passed on through the curve's own
 * changed event, so the links to both axes must survive copying without being doubled. The default
 * function is either a clone of a given one or a constant that tracks the y axis default. The ways
 * of copying differ in which of these two the copy ends up with, and several tests tell them apart
 * by changing the y default afterwards.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/ICommand.h"
#include "datamodel/CCurveInfo.h"
#include "math/CConstantFunction.h"
#include "math/IFunction.h"
#include "tests/support/CountingListener.h"

using namespace Orvex;
using namespace Orvex::DataModel::Objects;

namespace {

using OrvexTest::CCounter;
using OrvexTest::CListening;

// Makes a type 2 description without unit or comment. The null converter leaves the description to
// create its default one.
CParamInfo Axis(const char* name, float minimum, float maximum, float defaultValue)
{
    return CParamInfo(2, minimum, maximum, defaultValue, name, "", "", nullptr, true);
}

} // namespace

TEST(CCurveInfo, DefaultFunctionIsAConstantThatFollowsTheYDefault)
{
    // The null last argument means no function is given, which selects the constant fallback with
    // the y default 3.
    CCurveInfo curve("Response", nullptr, Axis("f", 20.0f, 20000.0f, 1000.0f), Axis("gain", -24.0f, 24.0f, 3.0f),
                     nullptr);
    EXPECT_EQ(curve.GetComment(), nullptr);
    EXPECT_FLOAT_EQ(curve.GetDefaultFunction().Evaluate(-100.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.GetDefaultFunction().Evaluate(500.0f), 3.0f);

    // The fallback must follow both routes to the y default: replacing the whole description here,
    // and editing it in place below.
    curve.SetYInfo(Axis("gain", -24.0f, 24.0f, 5.0f));
    EXPECT_FLOAT_EQ(curve.GetDefaultFunction().Evaluate(0.0f), 5.0f);
    curve.GetYInfoMutable().SetDefault(-2.0f);
    EXPECT_FLOAT_EQ(curve.GetDefaultFunction().Evaluate(0.0f), -2.0f);
}

TEST(CCurveInfo, GivenDefaultFunctionIsKeptAsAClone)
{
    Math::CConstantFunction seven(7.0f);
    CCurveInfo curve("c", "", Axis("x", 0, 1, 0), Axis("y", 0, 1, 0.5f), &seven);
    EXPECT_NE(&curve.GetDefaultFunction(), &seven);
    // Changing the original afterwards shows that the curve evaluates its own clone, which still
    // returns 7.
    seven.SetValue(1.0f);
    EXPECT_FLOAT_EQ(curve.GetDefaultFunction().Evaluate(0.0f), 7.0f);
}

TEST(CCurveInfo, NotifiesOncePerChangeOfItselfOrOfAnAxis)
{
    CCurveInfo curve;
    EXPECT_STREQ(curve.GetName(), "");
    CListening listening(curve.GetChangedEvent());
    CCurveInfo other("Other", "comment", Axis("t", 0, 10, 1), Axis("v", -1, 1, 0), nullptr);

    // A row names one operation and the number of notifications it may cause. The rows share one
    // curve and run in order, so a row starts from the state left by those before it.
    struct CStep
    {
        const char* what;
        void (*apply)(CCurveInfo&, CCurveInfo&);
        int notifications;
    };
    // Order matters: the unchanged minimum is 0 only because the first row set it. A copy replaces
    // both axes and the texts, yet must notify once, not once per part. The axis rows after
    // copying and reconnecting expose lost links as 0 and doubled links as 2.
    const CStep steps[] = {
        {"x axis", [](CCurveInfo& c, CCurveInfo&) { c.SetXInfo(Axis("x", 0, 2, 1)); }, 1},
        {"y axis", [](CCurveInfo& c, CCurveInfo&) { c.SetYInfo(Axis("y", 0, 2, 1)); }, 1},
        {"unit through the mutable y axis", [](CCurveInfo& c, CCurveInfo&) { c.GetYInfoMutable().SetUnit("dB"); }, 1},
        {"unchanged minimum of the x axis", [](CCurveInfo& c, CCurveInfo&) { c.GetXInfoMutable().SetMin(0.0f); }, 0},
        {"same name", [](CCurveInfo& c, CCurveInfo&) { c.SetName(""); }, 1},
        {"comment", [](CCurveInfo& c, CCurveInfo&) { c.SetComment("note"); }, 1},
        {"copy", [](CCurveInfo& c, CCurveInfo& o) { c.CopyFrom(o); }, 1},
        {"assignment", [](CCurveInfo& c, CCurveInfo& o) { c = o; }, 1},
        {"copy from itself", [](CCurveInfo& c, CCurveInfo&) { c.CopyFrom(c); }, 1},
        {"axis after copies", [](CCurveInfo& c, CCurveInfo&) { c.GetXInfoMutable().SetMax(3.0f); }, 1},
        {"reconnecting",
         [](CCurveInfo& c, CCurveInfo&) {
             // Called twice on purpose: if old links were not dropped first, the next row would
             // count more than one notification.
             c.ReconnectInfoListeners();
             c.ReconnectInfoListeners();
         },
         0},
        {"axis after reconnecting", [](CCurveInfo& c, CCurveInfo&) { c.GetYInfoMutable().SetMax(3.0f); }, 1},
        {"changing the source",
         [](CCurveInfo&, CCurveInfo& o) {
             // Copying must not leave the curve listening to its source, so edits to the source
             // stay silent. They also must not alter the name and axis checked after the loop.
             o.SetName("x");
             o.GetXInfoMutable().SetMax(9.0f);
         },
         0},
    };
    for (const CStep& step : steps)
    {
        SCOPED_TRACE(step.what);
        // The count starts from zero for each row, so the expected numbers are not cumulative.
        listening.Reset();
        step.apply(curve, other);
        EXPECT_EQ(listening.Count(), step.notifications);
    }
    EXPECT_STREQ(curve.GetName(), "Other");
    EXPECT_STREQ(curve.GetXInfo().GetName(), "t");
}

TEST(CCurveInfo, CopyFromTakesTheSourcesDefaultFunction)
{
    Math::CConstantFunction seven(7.0f);
    const CCurveInfo withFunction("a", "", Axis("x", 0, 1, 0), Axis("y", 0, 1, 0), &seven);
    const CCurveInfo withoutFunction("b", "", Axis("x", 0, 1, 0), Axis("y", 0, 1, 4.0f), nullptr);

    CCurveInfo curve;
    curve.CopyFrom(withFunction);
    EXPECT_FLOAT_EQ(curve.GetDefaultFunction().Evaluate(0.0f), 7.0f);
    // The source has no function of its own, but its fallback constant 4 is taken over and
    // replaces the 7.
    curve.CopyFrom(withoutFunction);
    EXPECT_FLOAT_EQ(curve.GetDefaultFunction().Evaluate(0.0f), 4.0f);
    // The copied constant is the curve's own default now: it no longer follows the y axis.
    curve.GetYInfoMutable().SetDefault(1.0f);
    EXPECT_FLOAT_EQ(curve.GetDefaultFunction().Evaluate(0.0f), 4.0f);

    // Copying from itself must not destroy the function before it has been cloned, so the constant
    // 4 has to survive.
    curve.CopyFrom(curve);
    EXPECT_FLOAT_EQ(curve.GetDefaultFunction().Evaluate(0.0f), 4.0f);
    EXPECT_STREQ(curve.GetName(), "b");
}

TEST(CCurveInfo, CopyConstructorsTreatAMissingDefaultFunctionDifferently)
{
    CCurveInfo source("s", "", Axis("x", 0, 1, 0), Axis("y", 0, 1, 3.0f), nullptr);

    // The plain copy constructor keeps the absence of a function, so the copy's fallback still
    // follows its y axis from 3 to 6.
    CCurveInfo copy(source);
    copy.GetYInfoMutable().SetDefault(6.0f);
    EXPECT_FLOAT_EQ(copy.GetDefaultFunction().Evaluate(0.0f), 6.0f) << "the copy has none either";

    // The cast selects the constructor that takes the interface. There the source's constant 3
    // becomes an owned default, which the later change to 6 does not reach.
    CCurveInfo fromInterface(static_cast<const IConstCurveInfo&>(source));
    fromInterface.GetYInfoMutable().SetDefault(6.0f);
    EXPECT_FLOAT_EQ(fromInterface.GetDefaultFunction().Evaluate(0.0f), 3.0f)
        << "a copy through the interface owns a constant default";
    EXPECT_STREQ(fromInterface.GetYInfo().GetName(), "y");

    // A curve built through the interface must also be linked to its own axes, so one axis edit
    // gives one notification.
    CListening listening(fromInterface.GetChangedEvent());
    fromInterface.GetXInfoMutable().SetName("moved");
    EXPECT_EQ(listening.Count(), 1);
}

TEST(CCurveInfo, ListenersOfTheSourceAreNotCarriedOverToCopies)
{
    CCurveInfo source;
    CListening listening(source.GetChangedEvent());
    // Copying the listener on the source would make the edits below count there, both the direct
    // one and the one made through an axis.
    CCurveInfo copy(source);
    copy.SetName("copy");
    copy.GetXInfoMutable().SetName("copy");
    EXPECT_EQ(listening.Count(), 0);
}
