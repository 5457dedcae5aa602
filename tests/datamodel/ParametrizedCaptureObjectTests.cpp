/*
 * Checks parameters, curves and surfaces whose value is computed by a formula over other capture
 * objects. A formula is parsed into a function with named placeholders, the wrapper around it
 * takes sources by name, and every accepted binding or later source change is expected to give one
 * value notification. Gestures of several sources are merged into one through a count that
 * disconnecting resets. Listeners are attached at chosen moments, because a binding made while one
 * listens is counted too. The last test covers the lookup that tells a caller which names it still
 * has to bind.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureSurface.h"
#include "datamodel/ParametrizedCaptureObjects.h"
#include "math/CConstantBinaryFunction.h"
#include "math/FormulaBuilders.h"
#include "math/FunctionsLibrary.h"
#include "math/TFunction.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CListening;

namespace {

/// A parameter from -100 to 100 holding the value.
struct CSourceParam : CCaptureParam
{
    // Sets the range before the value, so the value is stored under its final bounds. The largest
    // value used in these tests is 10, far from either end.
    explicit CSourceParam(float value)
    {
        GetParamInfo().SetMin(-100.0f);
        GetParamInfo().SetMax(100.0f);
        SetValue(value);
    }
};

// The caller owns the result and puts it into a unique_ptr. A formula that does not parse is
// reported with its text through EXPECT, since ASSERT cannot be used in a function that returns a
// value.
CParametrizedCaptureParam* NewParam(const char* formula)
{
    auto* function = CreateParametrizedConstantFromFormula(formula);
    EXPECT_NE(nullptr, function) << formula;
    return new CParametrizedCaptureParam(function);
}

/// Collects the names handed over by RequestFormulaObjects.
struct CRequests
{
    // Keeps the order of the calls and any repeated name, so a test can compare the whole
    // sequence.
    void Request(char const* name) { names.push_back(name); }
    std::vector<std::string> names;
};

} // namespace

TEST(CParametrizedCaptureParam, FollowsItsBoundParamsAndNotifiesOncePerChange)
{
    // The sources are declared before the formula parameter, so they are destroyed after it and
    // its bindings never outlive them.
    CSourceParam a(1.0f), b(2.0f);
    std::unique_ptr<CParametrizedCaptureParam> sum(NewParam("a + b"));
    // Listening starts before the bindings, so each ConnectParam adds one to the count and the
    // change of a below makes it three.
    CListening changed(sum->GetValueChangedEvent());
    sum->ConnectParam("a", a);
    sum->ConnectParam("b", b);
    EXPECT_EQ(2, changed.Count()) << "binding hands the current value over";
    EXPECT_EQ(3.0f, sum->GetValue());
    a.SetValue(10.0f);
    EXPECT_EQ(3, changed.Count());
    EXPECT_EQ(12.0f, sum->GetValue());
}

TEST(CParametrizedCaptureParam, ANameUsedTwiceTakesTheValueInBothPlaces)
{
    CSourceParam a(3.0f);
    std::unique_ptr<CParametrizedCaptureParam> square(NewParam("a * a"));
    square->ConnectParam("a", a);
    CListening changed(square->GetValueChangedEvent());
    // Both places must be filled before the one notification goes out: 4 * 4 = 16, where a
    // half-updated formula would give 12.
    a.SetValue(4.0f);
    EXPECT_EQ(1, changed.Count());
    EXPECT_EQ(16.0f, square->GetValue());
}

TEST(CParametrizedCaptureParam, ASourceOfTheWrongKindLeavesThePlaceholderAlone)
{
    CSourceParam p(5.0f);
    CCaptureCurve square;
    square.SetValue(Math::TFunction<&Math::FunctionsLibrary::Square>::GetInstance());
    // The call syntax makes f a curve placeholder, so only ConnectCurve can fill it.
    std::unique_ptr<CParametrizedCaptureParam> value(NewParam("f(2)"));
    CListening changed(value->GetValueChangedEvent());
    // The refused binding must not subscribe to p either, otherwise the next SetValue would be
    // counted.
    value->ConnectParam("f", p);
    p.SetValue(6.0f);
    EXPECT_EQ(0, changed.Count()) << "f is a curve in this formula";
    value->ConnectCurve("f", square);
    // The single notification comes from binding the curve, and the value is the square of 2.
    EXPECT_EQ(1, changed.Count());
    EXPECT_EQ(4.0f, value->GetValue());
}

TEST(CParametrizedCaptureParam, BindingANameAgainFollowsOnlyTheNewSource)
{
    CSourceParam first(1.0f), second(2.0f);
    std::unique_ptr<CParametrizedCaptureParam> value(NewParam("a"));
    value->ConnectParam("a", first);
    // The second binding replaces the first, including its subscription: the 7 written to first is
    // neither announced nor read.
    value->ConnectParam("a", second);
    CListening changed(value->GetValueChangedEvent());
    first.SetValue(7.0f);
    EXPECT_EQ(0, changed.Count());
    EXPECT_EQ(2.0f, value->GetValue());
    second.SetValue(8.0f);
    EXPECT_EQ(1, changed.Count());
    EXPECT_EQ(8.0f, value->GetValue());
}

TEST(CParametrizedCaptureParam, GesturesOfAllSourcesMakeOneGesture)
{
    // The merged gesture must not depend on which source is released first, so both orders run
    // with fresh objects.
    struct Row
    {
        const char* order;
        bool firstEndsFirst;
    };
    for (const Row& row : {Row{"first ends first", true}, Row{"last ends first", false}})
    {
        SCOPED_TRACE(row.order);
        CSourceParam a(1.0f), b(2.0f);
        std::unique_ptr<CParametrizedCaptureParam> sum(NewParam("a + b"));
        sum->ConnectParam("a", a);
        sum->ConnectParam("b", b);
        CListening began(sum->GetBeginCaptureEvent());
        CListening ended(sum->GetEndCaptureEvent());
        a.BeginCapture();
        b.BeginCapture();
        // The count of held sources goes from 0 to 1 to 2, and only the step away from 0 is
        // announced.
        EXPECT_EQ(1, began.Count());
        // The gesture of the sources shows in the events alone; the computed parameter does not
        // report itself as captured.
        EXPECT_FALSE(sum->IsCaptured());
        (row.firstEndsFirst ? a : b).EndCapture();
        // One source is still held, so the count is 1 and no end is due yet.
        EXPECT_EQ(0, ended.Count());
        (row.firstEndsFirst ? b : a).EndCapture();
        EXPECT_EQ(1, ended.Count());
        EXPECT_FALSE(sum->IsCaptured());
    }
}

TEST(CParametrizedCaptureParam, DisconnectingDuringAGestureEndsNothingAndForgetsTheSources)
{
    CSourceParam a(1.0f);
    std::unique_ptr<CParametrizedCaptureParam> value(NewParam("a"));
    value->ConnectParam("a", a);
    a.BeginCapture();
    CListening changed(value->GetValueChangedEvent());
    CListening ended(value->GetEndCaptureEvent());
    value->Disconnect();
    a.EndCapture();
    a.SetValue(3.0f);
    EXPECT_EQ(0, ended.Count());
    EXPECT_EQ(0, changed.Count());
    EXPECT_EQ(1.0f, value->GetValue()) << "the placeholder keeps its last value";
    // A source bound in the middle of its gesture does not count it: its end alone moves the
    // count below zero, and the begin that brings it back to zero is not announced.
    value->ConnectParam("a", a);
    a.BeginCapture();
    // The gesture is already counted here. If disconnecting did not forget it, the end that
    // follows the new binding would take the count from 1 to 0 and be announced.
    value->Disconnect();
    CListening began(value->GetBeginCaptureEvent());
    value->ConnectParam("a", a);
    a.EndCapture();
    a.BeginCapture();
    EXPECT_EQ(0, ended.Count());
    EXPECT_EQ(0, began.Count());
}

TEST(CParametrizedCaptureParam, DestroyedLeavesNoListenerOnItsSources)
{
    // Lives outside the inner block, so it can still notify after the bound parameter is gone.
    CSourceParam a(1.0f);
    {
        std::unique_ptr<CParametrizedCaptureParam> value(NewParam("a + 1"));
        value->ConnectParam("a", a);
    }
    // Fails only under AddressSanitizer (label sanitizer): a freed binding would be reached here.
    a.SetValue(2.0f);
    a.BeginCapture();
    a.EndCapture();
}

TEST(CParametrizedCaptureCurve, KeepsOneRootFunctionWhoseResultsFollowTheSources)
{
    CSourceParam gain(2.0f), offset(1.0f);
    CCaptureCurve shape;
    shape.SetValue(Math::TFunction<&Math::FunctionsLibrary::Square>::GetInstance());
    CParametrizedCaptureCurve curve(CreateParametrizedFunctionFromFormula("gain * shape(x) + offset", "x"));
    // The address is kept to show that rebinding changes the results of the function but never
    // replaces the object, so a reference from GetValue stays usable.
    const Math::IFunction* root = &curve.GetValue();
    // With nothing bound yet the formula evaluates to 0.
    EXPECT_EQ(0.0f, curve.GetValue().Evaluate(3.0f));
    CListening changed(curve.GetValueChangedEvent());
    curve.ConnectParam("gain", gain);
    curve.ConnectParam("offset", offset);
    curve.ConnectCurve("shape", shape);
    EXPECT_EQ(3, changed.Count());
    // 2 * 3 * 3 + 1 = 19; with the identity as shape below it becomes 2 * 3 + 1 = 7.
    EXPECT_EQ(19.0f, curve.GetValue().Evaluate(3.0f));
    shape.SetValue(Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance());
    EXPECT_EQ(4, changed.Count());
    EXPECT_EQ(7.0f, curve.GetValue().Evaluate(3.0f));
    EXPECT_EQ(root, &curve.GetValue());
}

TEST(CParametrizedCaptureSurface, BindsSurfacePlaceholders)
{
    CSourceParam k(3.0f);
    CCaptureSurface s;
    s.SetValue(Math::CConstantBinaryFunction(2.0f));
    CParametrizedCaptureSurface surface(CreateParametrizedBinaryFunctionFromFormula("k * s(x, y)", "x", "y"));
    surface.ConnectParam("k", k);
    surface.ConnectSurface("s", s);
    // The bound surface is 2 everywhere, so the point does not matter: 3 * 2 = 6.
    EXPECT_EQ(6.0f, surface.GetValue().Evaluate(1.0f, 1.0f));
}

TEST(RequestFormulaObjects, RequestsEveryFreeNameOrNothingWithoutAFormula)
{
    CRequests requests;
    // The template arguments are spelled out because nullptr gives nothing to deduce them from,
    // and the extra parentheses keep their comma from splitting the macro's argument.
    EXPECT_FALSE((RequestFormulaObjects<CRequests, Math::IFunction>(&requests, nullptr, &CRequests::Request)));
    EXPECT_TRUE(requests.names.empty());
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> function(
        CreateParametrizedFunctionFromFormula("s(x, 1) + shape(x) * gain", "x"));
    ASSERT_NE(nullptr, function);
    EXPECT_TRUE(RequestFormulaObjects(&requests, function.get(), &CRequests::Request));
    // The order is by kind and not by position in the formula: first the plain parameter, then the
    // curve of one argument, then the surface of two. The formula's own argument x is not
    // requested.
    EXPECT_EQ((std::vector<std::string>{"gain", "shape", "s"}), requests.names);
}
