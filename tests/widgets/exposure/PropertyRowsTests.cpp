/*
 * Publishes properties of layout cells, widgets, 3D views, graphs and the skin window as named
 * parameters of a skin model, then checks them from both ends. A row from Rows describes one
 * property; Publish joins it to a target under a name, and the tests look the resulting object up
 * in the model. Writes to that object must reach the target, and changes or edit gestures on the
 * target must come back as the object's events. CExposure supplies a model that accepts all names
 * together with one target of each kind, and is built afresh for each table case so that cases
 * can't affect each other.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "../../support/CountingListener.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/LookupObject.h"
#include "core/CMemMessageLog.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureSurface.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/opengl/C3DObjectBase.h"
#include "gui/osx/CWidget.h"
#include "widgets/controls/CParamViewer.h"
#include "widgets/exposure/PropertyRows.h"

using namespace Orvex;
using namespace Orvex::DataModel::Exposure;
using Orvex::DataModel::Objects::CCaptureParam;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::SkinEngine::TConstParamObject;
using Orvex::SkinEngine::TConstStringObject;
using Orvex::SkinEngine::TParamObject;
using OrvexTest::CListening;

namespace {

// Written to rows to see what an unordered value does: a two-state row stores false, and a zoom
// row leaves the zoom alone.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// A 3D object that draws nothing.
class CObject3D : public GUI::OpenGL::C3DObjectBase
{
public:
    void DrawContent() override {}
};

/// Cell options that count how often their alignment is read.
class CCountingOptions : public Layout::CLayoutOptions
{
public:
    // Counts the call before passing it on, so a test can prove that publishing an unrequested
    // name never touched the target.
    Core::Align::EHAlign GetHAlign() const override
    {
        ++reads;
        return CLayoutOptions::GetHAlign();
    }
    // Mutable because the counted getter is const.
    mutable int reads = 0;
};

/// A native widget that is never created.
class CPlainWidget : public GUI::CWidget
{
protected:
    bool CreateNativeView(GUI::IWidget&) override { return false; }
};

/// The skin window as the window rows see it: its opacity and loaded state.
class CTestSkinWindow : public CPlainWidget, public virtual SkinEngine::ISkinWindow
{
public:
    // The setters with empty bodies drop their argument. The state kept here is the opacity, the
    // loaded flag and the loaded event.
    void SetAuthor(const char*) override {}
    void SetComment(const char*) override {}
    void SetSkinName(const char*) override {}
    void SetLanguageVersion(const char*) override {}
    void SetEngineVersion(const char*) override {}
    void SetShowInfo(bool) override {}
    void SetShowWarnings(bool) override {}
    // No row reaches the skin UI.
    SkinEngine::ISkinUI& GetSkinUI() override { std::abort(); }
    void SetRefreshMode(int) override {}
    bool IsLoaded() const override { return loaded; }
    Core::IEventProvider& GetLoadedChangedEvent() override { return loadedChanged; }
    void SetBackground(Graphics::I2DGraphics*) override {}
    // Stores the value without any notification. That is why the "window.opacity" row has to
    // announce its own writes, which the announcement test checks.
    void SetOpacity(float value) override { opacity = value; }
    float GetOpacity() const override { return opacity; }

    void SetLoaded(bool value)
    {
        // The flag changes before the event goes out, so a listener that reads IsLoaded sees the
        // new state. Setting the same value again notifies too.
        loaded = value;
        loadedChanged.Notify();
    }

    bool loaded = false;
    // Different from the usual opacity of 1, so the default of 0.75 expected for "window.opacity"
    // can only have been read from the window.
    float opacity = 0.75f;
    Core::CEventProvider loadedChanged;
};

// Formats a value with the description's own converter. The converter hands back a new[] array
// through the pointer, which is copied and freed here; a pointer left null turns into an empty
// string.
std::string Text(const IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, &text);
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

/// A skin model that asks for every name, and one of each target.
struct CExposure
{
    CExposure()
    {
        // Has to come before any Publish, because a name that was not requested is skipped without
        // an error.
        model.GetExposure().AddRequestedName("*");
        // Gives the "c.h_margin" row a default of 3 that can't be mistaken for an untouched 0.
        group.SetHMargin(3);
        // Comes first among the widgets, since the light cell and the pushable state below are
        // built on it.
        curveWidget = std::make_unique<DataModel::GUIWidgets::CGUICurveViewer>(curve);
        lightCell =
            std::make_unique<GUI::CLightWidgetLayoutCell>(curveWidget.get(), 0, 0, 0, Layout::eLayoutTypeHorizontal);
        widgetCell = std::make_unique<GUI::CWidgetLayoutCell>(&native, 0, 0, 0, Layout::eLayoutTypeVertical);
        pushable = std::make_unique<DataModel::GUIWidgets::CPushableWidgetState>(*curveWidget);
        grid = std::make_unique<DataModel::GUIWidgets::CGUIGrid>(param.GetInfo(), param.GetInfo());
        xyCurves = std::make_unique<DataModel::GUIWidgets::CXYCurvesViewer>(curve, curve);
        colorMap = std::make_unique<DataModel::GUIWidgets::CGUISurfaceColorMap>(surface);
        surface3D = std::make_unique<DataModel::GUIWidgets::C3DColorSurface>(surface);
        curves3D = std::make_unique<DataModel::GUIWidgets::C3DXYZCurves>(curve, curve);
        scratchPad = std::make_unique<DataModel::GUIWidgets::CParamScratchPad>(param, param, param);
    }

    // Finds an object only if it can be written. For a read-only row the result is null, which the
    // tests use as the sign of being read-only.
    TParamObject* Param(const char* name)
    {
        return SkinEngine::LookupObject<TParamObject>(model.GetAllObjects(), name, false);
    }
    // Finds read-only and writable rows alike, as both can be read.
    TConstParamObject* ConstParam(const char* name)
    {
        return SkinEngine::LookupObject<TConstParamObject>(model.GetAllObjects(), name, false);
    }
    DataModel::GUIWidgets::CCurveGraphics& Graph() { return curveWidget->GetCurveGraphics(); }

    Layout::CLayoutOptions options;
    // The spacing of 6 and the vertical layout reappear as the defaults of the "c.spacing" and
    // "c.layout_type" rows, 6 and 1.
    Layout::CGroupLayoutCell group{0, 0, 0, 0, 6, Layout::eLayoutTypeVertical};
    CPlainWidget native;
    DataModel::Objects::CCaptureCurve curve;
    // Declared before the cells and the pushable state that refer to it, so it is destroyed after
    // them.
    std::unique_ptr<DataModel::GUIWidgets::CGUICurveViewer> curveWidget;
    std::unique_ptr<GUI::CLightWidgetLayoutCell> lightCell;
    std::unique_ptr<GUI::CWidgetLayoutCell> widgetCell;
    std::unique_ptr<DataModel::GUIWidgets::CPushableWidgetState> pushable;
    CTestSkinWindow window;
    CObject3D object3D;
    GUI::OpenGL::CGUI3DObjectViewer view{new CObject3D}; // owns its root
    // Shared by the control, the meter, the grid's descriptions and the scratch pad, so it is
    // declared ahead of them and outlives them.
    CCaptureParam param;
    DataModel::Controls::CParamControl control{param};
    DataModel::Controls::CParamViewer meter{param};
    DataModel::Objects::CCaptureSurface surface;
    std::unique_ptr<DataModel::GUIWidgets::CGUIGrid> grid;
    std::unique_ptr<DataModel::GUIWidgets::CXYCurvesViewer> xyCurves;
    std::unique_ptr<DataModel::GUIWidgets::CGUISurfaceColorMap> colorMap;
    std::unique_ptr<DataModel::GUIWidgets::C3DColorSurface> surface3D;
    std::unique_ptr<DataModel::GUIWidgets::C3DXYZCurves> curves3D;
    std::unique_ptr<DataModel::GUIWidgets::CParamScratchPad> scratchPad;

    // Last: the model deletes its wrappers before the targets go.
    CoreUtilities::CMemMessageLog log;
    // Receives the log's address, hence the log is declared just above and outlives the model.
    SkinEngine::CSkinModel model{nullptr, nullptr, &log};
};

using TPublish = std::function<bool(CExposure&, const char*)>;

// Defers publishing: the returned function asks target for the object only when it gets a
// CExposure, so a table can be filled before any target exists. It holds the row by reference and
// the range by pointer, so both must outlive it. A null range keeps the row's own limits.
template <class Target, class T, class Stored, class Get>
TPublish Row(TPropertyRow<Target, T, Stored> const& row, Get target, SRowRange const* range = nullptr)
{
    return
        [&row, target, range](CExposure& e, const char* name) { return Publish(e.model, name, target(e), row, range); };
}

} // namespace

TEST(PublishedRows, EachRowCarriesItsNameTypeRangeTextsAndDefault)
{
    // These two replace a row's built-in limits: vertical margins get -30 to 40 while the
    // horizontal row keeps -100 to 100, and "k.y_zoom" gets 1 to 25 while "k.zoom" keeps 1 to 10.
    static const SRowRange margins{-30.0f, 40.0f};
    static const SRowRange zoomRange{1.0f, 25.0f};
    struct Case
    {
        // The name under which the row is published and looked up. It may differ from the name in
        // the description: "c.flex" describes itself as "Flex", whereas "w.focus" uses its
        // published name for both.
        const char* published;
        TPublish publish;
        const char* name;
        int type;
        float minimum, maximum;
        // Input for the text converter only. It is never written to the row, so it need not match
        // the default.
        float textValue;
        const char* text;
        // Expected both as the description's default and as the row's value right after
        // publishing.
        float defaultValue;
        bool readOnly;
    };
    // The explicit return types matter in these helpers: they return a reference to the real
    // target, typed as the interface the row works on, where a deduced type would return a copy.
    auto options = [](CExposure& e) -> Layout::ILayoutOptions& { return e.options; };
    auto group = [](CExposure& e) -> Layout::CGroupLayoutCell& { return e.group; };
    // This helper, the one above and the one below all return the same group object, seen through
    // different types.
    auto groupCell = [](CExposure& e) -> Layout::IGroupLayoutCell& { return e.group; };
    auto cell = [](CExposure& e) -> Layout::ILayoutCell& { return e.group; };
    auto view = [](CExposure& e) -> GUI::OpenGL::COpenGLWidget& { return e.view; };
    auto config = [](CExposure& e) -> DataModel::Controls::IParamViewerConfig& { return e.control; };
    auto pad = [](CExposure& e) -> DataModel::GUIWidgets::CParamScratchPad& { return *e.scratchPad; };
    auto grid = [](CExposure& e) -> DataModel::GUIWidgets::CGridGraphics& { return e.grid->GetGridGraphics(); };
    auto xy = [](CExposure& e) -> DataModel::GUIWidgets::CXYCurvesGraphics& { return e.xyCurves->GetCurvesGraphics(); };
    auto map = [](CExposure& e) -> DataModel::GUIWidgets::CGUISurfaceColorMapDrawer& {
        return *static_cast<DataModel::GUIWidgets::CGUISurfaceColorMapDrawer*>(e.colorMap->GetGraphics());
    };
    // The targets' own values at creation.
    const float kDefaultPixelRange = 40, kDefaultXYPositions = 1024, kDefaultDrawStyle = 2, kDefault3DPositions = 1024;
    // Counts have a maximum of 2147483648 because the largest int, 2147483647, has no exact float
    // and rounds up to 2^31. Defaults come from the targets and are not forced into the range:
    // "k.positions_count" starts at -1 although its minimum is 0. The texts show each row's
    // format, such as 2.5 printed as "2" for flex but 0.25 as "0.25" for opacity.
    const Case cases[] = {
        {"c.h_align", Row(Rows::kHAlign, options), "H Align", 1, 0, 2, 2, "right", 1, false},
        {"c.v_align", Row(Rows::kVAlign, options), "V Align", 1, 0, 2, 0, "top", 1, false},
        {"c.flex", Row(Rows::kFlex, options), "Flex", 2, 0, 100, 2.5f, "2", 0, false},
        {"c.display", Row(Rows::kDisplay, cell), "Display", 0, 0, 1, 1, "true", 1, false},
        {"c.h_margin", Row(Rows::kHMargin, groupCell), "H Margin", 1, -100, 100, 7, "7", 3, false},
        {"c.v_margin", Row(Rows::kVMargin, groupCell, &margins), "V Margin", 1, -30, 40, -4, "-4", 0, false},
        {"c.internal_h_align", Row(Rows::kInternalHAlign, groupCell), "Internal H-Align", 1, 0, 2, 1, "center", 0,
         false},
        {"c.internal_v_align", Row(Rows::kInternalVAlign, groupCell), "Internal V-Align", 1, 0, 2, 2, "bottom", 0,
         false},
        {"c.layout_type", Row(Rows::kLayoutType, group), "Layout", 1, 0, 2, 2, "stack", 1, false},
        {"c.spacing", Row(Rows::kSpacing, group), "Spacing", 1, -100, 100, 6, "6", 6, false},
        {"w.visible",
         Row(Rows::kLightWidgetVisible, [](CExposure& e) -> GUI::CLightWidgetLayoutCell& { return *e.lightCell; }),
         "w.visible", 0, 0, 1, 0, "Hide", 1, false},
        {"n.visible", Row(Rows::kWidgetVisible, [](CExposure& e) -> GUI::CWidgetLayoutCell& { return *e.widgetCell; }),
         "n.visible", 0, 0, 1, 1, "Show", 1, false},
        {"w.mouse_over", Row(Rows::kMouseOver, [](CExposure& e) -> GUI::IWidgetBase& { return *e.curveWidget; }),
         "w.mouse_over", 0, 0, 1, 1, "1.00", 0, true},
        {"w.focus", Row(Rows::kFocus, [](CExposure& e) -> GUI::IObject& { return *e.curveWidget; }), "w.focus", 0, 0, 1,
         0, "0.00", 0, false},
        {"w.opacity", Row(Rows::kOpacity, [](CExposure& e) -> GUI::IObject& { return *e.curveWidget; }), "w.opacity", 2,
         0, 1, 0.25f, "0.25", 1, false},
        {"b.pushed",
         Row(Rows::kPushed, [](CExposure& e) -> DataModel::GUIWidgets::CPushableWidgetState& { return *e.pushable; }),
         "Pushed", 0, 0, 1, 1, "down", 0, true},
        {"window.opacity", Row(Rows::kWindowOpacity, [](CExposure& e) -> SkinEngine::ISkinWindow& { return e.window; }),
         "Window Opacity", 2, 0, 1, 0.5f, "0.50", 0.75f, false},
        {"window.loaded", Row(Rows::kWindowLoaded, [](CExposure& e) -> SkinEngine::ISkinWindow& { return e.window; }),
         "Window Loaded", 0, 0, 1, 1, "Loaded", 0, true},
        {"o.opacity", Row(Rows::k3DObjectOpacity, [](CExposure& e) -> GUI::OpenGL::I3DObject& { return e.object3D; }),
         "o.opacity", 2, 0, 1, 0.5f, "0.50", 1, false},
        {"o.visible", Row(Rows::k3DObjectVisible, [](CExposure& e) -> GUI::OpenGL::I3DObject& { return e.object3D; }),
         "o.visible", 0, 0, 1, 0, "false", 1, false},
        {"v.x_ratio", Row(Rows::kXRatio, view), "v.x_ratio", 2, 0, 1, 1, "1.00", 1, false},
        {"v.y_ratio", Row(Rows::kYRatio, view), "v.y_ratio", 2, 0, 1, 1, "1.00", 1, false},
        {"v.z_ratio", Row(Rows::kZRatio, view), "v.z_ratio", 2, 0, 1, 1, "1.00", 1, false},
        {"v.transform.rx", Row(Rows::kRotationX, view), "v.transform.rx", 2, -180, 180, 90, "90.00", 0, false},
        {"v.transform.ry", Row(Rows::kRotationY, view), "v.transform.ry", 2, -180, 180, 90, "90.00", 0, false},
        {"v.transform.rz", Row(Rows::kRotationZ, view), "v.transform.rz", 2, -180, 180, 90, "90.00", 0, false},
        {"v.transform.tx", Row(Rows::kTranslationX, view), "v.transform.tx", 2, -10, 10, 1, "1.00", 0, false},
        {"v.transform.ty", Row(Rows::kTranslationY, view), "v.transform.ty", 2, -10, 10, 1, "1.00", 0, false},
        {"v.transform.tz", Row(Rows::kTranslationZ, view), "v.transform.tz", 2, -20, 0, -1, "-1.00", 0, false},
        {"k.x_value",
         Row(Rows::kControlValue, [](CExposure& e) -> DataModel::Controls::CParamControl& { return e.control; }),
         "k.x_value", 2, 0, 1, 0.5f, "0.50", 0, false},
        {"m.value", Row(Rows::kViewerValue, [](CExposure& e) -> DataModel::Controls::IParamViewer& { return e.meter; }),
         "m.value", 2, 0, 1, 0.5f, "0.50", 0, true},
        {"k.positions_count", Row(Rows::kPositionsCount, config), "k.positions_count", 1, 0, 2147483648.0f, 3, "3.00",
         -1, false},
        {"k.zoom", Row(Rows::kZoom, config), "k.zoom", 2, 1, 10, 2, "2.00", 1, false},
        {"k.y_zoom", Row(Rows::kZoom, config, &zoomRange), "k.y_zoom", 2, 1, 25, 2, "2.00", 1, false},
        {"k.offset", Row(Rows::kZoomOffset, config), "k.offset", 2, 0, 1, 0.5f, "0.50", 0, false},
        {"g.orientation",
         Row(Rows::kOrientation,
             [](CExposure& e) -> DataModel::Controls::ICurveViewer& { return e.curveWidget->GetViewer(); }),
         "g.orientation", 0, 0, 1, 1, "vertical", 0, false},
        {"g.anti_alias",
         Row(Rows::kCurveAntiAlias, [](CExposure& e) -> DataModel::GUIWidgets::CCurveGraphics& { return e.Graph(); }),
         "g.anti_alias", 0, 0, 1, 0, "Off", 0, false},
        {"g.x_extra_pixels",
         Row(Rows::kCurveXExtraPixels,
             [](CExposure& e) -> DataModel::GUIWidgets::CCurveGraphics& { return e.Graph(); }),
         "g.x_extra_pixels", 1, 0, 2147483648.0f, 2, "2.00", 0, true},
        {"g.y_extra_pixels",
         Row(Rows::kCurveYExtraPixels,
             [](CExposure& e) -> DataModel::GUIWidgets::CCurveGraphics& { return e.Graph(); }),
         "g.y_extra_pixels", 1, 0, 2147483648.0f, 2, "2.00", 0, true},
        {"p.x_pixel_range", Row(Rows::kXPixelRange, pad), "p.x_pixel_range", 1, 0, 2147483648.0f, 5, "5.00",
         kDefaultPixelRange, false},
        {"p.y_pixel_range", Row(Rows::kYPixelRange, pad), "p.y_pixel_range", 1, 0, 2147483648.0f, 5, "5.00",
         kDefaultPixelRange, false},
        {"p.z_pixel_range", Row(Rows::kZPixelRange, pad), "p.z_pixel_range", 1, 0, 2147483648.0f, 5, "5.00",
         kDefaultPixelRange, false},
        {"gr.x_extra_pixels", Row(Rows::kGridXExtraPixels, grid), "gr.x_extra_pixels", 1, 0, 2147483648.0f, 2, "2.00",
         0, true},
        {"gr.y_extra_pixels", Row(Rows::kGridYExtraPixels, grid), "gr.y_extra_pixels", 1, 0, 2147483648.0f, 2, "2.00",
         0, true},
        {"xy.positions_count", Row(Rows::kXYCurvesPositionsCount, xy), "xy.positions_count", 1, 0, 2147483648.0f, 3,
         "3.00", kDefaultXYPositions, false},
        {"xy.graph_style", Row(Rows::kXYCurvesGraphStyle, xy), "xy.graph_style", 1, 0, 1, 1, "Curve", 0, false},
        {"xy.anti_alias", Row(Rows::kXYCurvesAntiAlias, xy), "xy.anti_alias", 0, 0, 1, 1, "On", 0, false},
        {"xy.x_extra_pixels", Row(Rows::kXYCurvesXExtraPixels, xy), "xy.x_extra_pixels", 1, 0, 2147483648.0f, 2, "2.00",
         0, true},
        {"xy.y_extra_pixels", Row(Rows::kXYCurvesYExtraPixels, xy), "xy.y_extra_pixels", 1, 0, 2147483648.0f, 2, "2.00",
         0, true},
        {"s.x_extra_pixels", Row(Rows::kSurfaceXExtraPixels, map), "s.x_extra_pixels", 1, 0, 2147483648.0f, 2, "2.00",
         0, true},
        {"s.y_extra_pixels", Row(Rows::kSurfaceYExtraPixels, map), "s.y_extra_pixels", 1, 0, 2147483648.0f, 2, "2.00",
         0, true},
        {"s3.draw_style",
         Row(Rows::kDrawStyle, [](CExposure& e) -> DataModel::GUIWidgets::C3DColorSurface& { return *e.surface3D; }),
         "s3.draw_style", 1, 1, 2, 1, "wireframe", kDefaultDrawStyle, false},
        {"c3.positions_count",
         Row(Rows::k3DCurvesPositionsCount,
             [](CExposure& e) -> DataModel::GUIWidgets::C3DXYZCurves& { return *e.curves3D; }),
         "c3.positions_count", 1, 0, 2147483648.0f, 3, "3.00", kDefault3DPositions, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.published);
        CExposure e;
        // A failed ASSERT leaves the whole test, so the remaining rows go unchecked, whereas the
        // EXPECT checks below let the loop go on.
        ASSERT_TRUE(c.publish(e, c.published));
        TConstParamObject* object = e.ConstParam(c.published);
        ASSERT_NE(nullptr, object);
        // Ties the flag to the lookup: a read-only row must not be found as a writable parameter,
        // and any other row must be.
        EXPECT_EQ(c.readOnly, e.Param(c.published) == nullptr);
        const IConstParamInfo& info = object->GetInfo();
        EXPECT_STREQ(c.name, info.GetName());
        EXPECT_EQ(c.type, info.GetType());
        EXPECT_EQ(c.minimum, info.GetMin());
        EXPECT_EQ(c.maximum, info.GetMax());
        // One side is a std::string, so the characters are compared and not the pointers.
        EXPECT_EQ(c.text, Text(info, c.textValue));
        EXPECT_EQ(c.defaultValue, info.GetDefault());
        EXPECT_STREQ("", info.GetUnit());
        // Nothing has been written yet, so the value read is the target's own at creation, the
        // same one the description took as its default.
        EXPECT_EQ(c.defaultValue, object->GetValue());
    }
}

// Each case writes one float through a row, then looks at the result twice: on the target itself
// and through the row. The written values lie off the whole numbers or outside the described range
// on purpose.
TEST(PublishedRows, WritesConvertWithoutClampingAndReadTheTargetBack)
{
    struct Case
    {
        const char* what;
        std::function<TParamObject*(CExposure&)> publish;
        float written;
        // Reads the target directly, bypassing the row, so an error made alike in the row's write
        // and read can't cancel out.
        std::function<float(CExposure&)> stored;
        float storedValue;
        float read;
    };
    // Builds a function that publishes one row as "p" and returns the writable object. It holds
    // the row by reference, so the row must outlive it.
    auto publish = [](auto const& row, auto target) {
        return [&row, target](CExposure& e) {
            // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
            // lambda has to return a pointer.
            EXPECT_TRUE(Publish(e.model, "p", target(e), row));
            return e.Param("p");
        };
    };
    auto options = [](CExposure& e) -> Layout::ILayoutOptions& { return e.options; };
    auto group = [](CExposure& e) -> Layout::CGroupLayoutCell& { return e.group; };
    auto cell = [](CExposure& e) -> Layout::ILayoutCell& { return e.group; };
    auto view = [](CExposure& e) -> GUI::OpenGL::COpenGLWidget& { return e.view; };
    auto config = [](CExposure& e) -> DataModel::Controls::IParamViewerConfig& { return e.control; };
    auto xy = [](CExposure& e) -> DataModel::GUIWidgets::CXYCurvesGraphics& { return e.xyCurves->GetCurvesGraphics(); };
    auto surface3D = [](CExposure& e) -> DataModel::GUIWidgets::C3DColorSurface& { return *e.surface3D; };
    auto curveGraph = [](CExposure& e) -> DataModel::GUIWidgets::CCurveGraphics& { return e.Graph(); };
    // Enums and flags are turned into floats here, so that one table column can hold the
    // expectation for any kind of target.
    auto hAlign = [](CExposure& e) { return float(e.options.GetHAlign()); };
    auto display = [](CExposure& e) { return e.group.GetDisplay() ? 1.0f : 0.0f; };
    auto stored = [](CExposure& e) {
        // The stored count is the total with zoom positions on.
        e.control.SetZoomPositions(true);
        return float(e.control.GetTotalPositionsCount());
    };
    // Whole-number rows cut toward zero: 1.99 gives 1, -0.5 gives 0 and -2.9 gives -2. The
    // described range is not enforced, so a layout type of 7 is kept. A count of 2^31 doesn't fit
    // an int and ends at INT_MAX, while -0.5 as a count ends at 1. Two-state rows take any nonzero
    // number as true, with NaN as false, although a plain C++ conversion of NaN to bool gives
    // true.
    const Case cases[] = {
        {"h_align 1.99", publish(Rows::kHAlign, options), 1.99f, hAlign, 1, 1},
        {"h_align -0.5", publish(Rows::kHAlign, options), -0.5f, hAlign, 0, 0},
        {"layout_type 7", publish(Rows::kLayoutType, group), 7.0f,
         [](CExposure& e) { return float(e.group.GetLayoutType()); }, 7, 7},
        {"display 0.25", publish(Rows::kDisplay, cell), 0.25f, display, 1, 1},
        {"display NaN", publish(Rows::kDisplay, cell), kNaN, display, 0, 0},
        {"display -0", publish(Rows::kDisplay, cell), -0.0f, display, 0, 0},
        {"flex 2.5", publish(Rows::kFlex, options), 2.5f, [](CExposure& e) { return e.options.GetFlex(); }, 2.5f, 2.5f},
        {"transform.ry 200", publish(Rows::kRotationY, view), 200.0f,
         [](CExposure& e) { return e.view.GetRotationY(); }, 200, 200},
        {"spacing -2.9", publish(Rows::kSpacing, group), -2.9f,
         [](CExposure& e) { return float(e.group.GetSpacing()); }, -2, -2},
        {"positions_count 2^31", publish(Rows::kPositionsCount, config), 2147483648.0f, stored, float(INT_MAX),
         float(INT_MAX)},
        {"positions_count 7.9", publish(Rows::kPositionsCount, config), 7.9f, stored, 7, 7},
        {"positions_count -0.5", publish(Rows::kPositionsCount, config), -0.5f, stored, 1, 1},
        {"graph_style 1.7", publish(Rows::kXYCurvesGraphStyle, xy), 1.7f,
         [](CExposure& e) { return float(e.xyCurves->GetCurvesGraphics().GetGraphStyle()); }, 1, 1},
        {"graph_style 0.99", publish(Rows::kXYCurvesGraphStyle, xy), 0.99f,
         [](CExposure& e) { return float(e.xyCurves->GetCurvesGraphics().GetGraphStyle()); }, 0, 0},
        {"graph_style 2 beyond the description", publish(Rows::kXYCurvesGraphStyle, xy), 2.0f,
         [](CExposure& e) { return float(e.xyCurves->GetCurvesGraphics().GetGraphStyle()); }, 2, 2},
        {"draw_style 0 below the description", publish(Rows::kDrawStyle, surface3D), 0.0f,
         [](CExposure& e) { return float(e.surface3D->GetDrawStyle()); }, 0, 0},
        {"anti_alias 0.3", publish(Rows::kXYCurvesAntiAlias, xy), 0.3f,
         [](CExposure& e) { return e.xyCurves->GetCurvesGraphics().GetAntiAlias() ? 1.0f : 0.0f; }, 1, 1},
        {"anti_alias NaN", publish(Rows::kCurveAntiAlias, curveGraph), kNaN,
         [](CExposure& e) { return e.Graph().GetAntiAlias() ? 1.0f : 0.0f; }, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CExposure e;
        // With zoom positions on, the total equals the stored count, so the row and the stored
        // helper talk about the same number.
        e.control.SetZoomPositions(true);
        TParamObject* row = c.publish(e);
        ASSERT_NE(nullptr, row);
        row->SetValue(c.written);
        // The small tolerance leaves room for rounding where a row converts units, as for an angle
        // of 200.
        EXPECT_NEAR(c.read, row->GetValue(), 1e-4f);
        EXPECT_NEAR(c.storedValue, c.stored(e), 1e-4f);
    }
}

// Guards the round trip of a count that the zoom enlarges. With 11 positions at zoom 2 the total
// is (11 - 1) * 2 + 1 = 21 when zoom positions are off, and stays 11 when they are on.
TEST(PublishedRows, APositionsCountReadAndWrittenBackKeepsTheCount)
{
    for (bool zoomPositions : {false, true})
    {
        SCOPED_TRACE(zoomPositions ? "zoom positions on" : "zoom positions off");
        CExposure e;
        e.control.SetPositionsCount(11);
        e.control.SetZoom(2.0f);
        e.control.SetZoomPositions(zoomPositions);
        ASSERT_TRUE(Publish(e.model, "k.positions_count",
                            static_cast<DataModel::Controls::IParamViewerConfig&>(e.control), Rows::kPositionsCount));
        TParamObject* row = e.Param("k.positions_count");
        ASSERT_NE(nullptr, row);
        const float read = row->GetValue();
        EXPECT_EQ(zoomPositions ? 11.0f : 21.0f, read);
        // If the 21 just read were stored as the count before zooming, the next read would give
        // (21 - 1) * 2 + 1 = 41.
        row->SetValue(read);
        EXPECT_EQ(read, row->GetValue());
        // Done a second time to catch a count that drifts with each write.
        row->SetValue(read);
        EXPECT_EQ(read, row->GetValue());
    }
}

// Each case writes twice and counts the notifications of each write. A row whose target has an
// event must leave the announcing to that event, or listeners would hear one change twice.
TEST(PublishedRows, AnnounceWritesByThemselvesOnlyWithoutATargetEvent)
{
    struct Case
    {
        const char* what;
        std::function<TParamObject*(CExposure&)> publish;
        // Runs before the row is published and listened to, so the changes it makes are never
        // counted.
        std::function<void(CExposure&)> prepare;
        float written[2];
        // One expected count per write; a negative number means that write is not checked.
        int notifications[2];
        std::function<bool(CExposure&)> check;
    };
    auto nothing = [](CExposure&) {};
    // Without a target event the window's opacity is announced on every write, even when 0.5
    // follows 0.5. The zoom starts at 2, so 0.5 brings it to 1 with one change, and NaN then
    // leaves it there in silence. The disabled control ignores both writes and stays at 0. The
    // rotation is announced for the first 90 but not for the repeat. For focus only the silence of
    // the repeated write is checked.
    const Case cases[] = {
        {"window.opacity, no target event",
         [](CExposure& e) {
             Publish(e.model, "window.opacity", static_cast<SkinEngine::ISkinWindow&>(e.window), Rows::kWindowOpacity);
             return e.Param("window.opacity");
         },
         nothing,
         {0.5f, 0.5f},
         {1, 1},
         [](CExposure& e) { return e.window.opacity == 0.5f; }},
        {"zoom below 1",
         [](CExposure& e) {
             Publish(e.model, "k.zoom", static_cast<DataModel::Controls::IParamViewerConfig&>(e.control), Rows::kZoom);
             return e.Param("k.zoom");
         },
         [](CExposure& e) { e.control.SetZoom(2.0f); },
         {0.5f, kNaN},
         {1, 0},
         [](CExposure& e) { return e.control.GetZoom() == 1.0f; }},
        {"value of a disabled control",
         [](CExposure& e) {
             Publish(e.model, "k.value", e.control, Rows::kControlValue);
             return e.Param("k.value");
         },
         [](CExposure& e) { e.control.SetEnabled(false); },
         {0.75f, 0.25f},
         {0, 0},
         [](CExposure& e) { return e.control.GetPosition() == 0.0f; }},
        {"transform.rx",
         [](CExposure& e) {
             Publish(e.model, "v.transform.rx", static_cast<GUI::OpenGL::COpenGLWidget&>(e.view), Rows::kRotationX);
             return e.Param("v.transform.rx");
         },
         nothing,
         {90.0f, 90.0f},
         {1, 0},
         [](CExposure& e) { return std::fabs(e.view.GetRotationX() - 90.0f) < 1e-4f; }},
        {"focus, through the widget's focus event",
         [](CExposure& e) {
             Publish(e.model, "w.focus", static_cast<GUI::IObject&>(*e.curveWidget), Rows::kFocus);
             return e.Param("w.focus");
         },
         nothing,
         {0.3f, 0.3f},
         {-1, 0},
         [](CExposure&) { return true; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CExposure e;
        c.prepare(e);
        TParamObject* row = c.publish(e);
        ASSERT_NE(nullptr, row);
        CListening changes(row->GetValueChangedEvent());
        for (int i = 0; i < 2; ++i)
        {
            // Subtracting the count from before the write gives each write its own number without
            // resetting the listener.
            const int before = changes.count;
            row->SetValue(c.written[i]);
            if (c.notifications[i] >= 0)
            {
                EXPECT_EQ(c.notifications[i], changes.count - before) << "write " << i;
            }
        }
        // Looks at the target after both writes, so it tells what the second one left behind.
        EXPECT_TRUE(c.check(e));
    }
}

TEST(PublishedRows, ATransformRowStoresRadiansAndFollowsTheViewsDrag)
{
    CExposure e;
    // One reference of the type the transform rows work on, used for both Publish calls.
    auto& view = static_cast<GUI::OpenGL::COpenGLWidget&>(e.view);
    ASSERT_TRUE(Publish(e.model, "v.transform.rx", view, Rows::kRotationX));
    ASSERT_TRUE(Publish(e.model, "v.transform.tz", view, Rows::kTranslationZ));
    TParamObject* rx = e.Param("v.transform.rx");
    TParamObject* tz = e.Param("v.transform.tz");
    ASSERT_NE(nullptr, rx);
    ASSERT_NE(nullptr, tz);
    rx->SetValue(90.0f);
    // The angle must survive the way into the view and back, 90 in and 90 out within the
    // tolerance.
    EXPECT_NEAR(90.0f, rx->GetValue(), 1e-4f);

    CListening begins(tz->GetBeginCaptureEvent());
    CListening ends(tz->GetEndCaptureEvent());
    CListening moves(tz->GetValueChangedEvent());
    // Plays a drag by going to the view directly. The row must pass on the view's gesture and
    // movement even though nothing is written through the row.
    e.view.GetCapture().BeginCapture();
    EXPECT_TRUE(tz->IsCaptured());
    e.view.SetTranslationZ(-3.0f);
    e.view.GetCapture().EndCapture();
    EXPECT_EQ(1, begins.count);
    EXPECT_EQ(1, ends.count);
    // One move of the view, one change: the gesture's begin and end must not count as changes.
    EXPECT_EQ(1, moves.count);
    EXPECT_FALSE(tz->IsCaptured());
    EXPECT_EQ(-3.0f, tz->GetValue());
}

// The flex row's target offers no edit events, so the row tracks the gesture itself; the control's
// row hands it to the control. A listener on either row must hear the same thing.
TEST(PublishedRows, EditGesturesAreKeptByTheRowOrPassedToTheControl)
{
    CExposure e;
    ASSERT_TRUE(Publish(e.model, "c.flex", static_cast<Layout::ILayoutOptions&>(e.options), Rows::kFlex));
    ASSERT_TRUE(Publish(e.model, "k.value", e.control, Rows::kControlValue));
    struct Case
    {
        const char* name;
        int begins;
    };
    // Without target edit events the row keeps the gesture (no nesting); the control's row
    // hears its single begin from the control's capture.
    for (const Case& c : {Case{"c.flex", 1}, Case{"k.value", 1}})
    {
        SCOPED_TRACE(c.name);
        TParamObject* row = e.Param(c.name);
        ASSERT_NE(nullptr, row);
        CListening begins(row->GetBeginCaptureEvent());
        CListening ends(row->GetEndCaptureEvent());
        // An end without a begin must not be announced.
        row->EndCapture();
        EXPECT_EQ(0, ends.count);
        row->BeginCapture();
        // A repeated begin is swallowed, and the single EndCapture below closes the gesture in
        // spite of the two begins.
        row->BeginCapture();
        EXPECT_EQ(c.begins, begins.count);
        EXPECT_TRUE(row->IsCaptured());
        row->EndCapture();
        EXPECT_EQ(1, ends.count);
        EXPECT_FALSE(row->IsCaptured());
    }
    TParamObject* value = e.Param("k.value");
    CListening begins(value->GetBeginCaptureEvent());
    value->BeginCapture();
    // The gesture begun on the row has reached the control's own capture, and the row still
    // announces it just once.
    EXPECT_TRUE(e.control.GetCapture().IsCaptured());
    EXPECT_EQ(1, begins.count);
    value->EndCapture();
    EXPECT_FALSE(e.control.GetCapture().IsCaptured());
}

TEST(PublishedRows, AGridAxisZoomedAnnouncesItsHiddenPixels)
{
    CExposure e;
    DataModel::GUIWidgets::CGridGraphics& grid = e.grid->GetGridGraphics();
    // Sized before the listener is attached, so that only the zoom below is counted.
    grid.SetSize(Core::C2DSize(200, 80));
    ASSERT_TRUE(Publish(e.model, "gr.x_extra_pixels", grid, Rows::kGridXExtraPixels));
    TConstParamObject* x = e.ConstParam("gr.x_extra_pixels");
    ASSERT_NE(nullptr, x);
    CListening changes(x->GetValueChangedEvent());
    e.grid->GetXConfig().SetZoom(3.0f);
    EXPECT_EQ(1, changes.count);
    // At zoom 3 the 200 pixel width would need 600 pixels, of which 400 are out of view.
    EXPECT_EQ(400.0f, x->GetValue());
}

TEST(PublishedRows, ExtraPixelsFollowTheZoomAndTheSizeOfTheGraph)
{
    CExposure e;
    e.Graph().SetSize(Core::C2DSize(200, 50));
    ASSERT_TRUE(Publish(e.model, "g.x_extra_pixels", e.Graph(), Rows::kCurveXExtraPixels));
    ASSERT_TRUE(Publish(e.model, "g.y_extra_pixels", e.Graph(), Rows::kCurveYExtraPixels));
    TConstParamObject* x = e.ConstParam("g.x_extra_pixels");
    TConstParamObject* y = e.ConstParam("g.y_extra_pixels");
    ASSERT_NE(nullptr, x);
    ASSERT_NE(nullptr, y);
    CListening xChanges(x->GetValueChangedEvent());
    CListening yChanges(y->GetValueChangedEvent());
    // Only the horizontal axis is zoomed here.
    e.curveWidget->GetViewer().GetXConfig().SetZoom(3.0f);
    EXPECT_EQ(1, xChanges.count);
    // 200 * 3 - 200 = 400 hidden pixels.
    EXPECT_EQ(400.0f, x->GetValue());
    // Both rows follow one event.
    EXPECT_EQ(1, yChanges.count);
    e.curveWidget->GetViewer().GetYConfig().SetZoom(1.5f);
    // The vertical row works from the height and its own zoom: 50 * 1.5 - 50 = 25.
    EXPECT_EQ(25.0f, y->GetValue());
}

// After Disconnect a row no longer touches its target. It falls back on the value it had when
// published, and a write does no more than notify.
TEST(PublishedRows, ADisconnectedRowReadsItsPublishedValueAndOnlyNotifies)
{
    CExposure e;
    // Set before publishing, so 4 is the value the row remembers.
    e.options.SetFlex(4.0f);
    ASSERT_TRUE(Publish(e.model, "c.flex", static_cast<Layout::ILayoutOptions&>(e.options), Rows::kFlex));
    ASSERT_TRUE(Publish(e.model, "w.opacity", static_cast<GUI::IObject&>(*e.curveWidget), Rows::kOpacity));
    TParamObject* flex = e.Param("c.flex");
    ASSERT_NE(nullptr, flex);
    // Still connected, so this reaches the options. It makes the target's 9 differ from the
    // remembered 4, which lets the checks below tell the two apart.
    flex->SetValue(9.0f);
    // Leaves a gesture open, to see what Disconnect does with it.
    flex->BeginCapture();
    auto* wrapper = dynamic_cast<Core::IDisconnect*>(flex);
    ASSERT_NE(nullptr, wrapper);
    CListening changes(flex->GetValueChangedEvent());
    CListening ends(flex->GetEndCaptureEvent());
    wrapper->Disconnect();
    EXPECT_FALSE(flex->IsCaptured());
    // The open gesture is dropped without an end event, so a listener can't rely on hearing one
    // when a row is disconnected.
    EXPECT_EQ(0, ends.count);
    EXPECT_EQ(4.0f, flex->GetValue());
    flex->SetValue(7.0f);
    EXPECT_EQ(1, changes.count);
    // The 7 never arrived; the options keep the last value written while connected.
    EXPECT_EQ(9.0f, e.options.GetFlex());

    // A disconnected row outlives its target: the widget goes first, the model after.
    TParamObject* opacity = e.Param("w.opacity");
    // The cast to a reference throws if the row can't be disconnected, so no null check is needed.
    dynamic_cast<Core::IDisconnect&>(*opacity).Disconnect();
    // The pushable state and the light cell refer to the curve widget, so they are released ahead
    // of it.
    e.pushable.reset();
    e.lightCell.reset();
    e.curveWidget.reset();
    // The widget is gone, so this is the opacity of 1 it had at publication.
    EXPECT_EQ(1.0f, opacity->GetValue());
}

TEST(PublishedRows, OnlyRequestedNamesArePublishedAndATakenNameIsRefused)
{
    // CExposure asks for every name, so this test builds its own model. The model is declared
    // last, which destroys it before the log, the options and the view.
    CoreUtilities::CMemMessageLog log;
    CCountingOptions options;
    GUI::OpenGL::CGUI3DObjectViewer view{new CObject3D};
    SkinEngine::CSkinModel model{nullptr, nullptr, &log};
    model.GetExposure().AddRequestedName("c.flex");
    model.GetExposure().AddRequestedName("v.vendor");

    // True here means only that nothing went wrong; the lookup below shows that no object was
    // added for the unrequested name.
    EXPECT_TRUE(Publish(model, "c.h_align", static_cast<Layout::ILayoutOptions&>(options), Rows::kHAlign));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("c.h_align"));
    // Nothing was built: not even the default was read.
    EXPECT_EQ(0, options.reads);
    EXPECT_TRUE(Publish(model, "v.renderer", view, Rows::kGLRenderer));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("v.renderer"));

    EXPECT_TRUE(Publish(model, "c.flex", static_cast<Layout::ILayoutOptions&>(options), Rows::kFlex));
    // The name is taken by the row published just before, so this call must report failure.
    EXPECT_FALSE(Publish(model, "c.flex", static_cast<Layout::ILayoutOptions&>(options), Rows::kFlex));

    EXPECT_TRUE(Publish(model, "v.vendor", view, Rows::kGLVendor));
    auto* vendor = SkinEngine::LookupObject<TConstStringObject>(model.GetAllObjects(), "v.vendor", false);
    ASSERT_NE(nullptr, vendor);
    // EXPECT_STREQ tells null from an empty string, so the text must be present and empty.
    EXPECT_STREQ("", vendor->GetValue());
    EXPECT_STREQ("v.vendor", vendor->GetInfo().GetName());
    EXPECT_STREQ("", vendor->GetInfo().GetComment());
    // Empties the model while the options and the view still exist.
    model.Clear();
}

TEST(PublishedRows, ReadOnlyRowsAnnounceTheirTargetsEvents)
{
    CExposure e;
    ASSERT_TRUE(
        Publish(e.model, "window.loaded", static_cast<SkinEngine::ISkinWindow&>(e.window), Rows::kWindowLoaded));
    ASSERT_TRUE(Publish(e.model, "b.pushed", *e.pushable, Rows::kPushed));
    TConstParamObject* loaded = e.ConstParam("window.loaded");
    TConstParamObject* pushed = e.ConstParam("b.pushed");
    ASSERT_NE(nullptr, loaded);
    ASSERT_NE(nullptr, pushed);
    // The pushed row can't be found as writable, so a change can only come from its target.
    EXPECT_EQ(nullptr, e.Param("b.pushed"));
    CListening loadedChanges(loaded->GetValueChangedEvent());
    CListening pushedChanges(pushed->GetValueChangedEvent());
    // Changes the window itself; the row must pass on the window's event exactly once and read the
    // new flag.
    e.window.SetLoaded(true);
    EXPECT_EQ(1, loadedChanges.count);
    EXPECT_EQ(1.0f, loaded->GetValue());
    e.pushable->SetPushed(true);
    EXPECT_EQ(1, pushedChanges.count);
    EXPECT_EQ(1.0f, pushed->GetValue());
    // Disconnected, the pushed row still reads a boolean: the flag at publication.
    dynamic_cast<Core::IDisconnect&>(*pushed).Disconnect();
    // The target is still pushed, yet the row goes back to 0, because the button was not pushed
    // when the row was published.
    EXPECT_EQ(0.0f, pushed->GetValue());
}
