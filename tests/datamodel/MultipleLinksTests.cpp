/*
 * Exercises the reduce functions that turn many values into one, and the links that write such a
 * result from several source objects to several targets. The float link reduces numbers, the curve
 * link combines functions and the string link joins texts. Most tests follow one path: fill the
 * objects, add them to a link, enable it, change a source or an option and read the targets. What
 * matters is when a write happens and which target is left out of it. The objects are declared
 * before their link, so they outlive it.
 */
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "core/TIdentityConverter.h"
#include "core/TStdConstIterator.h"
#include "core/TValue.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CMultipleCaptureCurveLink.h"
#include "datamodel/CMultipleCaptureParamLink.h"
#include "datamodel/CMultipleCaptureStringLink.h"
#include "datamodel/MuxFunctions.h"
#include "math/CConstantFunction.h"
#include "math/FunctionsLibrary.h"
#include "math/TFunctionsOperation.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CListening;

namespace {

/// A parameter with its own range and value, made on the heap so that tables can hold many.
std::unique_ptr<CCaptureParam> MakeParam(float min, float max, float value)
{
    auto param = std::make_unique<CCaptureParam>();
    param->GetParamInfo().SetMin(min);
    param->GetParamInfo().SetMax(max);
    param->SetValue(value);
    return param;
}

// Looks the function up by name and runs it over the numbers, which it first wraps in value
// objects because a mux function reads its input through an iterator and not from plain floats.
float Reduce(const char* name, const std::vector<float>& numbers)
{
    std::list<Core::TValue<float>> values;
    for (float number : numbers)
    {
        values.emplace_back(0.0f);
        values.back().SetValue(number);
    }
    // The iterator hands out each list element through the read-only value interface, so the mux
    // function does not depend on the container behind it.
    Containers::TStdConstIterator<std::list<Core::TValue<float>>, Core::TIConstValue<float>,
                                  Containers::TIdentityConverter<Core::TValue<float>, Core::TIConstValue<float>>>
        iterator(values);
    TMuxFunction function = MuxFunctions::Find(name);
    EXPECT_NE(nullptr, function) << name;
    // An unknown name must not end in a call through null. The -1000 matches no result in the
    // table below, so the row's comparison fails as well.
    return function != nullptr ? function(iterator) : -1000.0f;
}

} // namespace

TEST(MuxFunctions, ReduceTheSourceValuesAsTheSkinNamesThem)
{
    struct Row
    {
        const char* name;
        std::vector<float> values;
        float result;
    };
    // The ordering functions give 1 or 0: {1, 2, 2} fails "<" because 2 < 2 is false, but passes
    // "<=". A single value has nothing to be compared with and gives 1. Negation comes after the
    // reduction: "-max" over 0.2, 0.7, 0.5 is -0.7, while the maximum of the negated values would
    // be -0.2. The row with -3 and -1 catches a maximum that starts from 0.
    const Row rows[] = {
        {"max", {0.2f, 0.7f, 0.5f}, 0.7f},
        {"min", {0.2f, 0.7f, 0.5f}, 0.2f},
        {"mean", {1.0f, 2.0f, 6.0f}, 3.0f},
        {"-max", {0.2f, 0.7f, 0.5f}, -0.7f},
        {"-min", {0.2f, 0.7f, 0.5f}, -0.2f},
        {"-mean", {1.0f, 2.0f, 6.0f}, -3.0f},
        {"max", {-3.0f, -1.0f}, -1.0f},
        {"max", {}, 0.0f},
        {"min", {}, 0.0f},
        {"mean", {}, 0.0f},
        {"<", {4.0f}, 1.0f},
        {"<", {1.0f, 2.0f, 3.0f}, 1.0f},
        {"<", {1.0f, 2.0f, 2.0f}, 0.0f},
        {"<=", {1.0f, 2.0f, 2.0f}, 1.0f},
        {"<=", {2.0f, 1.0f, 3.0f}, 0.0f},
        {">", {3.0f, 2.0f, 1.0f}, 1.0f},
        {">", {3.0f, 3.0f}, 0.0f},
        {">=", {3.0f, 3.0f, 1.0f}, 1.0f},
        {">=", {1.0f, 3.0f}, 0.0f},
        {"=", {2.0f, 2.0f, 2.0f}, 1.0f},
        {"=", {2.0f, 2.0f, 2.5f}, 0.0f},
        {"=", {7.0f}, 1.0f},
    };
    for (const Row& row : rows)
    {
        // Names repeat among the rows, so the number of values helps to tell which one failed.
        SCOPED_TRACE(::testing::Message() << row.name << " over " << row.values.size() << " values");
        EXPECT_FLOAT_EQ(row.result, Reduce(row.name, row.values));
    }
    // The lookup is exact: letter case counts, and "==" is no second spelling of "=".
    for (const char* unknown : {"", "MAX", "average", "=="})
        EXPECT_EQ(nullptr, MuxFunctions::Find(unknown)) << unknown;
    EXPECT_EQ(nullptr, MuxFunctions::Find(nullptr));
}

namespace {

/// A float multiple link over owned parameters.
struct ParamLink : ::testing::Test
{
    // The returned reference stays valid when the list grows, because the vector moves only the
    // owning pointers and not the parameters they point to.
    CCaptureParam& Add(std::vector<std::unique_ptr<CCaptureParam>>& list, float min, float max, float value)
    {
        list.push_back(MakeParam(min, max, value));
        return *list.back();
    }
    // Connects only what the two lists hold at the time of the call. A parameter added to a list
    // later has to be given to the link by hand.
    void Join()
    {
        for (auto& source : sources)
            link.AddObject(source.get());
        for (auto& target : targets)
            link.AddLinkedObject(target.get());
    }
    // Declared before the link: the link is destroyed first.
    std::vector<std::unique_ptr<CCaptureParam>> sources;
    std::vector<std::unique_ptr<CCaptureParam>> targets;
    CMultipleCaptureParamLink link;
};

} // namespace

TEST_F(ParamLink, WritesTheLargestSourceToEveryTargetAndFollowsChanges)
{
    Add(sources, 0, 1, 0.2f);
    Add(sources, 0, 1, 0.7f);
    Add(sources, 0, 1, 0.5f);
    Add(targets, 0, 1, 0.0f);
    Add(targets, 0, 1, 0.0f);
    Join();
    EXPECT_EQ(0.0f, targets[0]->GetValue()) << "a new link is disabled";

    CListening enabledChanges(link.GetEnabledChangedEvent());
    link.SetEnabled(true);
    // Setting the state it already has must not notify, so the two calls give one event.
    link.SetEnabled(true);
    EXPECT_EQ(1, enabledChanges.Count());
    EXPECT_EQ(0.7f, targets[0]->GetValue());
    EXPECT_EQ(0.7f, targets[1]->GetValue());

    // 0.9 now exceeds the 0.7 of the second source, so the maximum moves to the first one.
    sources[0]->SetValue(0.9f);
    EXPECT_EQ(0.9f, targets[0]->GetValue());
    EXPECT_EQ(0.9f, targets[1]->GetValue());

    link.SetEnabled(false);
    // A link that still listened would write 0.7 here, the largest of 0.1, 0.7 and 0.5.
    sources[0]->SetValue(0.1f);
    EXPECT_EQ(0.9f, targets[0]->GetValue());
}

TEST_F(ParamLink, ASourceThatIsAlsoATargetIsNotWrittenWithItsOwnChange)
{
    CCaptureParam& shared = Add(sources, 0, 10, 2.0f);
    CCaptureParam& other = Add(sources, 0, 10, 1.0f);
    CCaptureParam& target = Add(targets, 0, 10, 0.0f);
    link.SetMuxFunction(&MuxFunctions::Mean);
    Join();
    link.AddLinkedObject(&shared);
    link.SetEnabled(true);
    // The mean of 2 and 1. The same update writes 1.5 to the shared parameter too; if that write
    // counted as a source change, the target would go on to (1.5 + 1) / 2 = 1.25.
    EXPECT_EQ(1.5f, target.GetValue());
    EXPECT_EQ(1.5f, shared.GetValue()) << "an update without a changed source writes every target";

    // The sources are now 5 and 1, so the other target gets 3. Writing the mean back to the shared
    // parameter would undo the change that was just made to it.
    shared.SetValue(5.0f);
    EXPECT_EQ(5.0f, shared.GetValue());
    EXPECT_EQ(3.0f, target.GetValue());

    other.SetValue(7.0f);
    // (5 + 7) / 2. This time the shared parameter is not the one that changed, so it is written
    // like any other target.
    EXPECT_EQ(6.0f, target.GetValue());
    EXPECT_EQ(6.0f, shared.GetValue()) << "another source's change is written to it";
}

TEST_F(ParamLink, NormalizedAndReversedValuesFollowEachObjectsRange)
{
    struct Row
    {
        const char* what;
        bool normalized, reversed;
        float first, second;
        float target;
    };
    // Sources in [0, 10] and [-1, 1], the target in [100, 200], maximum.
    const Row rows[] = {
        {"normalized", true, false, 5.0f, 0.0f, 150.0f},
        {"normalized and reversed", true, true, 5.0f, 0.0f, 150.0f},
        {"normalized and reversed at the top", true, true, 10.0f, 1.0f, 100.0f},
        {"normalized at the top", true, false, 10.0f, 1.0f, 200.0f},
        {"plain, clamped by the target", false, false, 5.0f, 0.0f, 100.0f},
    };
    // In the first row 5 in [0, 10] and 0 in [-1, 1] both normalize to 0.5, and 0.5 of [100, 200]
    // is 150. Reversing 0.5 gives the same result, which is why the rows at the top are needed:
    // there 1 becomes 0 and the target drops from 200 to 100. The plain row writes the raw maximum
    // 5, which the target raises to its own minimum.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto first = MakeParam(0, 10, row.first);
        auto second = MakeParam(-1, 1, row.second);
        // The start value 120 equals no expected result, so a link that writes nothing fails in
        // each row.
        auto target = MakeParam(100, 200, 120.0f);
        CMultipleCaptureParamLink rowLink;
        rowLink.SetNormalized(row.normalized);
        rowLink.SetReverse(row.reversed);
        rowLink.AddObject(first.get());
        rowLink.AddObject(second.get());
        rowLink.AddLinkedObject(target.get());
        rowLink.SetEnabled(true);
        EXPECT_FLOAT_EQ(row.target, target->GetValue());
    }
}

TEST_F(ParamLink, ReversingWithoutNormalizingMirrorsAroundOneHalf)
{
    Add(sources, 0, 1, 0.7f);
    Add(targets, -10, 10, 0.0f);
    Join();
    link.SetEnabled(true);
    CListening reverseChanges(link.GetReverseChangedEvent());
    // Without normalizing, the reversed value is 1 - 0.7, whatever the ranges are: the target's
    // [-10, 10] plays no part in it and is wide enough not to clamp the result.
    link.SetReverse(true);
    link.SetReverse(true);
    EXPECT_EQ(1, reverseChanges.Count());
    EXPECT_TRUE(link.IsReversed());
    EXPECT_NEAR(0.3f, targets[0]->GetValue(), 1e-6f) << "written at once";
}

TEST_F(ParamLink, ATriggerMinimumIgnoresLowSourcesAndOnEnablingWritesOnlyTargetsBelowIt)
{
    CCaptureParam& source = Add(sources, 0, 1, 0.8f);
    CCaptureParam& low = Add(targets, 0, 1, 0.2f);
    CCaptureParam& high = Add(targets, 0, 1, 0.6f);
    // The bound is set before the link is joined and enabled, so the first update already obeys
    // it.
    link.SetTriggerMin(0.5f);
    link.EnableTriggerMin(true);
    Join();
    link.SetEnabled(true);
    // The source's 0.8 passes the minimum of 0.5. The first target stands at 0.2, below the bound,
    // and is written; the second already stands at 0.6 and keeps its value.
    EXPECT_EQ(0.8f, low.GetValue());
    EXPECT_EQ(0.6f, high.GetValue());

    source.SetValue(0.3f);
    EXPECT_EQ(0.8f, low.GetValue()) << "a change below the minimum is ignored";
    source.SetValue(0.9f);
    EXPECT_EQ(0.9f, low.GetValue());
    // The target's own value is looked at only on enabling. A source change that passes the bound
    // reaches both targets.
    EXPECT_EQ(0.9f, high.GetValue());
}

TEST_F(ParamLink, ATriggerMaximumIgnoresSourcesAboveIt)
{
    CCaptureParam& source = Add(sources, 0, 10, 2.0f);
    CCaptureParam& target = Add(targets, 0, 10, 8.0f);
    CCaptureParam& within = Add(targets, 0, 10, 4.0f);
    // With normalizing on, the bound is compared with the normalized value: 0.5 stands for 5 in
    // these [0, 10] ranges.
    link.SetNormalized(true);
    link.SetTriggerMax(0.5f);
    link.EnableTriggerMax(true);
    Join();
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(2.0f, target.GetValue()) << "its own 0.8 fails the bound: written";
    EXPECT_FLOAT_EQ(4.0f, within.GetValue()) << "its own 0.4 passes: left alone";
    source.SetValue(6.0f);
    EXPECT_FLOAT_EQ(2.0f, target.GetValue()) << "0.6 normalized lies above the maximum";
    // 5 normalizes to exactly 0.5, so the maximum itself still passes.
    source.SetValue(5.0f);
    EXPECT_FLOAT_EQ(5.0f, target.GetValue());
    EXPECT_FLOAT_EQ(5.0f, within.GetValue());
}

TEST_F(ParamLink, SourceChangesOnlyWritesNothingUntilASourceChanges)
{
    CCaptureParam& source = Add(sources, 0, 1, 0.4f);
    CCaptureParam& target = Add(targets, 0, 1, 0.0f);
    link.SetSourceChangesOnly(true);
    // Enabled before the objects are added, so that adding them, changing the function and
    // reversing would each have the chance to write if the option did not hold them back.
    link.SetEnabled(true);
    Join();
    link.SetMuxFunction(&MuxFunctions::NegatedMax);
    link.SetReverse(true);
    EXPECT_EQ(0.0f, target.GetValue());
    source.SetValue(0.3f);
    EXPECT_NEAR(1.0f, target.GetValue(), 1e-6f) << "1 - (-0.3), clamped by the target";
}

TEST_F(ParamLink, ANullReduceFunctionOrNoSourceWritesNothing)
{
    CCaptureParam& target = Add(targets, 0, 1, 0.25f);
    Join();
    link.SetEnabled(true);
    // The reduce functions give 0 for no values, but without a source the link does not write that
    // 0.
    EXPECT_EQ(0.25f, target.GetValue());
    CCaptureParam& source = Add(sources, 0, 1, 0.5f);
    link.SetMuxFunction(nullptr);
    link.AddObject(&source);
    source.SetValue(0.75f);
    EXPECT_EQ(0.25f, target.GetValue());
    // Setting a usable function updates at once: the minimum of the single source is the 0.75 that
    // was held back while the function was null.
    link.SetMuxFunction(&MuxFunctions::Min);
    EXPECT_EQ(0.75f, target.GetValue());
}

TEST_F(ParamLink, ResumingRewritesTheTargetsAndNotifiesTwice)
{
    CCaptureParam& source = Add(sources, 0, 1, 0.4f);
    CCaptureParam& target = Add(targets, 0, 1, 0.0f);
    Join();
    link.SetEnabled(true);
    link.SetPaused(true);
    source.SetValue(0.6f);
    EXPECT_EQ(0.4f, target.GetValue());
    // Moves the target away from the last written value, so that the 0.6 below can only come from
    // a write on resuming.
    target.SetValue(0.1f);

    // Connected after pausing, so the two events counted belong to the resume alone.
    CListening enabledChanges(link.GetEnabledChangedEvent());
    link.SetPaused(false);
    EXPECT_EQ(2, enabledChanges.Count());
    EXPECT_TRUE(link.IsEnabled());
    EXPECT_EQ(0.6f, target.GetValue());
}

TEST_F(ParamLink, ASourcesGestureBecomesAGestureOnEveryOtherTarget)
{
    CCaptureParam& dragged = Add(sources, 0, 1, 0.0f);
    CCaptureParam& first = Add(targets, 0, 1, 0.0f);
    CCaptureParam& second = Add(targets, 0, 1, 0.0f);
    Join();
    link.AddLinkedObject(&dragged);
    link.SetEnabled(true);
    CListening firstBegins(first.GetBeginCaptureEvent());
    CListening secondBegins(second.GetBeginCaptureEvent());
    CListening draggedBegins(dragged.GetBeginCaptureEvent());
    CListening firstEnds(first.GetEndCaptureEvent());
    CListening draggedEnds(dragged.GetEndCaptureEvent());
    // This target is captured before the source is. The count is reset so that a second begin sent
    // by the link would show.
    second.BeginCapture();
    secondBegins.Reset();

    dragged.BeginCapture();
    EXPECT_TRUE(first.IsCaptured());
    EXPECT_EQ(1, firstBegins.Count());
    EXPECT_EQ(0, secondBegins.Count()) << "already captured";
    EXPECT_EQ(1, draggedBegins.Count()) << "only its own";

    // The end reaches both targets, also the one whose gesture had begun on its own. The dragged
    // parameter is a target too, but its own end is not sent back to it.
    dragged.EndCapture();
    EXPECT_FALSE(first.IsCaptured());
    EXPECT_FALSE(second.IsCaptured());
    EXPECT_EQ(1, firstEnds.Count());
    EXPECT_EQ(1, draggedEnds.Count());
}

TEST_F(ParamLink, EnablingWhileASourceIsCapturedBeginsGesturesOnTheTargets)
{
    CCaptureParam& source = Add(sources, 0, 1, 0.5f);
    CCaptureParam& target = Add(targets, 0, 1, 0.0f);
    Join();
    // The gesture begins before the link is enabled, so enabling has to look at the captured
    // state; no begin event will follow.
    source.BeginCapture();
    link.SetEnabled(true);
    EXPECT_TRUE(target.IsCaptured());
    link.SetEnabled(false);
    EXPECT_TRUE(target.IsCaptured()) << "disabling leaves the gesture as it is";
}

TEST_F(ParamLink, DisconnectDropsAllEndsAndKeepsTheState)
{
    CCaptureParam& source = Add(sources, 0, 1, 0.5f);
    CCaptureParam& target = Add(targets, 0, 1, 0.0f);
    Join();
    link.SetEnabled(true);
    link.Disconnect();
    // Disconnecting removes the sources and targets but not the enabled state. The target keeps
    // the 0.5 it got on enabling.
    EXPECT_TRUE(link.IsEnabled());
    source.SetValue(0.9f);
    source.BeginCapture();
    EXPECT_EQ(0.5f, target.GetValue());
    EXPECT_FALSE(target.IsCaptured());
}

TEST(CMultipleCaptureParamLink, DestructionDisablesWithANotificationAndLeavesNoListener)
{
    auto source = MakeParam(0, 1, 0.5f);
    auto target = MakeParam(0, 1, 0.0f);
    OrvexTest::CCounter enabledChanges;
    {
        CMultipleCaptureParamLink link;
        link.AddObject(source.get());
        link.AddLinkedObject(target.get());
        link.SetEnabled(true);
        // Connected after enabling, so the one event counted below is the one the destructor
        // raises.
        link.GetEnabledChangedEvent().Connect(&enabledChanges);
    }
    EXPECT_EQ(1, enabledChanges.count);
    // The source outlives the link and still raises its events. The target stays at 0.5, the value
    // written on enabling.
    source->SetValue(0.8f);
    source->BeginCapture();
    EXPECT_EQ(0.5f, target->GetValue());
}

TEST(CMultipleCaptureCurveLink, SumsTheSourceCurvesIntoEveryTarget)
{
    CCaptureCurve one;
    CCaptureCurve two;
    one.SetValue(Math::CConstantFunction(1.0f));
    two.SetValue(Math::CConstantFunction(2.0f));
    CCaptureCurve first;
    CCaptureCurve second;
    CMultipleCaptureCurveLink link;
    link.AddObject(&one);
    link.AddObject(&two);
    link.AddLinkedObject(&first);
    link.AddLinkedObject(&second);
    link.SetEnabled(true);
    // Constant operands give the same sum at each position, 1 + 2 = 3, so several positions show
    // that a function was written and not a single number.
    for (float x : {-5.0f, 0.0f, 3.0f})
    {
        EXPECT_EQ(3.0f, first.GetValue().Evaluate(x));
        EXPECT_EQ(3.0f, second.GetValue().Evaluate(x));
    }

    // The targets keep their copies of the operands.
    two.SetValue(Math::CConstantFunction(5.0f));
    // The first operand is still 1 after the second became 5.
    EXPECT_EQ(6.0f, first.GetValue().Evaluate(0.0f));

    // A new operation is applied at once, without a source change: 1 * 5 = 5. The difference below
    // is 1 - 5 = -4, which shows that the operands are taken in the order in which they were
    // added.
    link.SetOperation(Math::TFunctionsOperation<&Math::FunctionsLibrary::Product>(0, true));
    EXPECT_EQ(5.0f, second.GetValue().Evaluate(0.0f));
    link.SetOperation(Math::TFunctionsOperation<&Math::FunctionsLibrary::Difference>(0, true));
    EXPECT_EQ(-4.0f, second.GetValue().Evaluate(0.0f));
}

TEST(CMultipleCaptureCurveLink, DoesNotWriteASourceWithItsOwnChange)
{
    CCaptureCurve shared;
    CCaptureCurve other;
    other.SetValue(Math::CConstantFunction(2.0f));
    CCaptureCurve target;
    CMultipleCaptureCurveLink link;
    link.AddObject(&shared);
    link.AddObject(&other);
    link.AddLinkedObject(&shared);
    link.AddLinkedObject(&target);
    // Without this option, enabling would write the sum into the shared curve and its first value
    // would no longer be the identity.
    link.SetSourceChangesOnly(true);
    link.SetEnabled(true);
    EXPECT_EQ(1.0f, shared.GetValue().Evaluate(1.0f)) << "still the identity";

    CListening sharedChanges(shared.GetValueChangedEvent());
    shared.SetValue(Math::CConstantFunction(4.0f));
    // Only the change made by the test itself is counted; the sum 4 + 2 goes to the other target
    // alone.
    EXPECT_EQ(1, sharedChanges.Count());
    EXPECT_EQ(6.0f, target.GetValue().Evaluate(1.0f));

    other.SetValue(Math::CConstantFunction(3.0f));
    // 4 + 3. The shared curve is a source as well, and a second round set off by this write would
    // give 7 + 3 = 10.
    EXPECT_EQ(7.0f, shared.GetValue().Evaluate(1.0f));
}

TEST(CMultipleCaptureStringLink, JoinsTheSourceTextsWithTheSeparatorBetweenThem)
{
    CCaptureString x;
    CCaptureString y;
    CCaptureString z;
    x.SetValue("x");
    y.SetValue("y");
    z.SetValue("z");
    CCaptureString first;
    CCaptureString second;
    CMultipleCaptureStringLink link;
    link.AddObject(&x);
    link.AddObject(&y);
    link.AddObject(&z);
    link.AddLinkedObject(&first);
    link.AddLinkedObject(&second);
    link.SetSeparator(", ");
    link.SetEnabled(true);
    // The texts appear in the order in which the sources were added, with no separator after the
    // last one.
    EXPECT_STREQ("x, y, z", first.GetValue());
    EXPECT_STREQ("x, y, z", second.GetValue());

    CListening changes(first.GetValueChangedEvent());
    link.SetSeparator(", ");
    EXPECT_EQ(0, changes.Count());
    // A null separator counts as none, and changing it rewrites the targets at once, while setting
    // an equal one above did nothing.
    link.SetSeparator(nullptr);
    EXPECT_STREQ("xyz", first.GetValue());
    EXPECT_STREQ("xyz", second.GetValue());
}

TEST(CMultipleCaptureStringLink, WritesTheJoinedTextBackToTheSourceThatChanged)
{
    CCaptureString a;
    CCaptureString b;
    a.SetValue("a");
    b.SetValue("b");
    CMultipleCaptureStringLink link;
    link.AddObject(&a);
    link.AddObject(&b);
    link.AddLinkedObject(&a);
    link.SetSeparator("+");
    // Keeps enabling from writing "a+b" into the first string, which would then enter the next
    // join as a source and give "a+b+c".
    link.SetSourceChangesOnly(true);
    link.SetEnabled(true);
    b.SetValue("c");
    // The first string is source and target at once. The write must not start another join, which
    // would give "a+c+c".
    EXPECT_STREQ("a+c", a.GetValue());
}
