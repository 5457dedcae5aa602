/*
 * Loads a plug-in instance's own skin model and attaches it to a shared model that instances with
 * the same file path use together. Loading, unloading and state transfer run as commands on the
 * message loop thread, which is what protects the unlocked map of shared models. SetConnections
 * drives the life cycle: a record attaches the shared model and then reloads the own one, null
 * drops both in the reverse order. Change events of both models are relayed to this object's own
 * events.
 */
#include "audio/plugin/CAudioPluginModel.h"

#include "SkinEngine/CSkinModel.h"
#include "audio/plugin/IAudioPluginDataPath.h"
#include "audio/plugin/PluginModelFiles.h"
#include "core/CEventProvider.h"
#include "core/CFilePath.h"
#include "core/CMemMessageLog.h"
#include "core/CTimerSerializer.h"
#include "core/ICommand.h"
#include "serialization/CMemDataObject.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

#include <string>
#include <unordered_map>

namespace Orvex::Audio::Plugin {

namespace {

/// One shared skin model and the number of models that hold it.
struct CSharedModelEntry
{
    Core::CEventProvider changed;
    SkinEngine::CSkinModel* model = nullptr;
    int count = 0;
};

/// The bundle's shared models by file path. [loop-thread] only, so it needs no lock.
std::unordered_map<std::string, CSharedModelEntry*>& SharedModels()
{
    static std::unordered_map<std::string, CSharedModelEntry*> models;
    return models;
}

// Listeners are notified with the lowered count while the model still exists. An entry whose count
// is about to reach 0 must already be out of the map, or the map would keep a dangling pointer.
void Release(CSharedModelEntry* entry)
{
    --entry->count;
    entry->changed.Notify();
    if (entry->count == 0)
    {
        delete entry->model;
        delete entry;
    }
}

bool IsUsablePath(const Core::CCharString& path)
{
    return path.GetLength() > 0 && Core::CFilePath::Exists(path.GetString());
}

/// A command on the caller's stack that runs a callable.
template <class F>
class CStackCommand : public Core::ICommand
{
public:
    explicit CStackCommand(F& function) : m_Function(function) {}
    void Execute() override { m_Function(); }

private:
    F& m_Function;
};

template <class F>
void InvokeOn(System::CMessageLoopThread& loop, F function)
{
    // The command and whatever the callable captured by reference live on the caller's stack, so
    // this relies on Invoke returning only after Execute has run. The flag is false here, while
    // RunOnLoop passes true with a command made by new.
    CStackCommand<F> command(function);
    loop.Invoke(&command, false);
}

// Serialize and Deserialize both use this as the object's key, so a change here makes stored
// states unreadable under their old name. A null or empty name becomes "model".
const char* ModelObjectName(const SkinEngine::CSkinModel& model)
{
    const char* name = model.GetName();
    return name != nullptr && name[0] != '\0' ? name : "model";
}

} // namespace

CAudioPluginModel::CAudioPluginModel()
    : m_pModel(nullptr), m_pSharedModel(nullptr),
      m_PersistentChangedRelay(this, &CAudioPluginModel::OnPersistentChanged),
      m_PersistentNotifyRelay(this, &CAudioPluginModel::OnPersistentNotify)
{
}

CAudioPluginModel::~CAudioPluginModel()
{
    // The own model goes first because its loader was given the pointer to the shared one.
    if (m_pModel != nullptr)
        RunOnLoop(&CAudioPluginModel::UnloadModel);
    if (m_pSharedModel != nullptr)
        RunOnLoop(&CAudioPluginModel::ReleaseSharedModel);
}

void CAudioPluginModel::SetConnections(const IPluginGUIConnections* connections)
{
    if (connections != nullptr)
    {
        // The order matters: both file paths are read from the copied record, and LoadModel hands
        // m_pSharedModel to the loader, so the shared model has to be attached before the reload.
        m_Connections.CopyFrom(*connections);
        AttachSharedModel();
        ReloadModel();
        return;
    }
    // Clearing the record first does not hinder the release, which finds its entry by the path
    // kept in m_SharedModelPath.
    m_Connections.Clear();
    if (m_pModel != nullptr)
        RunOnLoop(&CAudioPluginModel::UnloadModel);
    if (m_pSharedModel != nullptr)
        RunOnLoop(&CAudioPluginModel::ReleaseSharedModel);
}

const SkinEngine::ISkinModel* CAudioPluginModel::GetModel() const { return m_pModel; }

SkinEngine::ISkinModel* CAudioPluginModel::GetModel() { return m_pModel; }

const SkinEngine::ISkinModel* CAudioPluginModel::GetSharedModel() const { return m_pSharedModel; }

SkinEngine::ISkinModel* CAudioPluginModel::GetSharedModel() { return m_pSharedModel; }

void CAudioPluginModel::GetModelFilePath(Core::CCharString& path) const
{
    const IAudioPluginDataPath* paths = m_Connections.GetFilePaths();
    path = paths != nullptr ? paths->GetModelFile() : "";
}

void CAudioPluginModel::GetSharedModelFilePath(Core::CCharString& path) const
{
    const IAudioPluginDataPath* paths = m_Connections.GetFilePaths();
    path = paths != nullptr ? paths->GetSharedModelFile() : "";
}

int CAudioPluginModel::GetSharedModelUseCount() const
{
    if (m_pSharedModel == nullptr)
        return 0;
    int count = 0;
    // The count is read on the loop thread because the map has no lock.
    InvokeOn(Loop(), [&] {
        auto found = SharedModels().find(m_SharedModelPath.GetString());
        count = found != SharedModels().end() ? found->second->count : 0;
    });
    return count;
}

bool CAudioPluginModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Having no model is a success with nothing written, so it does not fail the whole state.
    if (m_pModel == nullptr)
        return true;
    bool written = false;
    InvokeOn(Loop(), [&] { written = stream.WriteObject(ModelObjectName(*m_pModel), *m_pModel); });
    return written;
}

bool CAudioPluginModel::Deserialize(const Serialization::IReadDataStream& stream)
{
    if (m_pModel == nullptr)
        return true;
    InvokeOn(Loop(), [&] {
        // When the stream has no such object, the model reads an empty one instead, so its own
        // handling of missing entries decides the values. The result is true either way.
        if (!stream.ReadObject(ModelObjectName(*m_pModel), *m_pModel))
        {
            Serialization::CMemDataObject empty;
            m_pModel->Deserialize(empty);
        }
    });
    return true;
}

System::CMessageLoopThread& CAudioPluginModel::Loop() const { return *m_LoopHolder.GetInstance(); }

void CAudioPluginModel::RunOnLoop(void (CAudioPluginModel::*step)()) { Loop().Invoke(new CCommand(this, step), true); }

void CAudioPluginModel::AttachSharedModel()
{
    // A second attach would raise the use count again, while the instance releases it only once.
    if (m_pSharedModel != nullptr)
        return;
    Core::CCharString path;
    GetSharedModelFilePath(path);
    if (!IsUsablePath(path))
        return;
    RunOnLoop(&CAudioPluginModel::LoadSharedModel);
}

void CAudioPluginModel::ReloadModel()
{
    // The old model goes before the new path is checked, so an unusable path leaves the instance
    // without a model.
    if (m_pModel != nullptr)
        RunOnLoop(&CAudioPluginModel::UnloadModel);
    Core::CCharString path;
    GetModelFilePath(path);
    if (!IsUsablePath(path))
        return;
    RunOnLoop(&CAudioPluginModel::LoadModel);
}

void CAudioPluginModel::LoadModel()
{
    System::CMessageLoopThread& loop = Loop();
    m_pModel = new SkinEngine::CSkinModel(&loop.GetTimerSerializer(), &loop, nullptr);
    GetModelFilePath(m_ModelPath);
    CoreUtilities::CMemMessageLog log;
    // The log is local to this call, so the model must not keep the pointer: it is either deleted
    // on failure or detached at the end.
    m_pModel->SetMessageLog(&log);
    LoadPluginModelFile(m_ModelPath.GetString(), *m_pModel, m_Connections, log, m_PersistentChangedRelay,
                        m_PersistentNotifyRelay, m_pSharedModel);
    loop.GetTimerSerializer().ResetCounters();
    // A single message of kind 0 discards the model. m_pModel is then null, which the other
    // methods treat as "no model".
    if (log.GetMessageCount(0) != 0)
    {
        delete m_pModel;
        m_pModel = nullptr;
        return;
    }
    ConnectRelays(*m_pModel);
    m_pModel->SetMessageLog(nullptr);
}

void CAudioPluginModel::LoadSharedModel()
{
    GetSharedModelFilePath(m_SharedModelPath);
    auto& models = SharedModels();
    auto found = models.find(m_SharedModelPath.GetString());
    if (found != models.end())
    {
        // Each further instance only raises the count, for example from 1 to 2, and reads no file.
        ++found->second->count;
        found->second->changed.Notify();
        m_pSharedModel = found->second->model;
    }
    else
    {
        System::CMessageLoopThread& loop = Loop();
        CSharedModelEntry* entry = new CSharedModelEntry;
        entry->model = new SkinEngine::CSkinModel(&loop.GetTimerSerializer(), &loop, nullptr);
        // This instance is the first user. If loading fails, Release takes the count from 1 to 0
        // and deletes both entry and model, which were not yet in the map.
        entry->count = 1;
        CoreUtilities::CMemMessageLog log;
        entry->model->SetMessageLog(&log);
        LoadSharedModelFile(m_SharedModelPath.GetString(), *entry->model, log);
        loop.GetTimerSerializer().ResetCounters();
        if (log.GetMessageCount(0) != 0)
        {
            // Not cached: the next instance tries the file again.
            entry->model->SetMessageLog(nullptr);
            Release(entry);
            return;
        }
        models.emplace(m_SharedModelPath.GetString(), entry);
        m_pSharedModel = entry->model;
        m_pSharedModel->SetMessageLog(nullptr);
    }
    // Needed for a cached model as well as a new one, since every instance forwards the shared
    // events through its own relays.
    ConnectRelays(*m_pSharedModel);
}

void CAudioPluginModel::UnloadModel()
{
    if (m_pModel != nullptr)
    {
        DisconnectRelays(*m_pModel);
        delete m_pModel;
        m_pModel = nullptr;
    }
    m_ModelPath.Clear();
}

void CAudioPluginModel::ReleaseSharedModel()
{
    if (m_pSharedModel != nullptr)
    {
        // The shared model can outlive this instance, so leaving the relays connected would let it
        // call into a destroyed object.
        DisconnectRelays(*m_pSharedModel);
        m_pSharedModel = nullptr;
    }
    auto& models = SharedModels();
    auto found = models.find(m_SharedModelPath.GetString());
    if (found != models.end())
    {
        // The pointer is taken before the erase, which invalidates the iterator. A count of 1
        // means this is the last user and the path leaves the map; from 2 the entry stays with
        // count 1.
        CSharedModelEntry* entry = found->second;
        if (entry->count == 1)
            models.erase(found);
        Release(entry);
    }
    m_SharedModelPath.Clear();
}

// The same two relays serve both models, so a listener cannot tell from the event which model
// changed.
void CAudioPluginModel::ConnectRelays(SkinEngine::CSkinModel& model)
{
    model.GetPersistentChangedEvent().Connect(&m_PersistentChangedRelay);
    model.GetPersistentNotifyEvent().Connect(&m_PersistentNotifyRelay);
}

void CAudioPluginModel::DisconnectRelays(SkinEngine::CSkinModel& model)
{
    model.GetPersistentChangedEvent().Disconnect(&m_PersistentChangedRelay);
    model.GetPersistentNotifyEvent().Disconnect(&m_PersistentNotifyRelay);
}

void CAudioPluginModel::OnPersistentChanged() { m_PersistentChanged.Notify(); }

void CAudioPluginModel::OnPersistentNotify() { m_PersistentNotify.Notify(); }

} // namespace Orvex::Audio::Plugin
