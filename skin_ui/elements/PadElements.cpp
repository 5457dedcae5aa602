// The dragged parameter elements: XY_ZOOM_SELECT_PAD, XY_PARAM_PAD, XYZ_IMAGE_PARAM_JOYSTICK,
// XYZ_PARAM_SCRATCH_PAD and PARAM_TEXT_CONTROL. Every widget starts on the model's fallback
// parameter; the multi-parameter ones bind a control only when its id attribute is present.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/ISkinModel.h"
#include "skin_ui/DrawerImageLoading.h"
#include "skin_ui/PropertyPublication.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/UIAttributeReaders.h"
#include "core/CCharString.h"
#include "core/IMessageLog.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParam.h"
#include "graphics/CTextDrawer.h"
#include "widgets/exposure/PropertyRows.h"
#include "widgets/gui/CGUIImageParamJoystick.h"
#include "widgets/gui/CGUIParamMouseCoordinates.h"
#include "widgets/gui/CGUIParamTextControl.h"
#include "widgets/gui/CGUIXYZoomSelector.h"
#include "widgets/gui/CParamScratchPad.h"
#include "widgets/gui/TextElementAttributes.h"

namespace Orvex::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using DataModel::Controls::CParamControl;
namespace Widgets = DataModel::GUIWidgets;
namespace Attribute = UINames::Attribute;
namespace Part = UINames::Part;
namespace Prefix = UINames::Prefix;
namespace Value = UINames::Value;
namespace Rows = DataModel::Exposure::Rows;

constexpr char kColor[] = "color";
constexpr char kEnabled[] = "enabled";
constexpr char kTextColorDisabled[] = "text_color_disabled";
constexpr char kTextColorHover[] = "text_color_hover";
constexpr char kTextColorFocus[] = "text_color_focus";
constexpr char kTextColorPushed[] = "text_color_pushed";
// These four serve as axis prefixes, just like Prefix::kX: joined to an attribute name they give
// each zoom and offset control its own set of attributes, so "x_zoom_" plus Attribute::kParamId is
// the id that binds the x zoom.
constexpr char kXZoom[] = "x_zoom_";
constexpr char kYZoom[] = "y_zoom_";
constexpr char kXOffset[] = "x_offset_";
constexpr char kYOffset[] = "y_offset_";
// Both texts start with a comma because they are appended directly to the current file's name.
constexpr char kNotConnectedXY[] = ", not connected to any parameter (x or y)";
constexpr char kNotConnectedXYZ[] = ", not connected to any parameter (x, y or z)";

// Index 2 must stay z: the joystick and the scratch pad walk this array in step with their own
// control arrays and test for axis 2 to switch z handling off.
const char* const kAxes[] = {Prefix::kX, Prefix::kY, Prefix::kZ};

Core::CCharString Join(const char* prefix, const char* name)
{
    Core::CCharString text(prefix);
    text.Append(name);
    return text;
}

// Presence alone decides, so an id attribute with an empty value still counts as a binding and
// goes on to ConnectParam.
bool HasParamId(IConstNamedAttributes const& attributes, const char* prefix)
{
    return attributes.GetValue(Join(prefix, Attribute::kParamId).GetString()) != nullptr;
}

} // namespace

// The pads' controls take no binding: built listening to the fallback, an axis with its id
// switches to its parameter at link.
bool CSkinUIElementsHandler::OnXYZoomSelectPadStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    TParamObject& fallback = m_modelFactory.GetTargetModel().GetFallbackParam();
    // All six parameters start as the same fallback object, which lets the pad be built before it
    // is known which of its axes the element binds.
    auto* pad = new Widgets::CGUIXYZoomSelector(fallback, fallback, fallback, fallback, fallback, fallback);
    // Pairs a control with the attribute prefix it answers to, so that binding and attribute
    // reading run over one table and cannot disagree about which prefix belongs to which control.
    struct CAxis
    {
        const char* prefix;
        CParamControl& control;
    };
    const CAxis axes[] = {
        {Prefix::kX, pad->GetXControl()}, {Prefix::kY, pad->GetYControl()},     {kXZoom, pad->GetXZoomControl()},
        {kYZoom, pad->GetYZoomControl()}, {kXOffset, pad->GetXOffsetControl()}, {kYOffset, pad->GetYOffsetControl()},
    };
    // An axis without an id is skipped and stays on the fallback. No warning is logged here even
    // when all six are missing, unlike in the other multi-parameter pads.
    for (CAxis const& axis : axes)
        if (HasParamId(attributes, axis.prefix))
            ConnectParam(axis.control, attributes, axis.prefix);
    pad->GetBandGraphics().GetOutline().SetColor(
        Containers::GetColorAttribute(attributes, kColor, Graphics::CColor(255, 255, 255)));
    bool result = true;
    // Unbound axes are included, so each of the six controls gets its zoom, offset and fine ratio,
    // is published and is registered as a capture object. The call stands left of && so that it
    // still runs after an earlier axis has failed.
    for (CAxis const& axis : axes)
        result = ApplyParamControlAttributes(axis.control, attributes, axis.prefix) && result;
    const CRequestedArea area(attributes);
    // The drawer gets the same requested size that is passed to the placement below, so the drawn
    // pad and its layout cell start from one value.
    pad->GetGraphics()->SetSize(area.size);
    return PlaceLightWidget(pad, attributes, true, area.size, area.autoWidth, area.autoHeight, true) && result;
}

// Binds x and y independently: one id is enough for a working pad, and the other axis then stays
// on the fallback. The presence flags are kept because they decide both the binding and the
// warning.
bool CSkinUIElementsHandler::OnXYParamPadStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    TParamObject& fallback = m_modelFactory.GetTargetModel().GetFallbackParam();
    auto* pad = new Widgets::CGUIParamMouseCoordinates(fallback, fallback);
    const bool hasX = HasParamId(attributes, Prefix::kX);
    const bool hasY = HasParamId(attributes, Prefix::kY);
    if (hasX)
        ConnectParam(pad->GetXControl(), attributes, Prefix::kX);
    if (hasY)
        ConnectParam(pad->GetYControl(), attributes, Prefix::kY);
    // Only a pad with neither id is reported. The warning leaves the result alone, and the pad is
    // still configured and placed.
    if (!hasX && !hasY)
    {
        Core::CCharString text(m_parser->GetCurrentFile());
        text.Append(kNotConnectedXY);
        LogMessage(Core::IMessageLog::kWarning, text.GetString());
    }
    bool result = ApplyParamControlAttributes(pad->GetXControl(), attributes, Prefix::kX);
    result = ApplyParamControlAttributes(pad->GetYControl(), attributes, Prefix::kY) && result;
    const CRequestedArea area(attributes);
    pad->GetGraphics()->SetSize(area.size);
    return PlaceLightWidget(pad, attributes, true, area.size, area.autoWidth, area.autoHeight, true) && result;
}

// Unlike on the other pads, an axis without an id is actively disabled here. Binding and enabling
// are settled for all three axes first; the common control attributes follow in a second loop.
bool CSkinUIElementsHandler::OnXYZImageParamJoystickStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    TParamObject& fallback = m_modelFactory.GetTargetModel().GetFallbackParam();
    auto* joystick = new Widgets::CGUIImageParamJoystick(fallback, fallback, fallback);
    // Same order as kAxes, since one index selects both the control and its prefix.
    CParamControl* controls[] = {&joystick->GetXControl(), &joystick->GetYControl(), &joystick->GetZControl()};
    bool result = true;
    bool anyBound = false;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The enabled attribute is read for bound axes only; the continue then skips the disabling
        // below. With ids for x and y alone, axes 0 and 1 are connected and axis 2 runs through
        // both z steps.
        if (HasParamId(attributes, kAxes[axis]))
        {
            anyBound = true;
            ConnectParam(*controls[axis], attributes, kAxes[axis]);
            result = m_modelFactory.ApplyEnabledAttribute(*controls[axis], attributes, kAxes[axis]) && result;
            continue;
        }
        // The joystick stops handling z before its control is disabled.
        if (axis == 2)
            joystick->SetZEnabled(false);
        controls[axis]->SetEnabled(false);
    }
    if (!anyBound)
    {
        Core::CCharString text(m_parser->GetCurrentFile());
        text.Append(kNotConnectedXYZ);
        LogMessage(Core::IMessageLog::kWarning, text.GetString());
    }
    // Disabled axes take part too, so their position is still published under the element's id and
    // their controls are still registered.
    for (int axis = 0; axis < 3; ++axis)
        result = ApplyParamControlAttributes(*controls[axis], attributes, kAxes[axis]) && result;

    auto& graphics = joystick->GetJoystickGraphics();
    // Ties an image name suffix to the drawer's state index. The indices do not follow the order
    // of the table, so a new entry must carry the right number and not rely on its place.
    struct CState
    {
        const char* suffix;
        int state; // 0 disabled, 1 normal, 2 focus, 3 hover, 4 pushed
    };
    static const CState kStates[] = {
        {nullptr, 1}, {Part::kDisabled, 0}, {Part::kHover, 3}, {Part::kFocus, 2}, {Part::kPushed, 4},
    };
    for (CState const& state : kStates)
    {
        // A null suffix means the normal image, whose name is the thumb image attribute alone: the
        // part count is then 1 and the null second entry is left out. The hover entry passes two
        // parts and loads into state 3.
        const char* parts[] = {Attribute::kThumbImage, state.suffix};
        LoadDrawerImage(graphics, attributes, CNameParts(state.suffix != nullptr ? 2 : 1, parts), state.state);
    }
    // The layout cell reads these too, with "margin" as their default; the drawer does not.
    graphics.SetHMargin(Containers::GetIntAttribute(attributes, Attribute::kHMargin, graphics.GetHMargin()));
    // The drawer's present margin is the default, so a missing attribute leaves it as it was.
    graphics.SetVMargin(Containers::GetIntAttribute(attributes, Attribute::kVMargin, graphics.GetVMargin()));
    result = PublishPushedState(joystick->GetPushableState(), attributes) && result;
    const CRequestedArea area(attributes);
    graphics.SetSize(area.size);
    return PlaceLightWidget(joystick, attributes, true, area.size, area.autoWidth, area.autoHeight, true) && result;
}

// An unbound x or y control is left enabled on the fallback here; only a missing z id changes the
// pad, by turning its z handling off.
bool CSkinUIElementsHandler::OnXYZParamScratchPadStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    TParamObject& fallback = m_modelFactory.GetTargetModel().GetFallbackParam();
    auto* pad = new Widgets::CParamScratchPad(fallback, fallback, fallback);
    CParamControl* controls[] = {&pad->GetXControl(), &pad->GetYControl(), &pad->GetZControl()};
    bool anyBound = false;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (HasParamId(attributes, kAxes[axis]))
        {
            anyBound = true;
            ConnectParam(*controls[axis], attributes, kAxes[axis]);
        }
        else if (axis == 2)
            pad->SetZEnabled(false);
    }
    if (!anyBound)
    {
        Core::CCharString text(m_parser->GetCurrentFile());
        text.Append(kNotConnectedXYZ);
        LogMessage(Core::IMessageLog::kWarning, text.GetString());
    }
    bool result = true;
    // Runs after the binding loop and over all three axes, z included even when the pad no longer
    // handles it.
    for (int axis = 0; axis < 3; ++axis)
        result = ApplyParamControlAttributes(*controls[axis], attributes, kAxes[axis]) && result;

    // One row per axis, joining the attribute prefix, the setter and the published property. The
    // setters can be plain function pointers because the lambdas capture nothing.
    struct CRange
    {
        const char* prefix;
        void (*set)(Widgets::CParamScratchPad&, int);
        // Its suffix carries the axis prefix.
        DataModel::Exposure::TPropertyRow<Widgets::CParamScratchPad, int, int> const& row;
    };
    const CRange ranges[] = {
        {Prefix::kX, [](Widgets::CParamScratchPad& p, int pixels) { p.SetXPixelRange(pixels); }, Rows::kXPixelRange},
        {Prefix::kY, [](Widgets::CParamScratchPad& p, int pixels) { p.SetYPixelRange(pixels); }, Rows::kYPixelRange},
        {Prefix::kZ, [](Widgets::CParamScratchPad& p, int pixels) { p.SetZPixelRange(pixels); }, Rows::kZPixelRange},
    };
    // Tested before each publication below, because the PublishRow called here takes the id
    // directly; an element without a usable id publishes no pixel range, and that is not a
    // failure.
    const char* id = attributes.GetValue(Attribute::kId);
    for (CRange const& range : ranges)
    {
        // -1 stands for a missing attribute, so a skin that writes -1 also keeps the pad's own
        // range. Other values, zero included, are passed to the setter unchecked.
        const int pixels =
            Containers::GetIntAttribute(attributes, Join(range.prefix, Attribute::kPixelRange).GetString(), -1);
        if (pixels != -1)
            range.set(*pad, pixels);
        // Published after the setter, so the property starts with the range from the skin. The
        // prefix is null because the row's suffix already names the axis; passing range.prefix as
        // well would put it into the name twice.
        if (id != nullptr && *id != '\0')
            result = PublishRow(*this, id, nullptr, range.row, *pad) && result;
    }
    const CRequestedArea area(attributes);
    pad->GetGraphics()->SetSize(area.size);
    return PlaceLightWidget(pad, attributes, true, area.size, area.autoWidth, area.autoHeight, true) && result;
}

bool CSkinUIElementsHandler::OnParamTextControlStart(IConstNamedAttributes const& attributes)
{
    // Has to come before the state colours are worked out, as the normal one is taken from the
    // current text colour.
    PushFontAndTextColor(attributes);
    auto* control = new Widgets::CGUIParamTextControl(m_modelFactory.GetTargetModel().GetFallbackParam(), true,
                                                      DataModel::Controls::EParamBinding::kUnbound);
    // The single parameter is bound without a presence check or prefix. The control that edits the
    // value and the viewer that displays it are connected separately.
    ConnectParam(control->GetControl(), attributes, nullptr);
    ConnectConstParam(control->GetTextViewer(), attributes);
    auto& graphics = control->GetTextControlGraphics();
    Graphics::CTextDrawer& drawer = graphics.GetTextDrawer();
    bool result = ApplyTextAttributes(drawer, attributes);
    // An invalid format only warns and keeps the default one.
    result = m_modelFactory.ApplyValueFormatAttributes(control->GetTextViewer().GetConverter(), attributes) && result;

    const int width = Containers::GetIntAttribute(attributes, Attribute::kWidth, -1);
    const int height = Containers::GetIntAttribute(attributes, Attribute::kHeight, -1);
    // Called once the text attributes are in the drawer, because the rule works from that drawer
    // together with the two dimensions, where -1 means not given.
    const Core::C2DSize size = DataModel::GUIWidgets::ApplyTextSizeRule(drawer, width, height);

    // Normal is the element's text colour; each other state falls back along the chain.
    const Graphics::CColor normal = FromTextColor(GetCurrentTextColor());
    // Order matters, as each default is a colour computed above it. If only the hover colour is
    // given, hover, focus and pushed all take it while disabled stays normal; if only focus is
    // given, pushed follows it and hover stays normal.
    const Graphics::CColor disabled = Containers::GetColorAttribute(attributes, kTextColorDisabled, normal);
    const Graphics::CColor hover = Containers::GetColorAttribute(attributes, kTextColorHover, normal);
    const Graphics::CColor focus = Containers::GetColorAttribute(attributes, kTextColorFocus, hover);
    const Graphics::CColor pushed = Containers::GetColorAttribute(attributes, kTextColorPushed, focus);
    // The indices are those of the joystick's state table: 0 disabled, 1 normal, 2 focus, 3 hover,
    // 4 pushed.
    graphics.SetStateTextColor(1, normal);
    graphics.SetStateTextColor(0, disabled);
    graphics.SetStateTextColor(3, hover);
    graphics.SetStateTextColor(2, focus);
    graphics.SetStateTextColor(4, pushed);

    const int pixelRange = Containers::GetIntAttribute(attributes, Attribute::kPixelRange, -1);
    if (pixelRange != -1)
        control->SetPixelRange(pixelRange);
    // Horizontal has to be asked for: any other orientation value sets false.
    control->SetHorizontal(Containers::AttributeEquals(attributes, Attribute::kOrientation, Value::kHorizontal));
    result = ApplyParamControlAttributes(control->GetControl(), attributes, nullptr) && result;
    // The size is already settled by the text rule, so both automatic flags are false. The last
    // argument is true only when the element gives a width; the pads above always pass true.
    return PlaceLightWidget(control, attributes, true, size, false, false, width != -1) && result;
}

} // namespace Orvex::SkinEngine
