/*
 * Defines the table of rows from which the UI elements publish their properties to the skin model,
 * and the two functions that build a row's name and description. Each row is a constant that pairs
 * a description with the target's getter, an optional setter and the events it follows; Publish
 * combines it with a live target. Small builders fill in the description fields a kind of row
 * leaves unused. Nearly all rows are built by function calls, so they are initialised at program
 * start, and static initialisers elsewhere must not rely on them.
 */
#include "widgets/exposure/PropertyRows.h"

namespace Orvex::DataModel::Exposure {

// Joins the parts in the order id, dot, prefix, suffix. For example id "plot", prefix "x_" and
// suffix "zoom" give "plot.x_zoom", and a null prefix gives "plot.zoom".
Core::CCharString PublishedName(char const* id, char const* prefix, char const* suffix)
{
    // Only a null id selects the bare suffix, and the prefix is then dropped too. An empty id is
    // not null and still yields a leading dot.
    if (id == nullptr)
        return Core::CCharString(suffix);
    Core::CCharString name(id);
    name.Append(".");
    // The prefix is added as it stands, with no separator after it, so it has to bring its own,
    // such as the underscore in "x_".
    if (prefix != nullptr)
        name.Append(prefix);
    name.Append(suffix);
    return name;
}

// Works on a description the caller owns and never touches the target: Publish has already read
// the getter and passes the result as currentValue, even for a row with a fixed default.
void FillDescription(Objects::CParamInfo& info, SRowDescription const& row, char const* publishedName,
                     float currentValue, SRowRange const* range)
{
    // A null row name falls back to the full published name, id included, so two elements using
    // the same row get different display names.
    info.SetName(row.name != nullptr ? row.name : publishedName);
    // A given range replaces both bounds together, never just one. A margin row published with 0
    // to 500 loses its own -100 as well as its 100.
    info.SetMin(range != nullptr ? range->minimum : row.minimum);
    info.SetMax(range != nullptr ? range->maximum : row.maximum);
    // The text list wins over the format when a row has both. The new converter is handed over
    // with the ownership flag set, so nothing is deleted here.
    if (row.enumTexts != nullptr)
        info.SetValueToText(new Objects::CEnumToText(row.enumTexts, row.firstValue), true);
    else if (row.format != nullptr)
        info.SetValueToText(new Objects::CParamValueToText(row.format, false, "{value}"), true);
    // Without a fixed default, the state of the target at publication becomes the default.
    // Attributes therefore have to be applied to the target before its row is published if they
    // are to count. The value is passed on as read, without being compared with the range.
    info.SetDefault(row.hasFixedDefault ? row.fixedDefault : currentValue);
    info.SetType(row.type);
}

namespace Rows {
namespace {

using Core::IEventProvider;
using GUI::OpenGL::COpenGLWidget;

// The integer rows without a range of their own: every count and pixel value up to 2^31.
constexpr float kCountMax = 2147483648.0f;

// A row with neither texts nor a format. The braces fill SRowDescription by position, here and in
// the builders below, so a field added or moved in that struct must be followed in each of them.
SRowDescription Plain(char const* suffix, char const* name, int type, float minimum, float maximum)
{
    return {suffix, name, type, minimum, maximum, nullptr, 0, nullptr, false, 0.0f};
}
// The minimum and the first text number are both 0, so maximum must be the number of texts less
// one: "left;center;right" has three texts and needs 2.
SRowDescription Enumeration(char const* suffix, char const* name, int type, float maximum, char const* texts)
{
    return {suffix, name, type, 0.0f, maximum, texts, 0, nullptr, false, 0.0f};
}
// The format affects only the text form. With "%.0f" a float value of 12.6 is shown as 13 while
// the value itself is untouched.
SRowDescription Formatted(char const* suffix, char const* name, int type, float minimum, float maximum,
                          char const* format)
{
    return {suffix, name, type, minimum, maximum, nullptr, 0, format, false, 0.0f};
}
// Takes the row by value and returns the changed copy, so it can wrap either of the other builders
// inside an initialiser. It suits states that happen to be on or off at publication and would
// otherwise become the default.
SRowDescription FixedDefault(SRowDescription row, float value)
{
    row.hasFixedDefault = true;
    row.fixedDefault = value;
    return row;
}

// These functions adapt the view's event getters to the plain function pointer that TEventOf asks
// for. Publish calls them once and gives the wrapper the provider's address, so each must return a
// provider that lives on in the view, never a temporary.
IEventProvider& RotationXEvent(COpenGLWidget& view) { return view.GetRotationXChangedEvent(); }
IEventProvider& RotationYEvent(COpenGLWidget& view) { return view.GetRotationYChangedEvent(); }
IEventProvider& RotationZEvent(COpenGLWidget& view) { return view.GetRotationZChangedEvent(); }
IEventProvider& TranslationXEvent(COpenGLWidget& view) { return view.GetTranslationXChangedEvent(); }
IEventProvider& TranslationYEvent(COpenGLWidget& view) { return view.GetTranslationYChangedEvent(); }
IEventProvider& TranslationZEvent(COpenGLWidget& view) { return view.GetTranslationZChangedEvent(); }
// The capture belongs to the whole view, not to an axis, so a single drag begins and ends the
// gesture on all six transform rows, even if only one of them changes.
IEventProvider& ViewDragBegin(COpenGLWidget& view) { return view.GetCapture().GetBeginCaptureEvent(); }
IEventProvider& ViewDragEnd(COpenGLWidget& view) { return view.GetCapture().GetEndCaptureEvent(); }

// A transform row follows its axis and the view's drag gestures.
TPropertyRow<COpenGLWidget, float, float> TransformRow(SRowDescription description,
                                                       float (COpenGLWidget::*getter)() const,
                                                       void (COpenGLWidget::*setter)(float),
                                                       TEventOf<COpenGLWidget> axisEvent)
{
    // The two nulls are the begin and end capture members: the row offers no way to open a gesture
    // on the view, yet it still follows the gestures the view makes itself. The last false leaves
    // the row writable for the skin model.
    return {description, getter, setter, nullptr, nullptr, axisEvent, &ViewDragBegin, &ViewDragEnd, false};
}

// A template because the control and the read-only viewer are separate row targets; it needs no
// common base, only a getter of the same name.
template <class Viewer>
IEventProvider& PositionEvent(Viewer& viewer)
{
    return viewer.GetPositionChangedEvent();
}
// Has to stay paired with PositionCaptureEnd on the same capture object, or a follower would see a
// gesture that begins and never ends.
template <class Viewer>
IEventProvider& PositionCaptureBegin(Viewer& viewer)
{
    return viewer.GetCapture().GetBeginCaptureEvent();
}
template <class Viewer>
IEventProvider& PositionCaptureEnd(Viewer& viewer)
{
    return viewer.GetCapture().GetEndCaptureEvent();
}

// The drawer has one event for both directions, so a change of the x pixels also notifies the y
// row, and the reverse.
template <class Drawer>
IEventProvider& ExtraPixelsEvent(Drawer& drawer)
{
    return drawer.GetExtraPixelsChangedEvent();
}

// Floats in an integer description: the hidden pixels are passed on unrounded.
template <class Drawer>
TPropertyRow<Drawer, float, void> ExtraPixelsRow(char const* suffix, float (Drawer::*getter)() const)
{
    // Stored is void, which makes the row read-only: Publish picks the const wrapper and
    // AddConstParam. The three empty braces stand for the setter and the capture members, and the
    // gesture events keep their null defaults.
    return {Plain(suffix, nullptr, 1, 0.0f, kCountMax), getter, {}, {}, {}, &ExtraPixelsEvent<Drawer>};
}

} // namespace

// The texts are numbered from 0, so their order must match the numeric values of the enumeration:
// 0 reads left, 1 center, 2 right. No event is given, so the row does not follow changes made
// directly on the layout options.
TPropertyRow<Layout::ILayoutOptions, Core::Align::EHAlign, Core::Align::EHAlign> const kHAlign{
    Enumeration("h_align", "H Align", 1, 2.0f, "left;center;right"), &Layout::ILayoutOptions::GetHAlign,
    &Layout::ILayoutOptions::SetHAlign};
TPropertyRow<Layout::ILayoutOptions, Core::Align::EVAlign, Core::Align::EVAlign> const kVAlign{
    Enumeration("v_align", "V Align", 1, 2.0f, "top;center;bottom"), &Layout::ILayoutOptions::GetVAlign,
    &Layout::ILayoutOptions::SetVAlign};
// A float despite its whole-number text: a flex of 0.4 is stored as 0.4 and shown as 0.
TPropertyRow<Layout::ILayoutOptions, float, float> const kFlex{Formatted("flex", "Flex", 2, 0.0f, 100.0f, "%.0f"),
                                                               &Layout::ILayoutOptions::GetFlex,
                                                               &Layout::ILayoutOptions::SetFlex};

// Type 0 marks a boolean, and the texts give its two values: 0 reads "false" and 1 reads "true".
TPropertyRow<Layout::ILayoutCell, bool, bool> const kDisplay{Enumeration("display", "Display", 0, 1.0f, "false;true"),
                                                             &Layout::ILayoutCell::GetDisplay,
                                                             &Layout::ILayoutCell::SetDisplay};
// Negative margins are within the range. These bounds are only the row's own; a handler can pass
// others to Publish.
TPropertyRow<Layout::IGroupLayoutCell, int, int> const kHMargin{
    Formatted("h_margin", "H Margin", 1, -100.0f, 100.0f, "%.0f"), &Layout::IGroupLayoutCell::GetHMargin,
    &Layout::IGroupLayoutCell::SetHMargin};
TPropertyRow<Layout::IGroupLayoutCell, int, int> const kVMargin{
    Formatted("v_margin", "V Margin", 1, -100.0f, 100.0f, "%.0f"), &Layout::IGroupLayoutCell::GetVMargin,
    &Layout::IGroupLayoutCell::SetVMargin};
// Shares its texts and enumeration with kHAlign but has another target and suffix, so one element
// can publish both without a clash of names.
TPropertyRow<Layout::IGroupLayoutCell, Core::Align::EHAlign, Core::Align::EHAlign> const kInternalHAlign{
    Enumeration("internal_h_align", "Internal H-Align", 1, 2.0f, "left;center;right"),
    &Layout::IGroupLayoutCell::GetInternalHAlign, &Layout::IGroupLayoutCell::SetInternalHAlign};
TPropertyRow<Layout::IGroupLayoutCell, Core::Align::EVAlign, Core::Align::EVAlign> const kInternalVAlign{
    Enumeration("internal_v_align", "Internal V-Align", 1, 2.0f, "top;center;bottom"),
    &Layout::IGroupLayoutCell::GetInternalVAlign, &Layout::IGroupLayoutCell::SetInternalVAlign};
// Reordering the texts without the enumeration would show the wrong layout name for an unchanged
// value: 0 is horizontal, 1 vertical, 2 stack.
TPropertyRow<Layout::CGroupLayoutCell, Layout::ELayoutType, Layout::ELayoutType> const kLayoutType{
    Enumeration("layout_type", "Layout", 1, 2.0f, "horizontal;vertical;stack"),
    &Layout::CGroupLayoutCell::GetLayoutType, &Layout::CGroupLayoutCell::SetLayoutType};
TPropertyRow<Layout::CGroupLayoutCell, int, int> const kSpacing{
    Formatted("spacing", "Spacing", 1, -100.0f, 100.0f, "%.0f"), &Layout::CGroupLayoutCell::GetSpacing,
    &Layout::CGroupLayoutCell::SetSpacing};
// This row and the next share the suffix "visible" and differ only in the cell class they target.
// Under one id both would get the same name, so an element publishes the one that fits its cell.
TPropertyRow<GUI::CLightWidgetLayoutCell, bool, bool> const kLightWidgetVisible{
    Enumeration("visible", nullptr, 0, 1.0f, "Hide;Show"), &GUI::CLightWidgetLayoutCell::GetWidgetVisible,
    &GUI::CLightWidgetLayoutCell::SetWidgetVisible};
TPropertyRow<GUI::CWidgetLayoutCell, bool, bool> const kWidgetVisible{
    Enumeration("visible", nullptr, 0, 1.0f, "Hide;Show"), &GUI::CWidgetLayoutCell::GetWidgetVisible,
    &GUI::CWidgetLayoutCell::SetWidgetVisible};

// The default is fixed at 0 because the pointer may already be over the widget at publication,
// which would otherwise make "over" the default. There is no setter, so a skin can only read it.
TPropertyRow<GUI::IWidgetBase, bool, void> const kMouseOver{
    FixedDefault(Plain("mouse_over", nullptr, 0, 0.0f, 1.0f), 0.0f),
    &GUI::IWidgetBase::IsMouseOver,
    {},
    {},
    {},
    [](GUI::IWidgetBase& widget) -> IEventProvider& { return widget.GetMouseOverChangedEvent(); }};
// Writable, unlike the mouse-over row, so a bound widget can move the focus. The fixed 0 keeps an
// object that is focused at publication from getting "focused" as its default.
TPropertyRow<GUI::IObject, bool, bool> const kFocus{
    FixedDefault(Plain("focus", nullptr, 0, 0.0f, 1.0f), 0.0f),
    &GUI::IObject::IsFocused,
    &GUI::IObject::SetFocus,
    nullptr,
    nullptr,
    [](GUI::IObject& object) -> IEventProvider& { return object.GetFocusChangedEvent(); }};
// Follows the object's opacity event, so bound widgets also learn of changes made by other code.
// The default is whatever opacity the object has at publication.
TPropertyRow<GUI::IObject, float, float> const kOpacity{
    Plain("opacity", nullptr, 2, 0.0f, 1.0f),
    &GUI::IObject::GetOpacity,
    &GUI::IObject::SetOpacity,
    nullptr,
    nullptr,
    [](GUI::IObject& object) -> IEventProvider& { return object.GetOpacityChangedEvent(); }};
// A boolean from 0 to 1 whose default is the pushed flag: a disconnected row then still
// reads a boolean. Any change of the widget state is announced.
TPropertyRow<GUIWidgets::CPushableWidgetState, bool, bool> const kPushed{
    Enumeration("pushed", "Pushed", 0, 1.0f, "up;down"),
    &GUIWidgets::CPushableWidgetState::IsPushed,
    &GUIWidgets::CPushableWidgetState::SetPushed,
    nullptr,
    nullptr,
    [](GUIWidgets::CPushableWidgetState& state) -> IEventProvider& { return state.GetValueChangedEvent(); },
    nullptr,
    nullptr,
    true};
// The suffix is already the full name, so PublishedName must be given a null id; with an id the
// name would become id + ".window.opacity".
TPropertyRow<SkinEngine::ISkinWindow, float, float> const kWindowOpacity{
    Formatted("window.opacity", "Window Opacity", 2, 0.0f, 1.0f, "%.2f"), &SkinEngine::ISkinWindow::GetOpacity,
    &SkinEngine::ISkinWindow::SetOpacity};
// The default stays "Not loaded" whenever the row is published, and the event reports the moment
// the state changes.
TPropertyRow<SkinEngine::ISkinWindow, bool, void> const kWindowLoaded{
    FixedDefault(Enumeration("window.loaded", "Window Loaded", 0, 1.0f, "Not loaded;Loaded"), 0.0f),
    &SkinEngine::ISkinWindow::IsLoaded,
    {},
    {},
    {},
    [](SkinEngine::ISkinWindow& window) -> IEventProvider& { return window.GetLoadedChangedEvent(); }};

// Has the same suffix and range as kOpacity but follows no event, so a change made directly on the
// 3D object is not announced through this row.
TPropertyRow<GUI::OpenGL::I3DObject, float, float> const k3DObjectOpacity{
    Plain("opacity", nullptr, 2, 0.0f, 1.0f), &GUI::OpenGL::I3DObject::GetOpacity, &GUI::OpenGL::I3DObject::SetOpacity};
TPropertyRow<GUI::OpenGL::I3DObject, bool, bool> const k3DObjectVisible{
    Enumeration("visible", nullptr, 0, 1.0f, "false;true"), &GUI::OpenGL::I3DObject::IsVisible,
    &GUI::OpenGL::I3DObject::SetVisible};
// The three ratio rows work on the view's scale factors. They follow no event, in contrast to the
// rotation and translation rows.
TPropertyRow<COpenGLWidget, float, float> const kXRatio{Plain("x_ratio", nullptr, 2, 0.0f, 1.0f),
                                                        &COpenGLWidget::GetScaleX, &COpenGLWidget::SetScaleX};
TPropertyRow<COpenGLWidget, float, float> const kYRatio{Plain("y_ratio", nullptr, 2, 0.0f, 1.0f),
                                                        &COpenGLWidget::GetScaleY, &COpenGLWidget::SetScaleY};
TPropertyRow<COpenGLWidget, float, float> const kZRatio{Plain("z_ratio", nullptr, 2, 0.0f, 1.0f),
                                                        &COpenGLWidget::GetScaleZ, &COpenGLWidget::SetScaleZ};
// The dot is part of the suffix: id "view" gives "view.transform.rx". Each transform row gets its
// own axis event, so a turn about x does not notify the y and z rows.
TPropertyRow<COpenGLWidget, float, float> const kRotationX =
    TransformRow(Plain("transform.rx", nullptr, 2, -180.0f, 180.0f), &COpenGLWidget::GetRotationX,
                 &COpenGLWidget::SetRotationX, &RotationXEvent);
TPropertyRow<COpenGLWidget, float, float> const kRotationY =
    TransformRow(Plain("transform.ry", nullptr, 2, -180.0f, 180.0f), &COpenGLWidget::GetRotationY,
                 &COpenGLWidget::SetRotationY, &RotationYEvent);
TPropertyRow<COpenGLWidget, float, float> const kRotationZ =
    TransformRow(Plain("transform.rz", nullptr, 2, -180.0f, 180.0f), &COpenGLWidget::GetRotationZ,
                 &COpenGLWidget::SetRotationZ, &RotationZEvent);
TPropertyRow<COpenGLWidget, float, float> const kTranslationX =
    TransformRow(Plain("transform.tx", nullptr, 2, -10.0f, 10.0f), &COpenGLWidget::GetTranslationX,
                 &COpenGLWidget::SetTranslationX, &TranslationXEvent);
TPropertyRow<COpenGLWidget, float, float> const kTranslationY =
    TransformRow(Plain("transform.ty", nullptr, 2, -10.0f, 10.0f), &COpenGLWidget::GetTranslationY,
                 &COpenGLWidget::SetTranslationY, &TranslationYEvent);
// The range is not centred like those of x and y: 0 is its upper end, and its middle is -10 where
// theirs is 0.
TPropertyRow<COpenGLWidget, float, float> const kTranslationZ =
    TransformRow(Plain("transform.tz", nullptr, 2, -20.0f, 0.0f), &COpenGLWidget::GetTranslationZ,
                 &COpenGLWidget::SetTranslationZ, &TranslationZEvent);
// The getters are members of the base widget class and apply to the viewer because it derives from
// it. Text rows are wrapped without any events, so a later change of the text is not announced.
TTextRow<GUI::OpenGL::CGUI3DObjectViewer> const kGLVendor{"vendor", &GUI::OpenGL::COpenGLWidgetBase::GetGLVendor};
TTextRow<GUI::OpenGL::CGUI3DObjectViewer> const kGLRenderer{"renderer", &GUI::OpenGL::COpenGLWidgetBase::GetGLRenderer};
TTextRow<GUI::OpenGL::CGUI3DObjectViewer> const kGLVersion{"version", &GUI::OpenGL::COpenGLWidgetBase::GetGLVersion};

// A float row: an integer description would give every widget bound to the position two
// positions only.
TPropertyRow<Controls::CParamControl, float, float> const kControlValue{
    Plain("value", nullptr, 2, 0.0f, 1.0f),         &Controls::CParamControl::GetPosition,
    &Controls::CParamControl::SetPosition,          &Controls::CParamControl::BeginCapture,
    &Controls::CParamControl::EndCapture,           &PositionEvent<Controls::CParamControl>,
    &PositionCaptureBegin<Controls::CParamControl>, &PositionCaptureEnd<Controls::CParamControl>};
// The read-only counterpart of the control's value row, under the same suffix. It publishes the
// position from 0 to 1, not the parameter's own value, and still passes on the gestures that
// others make.
TPropertyRow<Controls::IParamViewer, float, void> const kViewerValue{Plain("value", nullptr, 2, 0.0f, 1.0f),
                                                                     &Controls::IParamViewer::GetPosition,
                                                                     {},
                                                                     {},
                                                                     {},
                                                                     &PositionEvent<Controls::IParamViewer>,
                                                                     &PositionCaptureBegin<Controls::IParamViewer>,
                                                                     &PositionCaptureEnd<Controls::IParamViewer>};
// Reads the total count and writes the stored count of that total, so that a value read
// and written back keeps the count.
TPropertyRow<Controls::IParamViewerConfig, int, int> const kPositionsCount{
    Plain("positions_count", nullptr, 1, 0.0f, kCountMax), &Controls::IParamViewerConfig::GetTotalPositionsCount,
    &Controls::IParamViewerConfig::SetTotalPositionsCount};
// The zoom cannot go below 1 by this range, and a handler may replace both ends. A prefix for each
// axis keeps the rows of several configurations under one id apart, as in "plot.x_zoom" and
// "plot.y_zoom".
TPropertyRow<Controls::IParamViewerConfig, float, float> const kZoom{
    Plain("zoom", nullptr, 2, 1.0f, 10.0f),
    &Controls::IParamViewerConfig::GetZoom,
    &Controls::IParamViewerConfig::SetZoom,
    nullptr,
    nullptr,
    [](Controls::IParamViewerConfig& config) -> IEventProvider& { return config.GetZoomChangedEvent(); }};
// The suffix is "offset" although the members say zoom offset. It follows its own event, not that
// of the zoom row.
TPropertyRow<Controls::IParamViewerConfig, float, float> const kZoomOffset{
    Plain("offset", nullptr, 2, 0.0f, 1.0f),
    &Controls::IParamViewerConfig::GetZoomOffset,
    &Controls::IParamViewerConfig::SetZoomOffset,
    nullptr,
    nullptr,
    [](Controls::IParamViewerConfig& config) -> IEventProvider& { return config.GetZoomOffsetChangedEvent(); }};
// The flag asks whether the curve is vertical, so false, or 0, must come first in the texts as
// "horizontal".
TPropertyRow<Controls::ICurveViewer, bool, bool> const kOrientation{
    Enumeration("orientation", nullptr, 0, 1.0f, "horizontal;vertical"), &Controls::ICurveViewer::IsVertical,
    &Controls::ICurveViewer::SetVertical};

TPropertyRow<GUIWidgets::CCurveGraphics, bool, bool> const kCurveAntiAlias{
    Enumeration("anti_alias", nullptr, 0, 1.0f, "Off;On"), &GUIWidgets::CCurveGraphics::GetAntiAlias,
    &GUIWidgets::CCurveGraphics::SetAntiAlias};
TPropertyRow<GUIWidgets::CCurveGraphics, float, void> const kCurveXExtraPixels =
    ExtraPixelsRow("x_extra_pixels", &GUIWidgets::CCurveGraphics::GetXExtraPixels);
TPropertyRow<GUIWidgets::CCurveGraphics, float, void> const kCurveYExtraPixels =
    ExtraPixelsRow("y_extra_pixels", &GUIWidgets::CCurveGraphics::GetYExtraPixels);

// The upper bound 2^31 is exact as a float. The largest int, 2147483647, is not and would round to
// the same number.
TPropertyRow<GUIWidgets::CParamScratchPad, int, int> const kXPixelRange{
    Plain("x_pixel_range", nullptr, 1, 0.0f, kCountMax), &GUIWidgets::CParamScratchPad::GetXPixelRange,
    &GUIWidgets::CParamScratchPad::SetXPixelRange};
TPropertyRow<GUIWidgets::CParamScratchPad, int, int> const kYPixelRange{
    Plain("y_pixel_range", nullptr, 1, 0.0f, kCountMax), &GUIWidgets::CParamScratchPad::GetYPixelRange,
    &GUIWidgets::CParamScratchPad::SetYPixelRange};
TPropertyRow<GUIWidgets::CParamScratchPad, int, int> const kZPixelRange{
    Plain("z_pixel_range", nullptr, 1, 0.0f, kCountMax), &GUIWidgets::CParamScratchPad::GetZPixelRange,
    &GUIWidgets::CParamScratchPad::SetZPixelRange};

TPropertyRow<GUIWidgets::CGridGraphics, float, void> const kGridXExtraPixels =
    ExtraPixelsRow("x_extra_pixels", &GUIWidgets::CGridGraphics::GetXExtraPixels);
TPropertyRow<GUIWidgets::CGridGraphics, float, void> const kGridYExtraPixels =
    ExtraPixelsRow("y_extra_pixels", &GUIWidgets::CGridGraphics::GetYExtraPixels);
// Counts the positions of the drawer itself, whereas kPositionsCount works on an axis
// configuration. It follows no event.
TPropertyRow<GUIWidgets::CXYCurvesGraphics, int, int> const kXYCurvesPositionsCount{
    Plain("positions_count", nullptr, 1, 0.0f, kCountMax), &GUIWidgets::CXYCurvesGraphics::GetPositionsCount,
    &GUIWidgets::CXYCurvesGraphics::SetPositionsCount};
// Only two values, yet type 1, since this is an enumeration and not a flag: 0 reads "Dots" and 1
// reads "Curve".
TPropertyRow<GUIWidgets::CXYCurvesGraphics, GUIWidgets::CXYCurvesGraphics::EGraphStyle,
             GUIWidgets::CXYCurvesGraphics::EGraphStyle> const kXYCurvesGraphStyle{
    Enumeration("graph_style", nullptr, 1, 1.0f, "Dots;Curve"), &GUIWidgets::CXYCurvesGraphics::GetGraphStyle,
    &GUIWidgets::CXYCurvesGraphics::SetGraphStyle};
TPropertyRow<GUIWidgets::CXYCurvesGraphics, bool, bool> const kXYCurvesAntiAlias{
    Enumeration("anti_alias", nullptr, 0, 1.0f, "Off;On"), &GUIWidgets::CXYCurvesGraphics::GetAntiAlias,
    &GUIWidgets::CXYCurvesGraphics::SetAntiAlias};
TPropertyRow<GUIWidgets::CXYCurvesGraphics, float, void> const kXYCurvesXExtraPixels =
    ExtraPixelsRow("x_extra_pixels", &GUIWidgets::CXYCurvesGraphics::GetXExtraPixels);
TPropertyRow<GUIWidgets::CXYCurvesGraphics, float, void> const kXYCurvesYExtraPixels =
    ExtraPixelsRow("y_extra_pixels", &GUIWidgets::CXYCurvesGraphics::GetYExtraPixels);
// Both surface rows follow the drawer's single extra-pixels event, as in the curve and grid rows.
TPropertyRow<GUIWidgets::CGUISurfaceColorMapDrawer, float, void> const kSurfaceXExtraPixels =
    ExtraPixelsRow("x_extra_pixels", &GUIWidgets::CGUISurfaceColorMapDrawer::GetXExtraPixels);
TPropertyRow<GUIWidgets::CGUISurfaceColorMapDrawer, float, void> const kSurfaceYExtraPixels =
    ExtraPixelsRow("y_extra_pixels", &GUIWidgets::CGUISurfaceColorMapDrawer::GetYExtraPixels);

// The list starts at wireframe: a surface drawn as points reads 0, which has no text.
TPropertyRow<GUIWidgets::C3DColorSurface, int, int> const kDrawStyle{
    {"draw_style", nullptr, 1, 1.0f, 2.0f, "wireframe;solid", 1, nullptr, false, 0.0f},
    &GUIWidgets::C3DColorSurface::GetDrawStyle,
    &GUIWidgets::C3DColorSurface::SetDrawStyle};
// The default is the count the curves have at publication, so a count set later does not alter it.
TPropertyRow<GUIWidgets::C3DXYZCurves, int, int> const k3DCurvesPositionsCount{
    Plain("positions_count", nullptr, 1, 0.0f, kCountMax), &GUIWidgets::C3DXYZCurves::GetPositionsCount,
    &GUIWidgets::C3DXYZCurves::SetPositionsCount};

} // namespace Rows
} // namespace Orvex::DataModel::Exposure
