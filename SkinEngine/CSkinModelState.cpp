/*
 * Takes a snapshot of a skin model's persistent objects, puts one back, and moves it through a
 * data stream. SaveState fills a CState with collection counts, parameters, curves, surfaces and
 * strings under their object ids, and the state owns the cloned curves and surfaces until Clear.
 * ApplyState works in a fixed order: counts, then defaults for objects the state does not name,
 * then the stored values, with the model disabled and its links paused meanwhile. Deserialize
 * reads a complete state before it touches the model, and applies a backup when a count does not
 * fit.
 */
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/ICollection.h"
#include "SkinEngine/LookupObject.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"
#include "serialization/TStdContainerDeSerializer.h"
#include "serialization/TStdContainerSerializer.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_set>

namespace Orvex::SkinEngine {

using Core::CCharString;
using DataModel::ICollection;
using Runtime::IDynamicObject;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

namespace {

// Added to a collection's id to form the name its count is stored under: "items" (5 characters)
// becomes "items.count" (11).
char const kCountSuffix[] = ".count";
// Excludes the terminating zero. ApplyCollectionCounts cuts this many characters off a name to get
// the id back, so the number has to follow any change of the suffix.
int const kCountSuffixLength = 6;

/// A function item that deletes what it created when its own read fails, since a failed item
/// is not kept.
template <class State>
struct CReadItem : State
{
    // After a successful read the object stays with the item, and CState::Clear deletes it once
    // the item is in the state's list.
    bool Deserialize(IReadDataStream const& stream) override
    {
        if (State::Deserialize(stream))
            return true;
        delete this->m_pObject;
        this->m_pObject = nullptr;
        return false;
    }
};

// Item is the type that does the reading and may differ from what the list stores: curves and
// surfaces are read through CReadItem for its cleanup, while the other lists use their own element
// type.
template <class List, class Item = typename List::value_type>
bool ReadList(IReadDataStream const& stream, char const* name, char const* itemWord, List& list)
{
    Serialization::TStdContainerDeSerializer<List, Item> reader(list, itemWord);
    return stream.ReadObject(name, reader);
}

template <class List>
bool WriteList(IWriteDataStream& stream, char const* name, char const* itemWord, List const& list)
{
    return stream.WriteObject(name, Serialization::TStdContainerSerializer<List>(list, itemWord));
}

/// No collection can take a negative count, and one collection cannot take two counts.
bool CountsAreConsistent(std::vector<CSkinModel::CState::CCountState> const& counts)
{
    // Holds the first value met for a name. "a.count" = 2 twice passes, because emplace keeps the
    // first entry and the values agree; 2 followed by 3 fails.
    std::map<std::string, int> seen;
    for (auto const& item : counts)
    {
        if (item.m_Value < 0)
            return false;
        auto inserted = seen.emplace(item.m_Name.GetString(), item.m_Value);
        if (!inserted.second && inserted.first->second != item.m_Value)
            return false;
    }
    return true;
}

} // namespace

// The state.

CSkinModel::CState::~CState() { Clear(); }

// The lists hold raw owning pointers, so the objects are deleted before the lists let go of them.
// SaveState and Deserialize start here, which keeps a reused state from leaking or mixing old
// entries with new ones.
void CSkinModel::CState::Clear()
{
    for (CCurveState& item : curveStates)
        delete item.m_pObject;
    for (CSurfaceState& item : surfaceStates)
        delete item.m_pObject;
    paramStates.clear();
    curveStates.clear();
    surfaceStates.clear();
    stringStates.clear();
    collectionCountStates.clear();
}

bool CSkinModel::CState::Serialize(IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", 2);
    // The write stands to the left of "&& ok" so that it still runs after an earlier failure; the
    // other way round, one failed list would suppress the lists after it.
    ok = WriteList(stream, "paramStates", "param", paramStates) && ok;
    ok = WriteList(stream, "curveStates", "curve", curveStates) && ok;
    ok = WriteList(stream, "surfaceStates", "surface", surfaceStates) && ok;
    ok = WriteList(stream, "stringStates", "string", stringStates) && ok;
    ok = WriteList(stream, "collectionCountStates", "collection", collectionCountStates) && ok;
    return ok;
}

bool CSkinModel::CState::Deserialize(IReadDataStream const& stream)
{
    Clear();
    // The result of reading the version is not checked. With the value still 0, the count list is
    // skipped and the other four lists are read.
    int version = 0;
    stream.ReadInt("version", version);
    // A failure does not empty the lists already read. The caller has to look at the result before
    // using the state, as CSkinModel::Deserialize does.
    bool ok = ReadList(stream, "paramStates", "param", paramStates);
    ok = ReadList<decltype(curveStates), CReadItem<CCurveState>>(stream, "curveStates", "curve", curveStates) && ok;
    ok = ReadList<decltype(surfaceStates), CReadItem<CSurfaceState>>(stream, "surfaceStates", "surface",
                                                                     surfaceStates) &&
         ok;
    ok = ReadList(stream, "stringStates", "string", stringStates) && ok;
    // Counts belong to version 2 and up. For a lower version the list stays empty, and
    // ApplyCollectionCounts then leaves the collections at their present size.
    if (version >= 2)
    {
        ok = ReadList(stream, "collectionCountStates", "collection", collectionCountStates) && ok;
        ok = CountsAreConsistent(collectionCountStates) && ok;
    }
    return ok;
}

// Saving and restoring.

void CSkinModel::SaveState(CState& state) const
{
    state.Clear();
    std::unique_ptr<Containers::IConstIterator<IDynamicObject>> objects(persistentObjects.CreateConstIterator());
    std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(persistentObjects.CreateIdIterator());

    // The object and id iterators advance in step, and the code relies on both giving the same
    // order; only the object iterator is asked whether the walk is over.
    for (objects->First(), ids->First(); !objects->IsDone(); objects->Next(), ids->Next())
    {
        auto* collection =
            static_cast<ICollection const*>(objects->GetCurrent().GetInterface(ICollection::InterfaceID));
        if (collection == nullptr)
            continue;
        CCharString name(ids->GetValue());
        name.Append(kCountSuffix);
        state.collectionCountStates.emplace_back(name.GetString(), collection->GetCount());
    }

    // The four tests are independent rather than chained, so an object that offers several of
    // these interfaces gets an entry in several lists.
    for (objects->First(), ids->First(); !objects->IsDone(); objects->Next(), ids->Next())
    {
        IDynamicObject const& object = objects->GetCurrent();
        char const* id = ids->GetValue();
        if (auto* param = static_cast<TParamObject const*>(object.GetInterface(TParamObject::InterfaceID)))
            state.paramStates.emplace_back(id, param->GetValue());
        // The clone belongs to the state and is freed by Clear, so the snapshot does not depend on
        // the curve object that the model keeps.
        if (auto* curve = static_cast<TCurveObject const*>(object.GetInterface(TCurveObject::InterfaceID)))
            state.curveStates.emplace_back(id, curve->GetValue().Clone());
        if (auto* surface = static_cast<TSurfaceObject const*>(object.GetInterface(TSurfaceObject::InterfaceID)))
            state.surfaceStates.emplace_back(id, surface->GetValue().Clone());
        // Read-only strings are saved too; restoring skips them.
        if (auto* text = static_cast<TConstStringObject const*>(object.GetInterface(TConstStringObject::InterfaceID)))
            state.stringStates.emplace_back(id, text->GetValue());
    }
}

// Drops the result: a count outside its collection's range is skipped and the rest of the state
// still applies. Deserialize is the caller that rolls back instead.
void CSkinModel::RestoreState(CState const& state) { ApplyState(state); }

// Returns false when some count did not fit its collection, but applies everything else even then,
// so undoing is up to the caller. The model ends up enabled whatever it was before.
bool CSkinModel::ApplyState(CState const& state)
{
    SetEnabled(false);
    // Links must not carry restored values to other objects.
    for (std::size_t i = 0; i < links.size(); ++i)
        links[i]->SetPaused(true);
    for (std::size_t i = 0; i < proxies.size(); ++i)
        proxies[i]->UpdateValue();

    // Collections first: their items must exist before their objects take values.
    bool countsFit = ApplyCollectionCounts(state);
    // Runs after the counts, so that items just built but not named by the state get defaults too,
    // and before the stored values, which it must not overwrite.
    ResetUnnamedObjects(state);

    // A name that finds no parameter is passed over and does not affect the result; the three
    // loops below treat their names the same way.
    for (auto const& item : state.paramStates)
    {
        if (auto* param = LookupObject<TParamObject>(persistentObjects, item.m_Name.GetString(), true))
            param->SetValue(item.m_Value);
    }
    for (auto const& item : state.curveStates)
    {
        if (item.m_pObject == nullptr)
            continue;
        if (auto* curve = LookupObject<TCurveObject>(persistentObjects, item.m_Name.GetString(), true))
            curve->SetValue(*item.m_pObject);
    }
    for (auto const& item : state.surfaceStates)
    {
        if (item.m_pObject == nullptr)
            continue;
        if (auto* surface = LookupObject<TSurfaceObject>(persistentObjects, item.m_Name.GetString(), true))
            surface->SetValue(*item.m_pObject);
    }
    for (auto const& item : state.stringStates)
    {
        if (auto* text = LookupObject<TStringObject>(persistentObjects, item.m_Name.GetString(), true))
            text->SetValue(item.m_Value.GetString());
    }

    for (std::size_t i = 0; i < links.size(); ++i)
        links[i]->SetPaused(false);
    SetEnabled(true);
    return countsFit;
}

bool CSkinModel::ApplyCollectionCounts(CState const& state)
{
    // Setting a count builds items that may hold further persistent collections, so the scan
    // starts again after each change. Every item is applied once at most, which bounds the
    // scan even when a state names one collection twice.
    auto const& items = state.collectionCountStates;
    std::vector<bool> applied(items.size(), false);
    bool countsFit = true;
    bool changed = true;
    while (changed)
    {
        changed = false;
        // With "a.b.count" = 3 listed before "a.count" = 2, and "a.b" built by "a", the first pass
        // finds no "a.b", sets "a" to 2 and stops. The second pass finds "a.b" and sets it to 3.
        for (std::size_t i = 0; i < items.size() && !changed; ++i)
        {
            if (applied[i])
                continue;
            CCharString const& name = items[i].m_Name;
            if (name.GetLength() < kCountSuffixLength)
            {
                applied[i] = true;
                continue;
            }
            CCharString id;
            // "items.count" has 11 characters, and 11 - 6 = 5 leaves "items", the id to look up.
            id.AssignLeft(name, name.GetLength() - kCountSuffixLength);
            ICollection* collection = LookupObject<ICollection>(persistentObjects, id.GetString(), true);
            // Left unapplied on purpose: a later pass may find the collection once its parent has
            // been resized. If it does not appear, the result is unaffected.
            if (collection == nullptr)
                continue;
            applied[i] = true;
            int const count = items[i].m_Value;
            if (count < collection->GetMinCount() || count > collection->GetMaxCount())
            {
                countsFit = false;
                continue;
            }
            // An equal count builds nothing new, so the scan goes on without starting again.
            if (collection->GetCount() != count)
            {
                collection->SetCount(count);
                changed = true;
            }
        }
    }
    return countsFit;
}

void CSkinModel::ResetUnnamedObjects(CState const& state)
{
    std::unordered_set<std::string> named;
    for (auto const& item : state.paramStates)
        named.insert(item.m_Name.GetString());
    for (auto const& item : state.curveStates)
        named.insert(item.m_Name.GetString());
    for (auto const& item : state.surfaceStates)
        named.insert(item.m_Name.GetString());
    for (auto const& item : state.stringStates)
        named.insert(item.m_Name.GetString());
    // These names go in with their suffix, so an object whose own id is "items.count" counts as
    // named and is not set back to a default after the count was applied.
    for (auto const& item : state.collectionCountStates)
        named.insert(item.m_Name.GetString());

    // Ids first: a reset may add or remove persistent objects (through a collection count).
    std::vector<std::string> unnamed;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(persistentObjects.CreateIdIterator());
    for (ids->First(); !ids->IsDone(); ids->Next())
    {
        if (named.count(ids->GetValue()) == 0)
            unnamed.emplace_back(ids->GetValue());
    }
    // The iterator is released before the resets below can change the collection it walks.
    ids.reset();

    for (std::string const& id : unnamed)
    {
        // Looked up again by id because an earlier reset in this loop may have removed the object.
        IDynamicObject* object = persistentObjects.Find(id.c_str());
        if (object == nullptr)
            continue;
        if (auto* param = static_cast<TParamObject*>(object->GetInterfaceMutable(TParamObject::InterfaceID)))
            param->SetValue(param->GetInfo().GetDefault());
        else if (auto* curve = static_cast<TCurveObject*>(object->GetInterfaceMutable(TCurveObject::InterfaceID)))
            curve->SetValue(curve->GetInfo().GetDefaultFunction());
        else if (auto* text = static_cast<TStringObject*>(object->GetInterfaceMutable(TStringObject::InterfaceID)))
            text->SetValue(text->GetInfo().GetDefaultValue());
    }
}

bool CSkinModel::Serialize(IWriteDataStream& stream) const
{
    CState state;
    SaveState(state);
    return stream.WriteObject("state", state);
}

bool CSkinModel::Deserialize(IReadDataStream const& stream)
{
    CState state;
    // Reading goes into a local state, so a failed read leaves the model untouched.
    if (!stream.ReadObject("state", state))
        return false;
    bool const wasEnabled = enabled;
    CState backup;
    SaveState(backup);
    if (ApplyState(state))
        return true;
    // A count that its collection cannot take: put everything back as it was.
    ApplyState(backup);
    // ApplyState finishes by enabling the model, so the earlier flag is put back separately.
    SetEnabled(wasEnabled);
    return false;
}

} // namespace Orvex::SkinEngine
