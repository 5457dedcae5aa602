/*
 * Turns the model elements reported by the parser into objects of a target model. An optional
 * first pass records which names are referred to; the parse pass builds objects and queues the
 * references between them. OnModelElementEnd runs those queues once the elements have been read,
 * then Clean readies the factory for another model. Objects are made for the target model, while
 * ids and requests go through the lookup model, which is the outer one for collection items.
 */
#include "SkinEngine/CSkinModelFactory.h"

#include "SkinEngine/SkinAttributeNames.h"
#include "SkinEngine/SkinElementNames.h"
#include "SkinEngine/CForEachSkinCollection.h"
#include "SkinEngine/CLinkEndsGuard.h"
#include "SkinEngine/CSkinCollection.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/IScriptEngine.h"
#include "SkinEngine/ISkinCollectionItemFactory.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "SkinEngine/model/elements/ModelElements.h"
#include "core/IConstValueIterator.h"
#include "core/IDynamicObject.h"
#include "core/IRefreshTime.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/DataModelValueWrappers.h"

namespace Orvex::SkinEngine {

namespace Attribute = AttributeNames;
namespace Element = ElementNames;

using namespace DataModel;
using namespace DataModel::Objects;
using Containers::IConstNamedAttributes;
using Core::CCharString;

// SelectLookup comes first so that both cached pointers are set before the handlers get this
// factory. Registering here serves owners that never call Parse, such as the collection item
// factory, which replays recorded content instead.
CSkinModelFactory::CSkinModelFactory(Core::IMessageLog& log, CSkinParser& parser, ISkinModel& targetModel,
                                     ISkinModel* outerModel, IScriptEngine* scriptEngine)
    : log(log), parser(parser), targetModel(targetModel), outerModel(outerModel), scriptEngine(scriptEngine),
      lookupDictionary(nullptr), exposure(nullptr), preParsed(false), pendingForEach(nullptr),
      pendingCollection(nullptr)
{
    SelectLookup();
    RegisterParseHandlers();
}

CSkinModelFactory::~CSkinModelFactory() { Clean(); }

// Passes.

void CSkinModelFactory::RegisterPreParseHandlers()
{
    ModelElements::RegisterHandlers(*this, ModelElements::EPass::kPreParse);
}

void CSkinModelFactory::RegisterParseHandlers()
{
    ModelElements::RegisterHandlers(*this, ModelElements::EPass::kParse);
}

bool CSkinModelFactory::PreParse(char const* path)
{
    // The constructor has already registered the parse handlers, so they must come off before this
    // pass.
    parser.ResetHandlers();
    parser.SetRootElementName(Element::kModel);
    LogMessage(Core::IMessageLog::kInformation, "Pre-Parsing the model...");
    RegisterPreParseHandlers();
    ExportVariablesToParser();
    preParsed = parser.Parse(path);
    return preParsed;
}

bool CSkinModelFactory::Parse(char const* path, bool prePass)
{
    // Requests must be in place before the parse pass, because masks are asked for while objects
    // are built. The "*" goes to the lookup model's exposure, so with an outer model set it widens
    // that model's requests.
    if (preParsed || !prePass)
    {
        exposure->AddRequestedName("*");
    }
    else if (!PreParse(path))
    {
        LogMessage(Core::IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    LogMessage(Core::IMessageLog::kInformation, "Parsing the model...");
    parser.ResetHandlers();
    parser.SetRootElementName(Element::kModel);
    RegisterParseHandlers();
    ExportVariablesToParser();
    if (parser.Parse(path))
        return true;
    LogMessage(Core::IMessageLog::kError, "Fatal error: model parsing failed");
    return false;
}

void CSkinModelFactory::ExportVariablesToParser()
{
    std::unique_ptr<Containers::IConstValueIterator<char const*>> names(variables.CreateNamesIterator());
    // The two iterators move in step, so the pairing relies on the table giving names and values
    // in the same order.
    std::unique_ptr<Containers::IConstValueIterator<char const*>> values(variables.CreateValuesIterator());
    for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next())
        parser.SetVariable(names->GetValue(), values->GetValue());
}

// Collections: the starts are the element creators'; the item factories come back here.

bool CSkinModelFactory::OnCollectionElementStart(IConstNamedAttributes const& attributes)
{
    return ModelElements::StartCollection(*this, attributes);
}

bool CSkinModelFactory::OnForEachElementStart(IConstNamedAttributes const& attributes)
{
    return ModelElements::StartForEach(*this, attributes);
}

bool CSkinModelFactory::SetCollectionItemFactory(ISkinCollectionItemFactory* itemFactory)
{
    if (pendingCollection == nullptr)
    {
        delete itemFactory;
        return true;
    }
    CSkinCollection* collection = pendingCollection;
    // Clearing the pointer before the hand-over means that a second item factory finds nothing
    // pending and is deleted instead of replacing the first.
    pendingCollection = nullptr;
    collection->SetFactory(itemFactory);
    return true;
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* itemFactory)
{
    if (pendingForEach == nullptr)
    {
        delete itemFactory;
        return true;
    }
    CForEachSkinCollection* collection = pendingForEach;
    pendingForEach = nullptr;
    collection->SetFactory(itemFactory);
    return true;
}

void CSkinModelFactory::SetOuterModel(ISkinModel* model)
{
    outerModel = model;
    SelectLookup();
}

// Both pointers are cached, so a change of outerModel has to be followed by this call; otherwise
// ids would still be looked up and requested in the previous model.
void CSkinModelFactory::SelectLookup()
{
    ISkinModel& model = GetLookupModel();
    lookupDictionary = &model.GetAllObjects();
    exposure = &model.GetExposure();
}

void CSkinModelFactory::Clean()
{
    persistentIds.Clear();
    exposedIds.Clear();
    preParsed = false;
    preLinkCommands.clear();
    countCommands.clear();
    connectCommands.clear();
    // The guard is only forgotten, not deleted, because the target model owns it. The next
    // reference without a shared guard makes a new one.
    linkGuard = nullptr;
}

void CSkinModelFactory::QueueReference(Core::TIReturnCommand<bool>* command, char const* id, Core::IDisconnect* holder)
{
    QueueConnectCommand(command);
    if (sharedLinkGuard != nullptr)
    {
        // The target model is the key of this watch: the item factory's DestroyItem releases an
        // item's watches by that same model.
        sharedLinkGuard->Watch(id, holder, &targetModel);
        return;
    }
    // The first reference makes the guard and later ones reuse it, so one model read adds a single
    // connector however many references it has.
    if (linkGuard == nullptr)
    {
        linkGuard = new CLinkEndsGuard(*lookupDictionary);
        targetModel.AddConnector(linkGuard, true);
    }
    linkGuard->Watch(id, holder);
}

bool CSkinModelFactory::RunCommands(TConnectCommandList& commands)
{
    bool result = true;
    for (auto& command : commands)
    {
        // Execute stands left of && so that an earlier failure does not skip later commands:
        // results false, true give false with both run. A command must not queue into the list
        // being run, since growth would invalidate this loop.
        result = command->Execute() && result;
        command.reset();
    }
    commands.clear();
    return result;
}

bool CSkinModelFactory::OnModelElementStart(IConstNamedAttributes const& attributes)
{
    // -1 stands for an absent time, so an attribute set to -1 counts as absent. An object's own
    // attribute wins: with refresh_time_ms 50 and gain_refresh_time 10, "gain" gets 10 and a
    // refreshable object without its own attribute gets 50. With neither, the object keeps its
    // time.
    const int defaultTime = Containers::GetIntAttribute(attributes, Attribute::kRefreshTimeMs, -1);
    ISkinDynamicObjectsDictionary& objects = targetModel.GetAllObjects();
    std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(objects.CreateIdIterator());
    for (ids->First(); !ids->IsDone(); ids->Next())
    {
        char const* id = ids->GetValue();
        Runtime::IDynamicObject* object = objects.Find(id);
        auto* refreshed =
            object != nullptr
                ? static_cast<Core::IRefreshTime*>(object->GetInterfaceMutable(Core::IRefreshTime::InterfaceID))
                : nullptr;
        if (refreshed == nullptr)
            continue;
        CCharString name(id);
        name.Append(Attribute::kRefreshTimeSuffix);
        const int time = Containers::GetIntAttribute(attributes, name.GetString(), -1);
        if (time != -1)
            refreshed->SetRefreshTime(time);
        else if (defaultTime != -1)
            refreshed->SetRefreshTime(defaultTime);
    }
    targetModel.SetName(attributes.GetValue(Attribute::kId));
    // A second model read into the same target keeps the first one's "alive".
    if (outerModel == nullptr && exposure->GetParamRequestMask("alive") != 0 && objects.Find("alive") == nullptr)
    {
        // The wrapper is built on the target model's own IsEnabled and change event, so "alive"
        // keeps no separate state that would need updating when the model is enabled.
        auto* alive =
            new CConstEnableValueWrapper(static_cast<Core::IConstEnable*>(&targetModel), &Core::IConstEnable::IsEnabled,
                                         &targetModel.GetEnabledChangedEvent(), nullptr, nullptr);
        alive->GetMutableInfo().CopyFrom(ModelElements::BooleanSettingInfo("alive", false, "asleep;alive"));
        targetModel.AddConstParam("alive", static_cast<ISkinModel::TConstParamWrapper*>(alive), 7, true);
    }
    return true;
}

bool CSkinModelFactory::OnModelElementEnd()
{
    bool result = true;
    // Publishing comes before the queues run because references are looked up in the outer
    // dictionary; unpublished objects of this model could not be found there.
    if (outerModel != nullptr)
    {
        ISkinDynamicObjectsDictionary& objects = targetModel.GetAllObjects();
        ISkinDynamicObjectsDictionary& outerObjects = outerModel->GetAllObjects();
        std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(objects.CreateIdIterator());
        // A MODEL inside an item's content ends before the item does: what it published is
        // in the outer model already.
        for (ids->First(); !ids->IsDone(); ids->Next())
        {
            Runtime::IDynamicObject* object = objects.Find(ids->GetValue());
            if (outerObjects.Find(ids->GetValue()) != object)
                result = outerObjects.Add(ids->GetValue(), object, false) && result;
        }
    }
    LogMessage(Core::IMessageLog::kInformation, "Pre-Linking objects (managing dynamic collections)...");
    // The connect commands run last so that items made by the two earlier queues have already
    // published their objects and can be referred to.
    result = RunCommands(preLinkCommands) && result;
    LogMessage(Core::IMessageLog::kInformation, "Setting up collections count...");
    for (auto& command : countCommands)
    {
        command->Execute();
        command.reset();
    }
    countCommands.clear();
    LogMessage(Core::IMessageLog::kInformation, "Linking objects...");
    result = RunCommands(connectCommands) && result;

    LogMessage(Core::IMessageLog::kInformation, "Storing objects information...");
    Core::CCharStringTokenizer persistent(persistentIds, ';');
    for (persistent.First(); !persistent.IsDone(); persistent.Next())
    {
        char const* id = persistent.GetToken().GetString();
        // The outer model is asked only after the target model has accepted the id, and a refusal
        // by either gives the warning. The result is left alone, so persistence and exposure
        // cannot make the link phase fail.
        bool made = targetModel.MakePersistent(id, true);
        if (made && outerModel != nullptr)
            made = outerModel->MakePersistent(id, true);
        if (!made)
        {
            CCharString text(id);
            text.Append(": cannot make object persistent (already persistent or unknown object).");
            LogMessage(Core::IMessageLog::kWarning, text.GetString());
        }
    }
    Core::CCharStringTokenizer exposed(exposedIds, ';');
    for (exposed.First(); !exposed.IsDone(); exposed.Next())
    {
        char const* id = exposed.GetToken().GetString();
        if (!targetModel.Expose(id))
        {
            CCharString text(id);
            text.Append(": cannot expose object (already exposed or unknown object).");
            LogMessage(Core::IMessageLog::kWarning, text.GetString());
        }
    }
    // Attaching waits until the objects are linked, and a model with an outer one is skipped even
    // if an engine was given.
    if (outerModel == nullptr && scriptEngine != nullptr)
        scriptEngine->AttachModel(targetModel);
    LogMessage(Core::IMessageLog::kInformation, "Cleaning...");
    // The queues and id lists are emptied before enabling, so whatever reacts to the enabled model
    // finds no leftovers of this read.
    Clean();
    targetModel.SetEnabled(true);
    return result;
}

void CSkinModelFactory::LogMessage(int type, char const* text) { log.AddMessage(type, text, 0); }

CCharString CSkinModelFactory::Prefixed(char const* prefix, char const* name)
{
    CCharString text(prefix);
    text.Append(name);
    return text;
}

// OnModelElementEnd splits the list at ";" again, so an appended list simply merges: "a" followed
// by "b;c" gives "a;b;c", which is three ids.
void CSkinModelFactory::AppendId(CCharString& list, char const* id)
{
    if (list.GetLength() > 0)
        list.Append(";");
    list.Append(id);
}

// Requests and lists.

void CSkinModelFactory::RequestReferencedObject(IConstNamedAttributes const& attributes, char const* name)
{
    char const* value = attributes.GetValue(name);
    if (value != nullptr)
        exposure->AddRequestedName(value);
}

// Tokens may be patterns as well as names: with CSkinModelExposure, "a;osc*" adds one plain name
// and one pattern.
void CSkinModelFactory::RequestIdList(char const* text)
{
    const CCharString list(text);
    Core::CCharStringTokenizer tokens(list, ';');
    for (tokens.First(); !tokens.IsDone(); tokens.Next())
        exposure->AddRequestedName(tokens.GetToken().GetString());
}

void CSkinModelFactory::AddPersistentId(char const* id) { AppendId(persistentIds, id); }

void CSkinModelFactory::AddExposedId(char const* id) { AppendId(exposedIds, id); }

// Both pointers are replaced together, so a collection still waiting for its item factory loses
// its claim when another one starts.
void CSkinModelFactory::SetPendingCollections(CSkinCollection* collection, CForEachSkinCollection* forEach)
{
    pendingCollection = collection;
    pendingForEach = forEach;
}

bool CSkinModelFactory::ReadLinkEnds(IConstNamedAttributes const& attributes, CCharString& from, CCharString& to)
{
    return ReadEnds(attributes, Attribute::kFrom, Attribute::kTo, "link", from, to);
}

bool CSkinModelFactory::ReadConnectionEnds(IConstNamedAttributes const& attributes, CCharString& first,
                                           CCharString& second)
{
    return ReadEnds(attributes, Attribute::kId1, Attribute::kId2, "connection", first, second);
}

bool CSkinModelFactory::ReadEnds(IConstNamedAttributes const& attributes, char const* firstName, char const* secondName,
                                 char const* kind, CCharString& first, CCharString& second)
{
    // Both outputs are overwritten even when the check fails, so callers must not use them after
    // false. With an empty "from" and "to" set to "b", the message ends in "invalid link, missing
    // from attribute."
    first = attributes.GetValue(firstName);
    second = attributes.GetValue(secondName);
    if (first.GetLength() > 0 && second.GetLength() > 0)
        return true;
    CCharString text(parser.GetCurrentElementName());
    text.Append(": invalid ");
    text.Append(kind);
    text.Append(", missing ");
    text.Append(second.GetLength() > 0 ? firstName : secondName);
    text.Append(" attribute.");
    LogMessage(Core::IMessageLog::kError, text.GetString());
    return false;
}

} // namespace Orvex::SkinEngine
