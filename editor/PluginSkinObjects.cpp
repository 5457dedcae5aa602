/*
 * Puts a plug-in instance's parameters, output captures and MIDI settings into a skin model under
 * fixed ids, and loads the model files that refer to them. For a plug-in's file the defines are
 * set first, a pre-parse yields the exposure record, proxies are made for the ids it asks for, and
 * the full parse then runs against the filled model. Proxies, wrappers and listener bindings are
 * handed to the model, while the sources they point to stay with the instance. A static object at
 * the end registers both loaders when the module is loaded.
 */
#include "editor/PluginSkinObjects.h"

#include "editor/ModelObjectsPublishing.h"

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "audio/dsp/IProcessInfo.h"
#include "audio/plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/plugin/IMIDIController.h"
#include "audio/plugin/IPluginGUIConnections.h"
#include "audio/plugin/PluginModelFiles.h"
#include "audio/plugin/TCaptureObjectFactoryTimerProxyAccess.h"
#include "audio/plugin/TConstMTCaptureObjectFactories.h"
#include "core/CCallbackHelper.h"
#include "core/CDynamicObject.h"
#include "core/CMemMessageLog.h"
#include "core/INamedAttributes.h"
#include "core/TDestroyAdapter.h"
#include "core/TOwnership.h"
#include "datamodel/CEnumToText.h"
#include "datamodel/CParamValueToText.h"
#include "datamodel/DataModelValueWrappers.h"
#include "datamodel/IConstProductInfo.h"
#include "gui/osx/SystemOpen.h"

#include <cstdio>
#include <string>

namespace Orvex::Audio::Plugin {

// A constant at namespace scope is local to its file by default; the extern declaration in the
// header gives this one external linkage, so that include must stay. Surface 2 gets
// "dsp.output_surface2".
char const* const kOutputSurfaceIdFormat = "dsp.output_surface%d";

namespace {

using namespace SkinEngine;
using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;

// These values are written to and compared with the type of a CParamInfo, so they must agree with
// the numbers used there.
enum
{
    kBooleanType = 0,
    kIntegerType = 1,
    /// Parameters of this type do not reach the second change listener.
    kUnnotifiedType = 3
};

// Turns "dsp.input%d" and 3 into "dsp.input3". The format goes to snprintf unchecked, so it must
// contain exactly one conversion, for an int.
std::string FormatId(char const* format, int index)
{
    // snprintf keeps at most 49 characters and cuts the rest silently, which could make two ids
    // equal. The longest format used here needs 18 characters plus the digits. Suffixes such as
    // ".paused" are appended to the returned string and do not count.
    char text[50];
    std::snprintf(text, sizeof text, format, index);
    return text;
}

// A mask of 0 means that nothing is made under this id. The paused forms of curves, strings and
// surfaces are asked for here too, because they are published as parameters whatever their source
// is.
int ParamMask(ISkinModelExposure* exposure, std::string const& id)
{
    return exposure != nullptr ? exposure->GetParamRequestMask(id.c_str()) : 7;
}

// The adapter lets one owned list hold objects of unrelated types. Ownership passes with the call:
// the caller may go on using the pointer while the model lives, but must not delete it or hand it
// over twice.
template <class T>
void Own(ISkinModel& model, T* object)
{
    model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<T>(object));
}

void Listen(ISkinModel& model, Core::IEventProvider& provider, Core::ICommand* listener)
{
    // The binding goes to the model's owned list, so callers have nothing to unbind. Each call
    // makes a binding of its own, so the same command given as two listeners is bound twice.
    if (listener != nullptr)
        Own(model, new CoreUtilities::CCallbackHelper(&provider, listener));
}

/// The boolean "paused" companion over a proxy's pause state: named after its id, 0 to 1,
/// default 0, keeping the value text of a float description.
template <class Proxy>
void AddPausedForm(ISkinModel& model, std::string const& pausedId, Proxy* proxy, int mask)
{
    // The wrapper has no state of its own for the value: it reads and writes the proxy through
    // IsPaused and SetPaused. The proxy must therefore have its owner before this is called and
    // live as long as the wrapper.
    auto* wrapper = new DataModel::TDataModelValueWrapper<Proxy, bool>(proxy, &Proxy::IsPaused, &Proxy::SetPaused,
                                                                       nullptr, nullptr, nullptr, nullptr, nullptr);
    CParamInfo& info = wrapper->GetMutableInfo();
    info.SetName(pausedId.c_str());
    info.SetType(kBooleanType);
    info.SetMin(0.0f);
    info.SetMax(1.0f);
    info.SetDefault(0.0f);
    model.AddParam(pausedId.c_str(), wrapper, mask, true);
}

/// Registers a proxy whose own forms were asked for, or, when only its paused form was, keeps
/// it alive in the model's owned list under no id (a mask of 0 would delete it).
template <class Proxy, class Add>
void AddOrKeep(ISkinModel& model, Proxy* proxy, int mask, Add add)
{
    // With an id mask of 0 and a paused mask of 7 the second branch runs: the value cannot be
    // found by id, but the paused form still has a living proxy to act on.
    if (mask != 0)
        add(proxy, mask);
    else
        Own(model, proxy);
}

/// One loop over an output collection of factories: proxy, paused form.
template <class T, class Info, class Add>
void PublishOutputs(ISkinModel& model, ISkinModelExposure* exposure, TConstMTCaptureObjectFactories<T, Info>* outputs,
                    char const* format, int (ISkinModelExposure::*ask)(char const*) const, Add add)
{
    using CSource = TIConstCaptureObjectFactory<T, Info>;
    using CProxy = DataModel::TConstCaptureObjectTimerProxy<T, Info, CSource>;
    // A missing collection counts as an empty one.
    if (outputs == nullptr)
        return;
    for (int i = 0; i < outputs->GetCount(); ++i)
    {
        // For curve 0 the ids are "dsp.output_curve0" and "dsp.output_curve0.paused". The first is
        // asked for with the mask of its own kind, the second with the parameter mask.
        std::string id = FormatId(format, i);
        std::string pausedId = id + ".paused";
        const int m = exposure != nullptr ? (exposure->*ask)(id.c_str()) : 7;
        const int mp = ParamMask(exposure, pausedId);
        // One proxy serves both forms, so it is needed as soon as either is requested.
        if (m == 0 && mp == 0)
            continue;
        auto* proxy = new CProxy(&outputs->GetAtMutable(i), model.GetTimerProvider());
        AddOrKeep(model, proxy, m, [&](CProxy* p, int mask) { add(id.c_str(), p, mask); });
        if (mp != 0)
            AddPausedForm(model, pausedId, proxy, mp);
    }
}

using CIntSettingWrapper = DataModel::TDataModelValueWrapper<IMIDICCSetting, int>;
using CFloatSettingWrapper = DataModel::TDataModelValueWrapper<IMIDICCSetting, float>;
using CLastMessageWrapper =
    DataModel::TConstCaptureValueWrapper<IConstMIDICCMessage, DataModel::Objects::IConstParamInfo, CParamInfo, int,
                                         Core::CEventProvider>;

// The arguments run minimum, default, maximum: 0, 65, 127 gives a range of 0 to 127 with default
// 65. All three are floats, so swapped arguments would still compile.
void SetIntegerRange(CParamInfo& info, char const* name, float minimum, float defaultValue, float maximum)
{
    info.SetName(name);
    info.SetType(kIntegerType);
    info.SetMin(minimum);
    info.SetMax(maximum);
    info.SetDefault(defaultValue);
}

/// The five objects of one control-change setting; `parameter` may be null when the setting
/// has no parameter of its index (the name is then empty and min and max get a float range).
void PublishSetting(ISkinModel& model, ISkinModelExposure* exposure, char const* prefix, int index,
                    IMIDICCSetting& setting, DataModel::Objects::IConstParamInfo const* parameter,
                    Core::ICommand* first, Core::ICommand* second, Core::ICommand* midi)
{
    // The parameter's name becomes the first part of each description's name: "Gain" gives "Gain
    // Channel", "Gain CC", "Gain min", "Gain max" and "Gain Enabled".
    std::string const pname = parameter != nullptr && parameter->GetName() != nullptr ? parameter->GetName() : "";
    static char const* const suffixes[] = {"channel", "cc", "min", "max", "enabled"};
    // `s` indexes the suffixes and also selects the switch case, so the array and the cases must
    // be changed together. The last suffix, 4, is handled by the default case.
    for (int s = 0; s < 5; ++s)
    {
        // Each field is asked for separately: a file that uses just the controller number of input
        // 2 gets "midi.input2.cc" and none of the other four.
        std::string const id = FormatId(prefix, index) + "." + suffixes[s];
        const int m = ParamMask(exposure, id);
        if (m == 0)
            continue;
        // Each case leaves its wrapper here as the common float capture, so the proxy and the
        // listeners are set up once, after the switch.
        DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>* wrapped = nullptr;
        switch (s)
        {
            case 0:
            case 1:
            {
                // Presents an int getter and setter as a float parameter. Channel, cc, min and max
                // all use the setting's one settings-changed event; the enabled field has its own.
                auto* wrapper = s == 0 ? new CIntSettingWrapper(&setting, &IMIDICCSetting::GetChannel,
                                                                &IMIDICCSetting::SetChannel, nullptr, nullptr,
                                                                &setting.GetSettingsChangedEvent(), nullptr, nullptr)
                                       : new CIntSettingWrapper(&setting, &IMIDICCSetting::GetController,
                                                                &IMIDICCSetting::SetController, nullptr, nullptr,
                                                                &setting.GetSettingsChangedEvent(), nullptr, nullptr);
                CParamInfo& info = wrapper->GetMutableInfo();
                // The channel range starts at 0, one below the 1 to 16 given to the channel of the
                // last message.
                if (s == 0)
                    SetIntegerRange(info, (pname + " Channel").c_str(), 0.0f, 0.0f, 16.0f);
                else
                    SetIntegerRange(info, (pname + " CC").c_str(), 0.0f, 65.0f, 127.0f);
                // "%.0f" prints no decimals, so 65.0 reads "65".
                info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), true);
                // The wrapper is only the source behind the proxy and is registered under no id,
                // so the owned list has to keep it alive.
                Own(model, wrapper);
                wrapped = wrapper;
                break;
            }
            case 2:
            case 3:
            {
                auto* wrapper =
                    s == 2
                        ? new CFloatSettingWrapper(&setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, nullptr,
                                                   nullptr, &setting.GetSettingsChangedEvent(), nullptr, nullptr)
                        : new CFloatSettingWrapper(&setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, nullptr,
                                                   nullptr, &setting.GetSettingsChangedEvent(), nullptr, nullptr);
                CParamInfo& info = wrapper->GetMutableInfo();
                // Takes over the parameter's whole description, so for a parameter from -24 to 12
                // both limits can be set within -24 to 12. The name must be set after this copy,
                // which would otherwise overwrite it.
                if (parameter != nullptr)
                    info = *parameter;
                info.SetName((pname + (s == 2 ? " min" : " max")).c_str());
                Own(model, wrapper);
                wrapped = wrapper;
                break;
            }
            default:
            {
                // The wrapper works on the IEnable side of the setting, so its getter, setter and
                // changed event are all taken from that interface.
                Core::IEnable& enable = setting;
                auto* wrapper = new DataModel::CEnableValueWrapper(&enable, &Core::IEnable::IsEnabled,
                                                                   &Core::IEnable::SetEnabled, nullptr, nullptr,
                                                                   &enable.GetEnabledChangedEvent(), nullptr, nullptr);
                CParamInfo& info = wrapper->GetMutableInfo();
                info.SetName((pname + " Enabled").c_str());
                info.SetType(kBooleanType);
                info.SetMin(0.0f);
                info.SetMax(1.0f);
                info.SetDefault(0.0f);
                info.SetValueToText(new DataModel::Objects::CEnumToText("Off;On", 0), true);
                Own(model, wrapper);
                wrapped = wrapper;
                break;
            }
        }
        // The listeners are bound to the proxy's event and not to the setting's, so they hear of a
        // change when the proxy reports it.
        auto* proxy = new CCaptureParamTimerProxy(wrapped, model.GetTimerProvider());
        model.AddParam(id.c_str(), proxy, m, true);
        Listen(model, proxy->GetValueChangedEvent(), first);
        Listen(model, proxy->GetValueChangedEvent(), second);
        Listen(model, proxy->GetValueChangedEvent(), midi);
    }
}

// Settings and parameters are matched by position alone. With 8 settings and 6 parameters,
// settings 6 and 7 get null, which PublishSetting accepts. The result points to the parameter's
// own description, not to a copy, and a negative index is not checked for.
template <class Params>
DataModel::Objects::IConstParamInfo const* ParamInfoAt(Params* params, int index)
{
    if (params == nullptr || index >= params->GetCount())
        return nullptr;
    return &params->GetAt(index).GetInfo();
}

// Publishes the last message first, then five fields for each input and output setting. The first
// two listeners follow both groups; the third differs, `midiInput` for inputs and `midiOutput` for
// outputs.
void PublishMIDI(const IPluginGUIConnections& connections, ISkinModel& model, ISkinModelExposure* exposure,
                 IMIDIController& controller, Core::ICommand* first, Core::ICommand* second, Core::ICommand* midiInput,
                 Core::ICommand* midiOutput)
{
    // One proxy stands behind the entry and both value forms, so they all report the same message.
    // It gets its owner before the others take its pointer.
    auto* lastMessage = new CConstMIDICCMessageTimerProxy(&controller.GetLastMessage(), model.GetTimerProvider());
    Own(model, lastMessage);
    // No mask is asked for this entry, so it is added whatever the exposure record says.
    auto* entry = new Runtime::CDynamicObject;
    entry->AddInterface(new Core::TOwnership<Core::IRefreshTime>(lastMessage, 0), Core::IRefreshTime::InterfaceID);
    model.GetAllObjects().Add("midi.last_message", entry, true);

    struct CLastMessageForm
    {
        char const* id;
        char const* name;
        int (IConstMIDICCMessage::*getter)() const;
        float minimum;
        float maximum;
    };
    // Another integer value of the message needs just one more row here, with its id, name, getter
    // and range.
    static CLastMessageForm const forms[] = {
        {"midi.last_message.channel", "Channel", &IConstMIDICCMessage::GetChannel, 1.0f, 16.0f},
        {"midi.last_message.cc", "CC", &IConstMIDICCMessage::GetController, 0.0f, 127.0f},
    };
    for (CLastMessageForm const& form : forms)
    {
        const int m = ParamMask(exposure, form.id);
        if (m == 0)
            continue;
        auto* wrapper =
            new CLastMessageWrapper(lastMessage, form.getter, &lastMessage->GetChangedEvent(), nullptr, nullptr);
        // The minimum is passed as the default too: 1 for the channel, 0 for the controller.
        SetIntegerRange(wrapper->GetMutableInfo(), form.name, form.minimum, form.minimum, form.maximum);
        model.AddConstParam(form.id, wrapper, m, true);
    }

    Containers::IVector<IMIDICCSetting>& inputs = controller.GetMIDIInputSettings();
    for (int i = 0; i < inputs.GetCount(); ++i)
        PublishSetting(model, exposure, "midi.input%d", i, inputs.GetAtMutable(i),
                       ParamInfoAt(connections.GetInputParams(), i), first, second, midiInput);
    Containers::IVector<IMIDICCSetting>& outputs = controller.GetMIDIOutputSettings();
    for (int i = 0; i < outputs.GetCount(); ++i)
        PublishSetting(model, exposure, "midi.output%d", i, outputs.GetAtMutable(i),
                       ParamInfoAt(connections.GetOutputParams(), i), first, second, midiOutput);
}

/// The reader that the instance framework calls for the plug-in's model files.
class CPluginModelFileReader : public IPluginModelFileReader
{
public:
    bool LoadPluginModelFile(const char* path, SkinEngine::CSkinModel& model, const IPluginGUIConnections& connections,
                             CoreUtilities::CMemMessageLog& log, Core::ICommand& persistentChanged,
                             Core::ICommand& persistentNotify, SkinEngine::CSkinModel* sharedModel) override
    {
        // The qualification is needed: inside this class the plain name would find this member and
        // hide the free function. The commands arrive as references and are passed on as pointers,
        // since the free function also accepts null.
        return Plugin::LoadPluginModelFile(path, model, connections, log, &persistentChanged, &persistentNotify,
                                           sharedModel);
    }
    bool LoadSharedModelFile(const char* path, SkinEngine::CSkinModel& model,
                             CoreUtilities::CMemMessageLog& log) override
    {
        return LoadModelFile(path, model, log);
    }
};

} // namespace

void SetPluginDefines(const IPluginGUIConnections& connections, Containers::INamedAttributes& variables)
{
    // Variables hold text, so counts are written as decimal strings. The temporary string lives
    // until SetValue returns.
    auto setCount = [&](char const* name, int count) { variables.SetValue(name, std::to_string(count).c_str()); };
    // Each source is checked on its own, so a missing one leaves its variables unset and not "0".
    // A product with a null name still sets PLUGIN_NAME, to an empty text.
    if (const DSP::IProcessInfo* process = connections.GetProcessInfo())
    {
        setCount("PLUGIN_AUDIO_INPUTS_COUNT", process->GetInputsInfo().GetCount());
        setCount("PLUGIN_AUDIO_OUTPUTS_COUNT", process->GetOutputsInfo().GetCount());
    }
    if (const DataModel::Objects::IConstProductInfo* product = connections.GetProductInfo())
        variables.SetValue("PLUGIN_NAME", product->GetName() != nullptr ? product->GetName() : "");
    if (IPluginGUIConnections::IInputParams* inputs = connections.GetInputParams())
        setCount("PLUGIN_INPUT_PARAMS_COUNT", inputs->GetCount());
    if (IPluginGUIConnections::IOutputParams* outputs = connections.GetOutputParams())
        setCount("PLUGIN_OUTPUT_PARAMS_COUNT", outputs->GetCount());
}

// Inputs get writable proxies with change listeners; outputs get read-only proxies and no
// listeners.
void PublishPluginObjects(const IPluginGUIConnections& connections, ISkinModel& model, ISkinModelExposure* exposure,
                          Core::ICommand* firstChangeListener, Core::ICommand* secondChangeListener,
                          Core::ICommand* midiInputListener, Core::ICommand* midiOutputListener)
{
    if (IPluginGUIConnections::IInputParams* inputs = connections.GetInputParams())
    {
        for (int i = 0; i < inputs->GetCount(); ++i)
        {
            std::string const id = FormatId("dsp.input%d", i);
            std::string const pausedId = id + ".paused";
            const int m = ParamMask(exposure, id);
            const int mp = ParamMask(exposure, pausedId);
            if (m == 0 && mp == 0)
                continue;
            auto* proxy = new CCaptureParamTimerProxy(&inputs->GetAtMutable(i), model.GetTimerProvider());
            AddOrKeep(model, proxy, m,
                      [&](CCaptureParamTimerProxy* p, int mask) { model.AddParam(id.c_str(), p, mask, true); });
            // Runs for a proxy that is merely kept as well: with `m` 0 and `mp` 7 the parameter
            // has no id in the model, yet its changes still reach the listeners.
            Listen(model, proxy->GetValueChangedEvent(), firstChangeListener);
            // A parameter of type 3 is heard by the first listener only; a boolean or integer one
            // is heard by both.
            if (proxy->GetInfo().GetType() != kUnnotifiedType)
                Listen(model, proxy->GetValueChangedEvent(), secondChangeListener);
            if (mp != 0)
                AddPausedForm(model, pausedId, proxy, mp);
        }
    }

    IPluginGUIConnections::IOutputParams* outputs = connections.GetOutputParams();
    if (outputs == nullptr)
        return;
    for (int i = 0; i < outputs->GetCount(); ++i)
    {
        std::string const id = FormatId("dsp.output%d", i);
        std::string const pausedId = id + ".paused";
        const int m = ParamMask(exposure, id);
        const int mp = ParamMask(exposure, pausedId);
        if (m == 0 && mp == 0)
            continue;
        auto* proxy = new CConstCaptureParamTimerProxy(&outputs->GetAtMutable(i), model.GetTimerProvider());
        AddOrKeep(model, proxy, m,
                  [&](CConstCaptureParamTimerProxy* p, int mask) { model.AddConstParam(id.c_str(), p, mask, true); });
        if (mp != 0)
            AddPausedForm(model, pausedId, proxy, mp);
    }

    // The generic lambda accepts whatever proxy type PublishOutputs builds, so the three kinds
    // differ just in collection, id format, mask query and add call.
    PublishOutputs(model, exposure, connections.GetOutputCurves(), "dsp.output_curve%d",
                   &ISkinModelExposure::GetCurveRequestMask,
                   [&](char const* id, auto* proxy, int mask) { model.AddConstCurve(id, proxy, mask, true); });
    PublishOutputs(model, exposure, connections.GetOutputStrings(), "dsp.output_string%d",
                   &ISkinModelExposure::GetStringRequestMask,
                   [&](char const* id, auto* proxy, int mask) { model.AddConstString(id, proxy, mask, true); });
    PublishOutputs(model, exposure, connections.GetOutputSurfaces(), kOutputSurfaceIdFormat,
                   &ISkinModelExposure::GetSurfaceRequestMask,
                   [&](char const* id, auto* proxy, int mask) { model.AddConstSurface(id, proxy, mask, true); });

    // Without a controller there are no midi ids at all, not even the last-message entry.
    if (IMIDIController* controller = connections.GetMIDIController())
        PublishMIDI(connections, model, exposure, *controller, firstChangeListener, secondChangeListener,
                    midiInputListener, midiOutputListener);
}

bool LoadPluginModelFile(const char* path, SkinEngine::CSkinModel& model, const IPluginGUIConnections& connections,
                         CoreUtilities::CMemMessageLog& log, Core::ICommand* firstChangeListener,
                         Core::ICommand* secondChangeListener, SkinEngine::CSkinModel* sharedModel)
{
    // Declared outside the block so that the factory, which is given this parser, is destroyed
    // first.
    SkinEngine::CSkinParser parser(log);
    bool read = false;
    {
        SkinEngine::CSkinModelFactory factory(log, parser, model, nullptr, nullptr);
        factory.SetUrlOpener(&GUI::OpenWithSystem);
        // Must precede the pre-parse, which already works with these variables.
        SetPluginDefines(connections, factory.GetVariables());
        if (factory.PreParse(path))
        {
            // Has to sit between the two passes: the record of requested ids is ready only after
            // the pre-parse, and the full parse needs the objects to be in the model. The two
            // nulls leave out the MIDI listeners.
            PublishPluginObjects(connections, model, &factory.GetExposure(), firstChangeListener, secondChangeListener,
                                 nullptr, nullptr);
            // The same record filters the shared objects, by their prefixed ids.
            if (sharedModel != nullptr)
                ShareModelObjects(model, *sharedModel, &factory.GetExposure());
            read = factory.Parse(path, true);
        }
        // Done after a failed pass too, and while the factory still exists, so the parser is not
        // left with handlers of a factory that the end of the block destroys.
        parser.ResetHandlers();
    }
    return read;
}

// With nothing to publish there is no need to know the requested ids beforehand, so one pass is
// enough. The PLUGIN_ variables are not set here.
bool LoadModelFile(const char* path, SkinEngine::CSkinModel& model, CoreUtilities::CMemMessageLog& log)
{
    SkinEngine::CSkinParser parser(log);
    bool read = false;
    {
        SkinEngine::CSkinModelFactory factory(log, parser, model, nullptr, nullptr);
        factory.SetUrlOpener(&GUI::OpenWithSystem);
        read = factory.Parse(path, true);
        parser.ResetHandlers();
    }
    return read;
}

void InstallPluginModelFileReader()
{
    // Built on the first call and kept until the program ends, so the registered pointer stays
    // valid. Later calls register the same object again.
    static CPluginModelFileReader reader;
    SetPluginModelFileReader(&reader);
}

} // namespace Orvex::Audio::Plugin

namespace {

// Every bundle links the editor: loading it installs the reader before any instance exists.
struct CReaderInstallation
{
    // Runs during static initialisation, whose order across source files is not fixed. It can rely
    // on the reader because that is a function-local static, made on demand.
    CReaderInstallation() { Orvex::Audio::Plugin::InstallPluginModelFileReader(); }
} g_readerInstallation;

} // namespace
