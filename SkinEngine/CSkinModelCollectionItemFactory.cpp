/*
 * Keeps one slot per collection entry and fills a slot by replaying the recorded content into a
 * new model that looks up ids in the outer one. AddSlots makes empty slots, CreateItem fills one,
 * and GetItem gives null for an empty one. DestroyItem empties a slot but keeps it, so later
 * indices do not shift.
 */
#include "SkinEngine/CSkinModelCollectionItemFactory.h"

#include "SkinEngine/CSkinModelCollectionItem.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/IParsedTemplate.h"
#include "SkinEngine/IParsedTemplateInstance.h"
#include "core/CMemMessageLog.h"
#include "core/CNamedAttributes.h"

#include <algorithm>

namespace Orvex::SkinEngine {

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel& outer, IParsedTemplate* content,
                                                                 CSkinParser::CPublicState& state,
                                                                 COpenUrlFunctionWrapperCommand::TOpener urlOpener)
    : linkGuard(outer.GetAllObjects()), outer(outer), content(content), urlOpener(urlOpener)
{
    state.Serialize(parserState);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory()
{
    linkGuard.Disconnect();
    slots.clear();
    content.reset();
}

void CSkinModelCollectionItemFactory::AddSlots(int n)
{
    if (n > 0)
        slots.resize(slots.size() + static_cast<std::size_t>(n));
}

// Acts only on a negative n, as AddSlots does only on a positive one. Slots go from the end and
// stop at zero: with 5 slots, -2 leaves 3 and -9 leaves 0.
void CSkinModelCollectionItemFactory::RemoveSlots(int n)
{
    if (n < 0)
        slots.resize(static_cast<std::size_t>(std::max(0, static_cast<int>(slots.size()) + n)));
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return slots[static_cast<std::size_t>(index)].get();
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    auto& item = slots[static_cast<std::size_t>(index)];
    // The shared guard files an item's watches under its model's address, so they are released
    // while that model still exists.
    if (item)
        linkGuard.Release(&item->GetModel());
    item.reset();
}

void CSkinModelCollectionItemFactory::CreateItem(int index, Containers::CNamedAttributes& attributes)
{
    if (index < 0 || index >= GetCount() || !content)
        return;
    auto item = std::make_unique<CSkinModelCollectionItem>(outer);
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log);
    parser.GetPublicState().Deserialize(parserState);
    {
        CSkinModelFactory factory(log, parser, item->GetModel(), &outer, nullptr);
        factory.SetUrlOpener(urlOpener);
        factory.SetLinkGuard(&linkGuard);
        factory.OnModelElementStart(Containers::CNamedAttributes());
        std::unique_ptr<IParsedTemplateInstance> paused(parser.ReplayContent(*content, attributes));
        factory.OnModelElementEnd();
        // The parser outlives this block but the factory does not, so its handlers come off here.
        parser.ResetHandlers();
    }
    slots[static_cast<std::size_t>(index)] = std::move(item);
}

} // namespace Orvex::SkinEngine
