/*
 * Drives the handler's attribute routines directly, without parsing a skin, and checks both the
 * settings that reach a viewer or control and the objects that appear in the model. A test
 * requests names, passes an attribute set to a routine, then finds the published objects by name
 * and uses them. Data flows both ways: writes to a published object reach its target, and changes
 * of the target are seen through the object. Therefore targets are declared before the guard that
 * clears the skin data, and requests are made before the routine that publishes.
 */
#include "skin_ui/CGUISkinData.h"
#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "SkinEngine/LookupObject.h"
#include "core/CEventProvider.h"
#include "core/CMemMessageLog.h"
#include "core/CNamedAttributes.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureSurface.h"
#include "gui/CBitmapLightWidget.h"
#include "gui/CResourcesManager.h"
#include "widgets/controls/CCurveViewer.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/controls/CParamViewer.h"
#include "widgets/controls/CSurfaceViewer.h"
#include "widgets/controls/IParamViewerConfig.h"
#include "widgets/gui/CPushableWidgetState.h"
#include "tests/support/CountingListener.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using DataModel::Controls::CParamControl;
using DataModel::Controls::IParamViewerConfig;
using DataModel::Objects::CCaptureParam;
using TPair = std::pair<const char*, const char*>;

// Stands in for the attributes of a parsed element, as name and text pairs.
Containers::CNamedAttributes Attributes(std::initializer_list<TPair> values)
{
    Containers::CNamedAttributes attributes;
    for (TPair const& value : values)
        attributes.SetValue(value.first, value.second);
    return attributes;
}

// Prints a value through a converter. The two failure cases return marker texts, so a missing
// converter or a missing text shows up as a readable mismatch in the test and not as a crash.
std::string Text(DataModel::Objects::IParamValueToText const* converter, float value)
{
    if (converter == nullptr)
        return "<no converter>";
    // The converter allocates the text and the caller owns it, so it is copied into the string
    // before delete[] releases it.
    char* text = nullptr;
    converter->ValueToText(value, &text);
    std::string printed = text != nullptr ? text : "<null>";
    delete[] text;
    return printed;
}

/// A configuration that records what it is given; positions count -2 means never set.
class CSpyConfig : public IParamViewerConfig
{
public:
    void SetReverse(bool value) override { reverse = value; }
    bool IsReversed() const override { return reverse; }
    // One event object serves all the change events of this class, and none of its setters raises
    // it. Tests that count notifications therefore use a real control or viewer.
    Core::IEventProvider& GetReverseChangedEvent() override { return event; }
    DataModel::Objects::IConstParamInfo const& GetParamInfo() const override { return info; }
    void SetResponseCurve(int index) override { curve = index; }
    // Ignored: only the curve index given to SetResponseCurve is recorded.
    void SetResponseFunction(Math::IFunction const&, Math::IFunction const&) override {}
    void SetLogScale(bool value) override { logScale = value; }
    void SetZoom(float value) override { zoom = value; }
    float GetZoom() const override { return zoom; }
    void SetZoomOffset(float value) override { offset = value; }
    float GetZoomOffset() const override { return offset; }
    void SetZoomPositions(bool value) override { zoomPositions = value; }
    bool GetZoomPositions() const override { return zoomPositions; }
    void SetPositionsCount(int count) override { positions = count; }
    int GetTotalPositionsCount() const override { return positions; }
    float GetVisiblePositionsCount() const override { return 0.0f; }
    void ResetPositionsCount() override {}
    float GetDefaultPosition(bool) const override { return 0.0f; }
    float GetMinPosition(bool) const override { return 0.0f; }
    float GetMaxPosition(bool) const override { return 1.0f; }
    // Position and value are the same number here, so no range or reversal alters what a test
    // reads.
    float ValueToPosition(float value, bool) const override { return value; }
    float PositionToValue(float position) const override { return position; }
    Core::IEventProvider& GetConfigChangedEvent() override { return event; }
    Core::IEventProvider& GetZoomChangedEvent() override { return event; }
    Core::IEventProvider& GetZoomOffsetChangedEvent() override { return event; }
    Core::IEventProvider& GetParamInfoChangedEvent() override { return event; }

    // Deliberately off the defaults, so that a setting that is not applied shows.
    int positions = -2;
    // No row of the settings test expects -1, so it can only mean that no curve was set.
    int curve = -1;
    bool reverse = true;
    float zoom = -1.0f;
    float offset = -1.0f;
    bool zoomPositions = false;
    bool logScale = true;

private:
    Core::CEventProvider event;
    DataModel::Objects::CParamInfo info;
};

/// A handler on skin data and "param", a float parameter from 0 to 10 at 0; names become
/// requested with Request, as a pre-parse pass that met them would leave them. The published
/// objects follow targets that the tests own: a test clears the skin data (ClearAtEnd, made
/// after its targets) before they go.
class ParamDisplayBindings : public ::testing::Test
{
protected:
    // Clears the skin data when the test's scope ends, also when a failed ASSERT leaves the test
    // early. Locals are destroyed in reverse order, so a guard declared after the targets runs
    // while they still exist. Moving it above them would leave published objects following
    // destroyed targets.
    struct CClearAtEnd
    {
        CGUISkinData& data;
        ~CClearAtEnd() { data.Clear(); }
    };

    // Gives the parameter its range before a test builds a control or viewer on it. With 0 to 10,
    // a position is simply the value divided by 10.
    ParamDisplayBindings()
    {
        param.GetParamInfo().CopyFrom(
            DataModel::Objects::CParamInfo(2, 0.0f, 10.0f, 0.0f, "g", nullptr, nullptr, nullptr, true));
    }
    // The result has to be kept in a named local. A discarded one would be destroyed at once and
    // clear the data at the start of the test.
    CClearAtEnd ClearAtEnd() { return CClearAtEnd{data}; }
    // Call this before the routine under test: a name is published only if it has been requested
    // by then.
    void Request(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            data.GetModel().GetExposure().AddRequestedName(name);
    }
    // Returns null both for an absent name and for a read-only object; FindConst tells the two
    // apart.
    TParamObject* Find(const char* name)
    {
        return LookupObject<TParamObject>(data.GetModel().GetAllObjects(), name, false);
    }
    TConstParamObject* FindConst(const char* name)
    {
        return LookupObject<TConstParamObject>(data.GetModel().GetAllObjects(), name, false);
    }
    // Joins the messages as "type:text" lines, so an empty string means that nothing was logged.
    std::string Log() const
    {
        std::string text;
        for (int i = 0; i < log.GetCount(); ++i)
            text += std::to_string(log.GetMessage(i).type) + ":" + log.GetMessage(i).text.GetString() + "\n";
        return text;
    }

    // The order of these members matters. The skin data and the parser take the log, and the
    // handler takes pointers to the log, parser, data and resources, so it is built last and
    // destroyed first.
    CCaptureParam param;
    CoreUtilities::CMemMessageLog log;
    CGUISkinData data{nullptr, nullptr, &log};
    CSkinParser parser{log};
    GUI::CResourcesManager resources;
    CSkinUIElementsHandler handler{&log, &parser, &data, &resources, nullptr};
};

TEST_F(ParamDisplayBindings, ConfigurationAttributesApplyOnlyTheirExactTextsAndTheDefaultsOtherwise)
{
    struct CRow
    {
        const char* name;
        // The list's backing array lives as long as the rows only because CRow is an aggregate
        // filled with braces. With a constructor that took the list, the array would be gone
        // before the loop reads it.
        std::initializer_list<TPair> attributes;
        const char* prefix;
        int positions;
        int curve;
        bool reverse;
        float zoom;
        float offset;
        bool zoomPositions;
        bool logScale;
    };
    // The first row gives the defaults: curve 6, not reversed, zoom 1, offset 0, zoom positions
    // on, no log scale, and a positions count that is never set and so stays -2. A count of -1 is
    // treated like a missing one. Misspelt texts give the defaults too. With the prefix "x_",
    // "x_zoom" of 2 applies and the plain "zoom" of 4 is ignored; with "y_" and only plain names,
    // the defaults remain.
    const CRow rows[] = {
        {"no attributes", {}, nullptr, -2, 6, false, 1.0f, 0.0f, true, false},
        {"every setting",
         {{"positions_count", "11"},
          {"response_curve", "exp2"},
          {"reverse", "true"},
          {"zoom", "2.5"},
          {"offset", "0.25"},
          {"zoom_positions", "false"},
          {"scale", "log"}},
         nullptr,
         11,
         11,
         true,
         2.5f,
         0.25f,
         false,
         true},
        {"texts that differ in case or spelling",
         {{"response_curve", "Log3"}, {"reverse", "True"}, {"zoom_positions", "False"}, {"scale", "logarithmic"}},
         nullptr,
         -2,
         6,
         false,
         1.0f,
         0.0f,
         true,
         false},
        {"an explicit positions count of -1",
         {{"positions_count", "-1"}},
         nullptr,
         -2,
         6,
         false,
         1.0f,
         0.0f,
         true,
         false},
        {"log3 in lower case", {{"response_curve", "log3"}}, nullptr, -2, 0, false, 1.0f, 0.0f, true, false},
        {"prefixed names with a prefix",
         {{"x_zoom", "2"}, {"zoom", "4"}, {"x_positions_count", "5"}, {"x_scale", "log"}},
         "x_",
         5,
         6,
         false,
         2.0f,
         0.0f,
         true,
         true},
        {"plain names with a prefix",
         {{"zoom", "4"}, {"reverse", "true"}},
         "y_",
         -2,
         6,
         false,
         1.0f,
         0.0f,
         true,
         false},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new object for each row brings back the off-default start values. It may go at the end
        // of the round without a clear, since no row has an id and so nothing is published that
        // could follow it.
        CSpyConfig config;
        EXPECT_TRUE(handler.ApplyViewerConfigAttributes(config, Attributes(row.attributes), row.prefix));
        EXPECT_EQ(row.positions, config.positions);
        EXPECT_EQ(row.curve, config.curve);
        EXPECT_EQ(row.reverse, config.reverse);
        // Exact comparison works because 2.5 and 0.25, like the whole numbers, have exact float
        // forms.
        EXPECT_EQ(row.zoom, config.zoom);
        EXPECT_EQ(row.offset, config.offset);
        EXPECT_EQ(row.zoomPositions, config.zoomPositions);
        EXPECT_EQ(row.logScale, config.logScale);
    }
    // Texts that are not recognised fall back to the defaults silently.
    EXPECT_EQ("", Log());
}

TEST_F(ParamDisplayBindings, AConfigurationPublishesItsRequestedPropertiesWithTheirRangesAndFollowsWrites)
{
    CParamControl control(param);
    const auto clear = ClearAtEnd();
    // Four properties of one id are requested, so a single call has to publish them together.
    Request({"k.positions_count", "k.zoom", "k.offset", "k.reverse"});
    ASSERT_TRUE(handler.ApplyViewerConfigAttributes(
        control, Attributes({{"id", "k"}, {"positions_count", "11"}, {"zoom", "2"}, {"max_zoom", "4"}}), nullptr));

    struct CRow
    {
        const char* name;
        int type;
        float minimum;
        float maximum;
        float value;
    };
    // Type 1 goes with the count, 2 with zoom and offset, and 0 with the two-state reverse. The
    // zoom starts at 1 and ends at the max_zoom of 4. Offset and reverse have no attribute here,
    // so they show their defaults of 0.
    const CRow rows[] = {
        {"k.positions_count", 1, 0.0f, 2147483648.0f, 11.0f},
        {"k.zoom", 2, 1.0f, 4.0f, 2.0f},
        {"k.offset", 2, 0.0f, 1.0f, 0.0f},
        {"k.reverse", 0, 0.0f, 1.0f, 0.0f},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        TParamObject* object = Find(row.name);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(row.type, object->GetInfo().GetType());
        EXPECT_EQ(row.minimum, object->GetInfo().GetMin());
        EXPECT_EQ(row.maximum, object->GetInfo().GetMax());
        EXPECT_EQ(row.value, object->GetValue());
        // The default is the value set by the attributes and not a general one: the zoom's default
        // is 2 here, although a zoom without an attribute would be 1.
        EXPECT_EQ(row.value, object->GetInfo().GetDefault());
    }
    EXPECT_STREQ("k.zoom", Find("k.zoom")->GetInfo().GetName());

    // The published maximum saturates instead of wrapping to a negative count.
    Find("k.positions_count")->SetValue(2147483648.0f);
    // Read from the control as an int, so INT_MAX is compared exactly and not after rounding to
    // float.
    EXPECT_EQ(INT_MAX, control.GetTotalPositionsCount());
    // The fraction is cut off and not rounded: 3.9 gives 3.
    Find("k.positions_count")->SetValue(3.9f);
    EXPECT_EQ(3, control.GetTotalPositionsCount());

    // Zoom and offset notify their listeners of changes made on the configuration itself.
    OrvexTest::CListening zoomChanged(Find("k.zoom")->GetValueChangedEvent());
    // Listeners are declared after the guard, so they are destroyed before the clear removes the
    // objects they listen to.
    OrvexTest::CListening offsetChanged(Find("k.offset")->GetValueChangedEvent());
    // This change bypasses the published object, which must still show the new zoom and notify
    // once.
    control.SetZoom(3.0f);
    EXPECT_EQ(3.0f, Find("k.zoom")->GetValue());
    EXPECT_EQ(1, zoomChanged.Count());
    // The opposite direction: a write to the published offset reaches the control, again with one
    // notification.
    Find("k.offset")->SetValue(0.5f);
    EXPECT_EQ(0.5f, control.GetZoomOffset());
    EXPECT_EQ(1, offsetChanged.Count());
    Find("k.reverse")->SetValue(1.0f);
    EXPECT_TRUE(control.IsReversed());
}

TEST_F(ParamDisplayBindings, ThePublishedZoomRangeEndsAtMaxZoomWithTheGivenPrefix)
{
    struct CRow
    {
        const char* name;
        std::initializer_list<TPair> attributes;
        const char* prefix;
        const char* published;
        float maximum;
    };
    // Without max_zoom the range ends at 10. With a prefix only the prefixed limit counts, so the
    // last row ends at 3 and not at 7. The prefix also enters the published name, between the dot
    // and "zoom".
    const CRow rows[] = {
        {"max_zoom 4", {{"id", "a"}, {"max_zoom", "4"}}, nullptr, "a.zoom", 4.0f},
        {"no max_zoom", {{"id", "b"}}, nullptr, "b.zoom", 10.0f},
        {"a prefixed max_zoom", {{"id", "c"}, {"x_max_zoom", "3"}, {"max_zoom", "7"}}, "x_", "c.x_zoom", 3.0f},
    };
    // A deque keeps its elements in place when it grows. The objects published in earlier rows
    // follow their configurations until the clear, and a vector could move those away.
    std::deque<CSpyConfig> configs;
    const auto clear = ClearAtEnd();
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        Request({row.published});
        CSpyConfig& config = configs.emplace_back();
        EXPECT_TRUE(handler.ApplyViewerConfigAttributes(config, Attributes(row.attributes), row.prefix));
        TParamObject* zoom = Find(row.published);
        ASSERT_NE(nullptr, zoom);
        EXPECT_EQ(1.0f, zoom->GetInfo().GetMin());
        EXPECT_EQ(row.maximum, zoom->GetInfo().GetMax());
    }
}

TEST_F(ParamDisplayBindings, NothingIsPublishedWithoutAnIdOrARequest)
{
    // ".zoom" is the name that an empty id would form. Requesting it makes sure that its absence
    // comes from the missing id and not from a missing request.
    Request({".zoom", "k.offset"});
    std::deque<CSpyConfig> configs;
    std::deque<CParamControl> controls;
    const auto clear = ClearAtEnd();
    // The three sets are no id, an empty id, and an id for which only the offset was requested.
    for (auto const& attributes : {Attributes({}), Attributes({{"id", ""}}), Attributes({{"id", "k"}})})
    {
        // Having nothing to publish is not a failure, so the routines still return true.
        EXPECT_TRUE(handler.ApplyViewerConfigAttributes(configs.emplace_back(), attributes, nullptr));
        EXPECT_TRUE(handler.PublishParamControlValue(controls.emplace_back(param), attributes, nullptr));
    }
    EXPECT_EQ(nullptr, Find(".zoom"));
    // "k" has an id, but nobody asked for its zoom or its value.
    EXPECT_EQ(nullptr, Find("k.zoom"));
    EXPECT_EQ(nullptr, Find("k.value"));
    // Only the requested offset of "k" exists.
    EXPECT_NE(nullptr, Find("k.offset"));
}

TEST_F(ParamDisplayBindings, AFailedPublicationFailsTheRoutineWhileEveryOtherStepStillRuns)
{
    // The name is taken: the model refuses the second object under it.
    data.GetModel().AddParam("k.positions_count", new CCaptureParam, 1, true);
    // Only the first of these names is already in use, so exactly one publication can fail.
    Request({"k.positions_count", "k.zoom", "k.offset"});
    CSpyConfig config;
    const auto clear = ClearAtEnd();
    // The refused name turns the result to false without cutting the routine short: the zoom, the
    // log scale and the other two requested objects are checked below.
    EXPECT_FALSE(handler.ApplyViewerConfigAttributes(config, Attributes({{"id", "k"}, {"zoom", "2"}, {"scale", "log"}}),
                                                     nullptr));
    EXPECT_EQ(2.0f, config.zoom);
    EXPECT_TRUE(config.logScale);
    ASSERT_NE(nullptr, Find("k.zoom"));
    EXPECT_EQ(2.0f, Find("k.zoom")->GetValue());
    EXPECT_NE(nullptr, Find("k.offset"));
}

TEST_F(ParamDisplayBindings, SurfaceAndCurveViewersReadTheirAxesUnderTheAxisPrefixes)
{
    DataModel::Objects::CCaptureSurface surfaceObject;
    DataModel::Objects::CCaptureCurve curveObject;
    DataModel::Controls::CSurfaceViewer surface(surfaceObject);
    DataModel::Controls::CCurveViewer first(curveObject);
    DataModel::Controls::CCurveViewer second(curveObject);
    DataModel::Controls::CCurveViewer third(curveObject);
    // The guard comes after the viewers, and these come after the surface and curve they show, so
    // the teardown runs from the published objects back to the data.
    const auto clear = ClearAtEnd();
    Request({"s.x_zoom", "s.z_zoom"});
    // Each axis reads its own prefix, giving 2, 3 and 4. The plain "zoom" of 5 belongs to no axis
    // and changes none of them.
    EXPECT_TRUE(handler.ApplySurfaceViewerAttributes(
        surface, Attributes({{"id", "s"}, {"x_zoom", "2"}, {"y_zoom", "3"}, {"z_zoom", "4"}, {"zoom", "5"}}), nullptr));
    EXPECT_EQ(2.0f, surface.GetXConfig().GetZoom());
    EXPECT_EQ(3.0f, surface.GetYConfig().GetZoom());
    EXPECT_EQ(4.0f, surface.GetZConfig().GetZoom());
    ASSERT_NE(nullptr, Find("s.z_zoom"));
    EXPECT_EQ(4.0f, Find("s.z_zoom")->GetValue());
    EXPECT_NE(nullptr, Find("s.x_zoom"));

    // Two curves of one element: each reads its own prefixed axes, both the one orientation.
    Request({"g.x_curve.orientation", "g.y_curve.orientation"});
    // Prefixes add up: the curve's "x_curve." followed by the axis's "x_" and "zoom" gives
    // "x_curve.x_zoom". The orientation is read under its plain name only, so the "horizontal"
    // under the prefixed name has no effect and both curves become vertical.
    const auto attributes = Attributes({{"id", "g"},
                                        {"orientation", "vertical"},
                                        {"x_curve.orientation", "horizontal"},
                                        {"x_curve.x_zoom", "2"},
                                        {"x_curve.y_zoom", "3"},
                                        {"y_curve.x_zoom", "4"},
                                        {"y_curve.y_zoom", "5"}});
    EXPECT_TRUE(handler.ApplyCurveViewerAttributes(first, attributes, "x_curve."));
    EXPECT_TRUE(handler.ApplyCurveViewerAttributes(second, attributes, "y_curve."));
    EXPECT_EQ(2.0f, first.GetXConfig().GetZoom());
    EXPECT_EQ(3.0f, first.GetYConfig().GetZoom());
    EXPECT_EQ(4.0f, second.GetXConfig().GetZoom());
    EXPECT_EQ(5.0f, second.GetYConfig().GetZoom());
    EXPECT_TRUE(first.IsVertical());
    EXPECT_TRUE(second.IsVertical());

    // Unlike the attribute, the published name does carry the curve's prefix. This gives each
    // curve an orientation object of its own.
    TParamObject* orientation = Find("g.x_curve.orientation");
    ASSERT_NE(nullptr, orientation);
    EXPECT_NE(nullptr, Find("g.y_curve.orientation"));
    EXPECT_EQ(0, orientation->GetInfo().GetType());
    EXPECT_EQ(1.0f, orientation->GetValue());
    EXPECT_EQ("vertical", Text(orientation->GetInfo().GetValueToText(), 1.0f));
    EXPECT_EQ("horizontal", Text(orientation->GetInfo().GetValueToText(), 0.0f));
    // 0 stands for horizontal. Only the first curve turns, although both took their orientation
    // from the same attribute.
    orientation->SetValue(0.0f);
    EXPECT_FALSE(first.IsVertical());
    EXPECT_TRUE(second.IsVertical());

    // Only the exact text turns a curve vertical.
    third.SetVertical(true);
    // The curve was made vertical beforehand, so the false below shows that an unrecognised text
    // sets it to horizontal and does not merely leave it alone.
    EXPECT_TRUE(handler.ApplyCurveViewerAttributes(third, Attributes({{"orientation", "Vertical"}}), nullptr));
    EXPECT_FALSE(third.IsVertical());
}

TEST_F(ParamDisplayBindings, AViewerPublishesItsDisplayPositionReadOnlyWithTheGesturesOfItsParameter)
{
    DataModel::Controls::CParamViewer viewer(param);
    const auto clear = ClearAtEnd();
    Request({"m.value"});
    // The reversal has to be in force when the position is published, as the default checked below
    // is already the reversed one.
    EXPECT_TRUE(handler.ApplyParamViewerAttributes(viewer, Attributes({{"id", "m"}, {"reverse", "true"}})));
    EXPECT_EQ(nullptr, Find("m.value"));
    TConstParamObject* value = FindConst("m.value");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(2, value->GetInfo().GetType());
    EXPECT_EQ(0.0f, value->GetInfo().GetMin());
    EXPECT_EQ(1.0f, value->GetInfo().GetMax());
    // Reversed: the parameter at its minimum shows at the top.
    EXPECT_EQ(1.0f, value->GetInfo().GetDefault());
    EXPECT_EQ(1.0f, value->GetValue());

    OrvexTest::CListening changed(value->GetValueChangedEvent());
    param.SetValue(2.5f);
    viewer.Update();
    // 2.5 of 10 is 0.25, which the reversal turns into 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(0.75f, viewer.GetPosition());
    EXPECT_FLOAT_EQ(0.75f, value->GetValue());
    // At least one notification is required; how many the change and the update cause together is
    // left open.
    EXPECT_LE(1, changed.Count());

    // The gesture begins on the parameter itself, and the read-only object has to report it as its
    // own until it ends.
    param.BeginCapture();
    EXPECT_TRUE(value->IsCaptured());
    param.EndCapture();
    EXPECT_FALSE(value->IsCaptured());
}

TEST_F(ParamDisplayBindings, ThePushedFlagIsPublishedReadOnlyAndFollowsEveryChangeOfTheState)
{
    Graphics::CBitmapLightWidget widget;
    DataModel::GUIWidgets::CPushableWidgetState state(widget);
    const auto clear = ClearAtEnd();
    // Without a request the call succeeds and publishes nothing. The same call is repeated after
    // the request, so the request alone makes the difference.
    EXPECT_TRUE(handler.PublishPushedState(state, Attributes({{"id", "k"}})));
    EXPECT_EQ(nullptr, FindConst("k.pushed"));

    Request({"k.pushed"});
    EXPECT_TRUE(handler.PublishPushedState(state, Attributes({{"id", "k"}})));
    // The flag can be read but not written from the skin.
    EXPECT_EQ(nullptr, Find("k.pushed"));
    TConstParamObject* pushed = FindConst("k.pushed");
    ASSERT_NE(nullptr, pushed);
    EXPECT_STREQ("Pushed", pushed->GetInfo().GetName());
    EXPECT_EQ(0, pushed->GetInfo().GetType());
    EXPECT_EQ(0.0f, pushed->GetInfo().GetMin());
    EXPECT_EQ(1.0f, pushed->GetInfo().GetMax());
    EXPECT_EQ("down", Text(pushed->GetInfo().GetValueToText(), 1.0f));
    EXPECT_EQ(0.0f, pushed->GetValue());

    OrvexTest::CListening changed(pushed->GetValueChangedEvent());
    state.SetPushed(true);
    EXPECT_EQ(1.0f, pushed->GetValue());
    EXPECT_EQ(1, changed.Count());
    // Any state change re-reads it, not only the pushed flag.
    widget.SetEnabled(false);
    // Disabling the widget notifies a second time, so a listener cannot take a notification as
    // proof that the flag's value has changed.
    EXPECT_EQ(2, changed.Count());
    state.SetPushed(false);
    EXPECT_EQ(0.0f, pushed->GetValue());
}

TEST_F(ParamDisplayBindings, AControlPublishesItsPositionReadWriteAndWritingItMovesTheParameter)
{
    CParamControl control(param);
    const auto clear = ClearAtEnd();
    // The parameter moves before the publication, so that the published default can be told from
    // the start of the range: 2 of 10 gives 0.2.
    param.SetValue(2.0f);
    control.Update();
    Request({"knob1.value"});
    EXPECT_TRUE(
        handler.ApplyParamControlAttributes(control, Attributes({{"id", "knob1"}, {"fine_ratio", "4"}}), nullptr));
    EXPECT_EQ(4, control.GetFineRatio());
    TParamObject* value = Find("knob1.value");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(2, value->GetInfo().GetType());
    EXPECT_EQ(0.0f, value->GetInfo().GetMin());
    EXPECT_EQ(1.0f, value->GetInfo().GetMax());
    EXPECT_FLOAT_EQ(0.2f, value->GetInfo().GetDefault());
    // The position is printed with two decimals.
    EXPECT_EQ("0.20", Text(value->GetInfo().GetValueToText(), 0.2f));

    OrvexTest::CListening changed(value->GetValueChangedEvent());
    // A write passes through the control to the parameter: position 0.5 over 0 to 10 gives 5.
    value->SetValue(0.5f);
    EXPECT_FLOAT_EQ(0.5f, control.GetPosition());
    EXPECT_FLOAT_EQ(5.0f, param.GetValue());
    EXPECT_LE(1, changed.Count());

    // The control's gestures count among the skin's, and the published object reports them.
    control.BeginEdit();
    // The routine has also tied the control's edits to the skin data, which counts as captured
    // between BeginEdit and EndEdit. The two calls must stay paired, or the capture would last.
    EXPECT_TRUE(data.IsCaptured());
    EXPECT_TRUE(value->IsCaptured());
    control.EndEdit();
    EXPECT_FALSE(data.IsCaptured());
    EXPECT_FALSE(value->IsCaptured());
}

TEST_F(ParamDisplayBindings, AControlWithoutIdPublishesNothingYetTakesItsSettingsAndCountsItsGestures)
{
    CParamControl control(param);
    CParamControl axis(param);
    const auto clear = ClearAtEnd();
    // Both names are requested, so only the missing id can keep the position from being published.
    Request({".value", "knob1.value"});
    EXPECT_TRUE(handler.ApplyParamControlAttributes(control, Attributes({{"positions_count", "11"}}), nullptr));
    EXPECT_EQ(nullptr, Find(".value"));
    EXPECT_EQ(nullptr, Find("knob1.value"));
    EXPECT_EQ(11, control.GetTotalPositionsCount());
    // 10 is the fine ratio when the attribute is missing.
    EXPECT_EQ(10, control.GetFineRatio());
    control.BeginEdit();
    // The count of gestures does not depend on an id: a control that publishes nothing still marks
    // the skin as captured while it is edited.
    EXPECT_TRUE(data.IsCaptured());
    control.EndEdit();
    // The prefix goes before the published suffix of the position.
    Request({"pad.x_value"});
    // The prefix applies to reading and publishing alike: "x_fine_ratio" sets the ratio to 3, and
    // the position appears as "pad.x_value".
    EXPECT_TRUE(handler.ApplyParamControlAttributes(axis, Attributes({{"id", "pad"}, {"x_fine_ratio", "3"}}), "x_"));
    EXPECT_NE(nullptr, Find("pad.x_value"));
    EXPECT_EQ(3, axis.GetFineRatio());
}
} // namespace
} // namespace Orvex::SkinEngine
