// TEXT, TEXT_FIELD and PARAM_TEXT: a text drawer with the current font, colour and text
// format, measured unless "width" and "height" give the size; a text without "width" never
// wraps.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/ISkinModel.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/SkinUINames.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "graphics/CTextDrawer.h"
#include "gui/CTextLightWidget.h"
#include "widgets/gui/CGUIParamTextWidget.h"
#include "widgets/gui/CGUIStringEditableViewer.h"
#include "widgets/gui/CGUIStringViewer.h"

namespace Orvex::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
namespace Attribute = UINames::Attribute;

struct CTextSize
{
    Core::C2DSize size;
    bool hasWidth;
    bool hasHeight;
};

// Steps 4 to 6 of the text elements: no wrapping without "width", the automatic sides, the
// measured size under the given ones.
CTextSize MeasureTextSize(Graphics::CTextDrawer& drawer, IConstNamedAttributes const& attributes)
{
    const int width = Containers::GetIntAttribute(attributes, Attribute::kWidth, -1);
    const int height = Containers::GetIntAttribute(attributes, Attribute::kHeight, -1);
    const bool hasWidth = width != -1;
    const bool hasHeight = height != -1;
    if (!hasWidth)
    {
        Graphics::CTextFormat format = drawer.GetTextFormat();
        format.flags &= ~std::uint32_t(Graphics::CTextFormat::kWordBreak);
        drawer.SetTextFormat(format);
    }
    drawer.SetAutoSize(!hasWidth, !hasHeight);
    const Core::C2DSize measured = drawer.MeasureText(hasWidth ? width : 0, nullptr);
    return {Core::C2DSize(hasWidth ? width : measured.width, hasHeight ? height : measured.height), hasWidth,
            hasHeight};
}

} // namespace

bool CSkinUIElementsHandler::OnTextStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    GUI::ILightWidget* widget = nullptr;
    Graphics::CTextDrawer* drawer = nullptr;
    // A "string_id", even an empty one, selects the string viewer.
    if (attributes.GetValue(Attribute::kStringId) != nullptr)
    {
        auto* viewer =
            new DataModel::GUIWidgets::CGUIStringViewer(m_modelFactory.GetTargetModel().GetFallbackString(), true);
        ConnectConstString(viewer->GetStringViewer(), attributes, nullptr);
        widget = viewer;
        drawer = &viewer->GetDrawer();
    }
    else
    {
        auto* text = new GUI::LightWidgets::CTextLightWidget(true);
        const char* value = attributes.GetValue(AttributeNames::kValue);
        text->GetText().SetValue(value != nullptr ? value : "");
        widget = text;
        drawer = &text->GetDrawer();
    }
    bool result = ApplyTextAttributes(*drawer, attributes);
    const CTextSize text = MeasureTextSize(*drawer, attributes);
    return PlaceLightWidget(widget, attributes, false, text.size, false, false, true) && result;
}

bool CSkinUIElementsHandler::OnTextFieldStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* field =
        new DataModel::GUIWidgets::CGUIStringEditableViewer(m_modelFactory.GetTargetModel().GetFallbackString(), true);
    ConnectString(field->GetStringControl(), attributes, nullptr);
    bool result = ApplyTextAttributes(field->GetDrawer(), attributes);
    const CTextSize text = MeasureTextSize(field->GetDrawer(), attributes);
    result = PlaceLightWidget(field, attributes, true, text.size, false, false, true) && result;
    // The string's edit gesture counts among the skin's, once the field is placed.
    m_skinUI->RegisterCaptureObject(&field->GetStringControl());
    return result;
}

bool CSkinUIElementsHandler::OnParamTextStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIParamTextWidget(m_modelFactory.GetTargetModel().GetFallbackParam(),
                                                                  DataModel::Controls::EParamBinding::kUnbound);
    ConnectConstParam(widget->GetTextViewer(), attributes);
    bool result = ApplyTextAttributes(widget->GetDrawer(), attributes);
    // An invalid format only warns and keeps the default one.
    result = m_modelFactory.ApplyValueFormatAttributes(widget->GetTextViewer().GetConverter(), attributes) && result;
    const CTextSize text = MeasureTextSize(widget->GetDrawer(), attributes);
    return PlaceLightWidget(widget, attributes, false, text.size, false, false, text.hasWidth || text.hasHeight) &&
           result;
}

} // namespace Orvex::SkinEngine
