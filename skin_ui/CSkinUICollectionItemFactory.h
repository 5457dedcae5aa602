#pragma once

#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ISkinCollectionItemFactory.h"
#include "skin_ui/CSkinUIElementsHandler.h"
#include "serialization/CMemDataObject.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Orvex::GUI {
class CResourcesManager;
}

namespace Orvex::SkinEngine {

class CSkinUICollectionItem;
class IParsedTemplate;
class ISkinUI;

/// While one is open on a thread (the outermost counts), the collections that grow in a light
/// parent note where their new widgets go, and the parent's children are put in that order
/// once, when it closes: the siblings behind each collection are not raised once per
/// collection. The ranks of light children only grow, so the items cannot go in mid-list.
class CDeferredLightRaises
{
public:
    CDeferredLightRaises();
    CDeferredLightRaises(CDeferredLightRaises const&) = delete;
    CDeferredLightRaises& operator=(CDeferredLightRaises const&) = delete;
    ~CDeferredLightRaises();

    /// The batch open on this thread, if any.
    static CDeferredLightRaises* Open();

    /// The widgets from first to last, added to parent in a row, go just behind after (null:
    /// first); moves apply in the order they were noted.
    struct CMove
    {
        GUI::ILightWidget* parent = nullptr;
        GUI::ILightWidget* after = nullptr;
        GUI::ILightWidget* first = nullptr;
        GUI::ILightWidget* last = nullptr;
    };
    std::size_t Note(CMove const& move);
    CMove& At(std::size_t index) { return m_moves[index]; }

private:
    bool m_outermost;
    std::vector<CMove> m_moves;

    void Apply();
};

/// Builds the UI items of a collection by replaying the recorded content of its element once
/// per item through an element handler of its own, in the nesting state where the previous
/// item ended (item 0 in the state at the element). Item ids resolve in the outer skin's
/// model. While items are built or removed the root container's layout is off, so a count
/// change lays out once.
class CSkinUICollectionItemFactory : public virtual ISkinCollectionItemFactory
{
public:
    /// Takes ownership of content; outer and resources are borrowed. Keeps a copy of state and
    /// a snapshot of the parser's public state, so that items resolve paths as the element's
    /// file did. extraElements are registered on every item's handler.
    CSkinUICollectionItemFactory(ISkinUI& outer, IParsedTemplate* content, GUI::CResourcesManager* resources,
                                 CSkinUIElementsHandler::CHandlerState const& state,
                                 CSkinParser::CPublicState& parserState,
                                 std::vector<CSkinUIElementsHandler::CExtraElement> extraElements = {});
    CSkinUICollectionItemFactory(CSkinUICollectionItemFactory const&) = delete;
    CSkinUICollectionItemFactory& operator=(CSkinUICollectionItemFactory const&) = delete;
    ~CSkinUICollectionItemFactory() override;

    /// Where items report their queued widgets (the handler of the skin being built); null:
    /// each item's handler creates its own widgets.
    void SetElementsHandler(ISkinWidgetOpenList* openList) { m_outerOpenList = openList; }
    /// The collection written just before this one by the same handler. Where both stand at
    /// the same place (nothing between them in a container, table, light or native parent),
    /// this one's items go after that one's, whenever either is built. The link is undone
    /// when either factory goes.
    void Follow(CSkinUICollectionItemFactory* previous);
    /// The collection and item whose content holds this one: where nothing stands before this
    /// one in the item, its items start where the item starts then, not where it started.
    void SetOwner(CSkinUICollectionItemFactory* owner, int index);
    /// The places an item built at index would start at now, one per kind.
    CSkinUIElementsHandler::CPlaces ItemStart(std::size_t index) const;

    int GetCount() const override { return static_cast<int>(m_slots.size()); }
    void AddSlots(int n) override;
    void CreateItem(int index, Containers::CNamedAttributes& attributes) override;
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    void RemoveSlots(int n) override;

private:
    ISkinUI& m_outer;
    std::unique_ptr<IParsedTemplate> m_content;
    GUI::CResourcesManager* m_resources;
    Serialization::CMemDataObject m_parserState;
    bool m_savedLayout = true;
    ISkinWidgetOpenList* m_outerOpenList = nullptr;
    /// One more than there are slots: entry i is the state item i starts in.
    std::vector<CSkinUIElementsHandler::CHandlerState> m_states;
    std::vector<std::unique_ptr<CSkinUICollectionItem>> m_slots;
    std::vector<CSkinUIElementsHandler::CExtraElement> m_extraElements;
    /// Per slot: the places the item was built at, where its own content ended (before its
    /// collections built their items) and the collection it ended with, if any.
    struct CItemPlaces
    {
        CSkinUIElementsHandler::CPlaces start{};
        CSkinUIElementsHandler::CPlaces end{};
        CSkinUICollectionItemFactory* tail = nullptr;
    };
    std::vector<CItemPlaces> m_places;
    /// Per kind: whether an item built so far moved the place or ended with a collection; the
    /// items of one that never did are not walked.
    std::array<bool, CSkinUIElementsHandler::kPlaceKinds> m_moves{};
    CSkinUICollectionItemFactory* m_follows = nullptr;
    CSkinUICollectionItemFactory* m_followedBy = nullptr;
    CSkinUICollectionItemFactory* m_owner = nullptr;
    std::size_t m_ownerIndex = 0;
    /// While items are added in a light parent: the new items' widgets go last, and once the
    /// count has changed the children from just behind m_raiseAfter (the first for null) to
    /// m_raiseLast, the last child when the change began, go in front of them again.
    bool m_raising = false;
    GUI::ILightWidget* m_raiseAfter = nullptr;
    GUI::ILightWidget* m_raiseLast = nullptr;
    /// While a batch of deferred raises is open: the move noted for the change under way.
    CDeferredLightRaises* m_deferred = nullptr;
    std::size_t m_deferredMove = 0;

    using EPlace = CSkinUIElementsHandler::EPlace;
    /// Whether the collection before this one stands at the same place of this kind.
    bool FollowsAt(EPlace kind) const;
    /// The place of this kind just after the last item of this collection, or of the ones
    /// before it at the same place, that moved it; none when no item did.
    std::optional<void*> EndAt(EPlace kind) const;
    /// The place of this kind where item index ended; none when it moved nothing there.
    std::optional<void*> ItemEndAt(std::size_t index, EPlace kind) const;
    /// Where item index starts at this kind, resolved now.
    void* ItemStartAt(std::size_t index, EPlace kind) const;
    /// Where the first item starts at this kind, resolved now.
    void* OriginAt(EPlace kind) const;
    void NoteFollowers();
    void RaiseFollowers();
};

} // namespace Orvex::SkinEngine
