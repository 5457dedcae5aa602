/*
 * Joins a filter, its editor, the MIDI lists, the presets and the module's shared defaults into
 * one plug-in instance. The constructor connects four listeners to the defaults, has them
 * initialised and copies them into m_MIDIController; later changes of a default list arrive
 * through the listeners and are taken over only while the instance's switch for that list is on.
 * ConnectGUI fills m_Connections, through which saving and loading also reach the input
 * parameters, so before that call a state leaves them out. Position 0 of the inputs is the bypass,
 * followed by the filter's own parameters.
 */
#include "audio/plugin/CAudioPluginInternalsBase.h"

#include "audio/dsp/IMaxBlockSize.h"
#include "audio/plugin/CAudioPluginDefaultSettings.h"
#include "audio/plugin/CreateFactoryPresets.h"
#include "audio/plugin/IPreset.h"
#include "audio/plugin/IAudioPluginDataPath.h"
#include "audio/plugin/IPluginGUI.h"
#include "audio/plugin/IStaticSettings.h"
#include "datamodel/CEnumToText.h"
#include "serialization/CMemDataObject.h"
#include "serialization/ItemNames.h"

#include <cmath>

namespace Orvex::Audio::Plugin {

using DataModel::Objects::CEnumToText;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CProductInfo;
using DataModel::Objects::IConstProductInfo;

namespace {

const CProductInfo& EmptyProductInfo()
{
    // A function static lives until the program ends, so the reference handed out stays valid.
    static const CProductInfo info("", "", "", "");
    return info;
}

} // namespace

const CParamInfo* CAudioPluginInternalsBase::BypassPrototype()
{
    // One prototype serves all instances as the source of their one-element m_BypassInfo.
    static const CParamInfo info(0, 0.0f, 1.0f, 0.0f, "Bypass", "", "", new CEnumToText("Off;On", 0), true);
    return &info;
}

// The filter is used already in the initialiser list and must not be null. The MIDI lists are
// sized from the joined inputs, so a filter with 10 inputs gets 11 input settings, the bypass
// included.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(DSP::IFilter* filter, double defaultOutputRefreshRate,
                                                     IPluginGUI* editor, const IConstProductInfo* productInfo,
                                                     IStaticSettings* staticSettings)
    : m_pFilter(filter), m_pEditor(editor), m_BypassManager(), m_BypassInfo(1, BypassPrototype()),
      m_InputParamsInfoMux(m_BypassInfo, filter->GetInputParamsInfo()), m_pInputParamsInfo(&m_InputParamsInfoMux),
      m_pOutputParamsInfo(&filter->GetOutputParamsInfo()), m_Connections(), m_Model(), m_pProductInfo(nullptr),
      m_MIDIController(m_pInputParamsInfo->GetCount(), m_pOutputParamsInfo->GetCount()), m_MIDIInputDefault(true),
      m_MIDIOutputDefault(true), m_AutomationOutputDefault(true), m_PresetsDocument("Presets", 0),
      m_ProgramName("User"), m_History(this), m_pStaticSettings(staticSettings), m_Lock(),
      m_OutputFactories(*filter, m_Lock), m_pInputCCListener(nullptr), m_pOutputCCListener(nullptr),
      m_pAutomationListener(nullptr), m_pRefreshRateListener(nullptr), m_OutputDataSync(), m_dSampleRate(0.0),
      m_nMaxBlockSize(kDefaultMaxBlockSize), m_pPresets(nullptr)
{
    // Once the listeners are connected to the module's defaults, a failure must not leave
    // them behind.
    try
    {
        CAudioPluginDefaultSettings& defaults = m_pStaticSettings->GetDefaultSettings();
        // Each listener is stored in its member before it is connected, so that Release can find
        // it if a later step throws.
        m_pInputCCListener = new CListener(this, &CAudioPluginInternalsBase::OnDefaultInputCCSettingsChanged);
        defaults.GetInputCCSettingsChangedEvent().Connect(m_pInputCCListener);
        m_pOutputCCListener = new CListener(this, &CAudioPluginInternalsBase::OnDefaultOutputCCSettingsChanged);
        defaults.GetOutputCCSettingsChangedEvent().Connect(m_pOutputCCListener);
        m_pAutomationListener = new CListener(this, &CAudioPluginInternalsBase::OnDefaultAutomationSettingsChanged);
        defaults.GetOutputAutomationSettingsChangedEvent().Connect(m_pAutomationListener);
        m_pRefreshRateListener = new CListener(this, &CAudioPluginInternalsBase::OnOutputRefreshRateChanged);
        defaults.GetOutputRefreshRateChangedEvent().Connect(m_pRefreshRateListener);

        if (productInfo)
            m_pProductInfo = new CProductInfo(*productInfo);

        m_History.SetMaxCount(kMaxHistoryCount);

        // Set before Initialise, because loading the preferences falls back to this rate when the
        // file gives none.
        defaults.SetDefaultOutputRefreshRate(defaultOutputRefreshRate);
        m_pStaticSettings->Initialise(*m_pInputParamsInfo, *m_pOutputParamsInfo);

        // Copied only after Initialise, since the default lists are empty until they have been
        // sized to the parameters.
        defaults.GetInputCCSettings(m_MIDIController.GetMIDIInputSettings());
        defaults.GetOutputCCSettings(m_MIDIController.GetMIDIOutputSettings());
        defaults.GetOutputAutomationSettings(m_MIDIController.GetAutomationOutputSettings());

        // Both the built-in sync and the filter's own one get the rate here. Later changes go only
        // to the one that GetOutputDataSync returns.
        const double refreshRate = defaults.GetOutputRefreshRate();
        m_OutputDataSync.SetRefreshRate(refreshRate);
        if (DSP::IOutputDataSync* own = m_pFilter->GetOutputDataSync())
            own->SetRefreshRate(refreshRate);

        // Comes last, because the instance itself is passed on and should be set up by then.
        m_pPresets = CreateFactoryPresets(*this, m_pStaticSettings->GetFilePaths().GetFactoryPresetsFile());
    }
    catch (...)
    {
        // A constructor that throws gets no destructor call, so the raw pointers and the connected
        // listeners have to be released by hand.
        Release();
        throw;
    }
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase() { Release(); }

void CAudioPluginInternalsBase::Release()
{
    // The editor and the model lose their connections before anything is deleted, since those
    // point at the filter, the product info and the presets. The editor is then deleted before the
    // objects it was shown.
    if (m_pEditor)
        m_pEditor->SetConnections(nullptr);
    m_Model.SetConnections(nullptr);
    delete m_pEditor;
    m_pEditor = nullptr;
    delete m_pFilter;
    m_pFilter = nullptr;
    delete m_pProductInfo;
    m_pProductInfo = nullptr;
    delete m_pPresets;
    m_pPresets = nullptr;

    // The listener members are not cleared, so Release may run only once per object: from the
    // constructor's catch block or from the destructor.
    CAudioPluginDefaultSettings& defaults = m_pStaticSettings->GetDefaultSettings();
    Core::ICommand* listener = m_pInputCCListener;
    defaults.GetInputCCSettingsChangedEvent().DisconnectAndDelete(listener, true);
    listener = m_pOutputCCListener;
    defaults.GetOutputCCSettingsChangedEvent().DisconnectAndDelete(listener, true);
    listener = m_pAutomationListener;
    defaults.GetOutputAutomationSettingsChangedEvent().DisconnectAndDelete(listener, true);
    listener = m_pRefreshRateListener;
    defaults.GetOutputRefreshRateChangedEvent().DisconnectAndDelete(listener, true);
}

void CAudioPluginInternalsBase::SetSampleRate(double rate, bool* resetToDefaults)
{
    m_OutputDataSync.SetSampleRate(rate);
    m_BypassManager.SetSampleRate(rate);
    m_BypassManager.SetFadeTime(kBypassFadeTime);
    // Kept for SetMaxBlockSize, which takes a value above 0 as the sign that a rate has been set.
    m_dSampleRate = rate;
    if (m_pFilter)
    {
        m_pFilter->SetSampleRate(rate, resetToDefaults);
        // After the filter: its output count may follow the rate.
        m_BypassManager.SetMaxBlockSize(*m_pFilter, m_nMaxBlockSize);
    }
}

void CAudioPluginInternalsBase::SetMaxBlockSize(int samples)
{
    // Zero and negative sizes are ignored, and the previous size, at first kDefaultMaxBlockSize,
    // stays in force.
    if (samples <= 0)
        return;
    m_nMaxBlockSize = samples;
    // A filter with scratch of its own per block sizes it when its rate is set.
    if (auto* sized = dynamic_cast<DSP::IMaxBlockSize*>(m_pFilter))
        sized->SetMaxBlockSize(samples);
    // Before the first rate the size is only remembered and SetSampleRate applies it later, so the
    // two calls may come in either order.
    if (m_pFilter && m_dSampleRate > 0.0)
        m_BypassManager.SetMaxBlockSize(*m_pFilter, m_nMaxBlockSize);
}

void CAudioPluginInternalsBase::ConnectGUI(IInputParams& inputParams, IOutputParams& outputParams)
{
    // The entries are filled before the model and the editor receive the connections, so neither
    // sees a half-filled set. The parameter lists passed in are borrowed.
    m_Connections.SetProductInfo(&GetProductInfo());
    m_Connections.SetProcessInfo(&m_pFilter->GetProcessInfo());
    m_Connections.SetInputParams(&inputParams);
    m_Connections.SetOutputParams(&outputParams);
    m_Connections.SetOutputCurves(&m_OutputFactories.GetCurves());
    m_Connections.SetOutputStrings(&m_OutputFactories.GetStrings());
    m_Connections.SetOutputSurfaces(&m_OutputFactories.GetSurfaces());
    m_Connections.SetModel(&m_Model);
    m_Connections.SetState(this);
    m_Connections.SetHistoryManager(&m_History);
    m_Connections.SetMIDIController(&m_MIDIController);
    m_Connections.SetDefaultSettings(&m_pStaticSettings->GetDefaultSettings());
    m_Connections.SetMIDIInputDefault(&m_MIDIInputDefault);
    m_Connections.SetMIDIOutputDefault(&m_MIDIOutputDefault);
    m_Connections.SetAutomationOutputDefault(&m_AutomationOutputDefault);
    m_Connections.SetFactoryPresets(m_pPresets);
    m_Connections.SetFilePaths(&m_pStaticSettings->GetFilePaths());
    m_Model.SetConnections(&m_Connections);
    if (m_pEditor)
        m_pEditor->SetConnections(&m_Connections);
}

void CAudioPluginInternalsBase::DisconnectGUI()
{
    // Only the pointers of the editor and the model are cleared. m_Connections keeps its entries,
    // so a state saved or loaded afterwards still reaches the input parameters, which must
    // therefore still exist.
    if (m_pEditor)
        m_pEditor->SetConnections(nullptr);
    m_Model.SetConnections(nullptr);
}

DSP::IOutputDataSync* CAudioPluginInternalsBase::GetOutputDataSync()
{
    // A sync brought by the filter takes precedence over the built-in one.
    if (DSP::IOutputDataSync* own = m_pFilter->GetOutputDataSync())
        return own;
    return &m_OutputDataSync;
}

DSP::COutputDataSync* CAudioPluginInternalsBase::GetBuiltInOutputDataSync()
{
    // Null tells the caller that the filter brings its own sync and the built-in one is idle.
    return m_pFilter->GetOutputDataSync() == nullptr ? &m_OutputDataSync : nullptr;
}

bool CAudioPluginInternalsBase::PublishFilterOutputs() { return m_OutputFactories.PublishFilterOutputs(*m_pFilter); }

bool CAudioPluginInternalsBase::NotifyPublishedOutputs() { return m_OutputFactories.NotifyPublished(*m_pFilter); }

void CAudioPluginInternalsBase::AddProcessedSamples(int count)
{
    // Samples are counted only for the built-in sync, and only while it is the one in use.
    if (m_pFilter->GetOutputDataSync() == nullptr)
        m_OutputDataSync.AddSamples(count);
}

const IConstProductInfo& CAudioPluginInternalsBase::GetProductInfo() const
{
    // Info given to the constructor wins over the filter's. The empty one serves when there is
    // neither, as after Release has cleared both pointers.
    if (m_pProductInfo)
        return *m_pProductInfo;
    if (m_pFilter)
        return m_pFilter->GetInfo();
    return EmptyProductInfo();
}

void CAudioPluginInternalsBase::OnDefaultInputCCSettingsChanged()
{
    // An instance with the switch off has settings of its own, which a change of the defaults must
    // not overwrite. The next two handlers follow the same rule.
    if (m_MIDIInputDefault.GetValue())
        m_pStaticSettings->GetDefaultSettings().GetInputCCSettings(m_MIDIController.GetMIDIInputSettings());
}

void CAudioPluginInternalsBase::OnDefaultOutputCCSettingsChanged()
{
    if (m_MIDIOutputDefault.GetValue())
        m_pStaticSettings->GetDefaultSettings().GetOutputCCSettings(m_MIDIController.GetMIDIOutputSettings());
}

void CAudioPluginInternalsBase::OnDefaultAutomationSettingsChanged()
{
    if (m_AutomationOutputDefault.GetValue())
        m_pStaticSettings->GetDefaultSettings().GetOutputAutomationSettings(
            m_MIDIController.GetAutomationOutputSettings());
}

void CAudioPluginInternalsBase::OnOutputRefreshRateChanged()
{
    // There is no switch for the rate, so an instance follows each change.
    GetOutputDataSync()->SetRefreshRate(m_pStaticSettings->GetDefaultSettings().GetOutputRefreshRate());
}

} // namespace Orvex::Audio::Plugin

namespace Orvex::Audio::Plugin {

namespace {

// Deserialize looks for the automation entries only above version 1.
const int kStateVersion = 2;
const char* const kSettingItem = "setting";

/// Reads a switch that starts on; stores it, notifying, only when it differs.
bool ReadSwitch(const Serialization::IReadDataStream& stream, const char* name,
                CAudioPluginInternalsBase::CSwitch& value)
{
    bool flag = true;
    stream.ReadBool(name, flag);
    value.SetValue(flag);
    // False is the caller's cue to read the instance's own list from the stream.
    return flag;
}

Core::CCharString ParamName(int index) { return Serialization::ItemName("param", index); }

} // namespace

bool CAudioPluginInternalsBase::CInputParamsSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The bypass at position 0 is left out, as it is stored on its own. With 3 filter inputs,
    // m_Params holds 4 items, "paramCount" is 3 and index 0 stands for item 1.
    const int count = m_Params.GetCount() - 1;
    if (count < 1)
        return true;
    bool ok = stream.WriteInt("paramCount", count);
    for (int i = 0; i < count; ++i)
        ok = stream.WriteFloat(ParamName(i).GetString(), m_Params.GetAt(i + 1).GetValue()) && ok;
    return ok;
}

bool CAudioPluginInternalsBase::CInputParamsSerializer::Deserialize(const Serialization::IReadDataStream& stream)
{
    const int count = m_Params.GetCount() - 1;
    if (count < 1)
        return true;
    int storedCount = 0;
    // Only the presence of the count matters, not its value: if 2 of 3 parameters are stored, the
    // third finds no entry and takes its default. Without a count all of them take their defaults.
    const bool hasCount = stream.ReadInt("paramCount", storedCount);
    for (int i = 0; i < count; ++i)
    {
        DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& param = m_Params.GetAtMutable(i + 1);
        float value = 0.0f;
        // NaN and infinity count as missing, so they never reach a parameter.
        if (hasCount && stream.ReadFloat(ParamName(i).GetString(), value) && std::isfinite(value))
            param.SetValue(value);
        else
            param.SetValue(param.GetInfo().GetDefault());
    }
    return hasCount;
}

bool CAudioPluginInternalsBase::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", kStateVersion);
    ok = stream.WriteString("progName", m_ProgramName.GetString()) && ok;
    // Null until ConnectGUI has supplied the parameters; the state is then written without them
    // and still counts as complete.
    if (IInputParams* params = m_Connections.GetInputParams())
    {
        ok = stream.WriteFloat("bypass", params->GetAt(0).GetValue()) && ok;
        ok = stream.WriteObject("inputParams", CInputParamsSerializer(*params)) && ok;
    }
    // The list serializers want the element vectors, which only a writable controller gives.
    CMIDIController& controller = const_cast<CMIDIController&>(m_MIDIController);
    ok = stream.WriteBool("MIDIInputDefault", m_MIDIInputDefault.GetValue()) && ok;
    // The list is stored only when the instance has its own. With the switch on, loading takes the
    // module's defaults of that moment instead.
    if (!m_MIDIInputDefault.GetValue())
        ok = stream.WriteObject("MIDIInputSettings",
                                CMIDICCSettingsSerializer(controller.GetMIDIInputSettingsVector(), kSettingItem)) &&
             ok;
    ok = stream.WriteBool("MIDIOutputDefault", m_MIDIOutputDefault.GetValue()) && ok;
    if (!m_MIDIOutputDefault.GetValue())
        ok = stream.WriteObject("MIDIOutputSettings",
                                CMIDICCSettingsSerializer(controller.GetMIDIOutputSettingsVector(), kSettingItem)) &&
             ok;
    if (m_pEditor)
        ok = stream.WriteObject("GUI", *m_pEditor) && ok;
    ok = stream.WriteObject("model", m_Model) && ok;
    ok = stream.WriteBool("AutomationOutputDefault", m_AutomationOutputDefault.GetValue()) && ok;
    if (!m_AutomationOutputDefault.GetValue())
        ok = stream.WriteObject(
                 "AutomationOutputSettings",
                 CAutomationSettingsSerializer(controller.GetAutomationOutputSettingsVector(), kSettingItem)) &&
             ok;
    return ok;
}

bool CAudioPluginInternalsBase::Deserialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    const bool hasVersion = stream.ReadInt("version", version);
    char* name = nullptr;
    const bool hasName = stream.ReadString("progName", name);
    // Neither a version nor a name means that this is no state of a plug-in. Nothing has been
    // changed by then, so the instance keeps its settings.
    if (!hasVersion && !hasName)
        return false;

    // A stored name that is null becomes an empty one, while a missing entry becomes "Default".
    if (hasName)
        m_ProgramName = name ? name : "";
    else
        m_ProgramName = "Default";
    delete[] name;

    if (IInputParams* inputParams = m_Connections.GetInputParams())
    {
        float bypass = 0.0f;
        // A missing or non-finite bypass becomes 0, so the setting from before the load does not
        // linger.
        if (!stream.ReadFloat("bypass", bypass) || !std::isfinite(bypass))
            bypass = 0.0f;
        inputParams->GetAtMutable(0).SetValue(bypass);
        CInputParamsSerializer params(*inputParams);
        // An empty object has no "paramCount", so reading it puts the parameters back to their
        // defaults instead of keeping the values from before.
        if (!stream.ReadObject("inputParams", params))
            params.Deserialize(Serialization::CMemDataObject());
    }

    CAudioPluginDefaultSettings& defaults = m_pStaticSettings->GetDefaultSettings();
    // The defaults are copied first even when a list of its own follows: items missing from the
    // stored list then hold default values, not those of the previous state. The same holds for
    // the two lists further down.
    defaults.GetInputCCSettings(m_MIDIController.GetMIDIInputSettings());
    if (!ReadSwitch(stream, "MIDIInputDefault", m_MIDIInputDefault))
    {
        CMIDICCSettingsDeSerializer reader(m_MIDIController.GetMIDIInputSettingsVector(), kSettingItem);
        stream.ReadObject("MIDIInputSettings", reader);
    }
    defaults.GetOutputCCSettings(m_MIDIController.GetMIDIOutputSettings());
    if (!ReadSwitch(stream, "MIDIOutputDefault", m_MIDIOutputDefault))
    {
        CMIDICCSettingsDeSerializer reader(m_MIDIController.GetMIDIOutputSettingsVector(), kSettingItem);
        stream.ReadObject("MIDIOutputSettings", reader);
    }

    // Without stored data the editor reads an empty object, and so does the model below, so that
    // both still go through their own loading.
    if (m_pEditor && !stream.ReadObject("GUI", *m_pEditor))
        m_pEditor->Deserialize(Serialization::CMemDataObject());
    if (!stream.ReadObject("model", m_Model))
        m_Model.Deserialize(Serialization::CMemDataObject());

    defaults.GetOutputAutomationSettings(m_MIDIController.GetAutomationOutputSettings());
    // A version 1 state has no entry for this switch, so it stays on and the defaults just copied
    // apply. From version 2 on the stored value replaces it.
    m_AutomationOutputDefault.SetValue(true);
    if (version > 1 && !ReadSwitch(stream, "AutomationOutputDefault", m_AutomationOutputDefault))
    {
        CAutomationSettingsDeSerializer reader(m_MIDIController.GetAutomationOutputSettingsVector(), kSettingItem);
        stream.ReadObject("AutomationOutputSettings", reader);
    }
    // Once the state is recognised, missing or unusable entries do not make the load fail.
    return true;
}

} // namespace Orvex::Audio::Plugin
