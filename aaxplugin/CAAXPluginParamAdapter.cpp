/*
 * Keeps one parameter's value in step between the plug-in, the AAX parameter and the audio thread.
 * Writes from inside pass through Store and then go to the AAX parameter; host decisions come back
 * through OnHostValueChanged, which drops the echo of a value already held. Audio-thread writes
 * raise a counter instead of firing the event, and NotifyChange fires it later on another thread.
 * Setup has to run before the info getters, and SetParameter before a write has any effect.
 */
#include "aaxplugin/CAAXPluginParamAdapter.h"

#include <cmath>

#include "aaxplugin/CAAXPluginParameter.h"

namespace OrvexExt::AAXPlugin {

CAAXPluginParamAdapter::CAAXPluginParamAdapter()
    : m_index(0), m_parameter(nullptr), m_descriptions(nullptr), m_captured(false), m_value(0.0f), m_changes(0),
      m_notifiedChanges(0)
{
}

CAAXPluginParamAdapter::~CAAXPluginParamAdapter() {}

void CAAXPluginParamAdapter::Setup(const TDescriptions& descriptions, int index, const char* id)
{
    m_descriptions = &descriptions;
    m_index = index;
    SetID(id);
    // Written directly, because Store refuses every value until a parameter is attached.
    m_value = descriptions.GetAt(index).GetDefault();
}

void CAAXPluginParamAdapter::SetID(const char* id) { m_id = id; }

void CAAXPluginParamAdapter::SetParameter(CAAXPluginParameter* parameter) { m_parameter = parameter; }

const char* CAAXPluginParamAdapter::GetID() const { return m_id.GetString(); }

Orvex::Core::IEventProvider& CAAXPluginParamAdapter::GetValueChangedEvent() { return m_valueChangedEvent; }

float CAAXPluginParamAdapter::GetValue() const { return m_value; }

const Orvex::DataModel::IConstObjectInfo& CAAXPluginParamAdapter::GetObjectInfo() const { return GetInfo(); }

const Orvex::DataModel::Objects::IConstParamInfo& CAAXPluginParamAdapter::GetInfo() const
{
    return m_descriptions->GetAt(m_index);
}

// The clamped value goes back through the reference, so callers forward what was stored: in a
// range of 0 to 1, 1.5 is both stored and sent as 1.
bool CAAXPluginParamAdapter::Store(float& value)
{
    if (std::isnan(value) || !m_parameter)
        return false;
    // The real-time side reads the adapter: it must never hold a value the range forbids.
    value = m_parameter->GetTaper().ConstrainRealValue(value);
    if (value == m_value)
        return false;
    m_value = value;
    return true;
}

void CAAXPluginParamAdapter::SetValue(float value)
{
    if (!Store(value))
        return;
    // The value is already stored here, so the host's answer finds it current in
    // OnHostValueChanged and fires no second event.
    m_parameter->SetValue(value);
    m_valueChangedEvent.Notify();
}

void CAAXPluginParamAdapter::SetValueFromAudioThread(float value)
{
    if (!Store(value))
        return;
    m_parameter->SetValue(value);
    MarkChanged();
}

void CAAXPluginParamAdapter::UpdateFromOutput(float value)
{
    if (!Store(value))
        return;
    // The parameter's override calls OnHostValueChanged on this same thread. Having stored the
    // value first makes that call return early; otherwise listeners would run on the audio thread.
    m_parameter->UpdateNormalizedValue(m_parameter->GetTaper().RealToNormalized(value));
    MarkChanged();
}

void CAAXPluginParamAdapter::MarkChanged()
{
    // With a single writer, a load and a store are enough. The release pairs with the acquire in
    // NotifyChange, so a reader of the new count also sees the new value.
    m_changes.store(m_changes.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

bool CAAXPluginParamAdapter::NotifyChange()
{
    const unsigned changes = m_changes.load(std::memory_order_acquire);
    // Changes between two calls merge: a count going from 3 to 6 notifies once. If two threads
    // read the same count, the exchange lets only the first of them notify.
    if (m_notifiedChanges.exchange(changes, std::memory_order_acq_rel) == changes)
        return false;
    m_valueChangedEvent.Notify();
    return true;
}

void CAAXPluginParamAdapter::OnHostValueChanged(double normalized)
{
    if (!m_parameter || std::isnan(normalized))
        return;
    const AAX_ITaperDelegate<float>& taper = m_parameter->GetTaper();
    const double current = taper.RealToNormalized(m_value);
    const float proposed = taper.NormalizedToReal(normalized);
    // A match in either scale counts as no change, since converting to normalized and back can
    // alter the last bits.
    if (current == normalized || proposed == m_value)
        return;
    m_value = proposed;
    m_valueChangedEvent.Notify();
}

void CAAXPluginParamAdapter::BeginCapture()
{
    if (m_captured)
        return;
    m_captured = true;
    if (m_parameter)
        m_parameter->Touch();
    m_beginCaptureEvent.Notify();
}

void CAAXPluginParamAdapter::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    if (m_parameter)
        m_parameter->Release();
    m_endCaptureEvent.Notify();
}

bool CAAXPluginParamAdapter::IsCaptured() const { return m_captured; }

Orvex::Core::IEventProvider& CAAXPluginParamAdapter::GetBeginCaptureEvent() { return m_beginCaptureEvent; }

Orvex::Core::IEventProvider& CAAXPluginParamAdapter::GetEndCaptureEvent() { return m_endCaptureEvent; }

void BuildParamAdapters(TParamAdapterVector& adapters, const CAAXPluginParamAdapter::TDescriptions& descriptions,
                        int firstNumber)
{
    const int count = descriptions.GetCount();
    adapters.Resize(count, true);
    for (int i = 0; i < count; ++i)
    {
        Orvex::Core::CCharString id;
        id.Reserve(100);
        // Outputs are built with the input count as firstNumber, so IDs do not collide: after 12
        // inputs, P0 to P11, the first output is P12.
        id.Format("P%d", firstNumber + i);
        adapters.GetData()[i].Setup(descriptions, i, id);
    }
}

} // namespace OrvexExt::AAXPlugin
