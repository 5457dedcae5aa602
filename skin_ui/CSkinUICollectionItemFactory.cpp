#include "skin_ui/CSkinUICollectionItemFactory.h"

#include "SkinEngine/CThreadCLocale.h"
#include "SkinEngine/IParsedTemplate.h"
#include "SkinEngine/IParsedTemplateInstance.h"
#include "skin_ui/CSkinUICollectionItem.h"
#include "skin_ui/ShowSkinParseReport.h"
#include "core/CMemMessageLog.h"
#include "core/CNamedAttributes.h"
#include "core/I2WaysIterator.h"
#include "gui/ILightWidget.h"
#include "gui/layout/IGroupLayoutCell.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(
    ISkinUI& outer, IParsedTemplate* content, GUI::CResourcesManager* resources,
    CSkinUIElementsHandler::CHandlerState const& state, CSkinParser::CPublicState& parserState,
    std::vector<CSkinUIElementsHandler::CExtraElement> extraElements)
    : m_outer(outer), m_content(content), m_resources(resources), m_states(1, state),
      m_extraElements(std::move(extraElements))
{
    parserState.Serialize(m_parserState);
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
    if (m_followedBy != nullptr)
        m_followedBy->m_follows = m_follows;
    if (m_follows != nullptr)
        m_follows->m_followedBy = m_followedBy;
    m_slots.clear();
    m_content.reset();
}

void CSkinUICollectionItemFactory::Follow(CSkinUICollectionItemFactory* previous)
{
    if (previous == nullptr || previous == this || previous->m_followedBy != nullptr || m_follows != nullptr)
        return;
    m_follows = previous;
    previous->m_followedBy = this;
}

GUI::ILightWidget* CSkinUICollectionItemFactory::InsertPoint() const
{
    // A loop: a skin may put side by side as many empty collections as its elements allow.
    CSkinUICollectionItemFactory const* factory = this;
    for (;;)
    {
        for (std::size_t i = factory->m_slots.size(); i > 0; --i)
            if (factory->m_slots[i - 1])
                return factory->m_states[i].lightInsertAfter;
        if (factory->m_follows == nullptr)
            return factory->m_states.front().lightInsertAfter;
        factory = factory->m_follows;
    }
}

// Bringing the followers to front once per item made a count change cost the items times
// the followers: the items go last, the followers are raised once when the change ends.
void CSkinUICollectionItemFactory::NoteFollowers()
{
    m_raising = false;
    CSkinUIElementsHandler::CHandlerState const& front = m_states.front();
    if (!front.lightInsert || front.lightParent == nullptr)
        return;
    std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> it(front.lightParent->CreateChildrenIterator());
    it->Last();
    if (it->IsDone())
        return;
    m_raiseLast = &it->GetCurrentMutable();
    m_raiseAfter = InsertPoint();
    m_raising = m_raiseLast != m_raiseAfter;
}

void CSkinUICollectionItemFactory::RaiseFollowers()
{
    if (!m_raising)
        return;
    m_raising = false;
    // Walked from the back to the insertion point: the new widgets, then the followers. The
    // noted widgets are only compared: one that went meanwhile is not met.
    std::vector<GUI::ILightWidget*> followers;
    bool found = m_raiseAfter == nullptr;
    bool last = false;
    std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> it(
        m_states.front().lightParent->CreateChildrenIterator());
    for (it->Last(); !it->IsDone(); it->Previous())
    {
        GUI::ILightWidget* child = &it->GetCurrentMutable();
        if (child == m_raiseAfter)
        {
            found = true;
            break;
        }
        last = last || child == m_raiseLast;
        if (last)
            followers.push_back(child);
    }
    it.reset();
    if (!found || !last)
        return;
    for (auto follower = followers.rbegin(); follower != followers.rend(); ++follower)
        (*follower)->BringToFront();
}

void CSkinUICollectionItemFactory::AddSlots(int n)
{
    if (Layout::IGroupLayoutCell* root = m_states.front().container)
    {
        m_savedLayout = root->IsLayoutEnabled();
        root->EnableLayout(false);
    }
    if (n <= 0)
        return;
    NoteFollowers();
    m_states.resize(m_states.size() + static_cast<std::size_t>(n));
    m_slots.resize(m_slots.size() + static_cast<std::size_t>(n));
}

void CSkinUICollectionItemFactory::RemoveSlots(int n)
{
    RaiseFollowers();
    if (Layout::IGroupLayoutCell* root = m_states.front().container)
        root->EnableLayout(m_savedLayout);
    if (n >= 0)
        return;
    const std::size_t removed = std::min(m_slots.size(), static_cast<std::size_t>(-static_cast<long>(n)));
    m_slots.resize(m_slots.size() - removed);
    m_states.resize(m_slots.size() + 1);
}

ISkinCollectionItem* CSkinUICollectionItemFactory::GetItem(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_slots[static_cast<std::size_t>(index)].get();
}

void CSkinUICollectionItemFactory::DestroyItem(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    auto& item = m_slots[static_cast<std::size_t>(index)];
    if (item && m_outerOpenList != nullptr)
        for (GUI::IChildCreate* widget : item->GetSkinData().GetWidgets())
            m_outerOpenList->RemoveWidget(widget);
    item.reset();
}

void CSkinUICollectionItemFactory::CreateItem(int index, Containers::CNamedAttributes& attributes)
{
    if (index < 0 || index >= GetCount() || !m_content)
        return;
    // Items built after the parse (a count raised at run time, a state restore) read their
    // numbers as the skin's parse does.
    CThreadCLocale numbers;
    auto item = std::make_unique<CSkinUICollectionItem>(m_outer);
    CoreUtilities::CMemMessageLog log;
    {
        CSkinParser parser(log);
        parser.GetPublicState().Deserialize(m_parserState);
        CSkinUIElementsHandler handler(&log, &parser, &item->GetSkinData(), m_resources, &m_outer);
        for (CSkinUIElementsHandler::CExtraElement const& element : m_extraElements)
            handler.AddExtraElement(element);
        handler.RegisterElementHandlers();
        handler.SetOpenList(m_outerOpenList);
        CSkinUIElementsHandler::CHandlerState start = m_states[static_cast<std::size_t>(index)];
        if (index == 0 && m_follows != nullptr && start.lightInsert)
            start.lightInsertAfter = m_follows->InsertPoint();
        handler.RestoreState(start);
        handler.SetRootEndFlag(false);
        handler.StartModel(Containers::CNamedAttributes());
        std::unique_ptr<IParsedTemplateInstance> paused(m_content->Instantiate(attributes, parser));
        handler.OnSkinElementEnd();
        // Kept for the last item too: items added later start where it ended.
        m_states[static_cast<std::size_t>(index) + 1] = handler.SaveState();
    }
    if (log.GetMessageCount(Core::IMessageLog::kError) > 0)
        ShowSkinParseReport(log, nullptr, true, true);
    m_slots[static_cast<std::size_t>(index)] = std::move(item);
}

} // namespace Orvex::SkinEngine
