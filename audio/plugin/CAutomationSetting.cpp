/*
 * Keeps one on/off flag in a relaxed atomic and tells listeners when it changes. SetEnabled and
 * Deserialize compare with the current value first and share StoreAndNotify, while construction
 * and assignment write the flag directly and so stay silent.
 */
#include "audio/plugin/CAutomationSetting.h"

#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex::Audio::Plugin {

CAutomationSetting::CAutomationSetting() : m_enabled(true) {}

// An atomic cannot be copied, so the value is read from the other object and starts a new one.
CAutomationSetting::CAutomationSetting(const CAutomationSetting& other) : m_enabled(other.IsEnabled()) {}

CAutomationSetting::CAutomationSetting(const IAutomationSetting& other) : m_enabled(other.IsEnabled()) {}

CAutomationSetting& CAutomationSetting::operator=(const CAutomationSetting& other)
{
    m_enabled.store(other.IsEnabled(), std::memory_order_relaxed);
    return *this;
}

CAutomationSetting& CAutomationSetting::operator=(const IAutomationSetting& other)
{
    m_enabled.store(other.IsEnabled(), std::memory_order_relaxed);
    return *this;
}

CAutomationSetting::~CAutomationSetting() = default;

// Relaxed order is enough because no other data is published through the flag.
bool CAutomationSetting::IsEnabled() const { return m_enabled.load(std::memory_order_relaxed); }

void CAutomationSetting::SetEnabled(bool enabled)
{
    if (enabled != IsEnabled())
        StoreAndNotify(enabled);
}

Core::IEventProvider& CAutomationSetting::GetEnabledChangedEvent() { return m_enabledChangedEvent; }

Core::IEventProvider& CAutomationSetting::GetSettingsChangedEvent() { return m_settingsChangedEvent; }

bool CAutomationSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", 1);
    // The write stands left of && so that it runs even when the version could not be written.
    ok = stream.WriteBool("enabled", IsEnabled()) && ok;
    return ok;
}

bool CAutomationSetting::Deserialize(const Serialization::IReadDataStream& stream)
{
    const bool previous = IsEnabled();
    int version = 1;
    bool ok = stream.ReadInt("version", version);
    // Starting from the current value makes a missing entry compare equal below, so nothing is
    // stored or notified.
    bool enabled = previous;
    ok = stream.ReadBool("enabled", enabled) && ok;
    if (enabled != previous)
        StoreAndNotify(enabled);
    return ok;
}

void CAutomationSetting::StoreAndNotify(bool enabled)
{
    // The store comes first so that listeners of both events already read the new value.
    m_enabled.store(enabled, std::memory_order_relaxed);
    m_enabledChangedEvent.Notify();
    m_settingsChangedEvent.Notify();
}

} // namespace Orvex::Audio::Plugin
