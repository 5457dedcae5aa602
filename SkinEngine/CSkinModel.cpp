/*
 * Registers a skin's data objects under string ids and takes them apart again in a fixed order.
 * The Add overloads wrap a raw object in a dynamic object that offers its interfaces, put that
 * into the all-objects dictionary and, depending on the type, also list the raw object for
 * disconnection or for proxy updates. MakePersistent and Expose look ids up in that dictionary, so
 * they must come after the Add. Teardown cuts the connections first, then empties the dictionaries
 * and destroys the owned objects last.
 */
#include "SkinEngine/CSkinModel.h"

#include "SkinEngine/DerivedObjects.h"
#include "SkinEngine/ICollection.h"
#include "SkinEngine/IConstCollection.h"
#include "SkinEngine/SkinObjectInterfaces.h"
#include "core/CMemMessageLog.h"
#include "core/IRefreshTime.h"
#include "core/TDestroyAdapter.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/IConstAction.h"

#include <memory>
#include <type_traits>

namespace Orvex::SkinEngine {

using CoreUtilities::TDestroyAdapter;
using Runtime::CDynamicObject;
using Runtime::IDynamicObject;
using namespace DataModel::Objects;
using DataModel::ICollection;
using DataModel::IConstCollection;

namespace {

// Description objects per kind: the info object of a parameter, the axis objects of curves
// and surfaces; strings have none.
struct CParamDescriptions
{
    // Held by reference: the functor is built for one Add call and publishes into the same
    // dictionary that takes the object itself, so description ids share one namespace with object
    // ids.
    ISkinDynamicObjectsDictionary& all;
    bool operator()(char const* id, TConstParamObject& object) const
    {
        return PublishParamInfo(id, object.GetInfo(), all);
    }
};
// Takes the const base, so writable curves, wrappers and proxies all convert to it and share this
// one functor.
struct CCurveDescriptions
{
    ISkinDynamicObjectsDictionary& all;
    bool operator()(char const* id, TConstCurveObject& object) const
    {
        return PublishCurveAxisInfos(id, object.GetInfo(), all);
    }
};
struct CSurfaceDescriptions
{
    ISkinDynamicObjectsDictionary& all;
    bool operator()(char const* id, TConstSurfaceObject& object) const
    {
        return PublishSurfaceAxisInfos(id, object.GetInfo(), all);
    }
};
// Stands in for a description step that has nothing to publish. Returning true matters: false
// would make AddValueObject skip the limits and report failure.
struct CNoDescriptions
{
    template <class Object>
    bool operator()(char const*, Object&) const
    {
        return true;
    }
};

// For kinds without limit objects; true leaves the result of the earlier steps unchanged.
struct CNoLimits
{
    template <class Object>
    bool operator()(char const*, Object&, int) const
    {
        return true;
    }
};
// Publishes limits from the parameter's info alone. Wrappers and proxies use it even when they are
// writable; the CCaptureParam overload passes the object itself to PublishParamLimits instead.
struct CConstLimits
{
    ISkinDynamicObjectsDictionary& all;
    // Passed along with the dictionary so that the publishing function can hand objects of its own
    // to the model.
    ISkinModel& model;
    bool operator()(char const* id, TConstParamObject& object, int mask) const
    {
        return PublishConstParamLimits(id, object.GetInfo(), mask, all, model);
    }
};

// Builds a dynamic object with read access. Object is deduced as the concrete type, and the cast
// to ConstObject picks the base subobject whose interface is offered.
template <class ConstObject>
struct CConstBuild
{
    template <class Object>
    CDynamicObject* operator()(Object* object) const
    {
        return NewConstValueObject<ConstObject>(static_cast<ConstObject*>(object));
    }
};
// Like CConstBuild, but names both interfaces, so that one dynamic object can serve readers and
// writers.
template <class ConstObject, class WritableObject>
struct CBuild
{
    template <class Object>
    CDynamicObject* operator()(Object* object) const
    {
        return NewValueObject<ConstObject, WritableObject>(static_cast<WritableObject*>(object));
    }
};
/// A timer proxy also offers its refresh time.
template <class Build>
struct CTimerBuild
{
    template <class Object>
    CDynamicObject* operator()(Object* object) const
    {
        // The inner builder casts to the value interface, which hides the timer side of the proxy;
        // the refresh time is therefore offered here, where the concrete type is still known.
        CDynamicObject* dynamicObject = Build()(object);
        OfferInterface<Core::IRefreshTime>(*dynamicObject, object);
        return dynamicObject;
    }
};

using CParamBuild = CBuild<TConstParamObject, TParamObject>;
using CConstParamBuild = CConstBuild<TConstParamObject>;
using CCurveBuild = CBuild<TConstCurveObject, TCurveObject>;
using CConstCurveBuild = CConstBuild<TConstCurveObject>;
using CSurfaceBuild = CBuild<TConstSurfaceObject, TSurfaceObject>;
using CConstSurfaceBuild = CConstBuild<TConstSurfaceObject>;
using CStringBuild = CBuild<TConstStringObject, TStringObject>;
using CConstStringBuild = CConstBuild<TConstStringObject>;

} // namespace

// The two subsets get a null log because their ids repeat those of allObjects, which does the
// reporting. The commands bind this model's handlers and stay unconnected until MakePersistent
// attaches them to an object's event.
CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       CoreUtilities::CMemMessageLog* log)
    : collectionItems(log), fallbackAction(nullptr, false), timerProvider(timerProvider), threadInvoker(threadInvoker),
      persistentObjects(nullptr), exposedObjects(nullptr), allObjects(log),
      changedCommand(this, &CSkinModel::OnPersistentChanged), notifyCommand(this, &CSkinModel::OnPersistentNotify)
{
    // One neutral info, reused for the fallback parameter and for all axes of the fallback curve
    // and surface, so that an unresolved reference still finds complete descriptions.
    CParamInfo scratch(2, 0.0f, 0.0f, 0.0f, "?", "?", "", nullptr, true);

    fallbackParam.GetParamInfo().CopyFrom(scratch);
    // Set after CopyFrom, so that the copy cannot replace this text.
    fallbackParam.GetParamInfo().SetComment("Parameter not found");
    fallbackParam.SetValue(0.0f);

    fallbackCurve.GetCurveInfo().SetName("?");
    fallbackCurve.GetCurveInfo().SetComment("Curve not found");
    fallbackCurve.GetCurveInfo().SetXInfo(scratch);
    fallbackCurve.GetCurveInfo().SetYInfo(scratch);

    fallbackSurface.GetSurfaceInfo().SetName("?");
    fallbackSurface.GetSurfaceInfo().SetComment("Surface not found");
    fallbackSurface.GetSurfaceInfo().SetXInfo(scratch);
    fallbackSurface.GetSurfaceInfo().SetYInfo(scratch);
    fallbackSurface.GetSurfaceInfo().SetZInfo(scratch);

    fallbackString.GetStringInfo().SetName("?");
    fallbackString.GetStringInfo().SetComment("String not found");
    fallbackString.SetValue("?");

    fallbackAction.GetActionInfo().SetName("?");
    fallbackAction.GetActionInfo().SetComment("Action not found");
}

CSkinModel::~CSkinModel()
{
    // Clear makes this call again. The second pass finds the lists empty and the model already
    // disabled, so it sends no second enabled-changed notification.
    DisconnectAll();
    Clear();
}

CoreUtilities::CMemMessageLog* CSkinModel::SetMessageLog(CoreUtilities::CMemMessageLog* log)
{
    // The item budget and the dictionary share one log and are switched together; the value
    // returned is the dictionary's previous log.
    collectionItems.SetMessageLog(log);
    return allObjects.SetMessageLog(log);
}

void CSkinModel::SetName(char const* newName) { name = newName; }

// The common path of the value overloads: build and add the dynamic object, publish descriptions,
// take ownership, publish limits. The first failure skips the later publishing but not the taking
// of ownership. The result tells whether everything succeeded, while registered tells whether the
// object itself is in use. If the id is accepted and a description is refused, the result is false
// but registered is true, and the caller must still list the object for teardown.
template <class Object, class Build, class Describe, class Limits>
bool CSkinModel::AddValueObject(char const* id, Object* object, int mask, bool owned, Build build, Describe describe,
                                Limits limits, bool* registered)
{
    *registered = false;
    // An owned object is deleted at once here, so the caller may not touch its pointer afterwards;
    // registered stays false to tell it so.
    if (mask == 0)
    {
        // Nobody asked for it.
        if (owned)
            delete object;
        // Being unwanted counts as success, so a caller that checks results does not take it for a
        // refused id.
        return true;
    }
    // Stays true when the mask lacks kObject. With kDescriptions alone, nothing is added under the
    // id itself, yet registered becomes true, because the published descriptions come from this
    // object.
    bool result = true;
    if ((mask & ISkinModelExposure::kObject) != 0)
        result = allObjects.Add(id, build(object), true);
    // The object is in use unless its own id was refused.
    *registered = result;
    // Skipped after a refused id: the descriptions would otherwise be published under the id of
    // the object that already holds it.
    if (result && (mask & ISkinModelExposure::kDescriptions) != 0)
        result = describe(id, *object);
    // Taken also after a failure, so that nothing leaks; the wrappers of its limits are newer
    // and so die before it.
    if (owned)
        AddOwnedObject(new TDestroyAdapter<Object>(object));
    // Runs after ownership is taken, because what it adds to the model must stand in front of the
    // object in the owned list. The whole mask is passed on, as the choice of limits is made
    // there.
    if (result)
        result = limits(id, *object, mask);
    return result;
}

// The counterpart of AddValueObject for actions and collections, which have no mask, descriptions
// or limits. Here the result and registered are therefore the same value.
template <class Object>
bool CSkinModel::AddSingleInterfaceObject(char const* id, Object* object, bool owned, bool* registered)
{
    auto* dynamicObject = new CDynamicObject;
    OfferInterface<Object>(*dynamicObject, object);
    // A writable collection must also be found by code that asks for the read-only interface. A
    // const collection offers just IConstCollection, which is why FindChangeEvent finds no event
    // for it.
    if constexpr (std::is_same_v<Object, ICollection>)
        OfferInterface<IConstCollection>(*dynamicObject, object);
    *registered = allObjects.Add(id, dynamicObject, true);
    // Ownership passes even when the id was refused, so the caller must not delete the object
    // after a false result.
    if (owned)
        AddOwnedObject(new TDestroyAdapter<Object>(object));
    return *registered;
}

// Plain capture objects.

bool CSkinModel::AddParam(char const* id, CCaptureParam* param, int mask, bool owned)
{
    // Left uninitialised because AddValueObject writes it on every path. Capture objects are not
    // listed for disconnection, so this overload ignores it.
    bool registered;
    // A lambda replaces CConstLimits here because the limits of a capture parameter are published
    // from the parameter itself, not just from its info.
    return AddValueObject(
        id, param, mask, owned, CParamBuild(), CParamDescriptions{allObjects},
        [this](char const* objectId, CCaptureParam& object, int limitMask) {
            return PublishParamLimits(objectId, object, limitMask, allObjects, *this);
        },
        &registered);
}

bool CSkinModel::AddConstParam(char const* id, TConstParamObject* param, int mask, bool owned)
{
    bool registered;
    return AddValueObject(id, param, mask, owned, CConstParamBuild(), CParamDescriptions{allObjects},
                          CConstLimits{allObjects, *this}, &registered);
}

bool CSkinModel::AddCurve(char const* id, TCurveObject* curve, int mask, bool owned)
{
    bool registered;
    return AddValueObject(id, curve, mask, owned, CCurveBuild(), CCurveDescriptions{allObjects}, CNoLimits(),
                          &registered);
}

bool CSkinModel::AddConstCurve(char const* id, TConstCurveObject* curve, int mask, bool owned)
{
    bool registered;
    return AddValueObject(id, curve, mask, owned, CConstCurveBuild(), CCurveDescriptions{allObjects}, CNoLimits(),
                          &registered);
}

bool CSkinModel::AddString(char const* id, TStringObject* text, int mask, bool owned)
{
    bool registered;
    return AddValueObject(id, text, mask, owned, CStringBuild(), CNoDescriptions(), CNoLimits(), &registered);
}

bool CSkinModel::AddConstString(char const* id, TConstStringObject* text, int mask, bool owned)
{
    bool registered;
    return AddValueObject(id, text, mask, owned, CConstStringBuild(), CNoDescriptions(), CNoLimits(), &registered);
}

bool CSkinModel::AddConstSurface(char const* id, TConstSurfaceObject* surface, int mask, bool owned)
{
    bool registered;
    return AddValueObject(id, surface, mask, owned, CConstSurfaceBuild(), CSurfaceDescriptions{allObjects}, CNoLimits(),
                          &registered);
}

// Value wrappers: also disconnected at teardown.

bool CSkinModel::AddParam(char const* id, TParamWrapper* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CParamBuild(), CParamDescriptions{allObjects},
                                 CConstLimits{allObjects, *this}, &registered);
    // Tests registered, not the result: a wrapper whose limits failed is still in use and must be
    // disconnected. After a mask of 0 an owned wrapper is already deleted, and this test keeps its
    // pointer out of the list. The false is needed because AddValueObject has already taken
    // ownership; true would destroy the wrapper twice.
    if (registered)
        AddConnector(object, false);
    return result;
}

bool CSkinModel::AddConstParam(char const* id, TConstParamWrapper* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CConstParamBuild(), CParamDescriptions{allObjects},
                                 CConstLimits{allObjects, *this}, &registered);
    if (registered)
        AddConnector(object, false);
    return result;
}

bool CSkinModel::AddConstCurve(char const* id, TConstCurveWrapper* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CConstCurveBuild(), CCurveDescriptions{allObjects},
                                 CNoLimits(), &registered);
    if (registered)
        AddConnector(object, false);
    return result;
}

bool CSkinModel::AddString(char const* id, TStringWrapper* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CStringBuild(), CNoDescriptions(), CNoLimits(), &registered);
    if (registered)
        AddConnector(object, false);
    return result;
}

bool CSkinModel::AddConstString(char const* id, TConstStringWrapper* object, int mask, bool owned)
{
    bool registered;
    bool result =
        AddValueObject(id, object, mask, owned, CConstStringBuild(), CNoDescriptions(), CNoLimits(), &registered);
    if (registered)
        AddConnector(object, false);
    return result;
}

bool CSkinModel::AddConstSurface(char const* id, TConstSurfaceWrapper* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CConstSurfaceBuild(), CSurfaceDescriptions{allObjects},
                                 CNoLimits(), &registered);
    if (registered)
        AddConnector(object, false);
    return result;
}

// Cross-thread proxies (timer proxies too): brought up to date before a state is applied.

bool CSkinModel::AddParam(char const* id, TProxy<TParamObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CParamBuild(), CParamDescriptions{allObjects},
                                 CConstLimits{allObjects, *this}, &registered);
    // The pointer is kept as IProxyValueUpdate and borrowed. DisconnectAll forgets it before Clear
    // destroys owned objects, so no entry outlives its proxy there.
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddParam(char const* id, TTimerProxy<TConstParamObject, TParamObject>* object, int mask, bool owned)
{
    bool registered;
    // The timer builder wraps the ordinary one, so the parameter also answers to IRefreshTime;
    // everything else matches the plain proxy overload.
    bool result = AddValueObject(id, object, mask, owned, CTimerBuild<CParamBuild>(), CParamDescriptions{allObjects},
                                 CConstLimits{allObjects, *this}, &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddConstParam(char const* id, TConstProxy<TConstParamObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CConstParamBuild(), CParamDescriptions{allObjects},
                                 CConstLimits{allObjects, *this}, &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddConstParam(char const* id, TConstTimerProxy<TConstParamObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CTimerBuild<CConstParamBuild>(),
                                 CParamDescriptions{allObjects}, CConstLimits{allObjects, *this}, &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddCurve(char const* id, TProxy<TCurveObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CCurveBuild(), CCurveDescriptions{allObjects}, CNoLimits(),
                                 &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddConstCurve(char const* id, TConstProxy<TConstCurveObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CConstCurveBuild(), CCurveDescriptions{allObjects},
                                 CNoLimits(), &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddConstCurve(char const* id, TConstTimerProxy<TConstCurveObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CTimerBuild<CConstCurveBuild>(),
                                 CCurveDescriptions{allObjects}, CNoLimits(), &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddString(char const* id, TProxy<TStringObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CStringBuild(), CNoDescriptions(), CNoLimits(), &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddConstString(char const* id, TConstProxy<TConstStringObject>* object, int mask, bool owned)
{
    bool registered;
    bool result =
        AddValueObject(id, object, mask, owned, CConstStringBuild(), CNoDescriptions(), CNoLimits(), &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddConstString(char const* id, TConstTimerProxy<TConstStringObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CTimerBuild<CConstStringBuild>(), CNoDescriptions(),
                                 CNoLimits(), &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddSurface(char const* id, TProxy<TSurfaceObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CSurfaceBuild(), CSurfaceDescriptions{allObjects},
                                 CNoLimits(), &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddConstSurface(char const* id, TConstProxy<TConstSurfaceObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CConstSurfaceBuild(), CSurfaceDescriptions{allObjects},
                                 CNoLimits(), &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddConstSurface(char const* id, TConstTimerProxy<TConstSurfaceObject>* object, int mask, bool owned)
{
    bool registered;
    bool result = AddValueObject(id, object, mask, owned, CTimerBuild<CConstSurfaceBuild>(),
                                 CSurfaceDescriptions{allObjects}, CNoLimits(), &registered);
    if (registered)
        proxies.push_back(object);
    return result;
}

bool CSkinModel::AddAction(char const* id, IConstAction* action, bool owned)
{
    bool registered;
    return AddSingleInterfaceObject(id, action, owned, &registered);
}

bool CSkinModel::AddConstCollection(char const* id, IConstCollection* collection, bool owned)
{
    bool registered;
    bool result = AddSingleInterfaceObject(id, collection, owned, &registered);
    // Collections are connectors too: their Disconnect reaches the items, which must let go of the
    // model's objects before those are destroyed.
    if (registered)
        AddConnector(collection, false);
    return result;
}

bool CSkinModel::AddCollection(char const* id, ICollection* collection, bool owned)
{
    bool registered;
    bool result = AddSingleInterfaceObject(id, collection, owned, &registered);
    if (registered)
        AddConnector(collection, false);
    return result;
}

void CSkinModel::AddLink(DataModel::IDisconnectAndPause* link, bool owned)
{
    // Listed apart from the connectors because links can also be paused, and because DisconnectAll
    // handles them after the connectors.
    links.push_back(link);
    if (owned)
        AddOwnedObject(new TDestroyAdapter<DataModel::IDisconnectAndPause>(link));
}

void CSkinModel::AddConnector(Core::IDisconnect* connector, bool owned)
{
    connectors.push_back(connector);
    if (owned)
        AddOwnedObject(new TDestroyAdapter<Core::IDisconnect>(connector));
}

// Adding at the front makes Clear destroy the newest first. With A added before B, the list reads
// B, A, so B may use A until its own destruction.
void CSkinModel::AddOwnedObject(Core::IDestroy* object) { ownedObjects.push_front(object); }

// Tries the value event first, then the count event of a writable collection. Null means that the
// object has nothing to follow, which callers accept.
Core::IEventProvider* CSkinModel::FindChangeEvent(IDynamicObject& object)
{
    auto* provider = static_cast<Core::IValueChangedEventProvider*>(
        object.GetInterfaceMutable(Core::IValueChangedEventProvider::InterfaceID));
    if (provider != nullptr)
        return &provider->GetValueChangedEvent();
    auto* collection = static_cast<ICollection*>(object.GetInterfaceMutable(ICollection::InterfaceID));
    if (collection != nullptr)
        return &collection->GetCountChangedEvent();
    return nullptr;
}

void CSkinModel::Unfollow(IDynamicObject& object)
{
    if (Core::IEventProvider* event = FindChangeEvent(object))
    {
        // The model keeps no record of which objects asked for notification, so both commands are
        // taken off regardless of how MakePersistent was called.
        event->Disconnect(&changedCommand);
        event->Disconnect(&notifyCommand);
    }
}

bool CSkinModel::MakePersistent(char const* id, bool notify)
{
    IDynamicObject* object = allObjects.Find(id);
    // Add refuses an id that is already persistent. Returning before the connect keeps a repeated
    // call from attaching the commands a second time.
    if (object == nullptr || !persistentObjects.Add(id, object, false))
        return false;
    // An object without a change event still becomes persistent and the call succeeds; its changes
    // just raise no event on the model.
    if (Core::IEventProvider* event = FindChangeEvent(*object))
    {
        event->Connect(&changedCommand);
        if (notify)
            event->Connect(&notifyCommand);
    }
    return true;
}

bool CSkinModel::Expose(char const* id)
{
    IDynamicObject* object = allObjects.Find(id);
    // The false leaves ownership with allObjects, as the subset merely borrows the pointer.
    return object != nullptr && exposedObjects.Add(id, object, false);
}

void CSkinModel::RemoveObject(char const* id)
{
    IDynamicObject* object = allObjects.Find(id);
    if (object == nullptr)
        return;
    // Must come first, while the dynamic object still exists to look up its event. The order below
    // matters too: both subsets drop their borrowed pointers before allObjects, the owner, removes
    // the entry.
    Unfollow(*object);
    exposedObjects.Remove(id);
    persistentObjects.Remove(id);
    allObjects.Remove(id);
}

void CSkinModel::DisconnectAll()
{
    // Comes before any disconnection, so that listeners learn that the model is disabled while its
    // connections are still in place.
    SetEnabled(false);
    std::unique_ptr<Containers::IIterator<IDynamicObject>> it(persistentObjects.CreateIterator());
    for (it->First(); !it->IsDone(); it->Next())
        Unfollow(it->GetCurrentMutable());
    // Frees the iterator before foreign Disconnect code runs, since that code may remove objects
    // from the dictionary being iterated.
    it.reset();
    // Copies: a Disconnect may add or drop entries of its own.
    std::vector<Core::IDisconnect*> connectorsNow(connectors);
    std::vector<DataModel::IDisconnectAndPause*> linksNow(links);
    for (Core::IDisconnect* connector : connectorsNow)
        connector->Disconnect();
    for (DataModel::IDisconnectAndPause* link : linksNow)
        link->Disconnect();
    // Clears the members, not the copies, so entries added during the loops are forgotten as well.
    // Owned links and connectors remain in ownedObjects until Clear.
    links.clear();
    connectors.clear();
    proxies.clear();
}

void CSkinModel::Clear()
{
    // Makes Clear usable on a live model: nothing may still follow or call an object when the
    // steps below remove it.
    DisconnectAll();
    // The borrowing subsets are emptied before the owning dictionary, and all three before the raw
    // objects, because the dynamic objects point to those.
    exposedObjects.Clear();
    persistentObjects.Clear();
    allObjects.Clear();
    // Taking one entry at a time instead of iterating allows a destructor to change the list: an
    // object added meanwhile lands in front and is destroyed next.
    while (!ownedObjects.empty())
    {
        Core::IDestroy* object = ownedObjects.front();
        // Removed before the delete, so that the list never holds a pointer to an object being
        // destroyed.
        ownedObjects.pop_front();
        delete object;
    }
}

void CSkinModel::SetEnabled(bool enable)
{
    if (enabled == enable)
        return;
    // Stored before the notification, so a listener that calls IsEnabled already sees the new
    // value.
    enabled = enable;
    enabledChangedEvent.Notify();
}

} // namespace Orvex::SkinEngine
