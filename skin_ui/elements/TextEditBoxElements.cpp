// TEXT_EDIT_BOX and PARAM_TEXT_EDIT_BOX: native text fields over a string or a parameter's
// text, placed as native widgets from the start.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/ISkinModel.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/UIAttributeReaders.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "widgets/gui/CGUISysParamTextEditBox.h"
#include "widgets/gui/CGUISysStringEditBox.h"

namespace Orvex::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
namespace Attribute = UINames::Attribute;
namespace Value = UINames::Value;

constexpr char kShowEdges[] = "show_edges";
constexpr char kChangeOnType[] = "change_on_type";

} // namespace

// Common to both edit boxes. The caller must have pushed the element's font and colour, since the
// box takes both from the top of the stacks, and must have built the box, which is placed here.
bool CSkinUIElementsHandler::ApplyTextEditBoxAttributes(GUI::Widgets::CTextEditBoxBase& box,
                                                        IConstNamedAttributes const& attributes)
{
    box.SetTextColor(FromTextColor(GetCurrentTextColor()));
    // The box's own background is the fallback, so an absent attribute changes nothing.
    box.SetBackgroundColor(
        Containers::GetColorAttribute(attributes, Attribute::kBackgroundColor, box.GetBackgroundColor()));
    // Edges are shown unless the value is exactly "false"; a misspelt value keeps them.
    box.SetBordered(!Containers::AttributeEquals(attributes, kShowEdges, Value::kFalse));
    box.SetFont(GetCurrentFont());
    // The box starts with change on type on; the element turns it on only for "true".
    box.SetChangeOnType(Containers::AttributeEquals(attributes, kChangeOnType, Value::kTrue));
    const bool applied = ApplyNativeWidgetAttributes(box, attributes);
    const Core::C2DSize size(Containers::GetIntAttribute(attributes, Attribute::kWidth, 100),
                             Containers::GetIntAttribute(attributes, Attribute::kHeight, 20));
    // Placement runs even when applying the attributes failed. Both results are kept and joined
    // afterwards, so a bad attribute is reported without losing the widget.
    const bool placed = PlaceNativeWidget(&box, attributes, size, false, false, true);
    return applied && placed;
}

bool CSkinUIElementsHandler::OnTextEditBoxStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    // The box needs a string from the start, so it is built on the model's fallback and
    // ConnectString then binds it from the attributes.
    auto* box = new DataModel::GUIWidgets::CGUISysStringEditBox(m_modelFactory.GetTargetModel().GetFallbackString());
    ConnectString(box->GetStringControl(), attributes, nullptr);
    const bool result = ApplyTextEditBoxAttributes(*box, attributes);
    m_skinUI->RegisterCaptureObject(&box->GetStringControl());
    return result;
}

bool CSkinUIElementsHandler::OnParamTextEditBoxStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    // The fallback parameter plays the same part here, marked as unbound until ConnectParam runs.
    auto* box = new DataModel::GUIWidgets::CGUISysParamTextEditBox(m_modelFactory.GetTargetModel().GetFallbackParam(),
                                                                   DataModel::Controls::EParamBinding::kUnbound);
    ConnectParam(box->GetTextControl(), attributes, nullptr);
    // An invalid format only warns and keeps the default one.
    bool result = m_modelFactory.ApplyValueFormatAttributes(box->GetTextControl().GetConverter(), attributes);
    // The call stands left of && so that a failed format cannot skip placing the box.
    result = ApplyTextEditBoxAttributes(*box, attributes) && result;
    m_skinUI->RegisterCaptureObject(&box->GetTextControl());
    return result;
}

} // namespace Orvex::SkinEngine
