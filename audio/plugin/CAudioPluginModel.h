#pragma once

#include "audio/plugin/CGUIConnections.h"
#include "audio/plugin/IAudioPluginModel.h"
#include "core/CCharString.h"
#include "core/CCriticalSection.h"
#include "core/CMTEventProvider.h"
#include "core/CMessageLoopThread.h"
#include "core/TCommand.h"
#include "core/TSingletonInstance.h"
#include "serialization/ISerializable.h"

namespace Orvex::SkinEngine {
class CSkinModel;
}

namespace Orvex::Audio::Plugin {

/// The plug-in model of one instance: its private skin model, parsed from "model.model" of
/// the data folder, and the bundle's shared skin model from "shared.model", parsed once per
/// path and kept while any instance uses it.
///
/// Every load, unload, save and restore runs as a command on the bundle's one message-loop
/// thread while the caller waits; called from that thread itself, the command runs at once.
/// The thread starts with the first model that needs it and stops with the last model that
/// used it. A file that is missing, or whose reading reports an error, leaves that model
/// null; the instance works on without it.
class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Serialization::ISerializable
{
public:
    /// No models, no connections; no thread is started.
    CAudioPluginModel();
    CAudioPluginModel(const CAudioPluginModel&) = delete;
    CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;
    /// Unloads the private model and releases the shared one, then this model's use of the
    /// loop thread.
    ~CAudioPluginModel() override;

    // Setup. [main-thread]
    /// With connections: copies the record, attaches the shared model unless one is attached,
    /// then rebuilds the private model from its file (it can see the shared model's objects).
    /// With null: clears the record, unloads the private model and releases the shared one.
    void SetConnections(const IPluginGUIConnections* connections);

    // Queries.
    const SkinEngine::ISkinModel* GetModel() const override;
    SkinEngine::ISkinModel* GetModel() override;
    const SkinEngine::ISkinModel* GetSharedModel() const override;
    SkinEngine::ISkinModel* GetSharedModel() override;
    Core::IEventProvider& GetPersistentChangedEvent() override { return m_PersistentChanged; }
    Core::IEventProvider& GetPersistentNotifyEvent() override { return m_PersistentNotify; }
    /// "" without connected file paths, else the data folder's "Model/model.model".
    void GetModelFilePath(Core::CCharString& path) const;
    /// "" without connected file paths, else the data folder's "Model/shared.model".
    void GetSharedModelFilePath(Core::CCharString& path) const;
    /// How many models of the bundle hold the attached shared model; 0 without one.
    int GetSharedModelUseCount() const;

    // State. [any-thread] Waits for the loop thread.
    /// Writes the private model's state as the object named after the model (its MODEL id,
    /// "model" when it has none); nothing without a private model. The result of that write.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads that object into the private model; a stream without it leaves every value as
    /// it was. Always true.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    typedef Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection> CLoopHolder;
    typedef Core::TCommand<CAudioPluginModel> CCommand;

    System::CMessageLoopThread& Loop() const;
    /// Runs one step of this model on the loop thread and waits for it.
    void RunOnLoop(void (CAudioPluginModel::*step)());

    void AttachSharedModel();
    void ReloadModel();
    // The steps that run on the loop thread.
    void LoadModel();
    void LoadSharedModel();
    void UnloadModel();
    void ReleaseSharedModel();
    void ConnectRelays(SkinEngine::CSkinModel& model);
    void DisconnectRelays(SkinEngine::CSkinModel& model);

    void OnPersistentChanged();
    void OnPersistentNotify();

    SkinEngine::CSkinModel* m_pModel;
    SkinEngine::CSkinModel* m_pSharedModel;
    CGUIConnections m_Connections;
    mutable CLoopHolder m_LoopHolder;
    Core::CCharString m_ModelPath;
    Core::CCharString m_SharedModelPath;
    System::CMTEventProvider m_PersistentChanged;
    CCommand m_PersistentChangedRelay;
    System::CMTEventProvider m_PersistentNotify;
    CCommand m_PersistentNotifyRelay;
};

} // namespace Orvex::Audio::Plugin
