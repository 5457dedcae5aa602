/*
 * Keeps one control-change mapping in six atomics, reports edits through two events and converts
 * the mapping to and from a named record. Setters compare, store, then notify, so a listener that
 * queries the setting sees the new value. Deserialize works on a local copy of the fields first
 * and touches the members after the whole set has passed its check. Copying goes through the
 * getters of the interface and raises no event.
 */
#include "audio/plugin/CMIDICCSetting.h"

#include "core/TObjectRegistration.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

#include <cmath>

namespace Orvex::Audio::Plugin {

using DataModel::Objects::EParamValueCurve;

// Initialized from a literal at compile time, so the text is in place before dynamic initializers
// such as the registration below run.
char const* const CMIDICCSetting::ClassID = "{F6541269-6409-4db8-B203-22D1BA7AD106}";

namespace {

// No other code names this object; constructing it is its whole effect, so it must stay although
// it looks unused.
const Runtime::TObjectRegistration<CMIDICCSetting> registration;

constexpr std::memory_order relaxed = std::memory_order_relaxed;

// Takes an int because a cast number need not be a named curve. With the range 0 to 12, 12 passes
// while -1 and 13 do not.
bool IsStoredCurve(int curve) { return curve >= 0 && curve < DataModel::Objects::kParamValueCurveCount; }

// The numbers of a record as read, before they are applied.
struct CFields
{
    int channel;
    int controller;
    bool enabled;
    float minimum;
    float maximum;
    EParamValueCurve curve;

    bool operator==(const CFields& other) const
    {
        return channel == other.channel && controller == other.controller && enabled == other.enabled &&
               minimum == other.minimum && maximum == other.maximum && curve == other.curve;
    }

    // What a control change can carry and a value mapping can use.
    bool IsValid() const
    {
        // Both ends are included: channel 16 and controller 127 pass, 17 and 128 fail. The minimum
        // may exceed the maximum, since the two are not compared.
        return channel >= 0 && channel <= 16 && controller >= 0 && controller <= 127 && std::isfinite(minimum) &&
               std::isfinite(maximum);
    }
};

} // namespace

CMIDICCSetting::CMIDICCSetting()
    : m_channel(0), m_controller(0), m_enabled(false), m_min(0.0f), m_max(0.0f),
      m_curve(DataModel::Objects::eParamValueCurveLinear)
{
}

// Has to be written out: std::atomic cannot be copied, so the implicit copy constructor would be
// deleted, and the overload for IMIDICCSetting does not count as one.
CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& other) : CMIDICCSetting() { CopyFields(other); }

CMIDICCSetting::CMIDICCSetting(const IMIDICCSetting& other) : CMIDICCSetting() { CopyFields(other); }

CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& other)
{
    CopyFields(other);
    return *this;
}

CMIDICCSetting& CMIDICCSetting::operator=(const IMIDICCSetting& other)
{
    CopyFields(other);
    return *this;
}

CMIDICCSetting::~CMIDICCSetting() = default;

void CMIDICCSetting::CopyFields(const IMIDICCSetting& other)
{
    m_channel.store(other.GetChannel(), relaxed);
    m_controller.store(other.GetController(), relaxed);
    m_enabled.store(other.IsEnabled(), relaxed);
    m_min.store(other.GetMin(), relaxed);
    m_max.store(other.GetMax(), relaxed);
    m_curve.store(other.GetCurve(), relaxed);
}

bool CMIDICCSetting::IsEnabled() const { return m_enabled.load(relaxed); }

int CMIDICCSetting::GetChannel() const { return m_channel.load(relaxed); }

int CMIDICCSetting::GetController() const { return m_controller.load(relaxed); }

EParamValueCurve CMIDICCSetting::GetCurve() const { return static_cast<EParamValueCurve>(m_curve.load(relaxed)); }

float CMIDICCSetting::GetMin() const { return m_min.load(relaxed); }

float CMIDICCSetting::GetMax() const { return m_max.load(relaxed); }

Core::IEventProvider& CMIDICCSetting::GetEnabledChangedEvent() { return m_enabledChangedEvent; }

Core::IEventProvider& CMIDICCSetting::GetSettingsChangedEvent() { return m_settingsChangedEvent; }

void CMIDICCSetting::SetEnabled(bool enabled)
{
    if (enabled == IsEnabled())
        return;
    m_enabled.store(enabled, relaxed);
    m_enabledChangedEvent.Notify();
    m_settingsChangedEvent.Notify();
}

void CMIDICCSetting::SetChannel(int channel)
{
    if (channel == GetChannel())
        return;
    m_channel.store(channel, relaxed);
    m_settingsChangedEvent.Notify();
}

void CMIDICCSetting::SetController(int controller)
{
    if (controller == GetController())
        return;
    m_controller.store(controller, relaxed);
    m_settingsChangedEvent.Notify();
}

void CMIDICCSetting::SetCurve(EParamValueCurve curve)
{
    if (!IsStoredCurve(curve) || curve == GetCurve())
        return;
    m_curve.store(curve, relaxed);
    m_settingsChangedEvent.Notify();
}

void CMIDICCSetting::SetMin(float minimum)
{
    if (minimum == GetMin())
        return;
    m_min.store(minimum, relaxed);
    m_settingsChangedEvent.Notify();
}

void CMIDICCSetting::SetMax(float maximum)
{
    if (maximum == GetMax())
        return;
    m_max.store(maximum, relaxed);
    m_settingsChangedEvent.Notify();
}

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("channel", GetChannel());
    // The write stands left of && so that it runs even after an earlier failure; the other way
    // round, one failed entry would suppress the rest.
    ok = stream.WriteInt("version", 1) && ok;
    ok = stream.WriteInt("number", GetController()) && ok;
    ok = stream.WriteBool("enabled", IsEnabled()) && ok;
    const EParamValueCurve curve = GetCurve();
    if (IsStoredCurve(curve))
        ok = stream.WriteString("curve", DataModel::Objects::GetValueCurveName(curve)) && ok;
    else
        ok = false;
    ok = stream.WriteFloat("min", GetMin()) && ok;
    ok = stream.WriteFloat("max", GetMax()) && ok;
    return ok;
}

bool CMIDICCSetting::Deserialize(const Serialization::IReadDataStream& stream)
{
    // The snapshot serves twice: as the values kept for missing entries and as the reference for
    // deciding which events to raise.
    const CFields previous{GetChannel(), GetController(), IsEnabled(), GetMin(), GetMax(), GetCurve()};
    CFields read = previous;

    int version = 1;
    bool ok = stream.ReadInt("version", version);
    ok = stream.ReadInt("channel", read.channel) && ok;
    ok = stream.ReadInt("number", read.controller) && ok;
    ok = stream.ReadBool("enabled", read.enabled) && ok;

    // Reset before the lookup, so a missing name gives the linear curve, not the one the setting
    // had.
    read.curve = DataModel::Objects::eParamValueCurveLinear;
    char* name = nullptr;
    if (stream.ReadString("curve", name))
    {
        ok = DataModel::Objects::FindValueCurve(name != nullptr ? name : "", read.curve) && ok;
        // The string handed out by ReadString belongs to the caller and is released as an array.
        delete[] name;
    }
    else
    {
        ok = false;
    }
    ok = stream.ReadFloat("min", read.minimum) && ok;
    ok = stream.ReadFloat("max", read.maximum) && ok;

    // A record that could send a status byte other than a control change, a data byte above
    // 127 or a value that is not a number is refused as a whole.
    if (!read.IsValid())
        return false;

    m_channel.store(read.channel, relaxed);
    m_controller.store(read.controller, relaxed);
    m_enabled.store(read.enabled, relaxed);
    m_min.store(read.minimum, relaxed);
    m_max.store(read.maximum, relaxed);
    m_curve.store(read.curve, relaxed);
    if (read.enabled != previous.enabled)
        m_enabledChangedEvent.Notify();
    // One notification covers the whole record: channel 0 to 3 and minimum 0 to 0.5 together raise
    // it once.
    if (!(read == previous))
        m_settingsChangedEvent.Notify();
    // Can be false although fields were applied: a record that lacks just "curve" still sets the
    // other five and the linear curve.
    return ok;
}

const char* CMIDICCSetting::GetTypeID() const { return ClassID; }

} // namespace Orvex::Audio::Plugin
