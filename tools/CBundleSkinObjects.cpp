#include "tools/CBundleSkinObjects.h"

#include "SkinEngine/ISkinModelExposure.h"
#include "skin_ui/CGUISkinWindow.h"
#include "editor/PluginSkinObjects.h"
#include "core/CEventProvider.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/IParamValueToText.h"
#include "datamodel/TICaptureObject.h"
#include "platform/aax/AAX_IEffectParameters.h"
#include "host/lib/CHostString.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Orvex::SkinEngine {

namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Host::CHostString;

// The codes passed to CParamInfo as the parameter's type. FromNormalized rounds to whole numbers
// for all but the float type.
enum
{
    kBooleanType = 0,
    kIntegerType = 1,
    kFloatType = 2
};

/// The host adapter names its output parameters with this prefix, after the inputs.
const char kOutputPrefix[] = "OUT:";
/// The longest value text asked of the plug-in.
constexpr int32_t kMaxValueText = 64;
/// More steps than this are a continuous range.
constexpr int32_t kMaxSteps = 1 << 24;

/// The text as a decimal number when it is one and nothing else (spaces around it allowed).
bool PlainNumber(const std::string& text, float& value)
{
    // The character filter turns away units and words before strtod sees them: "-12.5" goes on,
    // while "3 dB", "inf" and "nan" stop here.
    if (text.empty() || text.find_first_not_of(" +-.0123456789eE") != std::string::npos)
        return false;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Stops text with no number at its start, such as "-", and values too large for a float. The
    // comparison is negated so that a NaN would fail it as well.
    if (end == text.c_str() || !(std::fabs(number) <= 1e30))
        return false;
    while (*end == ' ')
        ++end;
    // Anything left after the number and its trailing spaces, as in "1-2", makes the text no plain
    // number; value is then left untouched.
    if (*end != '\0')
        return false;
    value = static_cast<float>(number);
    return true;
}

/// A parameter's own units over its normalised value: linear, as the host adapter's taper.
struct SRange
{
    int type = kFloatType;
    float minimum = 0.0f;
    float maximum = 1.0f;

    double ToNormalized(float value) const
    {
        // Equal ends would divide by zero, and a NaN would pass through the clamp below, so both
        // give 0.
        if (!(maximum != minimum) || std::isnan(value))
            return 0.0;
        // Works for a falling range too: from 10 down to 0, the value 7.5 gives (7.5 - 10) / (0 -
        // 10) = 0.25. Values beyond either end are clamped.
        const double n = (static_cast<double>(value) - minimum) / (static_cast<double>(maximum) - minimum);
        return n < 0.0 ? 0.0 : n > 1.0 ? 1.0 : n;
    }
    float FromNormalized(double n) const
    {
        if (!std::isfinite(n))
            n = 0.0;
        // Clamped first, so the result never leaves the range. For an integer range of 1 to 5,
        // 0.55 gives 1 + 0.55 * 4 = 3.2, which rounds to 3.
        n = n < 0.0 ? 0.0 : n > 1.0 ? 1.0 : n;
        const double value = minimum + n * (static_cast<double>(maximum) - minimum);
        return static_cast<float>(type == kFloatType ? value : std::round(value));
    }
};

/// The plug-in's own value text of a value in the parameter's units.
class CHostValueToText : public DataModel::Objects::IParamValueToText
{
public:
    CHostValueToText(AAX_IEffectParameters* effect, std::string id, SRange range)
        : m_effect(effect), m_id(std::move(id)), m_range(range)
    {
    }
    // Gives the caller a new[] buffer holding at most kMaxValueText characters and a terminator.
    // When the plug-in fails to answer, the buffer holds an empty string, so the pointer is never
    // null.
    void ValueToText(float value, char** out) const override
    {
        CHostString text;
        if (m_effect->GetParameterStringFromValue(m_id.c_str(), m_range.ToNormalized(value), &text, kMaxValueText) !=
            AAX_SUCCESS)
            text.Set("");
        std::string shown = text.Text().substr(0, kMaxValueText);
        *out = new char[shown.size() + 1];
        std::memcpy(*out, shown.c_str(), shown.size() + 1);
    }
    IParamValueToText* Clone() const override { return new CHostValueToText(m_effect, m_id, m_range); }

private:
    // Borrowed, not owned: the effect must outlive this object and its clones.
    AAX_IEffectParameters* m_effect;
    std::string m_id;
    SRange m_range;
};

/// Reads the parameter's description through the host's calls; false for an ID the plug-in
/// does not answer for.
bool Describe(AAX_IEffectParameters& effect, const std::string& id, const std::string& name, SRange& range,
              CParamInfo& info)
{
    AAX_EParameterType kind = AAX_eParameterType_Continuous;
    int32_t steps = 0;
    double defaultValue = 0.0;
    if (effect.GetParameterType(id.c_str(), &kind) != AAX_SUCCESS ||
        effect.GetParameterNumberOfSteps(id.c_str(), &steps) != AAX_SUCCESS ||
        effect.GetParameterDefaultNormalizedValue(id.c_str(), &defaultValue) != AAX_SUCCESS)
        return false;
    // A discrete parameter with fewer than two or too many steps is treated as continuous. The
    // upper limit, 2 to the power 24, is also as far as a float can count every whole number, so
    // each step keeps its own value.
    const bool discrete = kind == AAX_eParameterType_Discrete && steps >= 2 && steps <= kMaxSteps;
    range.type = !discrete ? kFloatType : steps == 2 ? kBooleanType : kIntegerType;
    range.minimum = 0.0f;
    // Steps are counted from zero: 5 steps give 0 to 4, and a two-step boolean gives 0 to 1.
    range.maximum = discrete ? static_cast<float>(steps - 1) : 1.0f;
    CHostString low, high;
    float minimum = 0.0f, maximum = 0.0f;
    // The plug-in's texts at both ends replace the default range when both are plain, different
    // numbers. For a discrete parameter they must also be one unit per step: 5 steps with texts
    // "1" and "5" pass, as 4 + 1 = 5, while "0" and "100" do not and the range stays 0 to 4.
    // Booleans keep 0 to 1 whatever their texts say.
    if (range.type != kBooleanType &&
        effect.GetParameterStringFromValue(id.c_str(), 0.0, &low, kMaxValueText) == AAX_SUCCESS &&
        effect.GetParameterStringFromValue(id.c_str(), 1.0, &high, kMaxValueText) == AAX_SUCCESS &&
        PlainNumber(low.Text(), minimum) && PlainNumber(high.Text(), maximum) && minimum != maximum &&
        (!discrete || std::fabs(maximum - minimum) + 1.0f == static_cast<float>(steps)))
    {
        range.minimum = minimum;
        range.maximum = maximum;
    }
    info.SetName(name.c_str());
    info.SetType(range.type);
    info.SetMin(range.minimum);
    info.SetMax(range.maximum);
    // Must come after the range is settled, because the plug-in gives its default normalised.
    info.SetDefault(range.FromNormalized(defaultValue));
    // The converter copies the range, so it is made only once the range is final; a later change
    // would not reach it.
    info.SetValueToText(new CHostValueToText(&effect, id, range), true);
    return true;
}

/// An action of the editor that the tool only names.
class CNoEditorCommand : public Core::ICommand
{
public:
    explicit CNoEditorCommand(const char* id) : m_id(id) {}
    void Execute() override { std::fprintf(stderr, "skin-ui-dump: no editor runs the action '%s' here\n", m_id); }

private:
    // Points at the caller's text without copying it. The string literals in Publish's table live
    // as long as the program, so the pointer outlasts the table itself.
    const char* m_id;
};

} // namespace

/// One parameter of the instance: its value read and written through the host's parameter
/// calls in the parameter's own units, its description read once.
class CHostParam : public virtual DataModel::TICaptureObject<float, IConstParamInfo>
{
public:
    CHostParam(Host::CHostInstance& instance, std::string id) : m_instance(instance), m_id(std::move(id)) {}

    // Has to succeed before the parameter is used: until then the range is the default 0 to 1 and
    // the description is not filled in.
    bool Read(const std::string& name) { return Describe(*m_instance.GetEffect(), m_id, name, m_range, m_info); }

    DataModel::IConstObjectInfo const& GetObjectInfo() const override { return m_info; }
    IConstParamInfo const& GetInfo() const override { return m_info; }
    float GetValue() const override
    {
        double n = 0.0;
        // A value that cannot be read counts as normalised 0, the range's minimum.
        if (m_instance.GetEffect()->GetParameterNormalizedValue(m_id.c_str(), &n) != AAX_SUCCESS)
            n = 0.0;
        return m_range.FromNormalized(n);
    }
    void SetValue(float value) override
    {
        // Listeners are told only when the value read back after the write and Idle differs from
        // the one before. A write that the plug-in refuses, or that rounds to the same step, stays
        // silent.
        const float old = GetValue();
        m_instance.GetEffect()->SetParameterNormalizedValue(m_id.c_str(), m_range.ToNormalized(value));
        m_instance.Idle();
        if (GetValue() != old)
            m_changed.Notify();
    }
    Core::IEventProvider& GetValueChangedEvent() override { return m_changed; }
    void BeginCapture() override
    {
        // Captures do not nest: a second begin is ignored, and one end closes the gesture. The
        // flag is set before the notification, so listeners already see the parameter as captured.
        if (m_captured)
            return;
        m_captured = true;
        m_instance.GetEffect()->TouchParameter(m_id.c_str());
        m_begin.Notify();
    }
    void EndCapture() override
    {
        if (!m_captured)
            return;
        // Cleared before the plug-in and the listeners hear of it, so a listener that asks finds
        // the gesture over.
        m_captured = false;
        m_instance.GetEffect()->ReleaseParameter(m_id.c_str());
        m_end.Notify();
    }
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_begin; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_end; }
    bool IsCaptured() const override { return m_captured; }

private:
    Host::CHostInstance& m_instance;
    std::string m_id;
    SRange m_range;
    CParamInfo m_info;
    bool m_captured = false;
    Core::CEventProvider m_changed;
    Core::CEventProvider m_begin;
    Core::CEventProvider m_end;
};

/// The connections' list of one kind of parameter, borrowed from the owner's list.
template <class I>
class CBundleSkinObjects::TParams : public Containers::IVector<I>
{
public:
    int GetCount() const override { return static_cast<int>(m_params.size()); }
    const I& GetAt(int index) const override { return *m_params[static_cast<std::size_t>(index)]; }
    I& GetAtMutable(int index) override { return *m_params[static_cast<std::size_t>(index)]; }
    void Add(CHostParam* param) { m_params.push_back(param); }

private:
    // Not owned: CBundleSkinObjects::m_params keeps the parameters alive and must be cleared after
    // these lists.
    std::vector<CHostParam*> m_params;
};

CBundleSkinObjects::CBundleSkinObjects() = default;

CBundleSkinObjects::~CBundleSkinObjects() { Close(); }

// The order matters. The connections point at the lists, the lists at the parameters, and the
// parameters hold a reference to the instance, which was made from the bundle's effect and
// component. The bundle is unloaded last, since the instance may need its code until it is
// destroyed.
void CBundleSkinObjects::Close()
{
    m_connections.Clear();
    m_inputs.reset();
    m_outputs.reset();
    m_params.clear();
    m_actions.clear();
    m_instance.reset();
    m_bundle.Unload();
}

bool CBundleSkinObjects::Open(const std::string& path, std::string& error)
{
    // Open can be called again: whatever an earlier call loaded is released first.
    Close();
    if (!m_bundle.Load(path, error))
        return false;
    m_instance = std::make_unique<Host::CHostInstance>(m_bundle.GetEffect(), m_bundle.GetComponent());
    std::string reason;
    if (!m_instance->Create({}, reason))
    {
        // The message is put together before Close, while the bundle still has its module path.
        error = m_bundle.GetModulePath() + ": " + reason;
        Close();
        return false;
    }
    if (!ReadParameters(error))
    {
        error = m_bundle.GetModulePath() + ": " + error;
        Close();
        return false;
    }
    const std::vector<std::string>& names = m_bundle.GetEffect().GetNames();
    m_name = names.empty() ? std::string() : names.front();
    m_product = std::make_unique<DataModel::Objects::CProductInfo>(m_name.c_str(), "", "", "");
    // Channel counts are asked of the instance, so this comes after Create has succeeded.
    m_process =
        std::make_unique<Audio::DSP::CProcessInfo>(m_instance->GetInputChannels(), m_instance->GetOutputChannels());
    m_connections.SetProductInfo(m_product.get());
    m_connections.SetProcessInfo(m_process.get());
    m_connections.SetInputParams(m_inputs.get());
    m_connections.SetOutputParams(m_outputs.get());
    return true;
}

bool CBundleSkinObjects::ReadParameters(std::string& error)
{
    AAX_IEffectParameters& effect = *m_instance->GetEffect();
    int32_t count = 0;
    if (effect.GetNumberOfParameters(&count) != AAX_SUCCESS || count < 0)
    {
        error = "the plug-in does not tell its parameter count";
        return false;
    }
    // Checked before the loop, so no parameter is queried or allocated for a count above the
    // limit.
    if (count > kMaxParameters)
    {
        error = "the plug-in has " + std::to_string(count) + " parameters, more than the " +
                std::to_string(kMaxParameters) + " this tool takes";
        return false;
    }
    // Built locally and handed to the members only at the end, so a failed read does not publish
    // half-filled lists. Parameters already in m_params are dropped by the Close that Open calls
    // on failure.
    auto inputs = std::make_unique<TParams<DataModel::TICaptureObject<float, IConstParamInfo>>>();
    auto outputs = std::make_unique<TParams<DataModel::TIConstCaptureObject<float, IConstParamInfo>>>();
    for (int32_t i = 0; i < count; ++i)
    {
        CHostString id, name;
        if (effect.GetParameterIDFromIndex(i, &id) != AAX_SUCCESS ||
            effect.GetParameterName(id.Get(), &name) != AAX_SUCCESS)
        {
            error = "parameter " + std::to_string(i) + " has no ID or name";
            return false;
        }
        // Tests for the prefix at the very start only. "OUT:Meter" becomes an output named
        // "Meter", as sizeof counts the terminator and minus 1 leaves 4 characters to cut; "My
        // OUT:" stays an input.
        const bool output = name.Text().rfind(kOutputPrefix, 0) == 0;
        auto param = std::make_unique<CHostParam>(*m_instance, id.Text());
        if (!param->Read(output ? name.Text().substr(sizeof kOutputPrefix - 1) : name.Text()))
        {
            error = "parameter '" + id.Text() + "' does not describe itself";
            return false;
        }
        if (output)
            outputs->Add(param.get());
        else
            inputs->Add(param.get());
        // Moving the unique_ptr does not move the parameter, so the pointer just added to a list
        // stays valid, even when m_params grows.
        m_params.push_back(std::move(param));
    }
    m_inputs = std::move(inputs);
    m_outputs = std::move(outputs);
    return true;
}

bool CBundleSkinObjects::SetParameters(const std::vector<std::string>& sets, std::string& error)
{
    for (const std::string& set : sets)
    {
        // Splits at the first '=', so a value may contain others: "A=b=c" sets A to "b=c". An
        // empty name is refused, an empty value is passed on.
        const std::size_t equals = set.find('=');
        if (equals == std::string::npos || equals == 0)
        {
            error = "bad --set '" + set + "' (NAME=VALUE)";
            return false;
        }
        // Stops at the first failure; the settings before it stay applied.
        if (!m_instance || !m_instance->SetParameterFromText(set.substr(0, equals), set.substr(equals + 1), error))
            return false;
    }
    return true;
}

void CBundleSkinObjects::SetDefines(Containers::INamedAttributes& variables)
{
    Audio::Plugin::SetPluginDefines(m_connections, variables);
}

bool CBundleSkinObjects::Publish(CGUISkinWindow& skin, ISkinModelExposure& exposure)
{
    // Kept before anything is published, so that these messages stay apart from later ones.
    m_preParseMessages = skin.GetLastMessages();
    ISkinModel& model = skin.GetSkinData().GetModel();
    Audio::Plugin::PublishPluginObjects(m_connections, model, &exposure, &skin.GetWindowChangedCommand(),
                                        &skin.GetModelChangedCommand(), nullptr, nullptr);
    // The editor's actions under its ids and names; Undo and Redo start disabled, as with a
    // fresh history.
    const struct
    {
        const char* id;
        const char* name;
        bool enabled;
    } actions[] = {
        {"OpenMenu", "", true},
        {"DisplayAbout", "About", true},
        {"OpenManual", "User Manual", true},
        {"OpenWebsite", "Check for Updates", true},
        {"Undo", "Undo", false},
        {"Redo", "Redo", false},
        {"LoadPreset", "Load Preset...", true},
        {"SavePreset", "Save Preset...", true},
        {"ResetPresetMIDISettings", "", true},
    };
    // Destroys the actions of an earlier Publish, so a model that received them must not use them
    // any more.
    m_actions.clear();
    for (const auto& entry : actions)
    {
        // Only actions the exposure asks for are added to the model; the others are not even
        // created.
        if (!exposure.IsRequested(entry.id))
            continue;
        auto action = std::make_unique<DataModel::Objects::CAction>(new CNoEditorCommand(entry.id), true);
        action->GetActionInfo().SetName(entry.name);
        action->SetEnabled(entry.enabled);
        model.AddAction(entry.id, action.get(), false);
        // The model was given a bare pointer. The action itself lives here until the next Publish
        // or Close.
        m_actions.push_back(std::move(action));
    }
    return true;
}

} // namespace Orvex::SkinEngine
