// TOOLTIP and PARAM_TOOLTIP: a tool tip of the enclosing widget (a fixed text, a string's text
// or a parameter's value text), created with the other queued widgets at the end of SKIN.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/ISkinModel.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/UIAttributeReaders.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "graphics/CFont.h"
#include "graphics/CSharedFont.h"
#include "graphics/FontFunctions.h"
#include "gui/osx/CTooltip.h"
#include "widgets/gui/CGUISysParamTooltip.h"
#include "widgets/gui/CGUISysStringTooltip.h"

#include <cstring>

namespace Orvex::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
namespace Attribute = UINames::Attribute;
namespace Value = UINames::Value;

bool IsBalloon(IConstNamedAttributes const& attributes)
{
    return Containers::AttributeEquals(attributes, Attribute::kTipStyle, Value::kBalloon);
}

// A colour attribute that is absent or has no '#' keeps the tool tip's colour.
bool HasColor(IConstNamedAttributes const& attributes, const char* name)
{
    const char* text = attributes.GetValue(name);
    return text != nullptr && std::strchr(text, '#') != nullptr;
}

} // namespace

Graphics::CFont const& CSkinUIElementsHandler::GetDefaultTooltipFont()
{
    if (m_defaultTooltipFont == nullptr)
        m_defaultTooltipFont = std::make_unique<Graphics::CFont>(Graphics::GetDefaultFontDescription());
    return *m_defaultTooltipFont;
}

void CSkinUIElementsHandler::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip,
                                                    IConstNamedAttributes const& attributes)
{
    if (HasColor(attributes, Attribute::kBackgroundColor))
        tooltip.SetBackgroundColor(Containers::GetColorAttribute(attributes, Attribute::kBackgroundColor, {}));
    if (HasColor(attributes, Attribute::kTextColor))
        tooltip.SetTextColor(Containers::GetColorAttribute(attributes, Attribute::kTextColor, {}));
    tooltip.SetDelay(Containers::GetIntAttribute(attributes, Attribute::kDelayMs, -1));
    tooltip.SetShowTime(Containers::GetIntAttribute(attributes, Attribute::kShowTimeMs, -1));
    tooltip.SetShowOnClick(Containers::AttributeEquals(attributes, Attribute::kShowOnClick, Value::kTrue));
    // Not the element font: only the tool tip's own font attributes apply.
    Graphics::CSharedFont font(Graphics::GetFontManager(), GetDefaultTooltipFont());
    if (!ApplyFontAttributes(font, attributes))
        WarnRefusedFontAttribute(attributes);
    tooltip.SetFont(font);
}

bool CSkinUIElementsHandler::OnTooltipStart(IConstNamedAttributes const& attributes)
{
    // "tip_style" changes nothing here: a string's tip is always plain, and the fixed text's
    // native tip has no style of its own.
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    if (attributes.GetValue(Attribute::kStringId) != nullptr)
    {
        auto* stringTip =
            new DataModel::GUIWidgets::CGUISysStringTooltip(m_modelFactory.GetTargetModel().GetFallbackString(), false);
        ConnectConstString(stringTip->GetStringViewer(), attributes, nullptr);
        tooltip = stringTip;
    }
    else
    {
        auto* textTip = new GUI::Widgets::CTooltip;
        const char* text = attributes.GetValue(Attribute::kTipText);
        textTip->SetText(text != nullptr ? text : "");
        tooltip = textTip;
    }
    m_skinUI->AddWidget(tooltip);
    ApplyTooltipAttributes(*tooltip, attributes);
    QueueWindowOpen(tooltip);
    return true;
}

bool CSkinUIElementsHandler::OnTooltipEnd() { return true; }

bool CSkinUIElementsHandler::OnParamTooltipStart(IConstNamedAttributes const& attributes)
{
    auto* tooltip = new DataModel::GUIWidgets::CGUISysParamTooltip(m_modelFactory.GetTargetModel().GetFallbackParam(),
                                                                   IsBalloon(attributes),
                                                                   DataModel::Controls::EParamBinding::kUnbound);
    ConnectConstParam(tooltip->GetTextViewer(), attributes);
    m_skinUI->AddWidget(tooltip);
    ApplyTooltipAttributes(*tooltip, attributes);
    // An invalid format only warns and keeps the default one.
    const bool formatted =
        m_modelFactory.ApplyValueFormatAttributes(tooltip->GetTextViewer().GetConverter(), attributes);
    QueueWindowOpen(tooltip);
    return formatted;
}

bool CSkinUIElementsHandler::OnParamTooltipEnd() { return true; }

} // namespace Orvex::SkinEngine
