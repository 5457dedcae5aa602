/*
 * Handles collections by recording their inner content instead of building it at once. In the
 * pre-parse pass the recording is replayed once under wildcard ids, so that what the content
 * refers to is requested. In the build pass the start handler creates and registers the collection
 * and queues its count or its sources, and the end handler turns the recording into the factory
 * for its items. Start and end handlers must run in pairs: one begins the recording that the other
 * ends, and the pending collection is handed over through the model factory.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CCollectionItemBudget.h"
#include "SkinEngine/CForEachSkinCollection.h"
#include "SkinEngine/CSkinCollection.h"
#include "SkinEngine/CSkinModelCollectionItemFactory.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/IParsedTemplate.h"
#include "SkinEngine/IParsedTemplateInstance.h"
#include "SkinEngine/SkinLimits.h"
#include "SkinEngine/TConnectByRefWithIdCommand.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/CCharStringTokenizer.h"
#include "core/NamedAttributesFunctions.h"
#include "core/TDestroyAdapter.h"
#include "datamodel/DataModelValueWrappers.h"

#include <algorithm>

namespace Orvex::SkinEngine::ModelElements {

using namespace DataModel;
using namespace DataModel::Objects;

namespace {

// The count command of a COLLECTION: the start count, given in the link phase.
class CSetCountCommand : public Core::ICommand
{
public:
    CSetCountCommand(CSkinCollection& collection, int count) : collection(collection), count(count) {}
    void Execute() override { collection.SetCount(count); }

private:
    // Borrowed, so the collection must live until the queued command has run.
    CSkinCollection& collection;
    int count;
};

/// Replays the recorded content once with the item names bound to "<id>[*]" patterns, so
/// that the pre-parse handlers request what every item will refer to.
bool ReplayForRequests(CSkinModelFactory& factory, bool forEach)
{
    // Receives the attribute copy that PreParseCollectionStart gave to the parser; this function
    // frees it together with the content.
    Containers::CNamedAttributes* recorded = nullptr;
    std::unique_ptr<IParsedTemplate> content(factory.GetParser().EndContentRecording(&recorded));
    std::unique_ptr<Containers::CNamedAttributes> copy(recorded);
    // Without a recording there is nothing to request, which is not a failure.
    if (!content || !copy)
        return true;
    const CCharString itemIdName(AttributeOr(*copy, Attribute::kItemName, Attribute::kItemId));
    CCharString pattern(copy->GetValue(Attribute::kId));
    pattern.Append("[*]");
    Containers::CNamedAttributes parameters;
    parameters.SetValue(itemIdName.GetString(), pattern.GetString());
    // With id "f", item name "ch" and sources "a;b", the content sees ch as "f[*]", a_ch as "a[*]"
    // and b_ch as "b[*]". A plain collection binds only the first of these.
    if (forEach)
    {
        const CCharString sources(copy->GetValue(Attribute::kCollectionId));
        Core::CCharStringTokenizer tokens(sources, ';');
        for (tokens.First(); !tokens.IsDone(); tokens.Next())
        {
            CCharString name(tokens.GetToken());
            name.Append("_");
            name.Append(itemIdName);
            CCharString sourcePattern(tokens.GetToken());
            sourcePattern.Append("[*]");
            parameters.SetValue(name.GetString(), sourcePattern.GetString());
        }
    }
    // Declared after content and parameters, so it is destroyed before them.
    std::unique_ptr<IParsedTemplateInstance> paused(factory.GetParser().ReplayContent(*content, parameters));
    return true;
}

/// The recorded content as a model item factory, or null when nothing was recorded.
ISkinCollectionItemFactory* TakeModelItemFactory(CSkinModelFactory& factory)
{
    // No attributes are asked for, because the build pass starts its recording without any.
    IParsedTemplate* content = factory.GetParser().EndContentRecording();
    if (content == nullptr)
        return nullptr;
    // The content is not freed here but handed on to the item factory, together with the parser's
    // public state.
    return new CSkinModelCollectionItemFactory(factory.GetLookupModel(), content, factory.GetParser().GetPublicState(),
                                               factory.GetUrlOpener());
}

} // namespace

bool PreParseCollectionStart(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    // The end handler gets only the model factory, so the attributes it needs are copied now and
    // travel with the recording.
    auto* copy = new Containers::CNamedAttributes;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> names(attributes.CreateNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<char const*>> values(attributes.CreateValuesIterator());
    // The two iterators must advance together, since a name and its value are matched by position
    // alone.
    for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next())
        copy->SetValue(names->GetValue(), values->GetValue());
    factory.GetParser().BeginContentRecording(copy);
    return true;
}

bool PreParseCollectionEnd(CSkinModelFactory& factory) { return ReplayForRequests(factory, false); }

bool PreParseForEachEnd(CSkinModelFactory& factory) { return ReplayForRequests(factory, true); }

bool StartCollection(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    // Starts before the checks below, so that the end handler has a recording to end even when
    // this element is refused.
    factory.GetParser().BeginContentRecording(nullptr);
    char const* id = attributes.GetValue(Attribute::kId);
    if (id == nullptr)
    {
        factory.LogMessage(Core::IMessageLog::kError, "Cannot create collection, id field is empty.");
        return false;
    }
    int start = Containers::GetIntAttribute(attributes, Attribute::kCount, 0);
    const int lower = Containers::GetIntAttribute(attributes, Attribute::kMinCount, 0);
    int upper = Containers::GetIntAttribute(attributes, Attribute::kMaxCount, SkinLimits::kMaxCollectionCount);
    if (upper > SkinLimits::kMaxCollectionCount)
    {
        CCharString text(id);
        // The number is spelled out in the text, so it has to change together with
        // kMaxCollectionCount.
        text.Append(": max_count is above the 10000 items a collection may hold; 10000 is used.");
        factory.LogMessage(Core::IMessageLog::kWarning, text.GetString());
        upper = SkinLimits::kMaxCollectionCount;
    }
    // The upper bound is applied last and wins: count 2 with min_count 5 and max_count 3 gives
    // max(2, 5) = 5, then min(5, 3) = 3.
    start = std::min(std::max(start, lower), upper);
    auto* collection = new CSkinCollection(id, lower, upper);
    // The budget is shared through the lookup model, so this collection's items count together
    // with those of other collections, besides its own upper bound.
    collection->SetItemBudget(&factory.GetLookupModel().GetCollectionItemBudget());
    // Remembers the collection for EndCollection, which receives nothing but the factory.
    factory.SetPendingCollections(collection, nullptr);
    if (attributes.GetValue(Attribute::kItemName) != nullptr)
        collection->SetItemIdName(attributes.GetValue(Attribute::kItemName));
    // An empty id is allowed, unlike a missing one: the collection is then not registered under a
    // name, and the model only keeps it for destruction.
    if (*id != '\0')
        factory.GetTargetModel().AddCollection(id, collection, true);
    else
        factory.GetTargetModel().AddOwnedObject(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));

    // A refused count parameter makes the element return false, but the persistence attributes and
    // the start count are still set up.
    bool result = true;
    CCharString name;
    int mask = 0;
    // The count becomes a parameter only when it was requested; name and mask are filled in by
    // this call.
    if (factory.RequestedSettingName(attributes, Attribute::kCount, name, mask))
    {
        auto* wrapper = new CCountValueWrapper(static_cast<Containers::ICount*>(collection),
                                               &Containers::IConstCount::GetCount, &Containers::ICount::SetCount,
                                               nullptr, nullptr, &collection->GetCountChangedEvent(), nullptr, nullptr);
        // The range the collection keeps to (a min_count above max_count is brought down to it).
        wrapper->GetMutableInfo().CopyFrom(
            CParamInfo(1, static_cast<float>(collection->GetMinCount()), static_cast<float>(collection->GetMaxCount()),
                       static_cast<float>(start), name.GetString(), nullptr, nullptr, nullptr, true));
        result = factory.GetTargetModel().AddParam(name.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper),
                                                   mask, true);
    }
    factory.RecordPersistenceAttributes(id, attributes);
    // The content is still being recorded and the item factory is set only in EndCollection, so
    // the count has to wait for the link phase.
    factory.QueueCountCommand(new CSetCountCommand(*collection, start));
    return result;
}

bool StartForEach(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    factory.GetParser().BeginContentRecording(nullptr);
    char const* sources = attributes.GetValue(Attribute::kCollectionId);
    if (sources == nullptr)
    {
        factory.LogMessage(Core::IMessageLog::kError,
                           "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    char const* id = attributes.GetValue(Attribute::kId);
    auto* collection = new CForEachSkinCollection(id);
    collection->SetItemBudget(&factory.GetLookupModel().GetCollectionItemBudget());
    factory.SetPendingCollections(nullptr, collection);
    if (attributes.GetValue(Attribute::kItemName) != nullptr)
        collection->SetItemIdName(attributes.GetValue(Attribute::kItemName));
    // Without an id there is no name to register, so the collection is added as a connector
    // instead.
    if (!IsEmpty(id))
        factory.GetTargetModel().AddConstCollection(id, collection, true);
    else
        factory.GetTargetModel().AddConnector(collection, true);

    bool result = true;
    CCharString name;
    int mask = 0;
    if (factory.RequestedSettingName(attributes, Attribute::kCount, name, mask))
    {
        // The wrapper is given no setter, unlike that of StartCollection, so this count can be
        // read but not set.
        auto* wrapper = new CConstCountValueWrapper(static_cast<Containers::IConstCount*>(collection),
                                                    &Containers::IConstCount::GetCount,
                                                    &collection->GetCountChangedEvent(), nullptr, nullptr);
        wrapper->GetMutableInfo().CopyFrom(CParamInfo(1, 0.0f, 2147483648.0f,
                                                      static_cast<float>(collection->GetCount()), name.GetString(),
                                                      nullptr, nullptr, nullptr, true));
        result = factory.GetTargetModel().AddConstParam(
            name.GetString(), static_cast<ISkinModel::TConstParamWrapper*>(wrapper), mask, true);
    }
    const CCharString list(sources);
    Core::CCharStringTokenizer tokens(list, ';');
    for (tokens.First(); !tokens.IsDone(); tokens.Next())
    {
        // Each listed id gets its own command: "a;b" queues two AddSource calls, each passing the
        // id along with the collection found. The command copies the id, so the token text need
        // not outlive this statement.
        factory.QueuePreLinkCommand(new TConnectByRefWithIdCommand<CForEachSkinCollection, IConstCollection>(
            factory.GetLookupDictionary(), collection, &CForEachSkinCollection::AddSource,
            tokens.GetToken().GetString()));
    }
    return result;
}

bool EndCollection(CSkinModelFactory& factory)
{
    // Only now is the content complete; the count command queued by StartCollection runs after
    // this.
    if (ISkinCollectionItemFactory* itemFactory = TakeModelItemFactory(factory))
        factory.SetCollectionItemFactory(itemFactory);
    return true;
}

bool EndForEach(CSkinModelFactory& factory)
{
    // The sources queued by StartForEach are added later, so the item factory is set before the
    // first of them arrives.
    if (ISkinCollectionItemFactory* itemFactory = TakeModelItemFactory(factory))
        factory.SetForEachItemFactory(itemFactory);
    return true;
}

} // namespace Orvex::SkinEngine::ModelElements
