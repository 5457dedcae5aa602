#pragma once

#include "SkinEngine/CCollectionItemBudget.h"
#include "SkinEngine/CDynamicObjectsDictionary.h"
#include "SkinEngine/CSkinModelExposure.h"
#include "SkinEngine/ISkinModel.h"
#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "datamodel/CAction.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CCaptureSurface.h"
#include "datamodel/IProxyValueUpdate.h"
#include "serialization/TSerializableNamedTypedPointer.h"
#include "serialization/TSerializableNamedValue.h"

#include <list>
#include <vector>

namespace Orvex::CoreUtilities {
class CMemMessageLog;
}

namespace Orvex::SkinEngine {

/// The skin model (see ISkinModel). The all-objects dictionary owns its dynamic objects (not
/// the objects behind them) and reports duplicate ids; the exposed and persistent subsets own
/// nothing and report nothing. Constructed empty and disabled; RestoreState enables it.
class CSkinModel : public virtual ISkinModel
{
public:
    /// The saved state of a model's persistent objects: parameter values, curve and surface
    /// functions (owned clones, null when not read), texts and collection counts (named
    /// id + ".count"), each list in the order captured or read. Written as "version" (2) and
    /// the lists "paramStates", "curveStates", "surfaceStates", "stringStates" and
    /// "collectionCountStates"; states without "version" read as version 0, and only from
    /// version 2 on is "collectionCountStates" read.
    class CState : public virtual Serialization::ISerializable
    {
    public:
        using CParamState = Serialization::TSerializableNamedValue<float>;
        using CCurveState = Serialization::TSerializableNamedTypedPointer<Math::IFunction>;
        using CSurfaceState = Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction>;
        using CStringState = Serialization::TSerializableNamedValue<char*>;
        using CCountState = Serialization::TSerializableNamedValue<int>;

        CState() = default;
        CState(CState const&) = delete;
        CState& operator=(CState const&) = delete;
        ~CState() override;

        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        /// Clears, then reads every list; false when any read failed (the items read before
        /// it stay). Also false for collection counts that no collection could take: a
        /// negative count, or one collection listed twice with different counts.
        bool Deserialize(Serialization::IReadDataStream const& stream) override;
        /// Empties the lists and deletes the functions.
        void Clear();

        std::vector<CParamState> paramStates;
        std::vector<CCurveState> curveStates;
        std::vector<CSurfaceState> surfaceStates;
        std::vector<CStringState> stringStates;
        std::vector<CCountState> collectionCountStates;
    };

    /// All three are borrowed; the log receives the duplicate-id errors of the all-objects
    /// dictionary (null: none).
    CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
               CoreUtilities::CMemMessageLog* log);
    CSkinModel(CSkinModel const&) = delete;
    CSkinModel& operator=(CSkinModel const&) = delete;
    /// DisconnectAll, then Clear.
    ~CSkinModel() override;

    /// Replaces the log of the all-objects dictionary; returns the previous one.
    CoreUtilities::CMemMessageLog* SetMessageLog(CoreUtilities::CMemMessageLog* log);

    /// Writes the persistent state as the object "state".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    char const* GetName() const override { return name.GetString(); }
    void SetName(char const* name) override;
    DataModel::Objects::CCaptureParam& GetFallbackParam() override { return fallbackParam; }
    TCurveObject& GetFallbackCurve() override { return fallbackCurve; }
    TStringObject& GetFallbackString() override { return fallbackString; }
    TSurfaceObject& GetFallbackSurface() override { return fallbackSurface; }
    DataModel::Objects::IAction& GetFallbackAction() override { return fallbackAction; }
    System::ITimerProvider* GetTimerProvider() const override { return timerProvider; }
    System::IThreadInvoker* GetThreadInvoker() const override { return threadInvoker; }

    bool AddParam(char const* id, DataModel::Objects::CCaptureParam* param, int mask, bool owned) override;
    bool AddParam(char const* id, TParamWrapper* param, int mask, bool owned) override;
    bool AddParam(char const* id, TProxy<TParamObject>* param, int mask, bool owned) override;
    bool AddParam(char const* id, TTimerProxy<TConstParamObject, TParamObject>* param, int mask, bool owned) override;
    bool AddConstParam(char const* id, TConstParamObject* param, int mask, bool owned) override;
    bool AddConstParam(char const* id, TConstParamWrapper* param, int mask, bool owned) override;
    bool AddConstParam(char const* id, TConstProxy<TConstParamObject>* param, int mask, bool owned) override;
    bool AddConstParam(char const* id, TConstTimerProxy<TConstParamObject>* param, int mask, bool owned) override;
    bool AddCurve(char const* id, TCurveObject* curve, int mask, bool owned) override;
    bool AddCurve(char const* id, TProxy<TCurveObject>* curve, int mask, bool owned) override;
    bool AddConstCurve(char const* id, TConstCurveObject* curve, int mask, bool owned) override;
    bool AddConstCurve(char const* id, TConstCurveWrapper* curve, int mask, bool owned) override;
    bool AddConstCurve(char const* id, TConstProxy<TConstCurveObject>* curve, int mask, bool owned) override;
    bool AddConstCurve(char const* id, TConstTimerProxy<TConstCurveObject>* curve, int mask, bool owned) override;
    bool AddString(char const* id, TStringObject* text, int mask, bool owned) override;
    bool AddString(char const* id, TStringWrapper* text, int mask, bool owned) override;
    bool AddString(char const* id, TProxy<TStringObject>* text, int mask, bool owned) override;
    bool AddConstString(char const* id, TConstStringObject* text, int mask, bool owned) override;
    bool AddConstString(char const* id, TConstStringWrapper* text, int mask, bool owned) override;
    bool AddConstString(char const* id, TConstProxy<TConstStringObject>* text, int mask, bool owned) override;
    bool AddConstString(char const* id, TConstTimerProxy<TConstStringObject>* text, int mask, bool owned) override;
    bool AddSurface(char const* id, TProxy<TSurfaceObject>* surface, int mask, bool owned) override;
    bool AddConstSurface(char const* id, TConstSurfaceObject* surface, int mask, bool owned) override;
    bool AddConstSurface(char const* id, TConstSurfaceWrapper* surface, int mask, bool owned) override;
    bool AddConstSurface(char const* id, TConstProxy<TConstSurfaceObject>* surface, int mask, bool owned) override;
    bool AddConstSurface(char const* id, TConstTimerProxy<TConstSurfaceObject>* surface, int mask, bool owned) override;
    bool AddAction(char const* id, DataModel::Objects::IConstAction* action, bool owned) override;
    bool AddConstCollection(char const* id, DataModel::IConstCollection* collection, bool owned) override;
    bool AddCollection(char const* id, DataModel::ICollection* collection, bool owned) override;
    CCollectionItemBudget& GetCollectionItemBudget() override { return collectionItems; }
    void AddLink(DataModel::IDisconnectAndPause* link, bool owned) override;
    void AddConnector(Core::IDisconnect* connector, bool owned) override;
    void AddOwnedObject(Core::IDestroy* object) override;

    ISkinModelExposure& GetExposure() override { return exposure; }
    bool MakePersistent(char const* id, bool notify) override;
    bool Expose(char const* id) override;
    ISkinDynamicObjectsDictionary const& GetConstExposedObjects() const override { return exposedObjects; }
    ISkinDynamicObjectsDictionary& GetExposedObjects() override { return exposedObjects; }
    ISkinDynamicObjectsDictionary const& GetConstPersistentObjects() const override { return persistentObjects; }
    ISkinDynamicObjectsDictionary& GetPersistentObjects() override { return persistentObjects; }
    ISkinDynamicObjectsDictionary const& GetConstAllObjects() const override { return allObjects; }
    ISkinDynamicObjectsDictionary& GetAllObjects() override { return allObjects; }
    void RemoveObject(char const* id) override;
    Core::CEventProvider& GetPersistentChangedEvent() override { return persistentChangedEvent; }
    Core::CEventProvider& GetPersistentNotifyEvent() override { return persistentNotifyEvent; }

    /// Disables the model, stops following the persistent objects, disconnects every
    /// connector and then every link (in order of addition) and forgets the links, connectors
    /// and proxies without deleting them.
    void DisconnectAll();
    /// DisconnectAll, empties the dictionaries (no removal events), then destroys the owned
    /// objects newest first. Name, exposure requests, fallbacks, timer provider, invoker and
    /// log stay, so the model can be filled again.
    void Clear();
    /// Reads the object "state" and applies it. False, leaving the model as it was, when the
    /// state cannot be read or names a collection count outside that collection's range.
    bool Deserialize(Serialization::IReadDataStream const& stream) override;

    bool IsEnabled() const override { return enabled; }
    /// Notifies only on a change.
    void SetEnabled(bool enabled) override;
    Core::IEventProvider& GetEnabledChangedEvent() override { return enabledChangedEvent; }

    /// Fills the state from the persistent objects: counts of collections, values of writable
    /// parameters, functions of writable curves and surfaces, texts of every string.
    void SaveState(CState& state) const;
    /// Applies a state: links paused and the model disabled meanwhile; proxies brought up to
    /// date; collection counts first (only counts in each collection's range), then defaults
    /// for the persistent objects the state does not name, then values. Ids the model lacks
    /// are skipped.
    void RestoreState(CState const& state);

private:
    template <class Object, class Build, class Describe, class Limits>
    bool AddValueObject(char const* id, Object* object, int mask, bool owned, Build build, Describe describe,
                        Limits limits, bool* registered);
    template <class Object>
    bool AddSingleInterfaceObject(char const* id, Object* object, bool owned, bool* registered);

    /// The event that a persistent object's listeners follow, or null.
    static Core::IEventProvider* FindChangeEvent(Runtime::IDynamicObject& object);
    void Unfollow(Runtime::IDynamicObject& object);
    /// Applies a state; false when a count outside its collection's range was skipped.
    bool ApplyState(CState const& state);
    bool ApplyCollectionCounts(CState const& state);
    void ResetUnnamedObjects(CState const& state);
    void OnPersistentChanged() { persistentChangedEvent.Notify(); }
    void OnPersistentNotify() { persistentNotifyEvent.Notify(); }

    // First, so that it outlives the collections that Clear and the destructor destroy.
    CCollectionItemBudget collectionItems;
    std::vector<DataModel::IDisconnectAndPause*> links;
    std::vector<Core::IDisconnect*> connectors;
    std::vector<DataModel::IProxyValueUpdate*> proxies;
    std::list<Core::IDestroy*> ownedObjects;
    DataModel::Objects::CCaptureParam fallbackParam;
    DataModel::Objects::CCaptureCurve fallbackCurve;
    DataModel::Objects::CCaptureSurface fallbackSurface;
    DataModel::Objects::CCaptureString fallbackString;
    DataModel::Objects::CAction fallbackAction;
    System::ITimerProvider* timerProvider;
    System::IThreadInvoker* threadInvoker;
    CDynamicObjectsDictionary persistentObjects;
    CDynamicObjectsDictionary exposedObjects;
    CDynamicObjectsDictionary allObjects;
    Core::CCharString name;
    Core::CEventProvider persistentNotifyEvent;
    Core::CEventProvider persistentChangedEvent;
    Core::CEventProvider enabledChangedEvent;
    Core::TCommand<CSkinModel> changedCommand;
    Core::TCommand<CSkinModel> notifyCommand;
    bool enabled = false;
    CSkinModelExposure exposure;
};

} // namespace Orvex::SkinEngine
