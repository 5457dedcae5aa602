// CURVE_GRAPH, XY_CURVES_GRAPH, SURFACE_COLORMAP_2DPLOT, CURVE_GRID and GRID: a plot or grid
// light widget bound to its model objects, its axis configurations, its drawer settings, the
// published drawer properties and the placement at the requested size.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/ISkinModel.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/PropertyPublication.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/UIAttributeReaders.h"
#include "core/CCharString.h"
#include "core/IMessageLog.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParam.h"
#include "widgets/exposure/PropertyRow.h"
#include "widgets/exposure/PropertyRows.h"
#include "widgets/gui/CGUICurveViewer.h"
#include "widgets/gui/CGUIGrid.h"
#include "widgets/gui/CGUISurfaceColorMap.h"
#include "widgets/gui/CXYCurvesViewer.h"

namespace Orvex::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using DataModel::GUIWidgets::CGridGraphics;
using Graphics::CColor;
namespace Attribute = UINames::Attribute;
namespace Value = UINames::Value;
namespace Rows = DataModel::Exposure::Rows;

// The plot attributes that no other element reads.
constexpr char kColor[] = "color";
constexpr char kGraphStyle[] = "graph_style";
constexpr char kAntiAlias[] = "anti_alias";
constexpr char kSampleRate[] = "sample_rate";
constexpr char kLowColor[] = "low_color";
constexpr char kHighColor[] = "high_color";
constexpr char kOriginColor[] = "origin_color";
constexpr char kOriginPenStyle[] = "origin_pen_style";
constexpr char kSubdivColor[] = "subdiv_color";
constexpr char kSubdivPenStyle[] = "subdiv_pen_style";
constexpr char kXSubdivCount[] = "x_subdiv_count";
constexpr char kYSubdivCount[] = "y_subdiv_count";
constexpr char kXParamInfoId[] = "x_param_info_id";
constexpr char kYParamInfoId[] = "y_param_info_id";
constexpr char kBarGraph[] = "bargraph";
constexpr char kCurve[] = "curve";
// The dot is part of the prefix. These two strings go to ApplyCurveViewerAttributes, whereas the
// connection of the same curves uses the shared prefixes from UINames.
constexpr char kXCurve[] = "x_curve.";
constexpr char kYCurve[] = "y_curve.";
// Starts with a comma because it is appended directly to the name of the current file.
constexpr char kNotConnected[] = ", not connected to any parameter information (x or y)";

// Publishes each row over drawer under the element's id, every row tried; true when all
// succeeded (or none was asked for, or there is no id).
template <class Drawer, class... TRows>
bool PublishRows(CSkinUIElementsHandler& handler, IConstNamedAttributes const& attributes, Drawer& drawer,
                 TRows const&... rows)
{
    // The null test must come first, since the second test reads the first character. An element
    // without an id has nothing to publish under, which counts as success and not as failure.
    const char* id = attributes.GetValue(Attribute::kId);
    if (id == nullptr || id[0] == '\0')
        return true;
    // The fold below runs its rows from left to right, and each call stands before && so that an
    // earlier failure cannot skip it. If the second of three rows fails, result goes true, false,
    // false, yet the third row has still been published.
    bool result = true;
    ((result = PublishRow(handler, id, nullptr, rows, drawer) && result), ...);
    return result;
}

// The drawer's size first, then the placement.
template <class Drawer>
bool PlaceAtRequestedSize(CSkinUIElementsHandler& handler, GUI::ILightWidget* widget, Drawer& drawer,
                          IConstNamedAttributes const& attributes, CRequestedArea const& requested)
{
    // The drawer and the placement receive the same size; the two auto flags tell the placement
    // which dimensions were not requested.
    drawer.SetSize(requested.size);
    return handler.PlaceLightWidget(widget, attributes, false, requested.size, requested.autoWidth,
                                    requested.autoHeight, true);
}

// Anti-aliasing is on by default: only the value "false" turns it off, and any other text leaves
// it on.
bool AntiAliasAttribute(IConstNamedAttributes const& attributes)
{
    return !Containers::AttributeEquals(attributes, kAntiAlias, Value::kFalse);
}

// The grid attributes in their order; the subdivisions default to the grid colour just read.
void ApplyGridAttributes(CGridGraphics& grid, IConstNamedAttributes const& attributes, CColor const& textColor)
{
    // The origin lines fall back to the text colour and not to the grid colour. With only "color"
    // set to red, the grid and its subdivisions turn red while the origin keeps the text colour.
    grid.SetOriginColor(Containers::GetColorAttribute(attributes, kOriginColor, textColor));
    grid.SetOriginPenStyle(GetPenStyleAttribute(attributes, kOriginPenStyle));
    // Kept in a local because it is needed twice, as the grid colour and as the default for the
    // subdivisions below.
    const CColor color = Containers::GetColorAttribute(attributes, kColor, textColor);
    grid.SetColor(color);
    grid.SetPenStyle(GetPenStyleAttribute(attributes, Attribute::kPenStyle));
    grid.SetSubdivColor(Containers::GetColorAttribute(attributes, kSubdivColor, color));
    grid.SetSubdivPenStyle(GetPenStyleAttribute(attributes, kSubdivPenStyle));
    // Without the attributes both subdivision counts are 0.
    grid.SetXSubdivCount(Containers::GetIntAttribute(attributes, kXSubdivCount, 0));
    grid.SetYSubdivCount(Containers::GetIntAttribute(attributes, kYSubdivCount, 0));
}

} // namespace

bool CSkinUIElementsHandler::OnCurveGraphStart(IConstNamedAttributes const& attributes)
{
    // Must come before GetCurrentTextColor is used, because that colour is the default for the
    // curve when "color" is missing.
    PushFontAndTextColor(attributes);
    // The viewer needs a curve at construction, so it starts on the model's fallback and the next
    // call connects the one the attributes name. The function holds a raw pointer and has no early
    // return: failures are gathered in result so that the widget still reaches its placement. A
    // return added in between would lose the widget.
    auto* widget = new DataModel::GUIWidgets::CGUICurveViewer(m_skinUI->GetModel().GetFallbackCurve());
    ConnectConstCurve(widget->GetViewer(), attributes, nullptr);
    bool result = ApplyCurveViewerAttributes(widget->GetViewer(), attributes, nullptr);
    auto& graphics = widget->GetCurveGraphics();
    graphics.SetColor(Containers::GetColorAttribute(attributes, kColor, FromTextColor(GetCurrentTextColor())));
    graphics.SetPenStyle(GetPenStyleAttribute(attributes, Attribute::kPenStyle));
    // Style 1 is chosen for "bargraph" only; a missing or unknown value gives style 0.
    graphics.SetGraphStyle(Containers::AttributeEquals(attributes, kGraphStyle, kBarGraph) ? 1 : 0);
    graphics.SetAntiAlias(AntiAliasAttribute(attributes));
    graphics.SetSampleRate(Containers::GetFloatAttribute(attributes, kSampleRate, 1.0f));
    const CRequestedArea requested(attributes, false);
    // Publishing stands before && so that it happens even if the viewer step failed. It follows
    // the setters above, so the drawer already holds its attribute values when the rows are
    // published.
    result = PublishRows(*this, attributes, graphics, Rows::kCurveXExtraPixels, Rows::kCurveYExtraPixels,
                         Rows::kCurveAntiAlias) &&
             result;
    // Placement is also the left operand, so an earlier failure changes the returned value but
    // does not keep the widget out of the layout.
    return PlaceAtRequestedSize(*this, widget, graphics, attributes, requested) && result;
}

bool CSkinUIElementsHandler::OnXYCurvesGraphStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    TCurveObject& fallback = m_skinUI->GetModel().GetFallbackCurve();
    // Both axes start on the same fallback curve, and each is then connected separately under its
    // own prefix.
    auto* widget = new DataModel::GUIWidgets::CXYCurvesViewer(fallback, fallback);
    ConnectConstCurve(widget->GetXViewer(), attributes, UINames::Prefix::kX);
    ConnectConstCurve(widget->GetYViewer(), attributes, UINames::Prefix::kY);
    // The two results are stored before they are combined. Writing both calls into one &&
    // expression would skip the y configuration whenever x failed.
    const bool x = ApplyCurveViewerAttributes(widget->GetXViewer(), attributes, kXCurve);
    const bool y = ApplyCurveViewerAttributes(widget->GetYViewer(), attributes, kYCurve);
    bool result = x && y;
    auto& graphics = widget->GetCurvesGraphics();
    using EGraphStyle = DataModel::GUIWidgets::CXYCurvesGraphics::EGraphStyle;
    graphics.SetColor(Containers::GetColorAttribute(attributes, kColor, FromTextColor(GetCurrentTextColor())));
    graphics.SetPenStyle(GetPenStyleAttribute(attributes, Attribute::kPenStyle));
    // The accepted word differs from that of the single-curve graph: here only "curve" is
    // recognised, and everything else, "bargraph" included, draws dots.
    graphics.SetGraphStyle(Containers::AttributeEquals(attributes, kGraphStyle, kCurve) ? EGraphStyle::kCurve
                                                                                        : EGraphStyle::kDots);
    graphics.SetAntiAlias(AntiAliasAttribute(attributes));
    // The default of 1024 positions applies when the attribute is missing, and the count is among
    // the properties published below.
    graphics.SetPositionsCount(Containers::GetIntAttribute(attributes, Attribute::kPositionsCount, 1024));
    const CRequestedArea requested(attributes, false);
    result = PublishRows(*this, attributes, graphics, Rows::kXYCurvesXExtraPixels, Rows::kXYCurvesYExtraPixels,
                         Rows::kXYCurvesAntiAlias, Rows::kXYCurvesGraphStyle, Rows::kXYCurvesPositionsCount) &&
             result;
    return PlaceAtRequestedSize(*this, widget, graphics, attributes, requested) && result;
}

bool CSkinUIElementsHandler::OnSurfaceColormap2DPlotStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUISurfaceColorMap(m_skinUI->GetModel().GetFallbackSurface());
    ConnectConstSurface(widget->GetViewer(), attributes);
    bool result = ApplySurfaceViewerAttributes(widget->GetViewer(), attributes, nullptr);
    auto& drawer = widget->GetMapDrawer();
    // The gradient runs from black to white by default; unlike the curves and grids, the map does
    // not take the text colour as its fallback.
    drawer.SetLowColor(Containers::GetColorAttribute(attributes, kLowColor, CColor(0, 0, 0)));
    drawer.SetHighColor(Containers::GetColorAttribute(attributes, kHighColor, CColor(255, 255, 255)));
    drawer.SetAntiAlias(AntiAliasAttribute(attributes));
    drawer.SetSampleRate(Containers::GetFloatAttribute(attributes, kSampleRate, 1.0f));
    const CRequestedArea requested(attributes, false);
    // Only the two extra-pixel rows are published for the map; its anti-alias setting is read from
    // the attribute but gets no row here.
    result = PublishRows(*this, attributes, drawer, Rows::kSurfaceXExtraPixels, Rows::kSurfaceYExtraPixels) && result;
    return PlaceAtRequestedSize(*this, widget, drawer, attributes, requested) && result;
}

bool CSkinUIElementsHandler::OnCurveGridStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUICurveGridViewer(m_skinUI->GetModel().GetFallbackCurve());
    ConnectConstCurve(widget->GetViewer(), attributes, nullptr);
    bool result = ApplyCurveViewerAttributes(widget->GetViewer(), attributes, nullptr);
    auto& grid = widget->GetGridGraphics();
    // Uses the text colour in force after the push at the top, and shares its defaults with GRID
    // through the same helper.
    ApplyGridAttributes(grid, attributes, FromTextColor(GetCurrentTextColor()));
    const CRequestedArea requested(attributes, false);
    result = PublishRows(*this, attributes, grid, Rows::kGridXExtraPixels, Rows::kGridYExtraPixels) && result;
    return PlaceAtRequestedSize(*this, widget, grid, attributes, requested) && result;
}

bool CSkinUIElementsHandler::OnGridStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    // Both axes are built listening to the fallback; one with its id switches to its own at link.
    DataModel::Objects::IConstParamInfo const& fallback = m_skinUI->GetModel().GetFallbackParam().GetInfo();
    auto* widget = new DataModel::GUIWidgets::CGUIGrid(fallback, fallback);
    auto& grid = widget->GetGridGraphics();
    // The axis configurations' results do not count for GRID.
    const bool hasX = attributes.GetValue(kXParamInfoId) != nullptr;
    // The test is for a null pointer, so an id that is present but empty still takes the
    // connecting branch.
    const bool hasY = attributes.GetValue(kYParamInfoId) != nullptr;
    // Each axis is decided independently. One without an id stays on the fallback information and
    // has its grid lines switched off, so a grid along a single axis is a valid setup.
    if (hasX)
    {
        ConnectParamInfo(widget->GetXConfig(), attributes, UINames::Prefix::kX);
        ApplyViewerConfigAttributes(widget->GetXConfig(), attributes, UINames::Prefix::kX);
    }
    else
        grid.SetXGridEnabled(false);
    if (hasY)
    {
        ConnectParamInfo(widget->GetYConfig(), attributes, UINames::Prefix::kY);
        ApplyViewerConfigAttributes(widget->GetYConfig(), attributes, UINames::Prefix::kY);
    }
    else
        grid.SetYGridEnabled(false);
    // At this point both line directions are off. The case is only logged: the attributes are
    // still applied, the widget is still placed, and the return value is not affected.
    if (!hasX && !hasY)
    {
        // The warning begins with the current file, for example "skin.xml, not connected to any
        // parameter information (x or y)".
        Core::CCharString text(m_parser->GetCurrentFile());
        text.Append(kNotConnected);
        LogMessage(Core::IMessageLog::kWarning, text.GetString());
    }
    ApplyGridAttributes(grid, attributes, FromTextColor(GetCurrentTextColor()));
    const CRequestedArea requested(attributes, false);
    // Stored first so that publishing happens before placement and neither depends on the other's
    // success. These two results alone decide what GRID returns.
    const bool published = PublishRows(*this, attributes, grid, Rows::kGridXExtraPixels, Rows::kGridYExtraPixels);
    return PlaceAtRequestedSize(*this, widget, grid, attributes, requested) && published;
}

} // namespace Orvex::SkinEngine
