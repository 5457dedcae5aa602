// The parameter controls and meters of the skin: a widget made on the model's fallback parameter,
// its element body, and its placement at the size of its drawer (the invisible forms at the
// size of their "width" and "height").

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/ISkinModel.h"
#include "skin_ui/DrawerImageLoading.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/UIAttributeReaders.h"
#include "skin_ui/elements/ParamElementBodies.h"
#include "datamodel/CCaptureParam.h"
#include "core/NamedAttributesFunctions.h"
#include "widgets/gui/CGUIImageParamButton.h"
#include "widgets/gui/CGUIImageParamDropDownList.h"
#include "widgets/gui/CGUIInvisibleParamButton.h"
#include "widgets/gui/CGUIInvisibleParamDropDownList.h"
#include "widgets/gui/CGUIInvisibleParamToggleSwitch.h"
#include "widgets/gui/CGUIImageParamKnob.h"
#include "widgets/gui/CGUIImageParamLinearMeter.h"
#include "widgets/gui/CGUIImageParamMeter.h"
#include "widgets/gui/CGUIImageParamToggleSwitch.h"
#include "widgets/gui/CSkinLinearParamSlider.h"

namespace Orvex::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
namespace Widgets = DataModel::GUIWidgets;
namespace Attribute = UINames::Attribute;

// Each widget only refers to the fallback until its binding connects it once (ConnectParam).
constexpr DataModel::Controls::EParamBinding kUnbound = DataModel::Controls::EParamBinding::kUnbound;

} // namespace

// The pattern for the elements with a shared body: build on the fallback, let the body read the
// attributes, then take the size from the drawer. The body receives the handler as well as the
// widget, so it can use the handler's own steps.
bool CSkinUIElementsHandler::OnImageParamKnobStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* knob = new Widgets::CGUIImageParamKnob(m_modelFactory.GetTargetModel().GetFallbackParam(), kUnbound);
    // A failed body does not stop the element: the result is kept, the knob is still placed, and
    // the failure is reported through the return value.
    bool result = ParamElements::ConfigureImageParamKnob(*this, *knob, attributes);
    // Width and height are not read: the knob is one frame large.
    const Core::C2DSize size = knob->GetKnobGraphics().GetSize();
    return PlaceLightWidget(knob, attributes, true, size, false, false, true) && result;
}

bool CSkinUIElementsHandler::OnImageParamSliderStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* slider = new Widgets::CSkinLinearParamSlider(m_modelFactory.GetTargetModel().GetFallbackParam(), kUnbound);
    bool result = ParamElements::ConfigureImageParamSlider(*this, *slider, attributes);
    // Read only after the body has run, since that is where the element's attributes reach the
    // slider; asking earlier would give the size of an unconfigured drawer.
    const Core::C2DSize size = slider->GetSliderGraphics().GetSize();
    return PlaceLightWidget(slider, attributes, true, size, false, false, true) && result;
}

bool CSkinUIElementsHandler::OnImageParamButtonStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* button = new Widgets::CGUIImageParamButton(m_modelFactory.GetTargetModel().GetFallbackParam(), kUnbound);
    // The binding happens inside the body, which is why no ConnectParam call appears here although
    // the button is built unbound.
    bool result = ParamElements::ConfigureImageParamButton(*this, *button, attributes);
    const Core::C2DSize size = button->GetButtonGraphics().GetSize();
    return PlaceLightWidget(button, attributes, true, size, false, false, true) && result;
}

// Has no shared body, so the steps are written out: control attributes, binding, state images,
// pushed flag, and finally the size.
bool CSkinUIElementsHandler::OnImageParamToggleSwitchStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* toggle =
        new Widgets::CGUIImageParamToggleSwitch(m_modelFactory.GetTargetModel().GetFallbackParam(), kUnbound);
    // The control step comes before the binding here.
    bool result = ApplyParamControlAttributes(toggle->GetControl(), attributes, nullptr);
    ConnectParam(toggle->GetControl(), attributes, nullptr);
    // Must stay ahead of the GetSize call below, because the placement uses the size of the drawer
    // that these images go into.
    result = LoadStateImages(toggle->GetSwitchGraphics(), attributes) && result;
    // Offers the pushed flag to the skin as a read-only property; without a non-empty id this does
    // nothing and counts as success.
    result = PublishPushedState(toggle->GetPushableState(), attributes) && result;
    const Core::C2DSize size = toggle->GetSwitchGraphics().GetSize();
    return PlaceLightWidget(toggle, attributes, true, size, false, false, true) && result;
}

// Meters only display, and both pass false as the third argument of PlaceLightWidget where each
// other element in this file passes true. Keep that difference when copying one of these methods.
bool CSkinUIElementsHandler::OnImageParamMeterStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* meter = new Widgets::CGUIImageParamMeter(m_modelFactory.GetTargetModel().GetFallbackParam(), kUnbound);
    bool result = ParamElements::ConfigureImageParamMeter(*this, *meter, attributes);
    const Core::C2DSize size = meter->GetMeterGraphics().GetSize();
    return PlaceLightWidget(meter, attributes, false, size, false, false, true) && result;
}

bool CSkinUIElementsHandler::OnImageParamLinearMeterStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* meter = new Widgets::CGUIImageParamLinearMeter(m_modelFactory.GetTargetModel().GetFallbackParam(), kUnbound);
    // The linear meter has its own body and drawer but otherwise follows the same path as the
    // plain meter, including the false passed at placement.
    bool result = ParamElements::ConfigureImageParamLinearMeter(*this, *meter, attributes);
    const Core::C2DSize size = meter->GetMeterGraphics().GetSize();
    return PlaceLightWidget(meter, attributes, false, size, false, false, true) && result;
}

// With no drawer to measure, the invisible forms take their size from the requested area and pass
// on its automatic flags. They also load no state images and publish no pushed flag.
bool CSkinUIElementsHandler::OnInvisibleParamButtonStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* button = new Widgets::CGUIInvisibleParamButton(m_modelFactory.GetTargetModel().GetFallbackParam(), kUnbound);
    // Here the binding precedes the control attributes, the reverse of the two toggle switches and
    // the two menus.
    ConnectParam(button->GetControl(), attributes, nullptr);
    // Looping is on by default: only the explicit false value turns it off, so a missing or
    // misspelled attribute still loops.
    button->SetLoop(!Containers::AttributeEquals(attributes, Attribute::kLoop, UINames::Value::kFalse));
    const bool result = ApplyParamControlAttributes(button->GetControl(), attributes, nullptr);
    const CRequestedArea area(attributes);
    return PlaceLightWidget(button, attributes, true, area.size, area.autoWidth, area.autoHeight, true) && result;
}

// Keeps the order of the image toggle switch, control attributes first and binding second, and
// leaves out its image and pushed flag steps.
bool CSkinUIElementsHandler::OnInvisibleParamToggleSwitchStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* toggle =
        new Widgets::CGUIInvisibleParamToggleSwitch(m_modelFactory.GetTargetModel().GetFallbackParam(), kUnbound);
    const bool result = ApplyParamControlAttributes(toggle->GetControl(), attributes, nullptr);
    ConnectParam(toggle->GetControl(), attributes, nullptr);
    const CRequestedArea area(attributes);
    return PlaceLightWidget(toggle, attributes, true, area.size, area.autoWidth, area.autoHeight, true) && result;
}

// Two targets are configured: the control, which holds the parameter, and the text viewer of the
// drop-down action, whose converter formats the entries. Both are set up before the parameter is
// connected.
bool CSkinUIElementsHandler::OnImageParamMenuButtonStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* menu = new Widgets::CGUIImageParamDropDownList(m_modelFactory.GetTargetModel().GetFallbackParam(), kUnbound);
    bool result = ApplyParamControlAttributes(menu->GetControl(), attributes, nullptr);
    // An invalid format is only a warning: the entries keep the default one.
    result = m_modelFactory.ApplyValueFormatAttributes(menu->GetDropDownAction().GetTextViewer().GetConverter(),
                                                       attributes) &&
             result;
    ConnectParam(menu->GetControl(), attributes, nullptr);
    // The images belong to the closed button, not to the list, so the element takes the size of
    // the button's drawer whatever entries the menu holds.
    result = LoadStateImages(menu->GetButtonGraphics(), attributes) && result;
    result = PublishPushedState(menu->GetPushableState(), attributes) && result;
    const Core::C2DSize size = menu->GetButtonGraphics().GetSize();
    return PlaceLightWidget(menu, attributes, true, size, false, false, true) && result;
}

// Repeats the image menu's control, format and binding steps in the same order; a change to how
// entries are formatted or bound usually has to be made in both methods.
bool CSkinUIElementsHandler::OnInvisibleParamMenuButtonStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* menu =
        new Widgets::CGUIInvisibleParamDropDownList(m_modelFactory.GetTargetModel().GetFallbackParam(), kUnbound);
    bool result = ApplyParamControlAttributes(menu->GetControl(), attributes, nullptr);
    // The call stands before && result so that the format is applied even when the control step
    // has failed; swapping the operands would skip it.
    result = m_modelFactory.ApplyValueFormatAttributes(menu->GetDropDownAction().GetTextViewer().GetConverter(),
                                                       attributes) &&
             result;
    ConnectParam(menu->GetControl(), attributes, nullptr);
    // Read from the element's attributes alone, so its place after the binding is not essential,
    // unlike the drawer sizes above, which depend on the images.
    const CRequestedArea area(attributes);
    return PlaceLightWidget(menu, attributes, true, area.size, area.autoWidth, area.autoHeight, true) && result;
}

} // namespace Orvex::SkinEngine
