// RULER, CURVE_XSCALE, CURVE_YSCALE and COLOR_SCALE: value labels or a colour gradient along
// a parameter's or a curve's axis, configured like the plots so that they line up with them.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/ISkinModel.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/UIAttributeReaders.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParam.h"
#include "widgets/gui/CGUIColorScaleViewer.h"
#include "widgets/gui/CGUIRuler.h"

namespace Orvex::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using DataModel::GUIWidgets::CGUIRulerGraphics;
using Graphics::CColor;
namespace Attribute = UINames::Attribute;
namespace Value = UINames::Value;

constexpr char kColor[] = "color";
constexpr char kLowColor[] = "low_color";
constexpr char kHighColor[] = "high_color";
constexpr char kCenter[] = "center";

int Int(IConstNamedAttributes const& attributes, const char* name, int fallback)
{
    return Containers::GetIntAttribute(attributes, name, fallback);
}

// ("width", "height") with 0 for an absent dimension, set on the drawer, then the placement
// with each absent dimension automatic.
bool PlaceAtGivenSize(CSkinUIElementsHandler& handler, GUI::ILightWidget* widget, Graphics::I2DSize& drawer,
                      IConstNamedAttributes const& attributes)
{
    const CRequestedArea requested(attributes, false);
    // An absent dimension reaches the drawer as 0, and the matching auto flag passed below marks
    // it as left open and not as a real size of zero.
    drawer.SetSize(requested.size);
    return handler.PlaceLightWidget(widget, attributes, false, requested.size, requested.autoWidth,
                                    requested.autoHeight, true);
}

// The labels of a curve ruler: format, colour, margin, centring, font.
void ApplyCurveRulerAttributes(CSkinUIElementsHandler& handler, CGUIRulerGraphics& graphics,
                               IConstNamedAttributes const& attributes, const char* marginName, const char* alignName)
{
    // What this call reports is not used, so a bad format has no effect on the element's result.
    handler.GetModelFactory().ApplyValueFormatAttributes(graphics.GetLabelText().GetConverter(), attributes);
    // Relies on the caller having pushed the element's font and text colour already; the font set
    // at the end comes from the same state.
    graphics.SetTextColor(
        Containers::GetColorAttribute(attributes, kColor, FromTextColor(handler.GetCurrentTextColor())));
    // The margin has a single source with a default of 0. The general margin attribute that RULER
    // falls back to is not consulted for curve scales.
    graphics.SetMargin(Int(attributes, marginName, 0));
    graphics.SetCentered(Containers::AttributeEquals(attributes, alignName, kCenter));
    graphics.SetFont(handler.GetCurrentFont());
}

} // namespace

bool CSkinUIElementsHandler::OnRulerStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    // Built on the fallback parameter's information and marked unbound; the following call
    // connects the information that the attributes name.
    auto* widget = new DataModel::GUIWidgets::CGUIRuler(m_skinUI->GetModel().GetFallbackParam().GetInfo(),
                                                        DataModel::Controls::EParamBinding::kUnbound);
    ConnectParamInfo(widget->GetConfig(), attributes, nullptr);
    const bool result = ApplyViewerConfigAttributes(widget->GetConfig(), attributes, nullptr);
    auto& graphics = widget->GetRulerGraphics();
    // An invalid format only warns.
    m_modelFactory.ApplyValueFormatAttributes(graphics.GetLabelText().GetConverter(), attributes);
    graphics.SetTextColor(Containers::GetColorAttribute(attributes, kColor, FromTextColor(GetCurrentTextColor())));
    // The general margin serves as the default for the directional one. With a margin of 4 and a
    // vertical margin of 10, a vertical ruler uses 10 and a horizontal one 4; with neither
    // attribute the margin is 0.
    const int margin = Int(attributes, Attribute::kMargin, 0);
    // Horizontal is the default: a missing or unknown orientation takes the else branch, where the
    // horizontal margin and alignment are read.
    if (Containers::AttributeEquals(attributes, Attribute::kOrientation, Value::kVertical))
    {
        graphics.SetVertical(true);
        graphics.SetMargin(Int(attributes, Attribute::kVMargin, margin));
        graphics.SetCentered(Containers::AttributeEquals(attributes, Attribute::kTextVAlign, kCenter));
    }
    else
    {
        graphics.SetMargin(Int(attributes, Attribute::kHMargin, margin));
        graphics.SetCentered(Containers::AttributeEquals(attributes, Attribute::kTextHAlign, kCenter));
    }
    graphics.SetFont(GetCurrentFont());
    // Runs after the format, margin and font have been set, so that the fitted height reflects
    // them. Moving it up would measure the text with earlier settings.
    graphics.FitHeightToText();
    const int width = Int(attributes, Attribute::kWidth, -1);
    const int height = Int(attributes, Attribute::kHeight, -1);
    // Read only after the fit, because it supplies whatever dimension the attributes omit. A
    // fitted size of 100 by 14 with a width of 200 given becomes 200 by 14.
    const Core::C2DSize fitted = graphics.GetSize();
    const Core::C2DSize size(width != -1 ? width : fitted.width, height != -1 ? height : fitted.height);
    graphics.SetSize(size);
    // Only the width can be automatic. A missing height has already been replaced by the fitted
    // one, so its flag is a constant false. Placement is a separate statement and therefore also
    // runs when the configuration step failed.
    const bool placed = PlaceLightWidget(widget, attributes, false, size, width == -1, false, true);
    return result && placed;
}

bool CSkinUIElementsHandler::OnCurveXScaleStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIXCurveRuler(m_skinUI->GetModel().GetFallbackCurve());
    ConnectConstCurve(widget->GetViewer(), attributes, nullptr);
    const bool result = ApplyCurveViewerAttributes(widget->GetViewer(), attributes, nullptr);
    auto& graphics = widget->GetRulerGraphics();
    // The x scale takes the horizontal margin and alignment names; the y scale differs only in its
    // widget type and in passing the vertical names.
    ApplyCurveRulerAttributes(*this, graphics, attributes, Attribute::kHMargin, Attribute::kTextHAlign);
    // Placement is evaluated first, so a failed viewer step lowers the result without leaving the
    // scale unplaced.
    return PlaceAtGivenSize(*this, widget, graphics, attributes) && result;
}

bool CSkinUIElementsHandler::OnCurveYScaleStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIYCurveRuler(m_skinUI->GetModel().GetFallbackCurve());
    ConnectConstCurve(widget->GetViewer(), attributes, nullptr);
    const bool result = ApplyCurveViewerAttributes(widget->GetViewer(), attributes, nullptr);
    auto& graphics = widget->GetRulerGraphics();
    ApplyCurveRulerAttributes(*this, graphics, attributes, Attribute::kVMargin, Attribute::kTextVAlign);
    return PlaceAtGivenSize(*this, widget, graphics, attributes) && result;
}

bool CSkinUIElementsHandler::OnColorScaleStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIColorScaleViewer(m_skinUI->GetModel().GetFallbackParam().GetInfo(),
                                                                   DataModel::Controls::EParamBinding::kUnbound);
    ConnectParamInfo(widget->GetConfig(), attributes, nullptr);
    const bool result = ApplyViewerConfigAttributes(widget->GetConfig(), attributes, nullptr);
    auto& graphics = widget->GetScaleGraphics();
    // Uses the same attribute names and black-to-white defaults as the surface colour map, so the
    // two show matching gradients when neither sets its colours.
    graphics.SetLowColor(Containers::GetColorAttribute(attributes, kLowColor, CColor(0, 0, 0)));
    graphics.SetHighColor(Containers::GetColorAttribute(attributes, kHighColor, CColor(255, 255, 255)));
    // The orientation is set only for "vertical"; otherwise the drawer keeps the direction it was
    // created with.
    if (Containers::AttributeEquals(attributes, Attribute::kOrientation, Value::kVertical))
        graphics.SetVertical(true);
    // No size is derived from content here, in contrast to RULER: a dimension that is not given
    // goes in as 0 and is marked automatic.
    return PlaceAtGivenSize(*this, widget, graphics, attributes) && result;
}

} // namespace Orvex::SkinEngine
