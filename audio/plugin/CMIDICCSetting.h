#pragma once

#include "audio/plugin/IMIDICCSetting.h"
#include "core/CMTEventProvider.h"
#include "serialization/ITypeSerializable.h"

#include <atomic>
#include <cstdint>

namespace Orvex::Audio::Plugin {

/// The control-change mapping of one parameter, and its stored record: "channel",
/// "version" (1), "number", "enabled", "curve" (the curve's stored name), "min", "max".
/// A new setting is off, on channel 0 and controller 0, from 0 to 0, with the "Linear" curve.
///
/// The host adapter reads the fields in place on the audio thread while the main thread
/// writes them: every field is an atomic of its own, so a reader never blocks and never sees
/// a torn value (it may see one field of a record already changed and the next not yet).
/// The events lock around their listeners and run them on the writing thread.
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ITypeSerializable
{
public:
    static char const* const ClassID;

    CMIDICCSetting();
    /// Copy the six fields; the events are new and empty.
    CMIDICCSetting(const CMIDICCSetting& other);
    explicit CMIDICCSetting(const IMIDICCSetting& other);
    /// Copy the six fields and notify nothing.
    CMIDICCSetting& operator=(const CMIDICCSetting& other);
    CMIDICCSetting& operator=(const IMIDICCSetting& other);
    ~CMIDICCSetting() override;

    // Queries [any-thread]
    bool IsEnabled() const override;
    int GetChannel() const override;
    int GetController() const override;
    DataModel::Objects::EParamValueCurve GetCurve() const override;
    float GetMin() const override;
    float GetMax() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    Core::IEventProvider& GetSettingsChangedEvent() override;

    // Changes [main-thread]: the same value does nothing; a new one is stored and the
    // settings-changed event notified (SetEnabled notifies the enabled-changed event first).
    // Numbers are not range-checked here; the stored record is, when it is read.
    void SetEnabled(bool enabled) override;
    void SetChannel(int channel) override;
    void SetController(int controller) override;
    /// A value outside 0 to 12 has no stored name and is ignored.
    void SetCurve(DataModel::Objects::EParamValueCurve curve) override;
    void SetMin(float minimum) override;
    void SetMax(float maximum) override;

    /// Writes the record; false when a write failed or the curve has no stored name (then
    /// "curve" is left out).
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads the record: missing entries keep their fields, the curve falls back to "Linear"
    /// when "curve" is missing or names no curve. A channel outside 0 to 16, a controller
    /// outside 0 to 127 or a minimum or maximum that is not finite rejects the whole record:
    /// nothing changes and the result is false. Otherwise true only when all seven entries
    /// were read and the curve name matched; the enabled-changed event is notified when the
    /// flag changed, then the settings-changed event once when any field changed.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;
    const char* GetTypeID() const override;

private:
    void CopyFields(const IMIDICCSetting& other);

    std::atomic<int32_t> m_channel;
    std::atomic<int32_t> m_controller;
    std::atomic<bool> m_enabled;
    std::atomic<float> m_min;
    std::atomic<float> m_max;
    std::atomic<int32_t> m_curve;
    System::CMTEventProvider m_enabledChangedEvent;
    System::CMTEventProvider m_settingsChangedEvent;
};

} // namespace Orvex::Audio::Plugin
