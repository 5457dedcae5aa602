/*
 * Exercises the objects that hold a curve or a surface, the link that copies one curve into
 * another, and the parameters that read a curve or surface at the value of other parameters. A
 * write stores a clone of the given function and notifies, even when the function behaves as
 * before. Value parameters listen to their sources and pass on value changes, gestures and the
 * description of the result axis. Most tests attach counting listeners first, act on a source,
 * then compare both the evaluated result and the number of notifications.
 */
#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureCurveLink.h"
#include "datamodel/CCaptureCurveValueParam.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureSurface.h"
#include "datamodel/CCaptureSurfaceValueParam.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "math/FunctionsLibrary.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CListening;

namespace {

/// A constant curve that reports its own deletion.
class CTrackedCurve : public Math::CConstantFunction
{
public:
    CTrackedCurve(float value, bool* deleted) : Math::CConstantFunction(value), deleted(deleted) {}
    ~CTrackedCurve() override { *deleted = true; }

private:
    // Not owned; it is written during destruction, so the flag must outlive the function. The
    // tests declare each flag ahead of the object that reports to it.
    bool* deleted;
};

/// A constant surface that reports its own deletion.
class CTrackedSurface : public Math::CConstantBinaryFunction
{
public:
    CTrackedSurface(float value, bool* deleted) : Math::CConstantBinaryFunction(value), deleted(deleted) {}
    ~CTrackedSurface() override { *deleted = true; }

private:
    bool* deleted;
};

// Sets the bounds first so that the value is written with the intended range already in force.
void SetRange(CCaptureParam& param, float min, float max, float value)
{
    param.GetParamInfo().SetMin(min);
    param.GetParamInfo().SetMax(max);
    param.SetValue(value);
}

/// Runs the gesture protocol of a writable capture object: begin twice, end, end.
template <class TObject>
void ExpectSingleGesture(TObject& object)
{
    CListening begins(object.GetBeginCaptureEvent());
    CListening ends(object.GetEndCaptureEvent());
    // An end without a begin must stay silent. The object has to arrive here without an open
    // gesture, otherwise this call would close it and be counted.
    object.EndCapture();
    EXPECT_EQ(0, ends.Count());
    object.BeginCapture();
    object.BeginCapture();
    EXPECT_TRUE(object.IsCaptured());
    EXPECT_EQ(1, begins.Count());
    // One end closes the gesture although begin was called twice: the state is a flag rather than
    // a nesting count, which is why the next end is silent too.
    object.EndCapture();
    EXPECT_FALSE(object.IsCaptured());
    object.EndCapture();
    EXPECT_EQ(1, ends.Count());
}

} // namespace

TEST(CCaptureCurve, StartsAsTheIdentityWithAnUnnamedDescription)
{
    CCaptureCurve curve;
    for (float x : {-3.5f, 0.0f, 2.0f, 1000.0f})
        EXPECT_EQ(x, curve.GetValue().Evaluate(x));
    EXPECT_STREQ("", curve.GetInfo().GetName());
    // Both accessors must lead to the same description object. A dynamic_cast to a reference
    // throws std::bad_cast when the type does not fit, so a wrong kind of description fails the
    // test as well.
    EXPECT_EQ(static_cast<const void*>(&curve.GetInfo()),
              static_cast<const void*>(&dynamic_cast<const IConstCurveInfo&>(curve.GetObjectInfo())));
    EXPECT_FALSE(curve.IsCaptured());
}

TEST(CCaptureCurve, EveryWriteStoresAFreshCloneAndNotifies)
{
    CCaptureCurve curve;
    CListening changes(curve.GetValueChangedEvent());
    Math::CConstantFunction two(2.0f);
    curve.SetValue(two);
    EXPECT_NE(static_cast<const void*>(&two), static_cast<const void*>(&curve.GetValue()));
    // Changing the original after the write tells a clone from a shared function: the curve must
    // still give 2, not 7.
    two.SetValue(7.0f);
    EXPECT_EQ(2.0f, curve.GetValue().Evaluate(0.0f));

    // Its own function: cloned before the old one goes.
    curve.SetValue(curve.GetValue());
    EXPECT_EQ(2.0f, curve.GetValue().Evaluate(5.0f));
    EXPECT_EQ(2, changes.Count());
}

TEST(CCaptureCurve, DescriptionEditsDoNotCountAsValueChanges)
{
    CCaptureCurve curve;
    CListening changes(curve.GetValueChangedEvent());
    CListening described(curve.GetInfo().GetChangedEvent());
    curve.GetCurveInfo().SetName("Response");
    curve.GetCurveInfo().GetYInfoMutable().SetMax(4.0f);
    EXPECT_EQ(0, changes.Count());
    // The rename and the edit of the nested y axis each reach the curve description's own changed
    // event, giving 2.
    EXPECT_EQ(2, described.Count());
}

TEST(CCaptureCurve, GesturesBeginAndEndOnce)
{
    CCaptureCurve curve;
    ExpectSingleGesture(curve);
}

TEST(CConstCaptureCurve, DeletesItsFunctionOnlyWhenOwned)
{
    bool borrowedDeleted = false;
    CTrackedCurve borrowed(1.0f, &borrowedDeleted);
    {
        CConstCaptureCurve curve(&borrowed, false);
        EXPECT_EQ(&borrowed, &curve.GetValue());
    }
    // Checked after the holder is gone but while the borrowed function still lives, since its own
    // destructor sets the same flag at the end of the test.
    EXPECT_FALSE(borrowedDeleted);

    bool ownedDeleted = false;
    {
        CConstCaptureCurve curve(new CTrackedCurve(1.0f, &ownedDeleted), true);
    }
    EXPECT_TRUE(ownedDeleted);

    // Without a function it owns an identity, whatever the flag says.
    CConstCaptureCurve fallback(nullptr, false);
    EXPECT_EQ(3.0f, fallback.GetValue().Evaluate(3.0f));
}

TEST(CCaptureCurve, ReplacingABorrowedFunctionLeavesItAliveAndOwnsTheClone)
{
    bool deleted = false;
    CTrackedCurve borrowed(1.0f, &deleted);
    {
        CCaptureCurve curve;
        // CTrackedCurve adds no cloning of its own, so the stored clone is a plain constant
        // without the flag. The next write deletes that clone, and only deleting the original
        // could set the flag.
        curve.SetValue(borrowed);
        curve.SetValue(Math::CConstantFunction(5.0f));
    }
    EXPECT_FALSE(deleted);
}

TEST(CCaptureSurface, StartsAsTheAverageAndStoresClones)
{
    CCaptureSurface surface;
    EXPECT_EQ(3.0f, surface.GetValue().Evaluate(2.0f, 4.0f));

    CListening changes(surface.GetValueChangedEvent());
    // Writing the surface its own function needs the clone to be made before the old function is
    // deleted. It still averages (2 + 4) / 2 = 3 and counts as a change.
    surface.SetValue(surface.GetValue());
    EXPECT_EQ(3.0f, surface.GetValue().Evaluate(2.0f, 4.0f));
    surface.SetValue(Math::CConstantBinaryFunction(9.0f));
    EXPECT_EQ(9.0f, surface.GetValue().Evaluate(2.0f, 4.0f));
    EXPECT_EQ(2, changes.Count());
    ExpectSingleGesture(surface);
}

TEST(CConstCaptureSurface, DeletesItsFunctionOnlyWhenOwned)
{
    bool borrowedDeleted = false;
    bool ownedDeleted = false;
    CTrackedSurface borrowed(1.0f, &borrowedDeleted);
    {
        CConstCaptureSurface kept(&borrowed, false);
        CConstCaptureSurface owned(new CTrackedSurface(1.0f, &ownedDeleted), true);
        // With no function given, the holder falls back to the average, so 1 and 2 give 1.5, and
        // the false flag does not matter.
        CConstCaptureSurface fallback(nullptr, false);
        EXPECT_EQ(1.5f, fallback.GetValue().Evaluate(1.0f, 2.0f));
    }
    EXPECT_FALSE(borrowedDeleted);
    EXPECT_TRUE(ownedDeleted);
}

TEST(CCaptureCurveLink, MakesTheTargetEvaluateLikeTheSourceWithItsOwnCopy)
{
    CCaptureCurve source;
    CCaptureCurve target;
    target.SetValue(Math::CConstantFunction(-1.0f));
    CCaptureCurveLink link(&source, &target);
    EXPECT_EQ(-1.0f, target.GetValue().Evaluate(4.0f)) << "a new link is disabled";

    // Enabling copies at once: the target's constant -1 is replaced by the source's identity,
    // which gives 4 at 4.
    link.SetEnabled(true);
    EXPECT_EQ(4.0f, target.GetValue().Evaluate(4.0f));

    // The source's old function is deleted by the next write; the target holds its own.
    source.SetValue(Math::CConstantFunction(6.0f));
    EXPECT_NE(static_cast<const void*>(&source.GetValue()), static_cast<const void*>(&target.GetValue()));
    EXPECT_EQ(6.0f, target.GetValue().Evaluate(4.0f));

    CListening targetChanges(target.GetValueChangedEvent());
    // Each write hands the source an equal function, yet each one is passed on to the target.
    source.SetValue(source.GetValue());
    source.SetValue(source.GetValue());
    EXPECT_EQ(2, targetChanges.Count()) << "functions are never compared";
}

TEST(CCaptureCurveLink, TriggerOnModifyWaitsForTheNextSourceChange)
{
    CCaptureCurve source;
    CCaptureCurve target;
    target.SetValue(Math::CConstantFunction(-1.0f));
    CCaptureCurveLink link;
    // Set before the link is enabled and joined, because either step could otherwise copy the
    // source's identity at once and the target would give 4 instead of -1.
    link.SetTriggerOnModify(true);
    link.SetEnabled(true);
    link.SetSource(&source);
    link.SetTarget(&target);
    EXPECT_EQ(-1.0f, target.GetValue().Evaluate(4.0f));
    source.SetValue(Math::CConstantFunction(2.0f));
    EXPECT_EQ(2.0f, target.GetValue().Evaluate(4.0f));
}

TEST(CCaptureCurveLink, DoesNothingWithAMissingEnd)
{
    CCaptureCurve source;
    CCaptureCurve target;
    CListening targetChanges(target.GetValueChangedEvent());
    // Each link lacks one end. The first hears the source's write but has nowhere to put it; the
    // second has a target but nothing to copy, so the target must not be notified even when the
    // link is enabled.
    CCaptureCurveLink noTarget(&source, nullptr);
    CCaptureCurveLink noSource(nullptr, &target);
    noTarget.SetEnabled(true);
    noSource.SetEnabled(true);
    source.SetValue(Math::CConstantFunction(2.0f));
    EXPECT_EQ(0, targetChanges.Count());
}

namespace {

/// A curve and an x parameter from -10 to 10; the curve's y axis goes from 0 to 1.
struct CurveValue : ::testing::Test
{
    CurveValue()
    {
        // The curve stays the identity, so a value parameter reads x itself. With x at 3 and a y
        // maximum of 1, any clamping to the axis would show.
        SetRange(x, -10.0f, 10.0f, 3.0f);
        curve.GetCurveInfo().GetYInfoMutable().SetMax(1.0f);
        // Differs from both 0 and the value of x, so a test can tell the copied default from a
        // curve reading or from an empty description.
        curve.GetCurveInfo().GetYInfoMutable().SetDefault(0.25f);
        curve.GetCurveInfo().GetYInfoMutable().SetName("level");
    }
    CCaptureCurve curve;
    CCaptureParam x;
};

} // namespace

TEST_F(CurveValue, ReadsTheCurveAtTheParametersValueWithoutClamping)
{
    CCaptureCurveValueParam value(&curve, &x);
    EXPECT_EQ(3.0f, value.GetValue()) << "above the y axis's maximum of 1";
    EXPECT_STREQ("level", value.GetInfo().GetName());
    EXPECT_EQ(1.0f, value.GetInfo().GetMax());

    CListening changes(value.GetValueChangedEvent());
    x.SetValue(-4.0f);
    curve.SetValue(Math::CConstantFunction(0.5f));
    EXPECT_EQ(2, changes.Count());
    EXPECT_EQ(0.5f, value.GetValue());
}

TEST_F(CurveValue, AMissingSourceGivesTheDescriptionsDefault)
{
    CCaptureCurveValueParam noCurve(nullptr, &x);
    // Without a curve there is no y axis to copy a description from, so the default is 0 rather
    // than the 0.25 set in the fixture.
    EXPECT_EQ(0.0f, noCurve.GetValue());
    CCaptureCurveValueParam noX(&curve, nullptr);
    EXPECT_EQ(0.25f, noX.GetValue());
    noX.SetXParam(&x);
    EXPECT_EQ(3.0f, noX.GetValue());
    noX.Disconnect();
    EXPECT_EQ(0.25f, noX.GetValue()) << "the copied description stays";
}

TEST_F(CurveValue, FollowsTheCurvesDescriptionAndCopiesANewCurvesAtOnceWithoutNotifying)
{
    // Declared before the value parameter, so it is still alive when that parameter is destroyed
    // and detaches from it.
    CCaptureCurve other;
    CCaptureCurveValueParam value(&curve, &x);
    curve.GetCurveInfo().GetYInfoMutable().SetMax(8.0f);
    EXPECT_EQ(8.0f, value.GetInfo().GetMax());

    other.GetCurveInfo().GetYInfoMutable().SetName("other");
    CListening changes(value.GetValueChangedEvent());
    // Switching curves replaces the description immediately but sends no value notification, so a
    // reader that relies on the event alone does not learn of the switch.
    value.SetCurve(&other);
    EXPECT_STREQ("other", value.GetInfo().GetName());
    EXPECT_EQ(0, changes.Count());

    // The old curve is no longer heard.
    curve.GetCurveInfo().GetYInfoMutable().SetName("old");
    curve.SetValue(Math::CConstantFunction(1.0f));
    EXPECT_STREQ("other", value.GetInfo().GetName());
    EXPECT_EQ(0, changes.Count());
}

TEST_F(CurveValue, GesturesOfBothSourcesMergeIntoOne)
{
    CCaptureCurveValueParam value(&curve, &x);
    CListening begins(value.GetBeginCaptureEvent());
    CListening ends(value.GetEndCaptureEvent());
    x.BeginCapture();
    curve.BeginCapture();
    EXPECT_TRUE(value.IsCaptured());
    EXPECT_EQ(1, begins.Count());
    // The curve's gesture is still open, so ending the one on x must not end the merged gesture.
    // Only the release of the last source does.
    x.EndCapture();
    EXPECT_EQ(0, ends.Count());
    curve.EndCapture();
    EXPECT_EQ(1, ends.Count());
    EXPECT_FALSE(value.IsCaptured());
}

// Nothing is asserted. The calls after the block fire the value, gesture and description events of
// the sources, so a listener left behind would be called on a dead object.
TEST_F(CurveValue, DestructionLeavesNoListenerOnTheSources)
{
    {
        CCaptureCurveValueParam value(&curve, &x);
    }
    // Would reach the destroyed object's listeners under the address sanitizer.
    x.SetValue(1.0f);
    x.BeginCapture();
    curve.SetValue(Math::CConstantFunction(1.0f));
    curve.GetCurveInfo().SetName("after");
    curve.BeginCapture();
}

namespace {

/// A surface with its z axis named "height", and two parameters from -10 to 10.
struct SurfaceValue : ::testing::Test
{
    SurfaceValue()
    {
        // The surface keeps its initial average, so x = 2 and y = 6 give 4, clearly apart from the
        // default of -1 set below.
        SetRange(x, -10.0f, 10.0f, 2.0f);
        SetRange(y, -10.0f, 10.0f, 6.0f);
        surface.GetSurfaceInfo().GetZInfoMutable().SetName("height");
        surface.GetSurfaceInfo().GetZInfoMutable().SetDefault(-1.0f);
    }
    CCaptureSurface surface;
    CCaptureParam x;
    CCaptureParam y;
};

} // namespace

TEST_F(SurfaceValue, ReadsTheSurfaceAtBothParametersOrTheDefaultWhenOneIsMissing)
{
    CCaptureSurfaceValueParam value(&surface, &x, &y);
    EXPECT_EQ(4.0f, value.GetValue());
    EXPECT_STREQ("height", value.GetInfo().GetName());

    struct Row
    {
        const char* missing;
        bool surface, x, y;
    };
    const Row rows[] = {{"surface", false, true, true}, {"x", true, false, true}, {"y", true, true, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.missing);
        CCaptureSurfaceValueParam partial(row.surface ? &surface : nullptr, row.x ? &x : nullptr, row.y ? &y : nullptr);
        // A missing parameter still leaves the z axis description, whose default is -1. A missing
        // surface leaves no description to copy, hence 0.
        EXPECT_EQ(row.surface ? -1.0f : 0.0f, partial.GetValue());
    }
}

TEST_F(SurfaceValue, NotifiesForEverySourceAndFollowsTheZAxis)
{
    CCaptureSurfaceValueParam value(&surface, &x, &y);
    CListening changes(value.GetValueChangedEvent());
    x.SetValue(4.0f);
    y.SetValue(0.0f);
    // The surface already averages, so this write changes no result but still counts as the third
    // notification. The final value is (4 + 0) / 2 = 2.
    surface.SetValue(Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance());
    EXPECT_EQ(3, changes.Count());
    EXPECT_EQ(2.0f, value.GetValue());

    surface.GetSurfaceInfo().GetZInfoMutable().SetUnit("m");
    EXPECT_STREQ("m", value.GetInfo().GetUnit());
    EXPECT_EQ(3, changes.Count());
}

TEST_F(SurfaceValue, OneParameterOnBothAxesKeepsBeingHeardWhenOneAxisMovesOn)
{
    CCaptureSurfaceValueParam value(&surface, &x, &x);
    // Releasing x from the y axis must not remove the listening that the x axis still needs. A
    // write of 9 then has to notify exactly once and give (9 + 6) / 2 = 7.5.
    value.SetYParam(&y);
    CListening changes(value.GetValueChangedEvent());
    x.SetValue(9.0f);
    EXPECT_EQ(1, changes.Count());
    EXPECT_EQ(7.5f, value.GetValue());
}

TEST_F(SurfaceValue, GesturesEndWhenTheLastSourceEnds)
{
    CCaptureSurfaceValueParam value(&surface, &x, &y);
    CListening begins(value.GetBeginCaptureEvent());
    CListening ends(value.GetEndCaptureEvent());
    x.BeginCapture();
    y.BeginCapture();
    surface.BeginCapture();
    EXPECT_EQ(1, begins.Count());
    // Sources are released in the reverse order of their capture, so the one that opened the
    // merged gesture is also the one that closes it.
    surface.EndCapture();
    y.EndCapture();
    EXPECT_EQ(0, ends.Count());
    x.EndCapture();
    EXPECT_EQ(1, ends.Count());
    EXPECT_FALSE(value.IsCaptured());
}
