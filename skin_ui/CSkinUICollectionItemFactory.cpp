/*
 * Builds a collection's items while the skin runs, placing their widgets as if the content had
 * been written at that spot. A count change is a bracket: AddSlots switches layout off and notes
 * the front-to-back order, items are created by replaying the parsed content, and RemoveSlots
 * repairs the order and restores the layout. Insertion places are looked up afresh through earlier
 * items, preceding collections and the owning item, because any of these may have changed since
 * the parse. While a deferred-raise scope is open, order repairs are collected and applied
 * together when it closes.
 */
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
#include <iterator>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvex::SkinEngine {

namespace {

// The scope now open on this thread, or null; nested scopes leave it pointing at the outermost
// one.
thread_local CDeferredLightRaises* t_openRaises = nullptr;

using CChildIterator = std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>>;

GUI::ILightWidget* LastChild(GUI::ILightWidget& parent)
{
    CChildIterator it(parent.CreateChildrenIterator());
    it->Last();
    return it->IsDone() ? nullptr : &it->GetCurrentMutable();
}

} // namespace

CDeferredLightRaises::CDeferredLightRaises() : m_outermost(t_openRaises == nullptr)
{
    if (m_outermost)
        t_openRaises = this;
}

CDeferredLightRaises::~CDeferredLightRaises()
{
    if (!m_outermost)
        return;
    // Closed before Apply, so nothing that runs during it can note a move in the list being
    // walked.
    t_openRaises = nullptr;
    Apply();
}

CDeferredLightRaises* CDeferredLightRaises::Open() { return t_openRaises; }

// Gives an index, not a reference: later notes may reallocate the vector before the caller fills
// in its move.
std::size_t CDeferredLightRaises::Note(CMove const& move)
{
    m_moves.push_back(move);
    return m_moves.size() - 1;
}

// The moves replay on a copy of each parent's order, then the children that stand elsewhere
// than before are brought to front in the new order. A noted widget that is no longer a
// child is only compared: its move is dropped.
void CDeferredLightRaises::Apply()
{
    // Each parent is listed once, and only if a move found new widgets; a null first means nothing
    // was added.
    std::vector<GUI::ILightWidget*> parents;
    for (CMove const& move : m_moves)
        if (move.first != nullptr && std::find(parents.begin(), parents.end(), move.parent) == parents.end())
            parents.push_back(move.parent);
    for (GUI::ILightWidget* parent : parents)
    {
        std::vector<GUI::ILightWidget*> before;
        {
            CChildIterator it(parent->CreateChildrenIterator());
            for (it->First(); !it->IsDone(); it->Next())
                before.push_back(&it->GetCurrentMutable());
        }
        // A list, because splice keeps its iterators valid: the places map is built once and
        // serves all moves of this parent.
        std::list<GUI::ILightWidget*> order(before.begin(), before.end());
        std::unordered_map<GUI::ILightWidget const*, std::list<GUI::ILightWidget*>::iterator> places;
        for (auto it = order.begin(); it != order.end(); ++it)
            places.emplace(*it, it);
        for (CMove const& move : m_moves)
        {
            if (move.parent != parent || move.first == nullptr)
                continue;
            auto const first = places.find(move.first);
            auto const last = places.find(move.last);
            auto const after = places.find(move.after);
            if (first == places.end() || last == places.end() || (move.after != nullptr && after == places.end()))
                continue;
            // The run must still stand in a row, and not round the place it goes to.
            bool inRow = false;
            for (auto it = first->second;; ++it)
            {
                if (move.after != nullptr && it == after->second)
                    break;
                if (it == last->second)
                {
                    inRow = true;
                    break;
                }
                if (std::next(it) == order.end())
                    break;
            }
            if (!inRow)
                continue;
            auto const to = move.after != nullptr ? std::next(after->second) : order.begin();
            // With A F1 F2 n1 n2 and the run n1 to n2 going after A, the order becomes A n1 n2 F1
            // F2. The check above also ensures that the target does not lie inside the run, which
            // splice forbids.
            if (to != first->second)
                order.splice(to, order, first->second, std::next(last->second));
        }
        // Skips the unchanged beginning. For A F n turned into A n F, A is left alone, then n and
        // F are raised in turn, which gives A n F. Both sequences have the same length, so the
        // index also bounds the iterator.
        auto changed = order.begin();
        for (std::size_t i = 0; i < before.size() && *changed == before[i]; ++i)
            ++changed;
        for (; changed != order.end(); ++changed)
            (*changed)->BringToFront();
    }
    m_moves.clear();
}

// m_states holds one entry more than m_slots: entry i is the handler state from which item i
// starts, and the first is the collection's own. The parser state is saved too, so that later
// replays run under the settings met here.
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
    // Joins the two neighbours: when B leaves A, B, C, C follows A and neither keeps a pointer to
    // B.
    if (m_followedBy != nullptr)
        m_followedBy->m_follows = m_follows;
    if (m_follows != nullptr)
        m_follows->m_followedBy = m_followedBy;
    m_slots.clear();
    m_content.reset();
}

void CSkinUICollectionItemFactory::Follow(CSkinUICollectionItemFactory* previous)
{
    // Links are one to one and set once: a predecessor already followed, or a second call, is
    // ignored, so the chain never branches.
    if (previous == nullptr || previous == this || previous->m_followedBy != nullptr || m_follows != nullptr)
        return;
    m_follows = previous;
    previous->m_followedBy = this;
}

void CSkinUICollectionItemFactory::SetOwner(CSkinUICollectionItemFactory* owner, int index)
{
    m_owner = owner;
    m_ownerIndex = index < 0 ? 0 : static_cast<std::size_t>(index);
}

// Two collections are neighbours for a kind only when they share the parent and the recorded
// place. This is decided per kind, so they may adjoin for one kind and not for another.
bool CSkinUICollectionItemFactory::FollowsAt(EPlace kind) const
{
    return m_follows != nullptr && m_states.front().SharesParentAt(m_follows->m_states.front(), kind) &&
           m_states.front().GetPlace(kind) == m_follows->m_states.front().GetPlace(kind);
}

// No value means that the item offers no end of this kind, being out of range, not built or having
// added nothing; callers then try the item before it.
std::optional<void*> CSkinUICollectionItemFactory::ItemEndAt(std::size_t index, EPlace kind) const
{
    if (index >= m_slots.size() || !m_slots[index])
        return std::nullopt;
    CItemPlaces const& item = m_places[index];
    void* const place = item.end[static_cast<std::size_t>(kind)];
    // An item that ends with a collection ends where that collection's items end.
    if (CSkinUICollectionItemFactory const* tail = item.tail)
        if (tail->m_states.front().SharesParentAt(m_states[index], kind) &&
            tail->m_states.front().GetPlace(kind) == place)
            if (std::optional<void*> inner = tail->EndAt(kind))
                return inner;
    if (place == item.start[static_cast<std::size_t>(kind)])
        return std::nullopt;
    return place;
}

std::optional<void*> CSkinUICollectionItemFactory::EndAt(EPlace kind) const
{
    // A loop: a skin may put side by side as many empty collections as its elements allow.
    for (CSkinUICollectionItemFactory const* factory = this;; factory = factory->m_follows)
    {
        // m_moves is false while no item has moved this kind's place, which saves scanning all the
        // items in vain.
        if (factory->m_moves[static_cast<std::size_t>(kind)])
            for (std::size_t i = factory->m_slots.size(); i > 0; --i)
                if (std::optional<void*> place = factory->ItemEndAt(i - 1, kind))
                    return place;
        if (!factory->FollowsAt(kind))
            return std::nullopt;
    }
}

// Finds where the collection begins now: the end of the nearest preceding neighbour with content,
// else the current start of the owning item if both began at the same place, else the recorded
// place.
void* CSkinUICollectionItemFactory::OriginAt(EPlace kind) const
{
    CSkinUICollectionItemFactory const* first = this;
    for (; first->FollowsAt(kind); first = first->m_follows)
        if (first->m_follows->m_moves[static_cast<std::size_t>(kind)])
            for (std::size_t i = first->m_follows->m_slots.size(); i > 0; --i)
                if (std::optional<void*> place = first->m_follows->ItemEndAt(i - 1, kind))
                    return *place;
    // Nothing before the first of them in its item: where that item starts now.
    CSkinUICollectionItemFactory const* owner = first->m_owner;
    if (owner != nullptr && first->m_ownerIndex < owner->m_places.size())
    {
        const std::size_t index = first->m_ownerIndex;
        if (first->m_states.front().SharesParentAt(owner->m_states[index], kind) &&
            first->m_states.front().GetPlace(kind) == owner->m_places[index].start[static_cast<std::size_t>(kind)])
            return owner->ItemStartAt(index, kind);
    }
    return first->m_states.front().GetPlace(kind);
}

// Takes the nearest earlier item that has an end. For index 3 with items 2 and 1 empty and item 0
// ending at w, the result is w. An index equal to the slot count gives the end of the collection.
void* CSkinUICollectionItemFactory::ItemStartAt(std::size_t index, EPlace kind) const
{
    if (m_moves[static_cast<std::size_t>(kind)])
        for (std::size_t i = std::min(index, m_slots.size()); i > 0; --i)
            if (std::optional<void*> place = ItemEndAt(i - 1, kind))
                return *place;
    return OriginAt(kind);
}

CSkinUIElementsHandler::CPlaces CSkinUICollectionItemFactory::ItemStart(std::size_t index) const
{
    CSkinUIElementsHandler::CPlaces places{};
    for (std::size_t k = 0; k < CSkinUIElementsHandler::kPlaceKinds; ++k)
        places[k] = ItemStartAt(index, static_cast<EPlace>(k));
    return places;
}

// Bringing the followers to front once per item made a count change cost the items times
// the followers: the items go last, the followers are raised once when the change ends.
void CSkinUICollectionItemFactory::NoteFollowers()
{
    m_raising = false;
    m_deferred = nullptr;
    CSkinUIElementsHandler::CHandlerState const& front = m_states.front();
    if (!front.lightInsert || front.lightParent == nullptr)
        return;
    if (CDeferredLightRaises* open = CDeferredLightRaises::Open())
    {
        // The new widgets are found when the change ends: those behind the last child now.
        m_deferred = open;
        m_raiseLast = LastChild(*front.lightParent);
        CDeferredLightRaises::CMove move;
        move.parent = front.lightParent;
        move.after = static_cast<GUI::ILightWidget*>(ItemStartAt(m_slots.size(), EPlace::kLight));
        // The run's first and last widgets are filled in by RaiseFollowers, once the new widgets
        // exist.
        m_deferredMove = open->Note(move);
        return;
    }
    std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> it(front.lightParent->CreateChildrenIterator());
    it->Last();
    if (it->IsDone())
        return;
    m_raiseLast = &it->GetCurrentMutable();
    m_raiseAfter = static_cast<GUI::ILightWidget*>(ItemStartAt(m_slots.size(), EPlace::kLight));
    // If the last child is the insertion point itself, nothing stands after it and no raise is
    // needed.
    m_raising = m_raiseLast != m_raiseAfter;
}

void CSkinUICollectionItemFactory::RaiseFollowers()
{
    if (CDeferredLightRaises* deferred = m_deferred)
    {
        m_deferred = nullptr;
        // The noted scope has closed, so its pointer is only compared and never followed.
        if (deferred != CDeferredLightRaises::Open())
            return;
        CDeferredLightRaises::CMove& move = deferred->At(m_deferredMove);
        CChildIterator it(move.parent->CreateChildrenIterator());
        // Walks back to the old last child. With A F n1 n2 and F noted, last becomes n2 and first
        // ends as n1; with no new widgets both stay null and Apply skips the move.
        for (it->Last(); !it->IsDone() && &it->GetCurrentMutable() != m_raiseLast; it->Previous())
        {
            if (move.last == nullptr)
                move.last = &it->GetCurrentMutable();
            move.first = &it->GetCurrentMutable();
        }
        return;
    }
    if (!m_raising)
        return;
    m_raising = false;
    // Walked from the back to the insertion point: the new widgets, then the followers. The
    // noted widgets are only compared: one that went meanwhile is not met.
    std::vector<GUI::ILightWidget*> followers;
    // A null insertion point means the very beginning, which the walk reaches without meeting a
    // widget to match.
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
        // With A F1 F2 n1 and F2 noted as last, n1 is passed over, F2 and F1 are collected and A
        // ends the walk. Raising them in reverse gives A n1 F1 F2.
        last = last || child == m_raiseLast;
        if (last)
            followers.push_back(child);
    }
    // The iterator is released before BringToFront changes the list of children it walks.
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
        // Done even when nothing is added, since RemoveSlots always restores it. A second AddSlots
        // before that would save the disabled setting.
        m_savedLayout = root->IsLayoutEnabled();
        root->EnableLayout(false);
    }
    if (n <= 0)
        return;
    // Must run before the slots grow: the insertion point is taken at the old slot count, after
    // the existing items.
    NoteFollowers();
    m_states.resize(m_states.size() + static_cast<std::size_t>(n));
    m_slots.resize(m_slots.size() + static_cast<std::size_t>(n));
    m_places.resize(m_slots.size());
}

void CSkinUICollectionItemFactory::RemoveSlots(int n)
{
    RaiseFollowers();
    if (Layout::IGroupLayoutCell* root = m_states.front().container)
        root->EnableLayout(m_savedLayout);
    if (n >= 0)
        return;
    // Asking for more than there are removes them all: -5 with 3 slots removes 3. Widening to long
    // before the negation covers the lowest int where long is wider.
    const std::size_t removed = std::min(m_slots.size(), static_cast<std::size_t>(-static_cast<long>(n)));
    m_slots.resize(m_slots.size() - removed);
    m_places.resize(m_slots.size());
    // The entry left at the end is the state from which the next added item will start.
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
    // Taken off the open list first, so that it keeps no pointers to widgets destroyed with the
    // item. The slot itself stays, empty, until RemoveSlots.
    if (item && m_outerOpenList != nullptr)
        for (GUI::IChildCreate* widget : item->GetSkinData().GetWidgets())
            m_outerOpenList->RemoveWidget(widget);
    item.reset();
}

// New items must be created in ascending order: each one reads the state that the item before it
// left in m_states.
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
        const auto slot = static_cast<std::size_t>(index);
        // The item starts where the one before it ends now, or where the collection stands
        // after those written before it at the same place.
        CSkinUIElementsHandler::CHandlerState start = m_states[slot];
        const CSkinUIElementsHandler::CPlaces places = ItemStart(slot);
        for (std::size_t k = 0; k < places.size(); ++k)
            start.SetPlace(static_cast<EPlace>(k), places[k]);
        // Set before the replay, because collections nested in this item may look up its start
        // while they build.
        m_places[slot] = {places, places, nullptr};
        handler.RestoreState(start);
        handler.SetItemOwner(this, index);
        handler.SetRootEndFlag(false);
        handler.StartModel(Containers::CNamedAttributes());
        std::unique_ptr<IParsedTemplateInstance> paused(parser.ReplayContent(*m_content, attributes));
        // Where the item's own content ends: its collections build their items at its end.
        m_places[slot].end = handler.SaveState().GetPlaces();
        m_places[slot].tail = handler.GetLastCollection();
        // Once true it stays true. An item ending in a collection counts even if it added nothing,
        // since that collection can gain items later.
        for (std::size_t k = 0; k < places.size(); ++k)
            m_moves[k] = m_moves[k] || m_places[slot].tail != nullptr || m_places[slot].end[k] != places[k];
        handler.OnSkinElementEnd();
        // Kept for the last item too: items added later start where it ended.
        m_states[static_cast<std::size_t>(index) + 1] = handler.SaveState();
    }
    // The item is kept even when its content logged errors. Warnings alone open no report, but are
    // listed beside an error.
    if (log.GetMessageCount(Core::IMessageLog::kError) > 0)
        ShowSkinParseReport(log, nullptr, true, true);
    m_slots[static_cast<std::size_t>(index)] = std::move(item);
}

} // namespace Orvex::SkinEngine
