// TABLE_ROW, COLLECTION and FOREACH: elements that act on the structure around them.

#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/IParsedTemplate.h"
#include "skin_ui/CSkinUICollectionItemFactory.h"
#include "skin_ui/CSkinUIElementsHandler.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/SkinUINames.h"
#include "core/CharStringFunctions.h"
#include "gui/layout/CTableLayoutCell.h"

#include <cstring>
#include <memory>

namespace Orvex::SkinEngine {

bool CSkinUIElementsHandler::OnTableRowStart(Containers::IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    Layout::CTableLayoutCell* table = GetCurrentTable();
    if (table == nullptr)
    {
        LogMessage(Core::IMessageLog::kError, "Cannot TABLE_ROW element outside a TABLE element.");
        return false;
    }
    float relativeHeight = -1.0f;
    int pixelHeight = -1;
    if (const char* height = attributes.GetValue(UINames::Attribute::kHeight))
    {
        const std::size_t length = std::strlen(height);
        if (length > 0 && height[length - 1] == '%')
        {
            double percent = 0.0;
            if (Core::ParseDouble(height, percent) > 0)
                relativeHeight = static_cast<float>(0.01 * percent);
        }
        else
        {
            int pixels = 0;
            if (Core::ParseInteger(height, pixels, 10) > 0)
                pixelHeight = pixels;
        }
    }
    table->AddRow(relativeHeight, pixelHeight);
    // A row that an item adds to a table opened outside its content goes with the item.
    if (table == m_state.table)
        if (Layout::ITableLayoutRow* row = table->GetInsertRow())
            m_skinUI->AddObject(row);
    return true;
}

bool CSkinUIElementsHandler::OnTableRowEnd()
{
    if (!m_fonts.empty())
        m_fonts.pop_back();
    if (!m_textColors.empty())
        m_textColors.pop_back();
    return true;
}

bool CSkinUIElementsHandler::OnCollectionStart(Containers::IConstNamedAttributes const& attributes)
{
    return m_modelFactory.OnCollectionElementStart(attributes);
}

bool CSkinUIElementsHandler::OnForEachStart(Containers::IConstNamedAttributes const& attributes)
{
    return m_modelFactory.OnForEachElementStart(attributes);
}

bool CSkinUIElementsHandler::OnCollectionEnd() { return HandOverCollectionContent(false); }

bool CSkinUIElementsHandler::OnForEachEnd() { return HandOverCollectionContent(true); }

bool CSkinUIElementsHandler::HandOverCollectionContent(bool forEach)
{
    IParsedTemplate* content = m_parser->EndContentRecording();
    if (content == nullptr)
        return true;
    ISkinUI& outer = m_outerSkinUI != nullptr ? *m_outerSkinUI : *m_skinUI;
    CHandlerState const state = CaptureState();
    auto* factory = new CSkinUICollectionItemFactory(outer, content, m_resources, state, m_parser->GetPublicState(),
                                                     m_extraElements);
    factory->SetElementsHandler(m_openListTarget);
    // Without a pending collection the model factory deletes the item factory itself.
    bool kept = false;
    if (forEach)
    {
        kept = m_modelFactory.HasPendingForEach();
        m_modelFactory.SetForEachItemFactory(factory);
    }
    else
    {
        kept = m_modelFactory.HasPendingCollection();
        m_modelFactory.SetCollectionItemFactory(factory);
    }
    if (!kept)
        return true;
    m_itemFactories.push_back(factory);
    // Collections next to each other note the same places: each one's items go after the
    // previous one's. The places of each kind are compared when items are built.
    factory->Follow(m_lastCollection);
    factory->SetOwner(m_itemOwner, m_itemIndex);
    m_lastCollection = factory;
    return true;
}

} // namespace Orvex::SkinEngine
