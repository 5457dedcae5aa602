#pragma once

#include "audio/dsp/CFilterBypassManager.h"
#include "audio/dsp/COutputDataSync.h"
#include "audio/dsp/IFilter.h"
#include "audio/plugin/CAudioPluginModel.h"
#include "audio/plugin/CFilterOutputFactories.h"
#include "audio/plugin/CGUIConnections.h"
#include "audio/plugin/CMIDIController.h"
#include "audio/plugin/IPresetsOwner.h"
#include "core/CCharString.h"
#include "core/CCriticalSection.h"
#include "core/TCollection.h"
#include "core/TCommand.h"
#include "core/TValue.h"
#include "core/TVectorMux.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CProductInfo.h"
#include "datamodel/TICaptureObject.h"
#include "serialization/CIncrementalHistoryManager.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/ISerializable.h"

namespace Orvex::Audio::Plugin {

class IPluginGUI;
class IStaticSettings;

/// The host-independent core of one plug-in instance: it owns the filter and the editor,
/// puts the framework's "Bypass" parameter ("Off;On") in front of the filter's input
/// parameters, and holds the bypass crossfade, the MIDI and automation settings (following
/// the module's global defaults), the factory presets, the undo history, the record of
/// objects shared with the editor, the thread-safe copies of the filter's curves, texts and
/// surfaces, and the pacing of output refreshes.
///
/// Framework input parameter 0 is "Bypass", input k >= 1 the filter's input k - 1; output k
/// is the filter's output k. Every count is fixed at construction.
///
/// Threads: construction, destruction, setup, the state and the listeners of the global
/// defaults run on the main thread; GetOutputDataSync, AddProcessedSamples,
/// PublishFilterOutputs and the direct reads of the filter, the bypass manager and the MIDI
/// settings run on the audio thread.
class CAudioPluginInternalsBase : public virtual Serialization::ISerializable, public virtual IPresetsOwner
{
public:
    typedef Containers::IVector<DataModel::Objects::IConstParamInfo> IParamInfos;
    typedef IPluginGUIConnections::IInputParams IInputParams;
    typedef IPluginGUIConnections::IOutputParams IOutputParams;
    /// True while the instance follows the global defaults for one group of settings.
    typedef IPluginGUIConnections::CSwitch CSwitch;
    typedef IPluginGUIConnections::IPresets IPresets;

    /// Blocks the bypass crossfade is sized for until SetMaxBlockSize says otherwise.
    static constexpr int kDefaultMaxBlockSize = 8192;
    /// Length of the bypass crossfade.
    static constexpr float kBypassFadeTime = 10.0f;
    /// Undo steps kept by the history.
    static constexpr int kMaxHistoryCount = 128;

    /// [main-thread] Takes ownership of `filter` (not null) and `editor` (may be null);
    /// copies `productInfo` when given. `staticSettings` is the module's, borrowed for the
    /// instance's life: the first instance sizes its global defaults and loads
    /// "global.pref"; this instance's settings start as copies of those defaults.
    CAudioPluginInternalsBase(DSP::IFilter* filter, double defaultOutputRefreshRate, IPluginGUI* editor,
                              const DataModel::Objects::IConstProductInfo* productInfo,
                              IStaticSettings* staticSettings);
    CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
    CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;
    ~CAudioPluginInternalsBase() override;

    // Setup. [main-thread] while the host does not process.
    /// The built-in output pacing, the bypass crossfade (10 ms) and the filter get the rate;
    /// the flag goes to the filter unchanged. The crossfade's scratch buffers are then sized
    /// for blocks of the maximum block size, so that no fade allocates on the audio thread.
    void SetSampleRate(double rate, bool* resetToDefaults);
    /// The longest block the host will process (samples, above 0); sizes the crossfade's
    /// scratch buffers at once when the sample rate is known, and tells a filter that sizes
    /// scratch of its own (DSP::IMaxBlockSize).
    void SetMaxBlockSize(int samples);
    /// Fills the connection record with the host adapter's parameter objects, one per
    /// framework input and output parameter in index order (borrowed for the instance's
    /// life), and the instance's own objects, then hands the record to the plug-in model
    /// (which loads its model files) and to the editor. Once.
    void ConnectGUI(IInputParams& inputParams, IOutputParams& outputParams);
    /// Before the host adapter destroys the instance: the editor, then the model get a null
    /// record.
    void DisconnectGUI();

    // Processing. [audio-thread]
    /// The filter's own pacing when it has one, else the built-in one.
    DSP::IOutputDataSync* GetOutputDataSync();
    /// Once per processed block: counts on the built-in pacing when the filter has none.
    void AddProcessedSamples(int count);
    /// The built-in pacing when the filter has none of its own (the one AddProcessedSamples
    /// counts on), else null.
    DSP::COutputDataSync* GetBuiltInOutputDataSync();
    /// When a refresh is due, after the output values went to the host: copies the filter's
    /// changed curves, texts and surfaces for the editor. Never waits for a reader holding
    /// the outputs lock: false, and the copy is left to the next call.
    bool PublishFilterOutputs();
    /// [main-thread] (or any thread but the audio thread) Notifies the readers of every output
    /// published since the last call; waits for the outputs lock. The host adapter calls it
    /// from the host's idle calls. True when anything was announced.
    bool NotifyPublishedOutputs();

    // State. [main-thread] Presets, the host's state chunk and the undo history.
    /// Writes the instance state (version 2), in this order: "version", "progName", once
    /// ConnectGUI has run "bypass" and "inputParams", "MIDIInputDefault" (and
    /// "MIDIInputSettings" when it is off), "MIDIOutputDefault" (and "MIDIOutputSettings"),
    /// "GUI" when there is an editor, "model", "AutomationOutputDefault" (and
    /// "AutomationOutputSettings"); the lists hold items named "setting". True when every
    /// write succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads a state written by Serialize, or by an older version, with a fallback for every
    /// missing entry: program "Default", bypass off, parameters at their defaults, switches on
    /// with the settings at the global defaults (the automation group only from version 2),
    /// the editor reset, the model's values kept. The listeners of a switch hear only real
    /// changes; the automation switch is first forced on. A stream that holds neither
    /// "version" nor "progName" is no state of a plug-in: false, and nothing changes.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

    /// The filter's parameter values as "paramCount" and "param0" ... over the host
    /// adapter's input parameter objects ("Bypass" at index 0 is not written here).
    class CInputParamsSerializer : public virtual Serialization::ISerializable
    {
    public:
        /// Borrows the objects for the serializer's life.
        explicit CInputParamsSerializer(IInputParams& params) : m_Params(params) {}
        /// Nothing when the filter has no parameter of its own.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        /// Sets every filter parameter from its stored value, or to its default when the value
        /// is missing or not a finite number; the instance's own count bounds the loop. False
        /// without "paramCount" (and then every parameter took its default).
        bool Deserialize(const Serialization::IReadDataStream& stream) override;

    private:
        IInputParams& m_Params;
    };

    // Queries.
    /// The copy given to the constructor, else the filter's.
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const;
    DSP::IFilter& GetFilter() { return *m_pFilter; }
    IPluginGUI* GetEditor() { return m_pEditor; }
    DSP::CFilterBypassManager& GetBypassManager() { return m_BypassManager; }
    /// "Bypass", then the filter's input descriptions.
    IParamInfos& GetInputParamsInfo() { return *m_pInputParamsInfo; }
    IParamInfos& GetOutputParamsInfo() { return *m_pOutputParamsInfo; }
    CMIDIController& GetMIDIController() { return m_MIDIController; }
    CSwitch& GetMIDIInputDefault() { return m_MIDIInputDefault; }
    CSwitch& GetMIDIOutputDefault() { return m_MIDIOutputDefault; }
    CSwitch& GetAutomationOutputDefault() { return m_AutomationOutputDefault; }
    Serialization::CIncrementalHistoryManager& GetHistoryManager() { return m_History; }
    /// Null entries until ConnectGUI.
    const IPluginGUIConnections& GetConnections() const { return m_Connections; }
    /// The factory presets: the bank's, else the filter's built-in ones; never null.
    IPresets& GetFactoryPresets() { return *m_pPresets; }
    CFilterOutputFactories& GetOutputFactories() { return m_OutputFactories; }
    CAudioPluginModel& GetModel() { return m_Model; }
    const char* GetProgramName() const { return m_ProgramName.GetString(); }

    // What the factory presets use of their instance.
    Serialization::CXmlDataObject& GetPresetsBank() override { return m_PresetsDocument; }
    Serialization::IDeSerialize& GetStateReader() override { return *this; }
    const DSP::ILegacyPresets& GetFilterPresets() const override { return m_pFilter->GetPresets(); }
    IInputParams* GetConnectedInputParams() const override { return m_Connections.GetInputParams(); }
    void SetProgramName(const char* name) override { m_ProgramName = name ? name : ""; }

private:
    typedef CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo, IParamInfos>
        CBypassInfo;
    typedef Containers::TVectorMux<DataModel::Objects::IConstParamInfo, IParamInfos> CInputParamsInfo;
    typedef Core::TCommand<CAudioPluginInternalsBase> CListener;

    /// The destructor's work, also run when the constructor fails: the editor and the model
    /// get a null record, the editor goes, then the filter, the product copy and the presets; the listeners
    /// are disconnected from the global defaults and deleted.
    void Release();

    /// The description copied into the bypass collection.
    static const DataModel::Objects::CParamInfo* BypassPrototype();

    // Listeners of the global default settings: each group is copied only while its switch is on.
    void OnDefaultInputCCSettingsChanged();
    void OnDefaultOutputCCSettingsChanged();
    void OnDefaultAutomationSettingsChanged();
    void OnOutputRefreshRateChanged();

    DSP::IFilter* m_pFilter;
    IPluginGUI* m_pEditor;
    DSP::CFilterBypassManager m_BypassManager;
    CBypassInfo m_BypassInfo;
    CInputParamsInfo m_InputParamsInfoMux;
    IParamInfos* m_pInputParamsInfo;
    IParamInfos* m_pOutputParamsInfo;
    CGUIConnections m_Connections;
    CAudioPluginModel m_Model;
    DataModel::Objects::CProductInfo* m_pProductInfo;
    CMIDIController m_MIDIController;
    CSwitch m_MIDIInputDefault;
    CSwitch m_MIDIOutputDefault;
    CSwitch m_AutomationOutputDefault;
    Serialization::CXmlDataObject m_PresetsDocument;
    Core::CCharString m_ProgramName;
    Serialization::CIncrementalHistoryManager m_History;
    IStaticSettings* m_pStaticSettings;
    System::CCriticalSection m_Lock;
    CFilterOutputFactories m_OutputFactories;
    CListener* m_pInputCCListener;
    CListener* m_pOutputCCListener;
    CListener* m_pAutomationListener;
    CListener* m_pRefreshRateListener;
    DSP::COutputDataSync m_OutputDataSync;
    double m_dSampleRate;
    int m_nMaxBlockSize;
    IPresets* m_pPresets;
};

} // namespace Orvex::Audio::Plugin
