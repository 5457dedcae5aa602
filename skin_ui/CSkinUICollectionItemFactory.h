#pragma once

#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ISkinCollectionItemFactory.h"
#include "skin_ui/CSkinUIElementsHandler.h"
#include "serialization/CMemDataObject.h"

#include <memory>
#include <vector>

namespace Orvex::GUI {
class CResourcesManager;
}

namespace Orvex::SkinEngine {

class CSkinUICollectionItem;
class IParsedTemplate;
class ISkinUI;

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
    /// The collection just before this one at the same place of the same light parent (no
    /// widget between them): this one's items go in front of that one's, whenever either is
    /// built. The link is undone when either factory goes.
    void Follow(CSkinUICollectionItemFactory* previous);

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
    CSkinUICollectionItemFactory* m_follows = nullptr;
    CSkinUICollectionItemFactory* m_followedBy = nullptr;
    /// While items are added in a light parent: the new items' widgets go last, and once the
    /// count has changed the children from just behind m_raiseAfter (the first for null) to
    /// m_raiseLast, the last child when the change began, go in front of them again.
    bool m_raising = false;
    GUI::ILightWidget* m_raiseAfter = nullptr;
    GUI::ILightWidget* m_raiseLast = nullptr;

    /// The light parent's child behind which the next item's first widget goes: the last
    /// widget of the last item built, else where the collection followed stands.
    GUI::ILightWidget* InsertPoint() const;
    void NoteFollowers();
    void RaiseFollowers();
};

} // namespace Orvex::SkinEngine
