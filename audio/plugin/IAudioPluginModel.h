#pragma once

namespace Orvex::Core {
class IEventProvider;
}
namespace Orvex::SkinEngine {
class ISkinModel;
}

namespace Orvex::Audio::Plugin {

/// The object model of a plug-in instance that exists without its editor: the instance's
/// private skin model and the bundle's shared one. Both live on the bundle's model loop
/// thread; callers use them only through commands run there.
class IAudioPluginModel
{
public:
    /// The private model ("model.model"), or null.
    virtual const SkinEngine::ISkinModel* GetModel() const = 0;
    virtual SkinEngine::ISkinModel* GetModel() = 0;
    /// The shared model ("shared.model"), or null.
    virtual const SkinEngine::ISkinModel* GetSharedModel() const = 0;
    virtual SkinEngine::ISkinModel* GetSharedModel() = 0;
    /// [any-thread] Notified whenever a persistent object of either model changes, on the
    /// thread that changed it.
    virtual Core::IEventProvider& GetPersistentChangedEvent() = 0;
    /// [any-thread] Notified for the persistent objects registered with notification.
    virtual Core::IEventProvider& GetPersistentNotifyEvent() = 0;
    virtual ~IAudioPluginModel() = default;
};

} // namespace Orvex::Audio::Plugin
