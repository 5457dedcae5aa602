#pragma once

#include <atomic>

#include "core/CCharString.h"
#include "core/CMTEventProvider.h"
#include "core/CStepGrowthStrategy.h"
#include "core/IConstVector.h"
#include "core/TNCDynamicVector.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"

namespace OrvexExt::AAXPlugin {

class CAAXPluginParameter;

/// Joins one framework parameter to one AAX parameter: carries the AAX ID and the plug-in's
/// own copy of the real value (in the description's units), and is the parameter's capture
/// object for the editor and the real-time side.
///
/// Changes made inside the plug-in (SetValue) are stored at once, clamped to the range, and
/// sent to the host through the AAX parameter; changes made by the host come back through
/// OnHostValueChanged. Each real change notifies the value-changed event once; NaN is ignored.
///
/// Threads: host threads, the editor and the real-time thread (MIDI input, outputs) write it;
/// the value is an atomic float read without a lock. Events are locked providers whose
/// listeners run on the notifying thread, never on the real-time thread: its writes only
/// count the change (a plain store of the one writer), and NotifyChange, called from the
/// host's idle calls, notifies it there. Listeners disconnect before the adapter dies.
class CAAXPluginParamAdapter
    : public virtual Orvex::DataModel::TICaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>
{
public:
    using TDescriptions = Orvex::Containers::IConstVector<Orvex::DataModel::Objects::IConstParamInfo>;

    /// Unattached, index 0, no descriptions, value 0, empty ID.
    CAAXPluginParamAdapter();
    CAAXPluginParamAdapter(const CAAXPluginParamAdapter&) = delete;
    CAAXPluginParamAdapter& operator=(const CAAXPluginParamAdapter&) = delete;
    ~CAAXPluginParamAdapter() override;

    // Setup, by the collection that holds the adapter.
    /// descriptions is borrowed and outlives the adapter; value := the default of description index.
    void Setup(const TDescriptions& descriptions, int index, const char* id);
    void SetID(const char* id);
    /// Attaches the AAX parameter built over this adapter (borrowed); its constructor calls it.
    void SetParameter(CAAXPluginParameter* parameter);

    const char* GetID() const;
    CAAXPluginParameter* GetParameter() const { return m_parameter; }

    // Capture object. The descriptions must be set before the info getters are used.
    Orvex::Core::IEventProvider& GetValueChangedEvent() override;
    float GetValue() const override;
    /// [any-thread] The same value without a virtual call, for the process callback.
    float LoadValue() const { return m_value.load(); }
    const Orvex::DataModel::IConstObjectInfo& GetObjectInfo() const override;
    const Orvex::DataModel::Objects::IConstParamInfo& GetInfo() const override;
    /// [any-thread] A value written inside the plug-in: clamped to the range, stored, sent to the
    /// host as touch, set-value request and release. Nothing happens before a parameter is
    /// attached, for NaN or for the current value.
    void SetValue(float value) override;
    /// Touches the parameter and notifies the begin-capture event; no nesting.
    void BeginCapture() override;
    /// Releases the parameter and notifies the end-capture event.
    void EndCapture() override;
    bool IsCaptured() const override;
    Orvex::Core::IEventProvider& GetBeginCaptureEvent() override;
    Orvex::Core::IEventProvider& GetEndCaptureEvent() override;

    /// Called by the attached parameter after it stored a value the host decided on.
    void OnHostValueChanged(double normalized);
    /// [audio-thread] SetValue without notifying: the change is counted for NotifyChange.
    void SetValueFromAudioThread(float value);
    /// [audio-thread] A new output value shown to the host as its current value, without an
    /// automation gesture. Clamped like SetValue; counted for NotifyChange, not notified.
    void UpdateFromOutput(float value);
    /// [any-thread but the audio thread] Notifies the value-changed event once when the audio
    /// thread changed the value since the last call; true when it did.
    bool NotifyChange();

private:
    /// Clamps value to the range and stores it; false (nothing stored) without a parameter,
    /// for NaN or for the current value.
    bool Store(float& value);
    /// [audio-thread] Counts one change for NotifyChange; the audio thread is the one writer.
    void MarkChanged();

    int m_index;
    CAAXPluginParameter* m_parameter;
    const TDescriptions* m_descriptions;
    Orvex::System::CMTEventProvider m_valueChangedEvent;
    Orvex::System::CMTEventProvider m_beginCaptureEvent;
    Orvex::System::CMTEventProvider m_endCaptureEvent;
    std::atomic<bool> m_captured;
    std::atomic<float> m_value;
    /// Changes made on the audio thread, and how many of them were notified.
    std::atomic<unsigned> m_changes;
    std::atomic<unsigned> m_notifiedChanges;
    Orvex::Core::CCharString m_id;
};

/// The adapters of one description vector, held by value.
using TParamAdapterVector = Orvex::Core::TNCDynamicVector<CAAXPluginParamAdapter, Orvex::Core::CStepGrowthStrategy>;

/// (Re)creates the adapters for a description vector: one per description, IDs "P%d" counted
/// from firstNumber, values at the defaults. Resizing destroys every existing adapter, so it
/// runs before anything connects to them. No event fires.
void BuildParamAdapters(TParamAdapterVector& adapters, const CAAXPluginParamAdapter::TDescriptions& descriptions,
                        int firstNumber);

} // namespace OrvexExt::AAXPlugin
