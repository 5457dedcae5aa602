#pragma once

#include "audio/plugin/IAutomationSetting.h"
#include "core/CMTEventProvider.h"
#include "serialization/ISerializable.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

/// The automation output switch of one output parameter, stored as the record
/// "version" (1) and "enabled". Enabled after default construction.
///
/// The flag is read in place by the audio thread while the main thread writes it; it is an
/// atomic, so a reader sees either value and never blocks. The events lock around their
/// listener lists and run listeners on the thread that changed the flag.
class CAutomationSetting : public virtual IAutomationSetting, public virtual Serialization::ISerializable
{
public:
    CAutomationSetting();
    /// Copies the flag; the events are new and empty.
    CAutomationSetting(const CAutomationSetting& other);
    explicit CAutomationSetting(const IAutomationSetting& other);
    /// Copies the flag and notifies nothing.
    CAutomationSetting& operator=(const CAutomationSetting& other);
    CAutomationSetting& operator=(const IAutomationSetting& other);
    ~CAutomationSetting() override;

    /// [any-thread]
    bool IsEnabled() const override;
    /// [main-thread] On a change stores the flag and notifies the enabled event, then the
    /// settings event; the same value does nothing.
    void SetEnabled(bool enabled) override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    Core::IEventProvider& GetSettingsChangedEvent() override;

    /// Writes "version" (1) and "enabled"; true when both writes succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads "enabled" (a missing entry keeps the flag) and notifies as SetEnabled does;
    /// true when "version" and "enabled" were both read.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    void StoreAndNotify(bool enabled);

    std::atomic<bool> m_enabled;
    System::CMTEventProvider m_enabledChangedEvent;
    System::CMTEventProvider m_settingsChangedEvent;
};

} // namespace Orvex::Audio::Plugin
