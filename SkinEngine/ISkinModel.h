#pragma once

#include "SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "SkinEngine/SkinModelObjectTypes.h"
#include "core/CEventProvider.h"
#include "core/IDestroy.h"
#include "core/IDisconnect.h"
#include "core/IEnable.h"
#include "datamodel/IDisconnectAndPause.h"
#include "datamodel/TICaptureObjectProxy.h"
#include "datamodel/TICaptureObjectTimerProxy.h"
#include "datamodel/TICaptureObjectWrapper.h"
#include "datamodel/TIConstCaptureObjectProxy.h"
#include "datamodel/TIConstCaptureObjectTimerProxy.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "serialization/ISerializable.h"

namespace Orvex::System {
class ITimerProvider;
class IThreadInvoker;
} // namespace Orvex::System

namespace Orvex::DataModel {
class IConstCollection;
class ICollection;
namespace Objects {
class CCaptureParam;
class IAction;
class IConstAction;
} // namespace Objects
} // namespace Orvex::DataModel

namespace Orvex::SkinEngine {

class CCollectionItemBudget;

/// The run-time dictionary of everything a skin's widgets and the plug-in share: value objects,
/// actions and collections by id (all of them, the exposed subset and the persistent subset),
/// plus the links, connectors, proxies and owned objects that one Clear tears down in a safe
/// order. Serialize writes the persistent state as the object "state".
///
/// Every add operation takes the request mask of ISkinModelExposure: kObject registers the
/// object under id; kDescriptions adds its description objects (id.info of a parameter,
/// id.x_info, id.y_info, id.z_info of curves and surfaces); kDefault, kMin and kMax add a
/// parameter's limit objects id.default, id.min, id.max. The result is false when the id or a
/// derived id is taken (the duplicate is reported to the model's message log). With owned set
/// the model takes the object whatever the result, and deletes it at once when the mask is 0.
///
/// Used by one thread at a time (the GUI thread for a skin, the loading thread for the
/// plug-in's own models); takes no lock.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable
{
public:
    using TParamWrapper = DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>;
    using TConstParamWrapper = DataModel::TIConstCaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>;
    using TConstCurveWrapper =
        DataModel::TIConstCaptureObjectWrapper<Math::IFunction const&, DataModel::Objects::IConstCurveInfo>;
    using TConstSurfaceWrapper =
        DataModel::TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo>;
    using TStringWrapper = DataModel::TICaptureObjectWrapper<char const*, DataModel::Objects::IConstStringInfo>;
    using TConstStringWrapper =
        DataModel::TIConstCaptureObjectWrapper<char const*, DataModel::Objects::IConstStringInfo>;

    template <class Object>
    using TProxy = DataModel::TICaptureObjectProxy<Object>;
    template <class ConstObject>
    using TConstProxy = DataModel::TIConstCaptureObjectProxy<ConstObject>;
    template <class ConstObject, class Object>
    using TTimerProxy = DataModel::TICaptureObjectTimerProxy<ConstObject, Object>;
    template <class ConstObject>
    using TConstTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<ConstObject>;

    virtual char const* GetName() const = 0;
    /// Copies the name (the MODEL element's id).
    virtual void SetName(char const* name) = 0;

    /// The objects that widgets use until the object of their id is found; never in a
    /// dictionary.
    virtual DataModel::Objects::CCaptureParam& GetFallbackParam() = 0;
    virtual TCurveObject& GetFallbackCurve() = 0;
    virtual TStringObject& GetFallbackString() = 0;
    virtual TSurfaceObject& GetFallbackSurface() = 0;
    virtual DataModel::Objects::IAction& GetFallbackAction() = 0;

    /// Given at construction, borrowed; for the creators of objects.
    virtual System::ITimerProvider* GetTimerProvider() const = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() const = 0;

    /// A CCaptureParam gets writable limit objects (writing id.min changes its own minimum);
    /// every other parameter form read-only ones.
    virtual bool AddParam(char const* id, DataModel::Objects::CCaptureParam* param, int mask, bool owned) = 0;
    /// Wrappers are also disconnected at teardown.
    virtual bool AddParam(char const* id, TParamWrapper* param, int mask, bool owned) = 0;
    /// Proxies are also brought up to date before a state is applied.
    virtual bool AddParam(char const* id, TProxy<TParamObject>* param, int mask, bool owned) = 0;
    /// Timer proxies also offer IRefreshTime.
    virtual bool AddParam(char const* id, TTimerProxy<TConstParamObject, TParamObject>* param, int mask,
                          bool owned) = 0;
    virtual bool AddConstParam(char const* id, TConstParamObject* param, int mask, bool owned) = 0;
    virtual bool AddConstParam(char const* id, TConstParamWrapper* param, int mask, bool owned) = 0;
    virtual bool AddConstParam(char const* id, TConstProxy<TConstParamObject>* param, int mask, bool owned) = 0;
    virtual bool AddConstParam(char const* id, TConstTimerProxy<TConstParamObject>* param, int mask, bool owned) = 0;

    virtual bool AddCurve(char const* id, TCurveObject* curve, int mask, bool owned) = 0;
    virtual bool AddCurve(char const* id, TProxy<TCurveObject>* curve, int mask, bool owned) = 0;
    virtual bool AddConstCurve(char const* id, TConstCurveObject* curve, int mask, bool owned) = 0;
    virtual bool AddConstCurve(char const* id, TConstCurveWrapper* curve, int mask, bool owned) = 0;
    virtual bool AddConstCurve(char const* id, TConstProxy<TConstCurveObject>* curve, int mask, bool owned) = 0;
    virtual bool AddConstCurve(char const* id, TConstTimerProxy<TConstCurveObject>* curve, int mask, bool owned) = 0;

    virtual bool AddString(char const* id, TStringObject* text, int mask, bool owned) = 0;
    virtual bool AddString(char const* id, TStringWrapper* text, int mask, bool owned) = 0;
    virtual bool AddString(char const* id, TProxy<TStringObject>* text, int mask, bool owned) = 0;
    virtual bool AddConstString(char const* id, TConstStringObject* text, int mask, bool owned) = 0;
    virtual bool AddConstString(char const* id, TConstStringWrapper* text, int mask, bool owned) = 0;
    virtual bool AddConstString(char const* id, TConstProxy<TConstStringObject>* text, int mask, bool owned) = 0;
    virtual bool AddConstString(char const* id, TConstTimerProxy<TConstStringObject>* text, int mask, bool owned) = 0;

    virtual bool AddSurface(char const* id, TProxy<TSurfaceObject>* surface, int mask, bool owned) = 0;
    virtual bool AddConstSurface(char const* id, TConstSurfaceObject* surface, int mask, bool owned) = 0;
    virtual bool AddConstSurface(char const* id, TConstSurfaceWrapper* surface, int mask, bool owned) = 0;
    virtual bool AddConstSurface(char const* id, TConstProxy<TConstSurfaceObject>* surface, int mask, bool owned) = 0;
    virtual bool AddConstSurface(char const* id, TConstTimerProxy<TConstSurfaceObject>* surface, int mask,
                                 bool owned) = 0;

    virtual bool AddAction(char const* id, DataModel::Objects::IConstAction* action, bool owned) = 0;
    /// Collections are also disconnected at teardown.
    virtual bool AddConstCollection(char const* id, DataModel::IConstCollection* collection, bool owned) = 0;
    virtual bool AddCollection(char const* id, DataModel::ICollection* collection, bool owned) = 0;
    /// The items that the skin's collections hold together; a skin's collections take theirs
    /// from the budget of the model that resolves their ids (the window's, also for items).
    virtual CCollectionItemBudget& GetCollectionItemBudget() = 0;

    /// Links are paused while a state is applied and disconnected at teardown, in order of
    /// addition.
    virtual void AddLink(DataModel::IDisconnectAndPause* link, bool owned) = 0;
    /// Disconnected at teardown, in order of addition, before the links.
    virtual void AddConnector(Core::IDisconnect* connector, bool owned) = 0;
    /// Destroyed by Clear, newest first.
    virtual void AddOwnedObject(Core::IDestroy* object) = 0;

    virtual ISkinModelExposure& GetExposure() = 0;

    /// Adds a registered object to the persistent subset and follows its changes (with
    /// notify, also on the persistent-notify event). False when the id is not registered or
    /// already persistent.
    virtual bool MakePersistent(char const* id, bool notify) = 0;
    /// Adds a registered object to the exposed subset; false when absent or already exposed.
    virtual bool Expose(char const* id) = 0;
    virtual ISkinDynamicObjectsDictionary const& GetConstExposedObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetExposedObjects() = 0;
    virtual ISkinDynamicObjectsDictionary const& GetConstPersistentObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetPersistentObjects() = 0;
    virtual ISkinDynamicObjectsDictionary const& GetConstAllObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetAllObjects() = 0;
    /// Takes the id out of the three dictionaries; the object itself lives on in the owned
    /// list until Clear.
    virtual void RemoveObject(char const* id) = 0;
    /// Notified when any persistent object changes.
    virtual Core::CEventProvider& GetPersistentChangedEvent() = 0;
    /// Notified when a persistent object made persistent with notify changes.
    virtual Core::CEventProvider& GetPersistentNotifyEvent() = 0;
};

} // namespace Orvex::SkinEngine
