/*
 * Runs two modal settings windows on one dialog class, one for the values stored with the current
 * preset and one for the global defaults. SetConnections caches the pointers both depend on, so
 * until it has delivered them neither window opens. Each Open method copies the current settings
 * into locals, hands these to a dialog on the stack and writes them back only after a
 * confirmation. The view state is restored before the modal run and saved after it on either
 * outcome, so a cancelled window also remembers its tab. After a confirmation the skin is reloaded
 * only if its path differs from the one in use.
 */
#include "editor/settings/CPluginSettingsWindows.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "audio/plugin/AutomationSettingsList.h"
#include "audio/plugin/CAudioPluginDefaultSettings.h"
#include "audio/plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/plugin/IMIDIController.h"
#include "audio/plugin/MIDICCSettingsList.h"
#include "editor/settings/CPluginSettingsDialog.h"
#include "core/CCharString.h"
#include "core/TConstVectorAdapter.h"
#include "core/TIdentityConverter.h"
#include "datamodel/CCaptureText.h"
#include "datamodel/IConstProductInfo.h"
#include "gui/osx/CWidgetBase.h"
#include "serialization/CIncrementalHistoryManager.h"

namespace Orvex::Audio::Plugin {

namespace {

using TParameter = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
using TInputParameter = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
using CInputsAdapter =
    Containers::TConstVectorAdapter<TInputParameter, TParameter, Containers::IConstVector<TInputParameter>,
                                    Containers::TIdentityConverter<TInputParameter, TParameter>>;
using TFlag = CPluginSettingsDialog::TFlag;

/// What an instance without parameters shows.
class CNoParameters : public Containers::IConstVector<TParameter>
{
public:
    int GetCount() const override { return 0; }
    // With a count of 0 no index is valid and there is no element to refer to, so a stray call
    // ends the process instead of returning a dangling reference.
    TParameter const& GetAt(int) const override { std::abort(); }
};

// The result refers to one of the two arguments, so both have to outlive the dialog that borrows
// it. The callers therefore declare none and the adapter before the dialog.
CPluginSettingsDialog::TParameters const& OrNone(CPluginSettingsDialog::TParameters const* parameters,
                                                 CNoParameters const& none)
{
    if (parameters != nullptr)
        return *parameters;
    return none;
}

/// The global skin file as a string.
Core::CCharString GlobalSkinFile(IAudioPluginDefaultSettings const& defaults)
{
    // GetSkinFile hands an array back through the reference and this function has to release it,
    // which it does only after the string has been built. A path left null gives an empty string,
    // and delete[] on null does nothing.
    char* path = nullptr;
    defaults.GetSkinFile(path);
    Core::CCharString text(path != nullptr ? path : "");
    delete[] path;
    return text;
}

// Wrapping one side in a string makes this a comparison of text; on the two raw pointers == would
// compare addresses.
bool SamePath(char const* a, char const* b) { return Core::CCharString(a) == b; }

/// The product name, a space and the window's name; the name alone without a product.
Core::CCharString WindowTitle(DataModel::Objects::IConstProductInfo const* product, char const* name)
{
    // A missing product and a product without a name are treated alike. Otherwise a product named
    // "Delta" gives "Delta Global Settings".
    if (product == nullptr || product->GetName() == nullptr)
        return Core::CCharString(name);
    Core::CCharString title(product->GetName());
    title.Append(" ");
    title.Append(name);
    return title;
}

/// Titles, centres and runs the created dialog with the window's remembered state, which it
/// stores again afterwards; true for "Ok".
bool RunWindow(CPluginSettingsDialog& dialog, Core::CCharString const& title, Serialization::CMemDataObject& state)
{
    // The callers create the dialog hidden before they come here, because the tabs that
    // Deserialize selects from are built during creation. Title, position and tab are set while it
    // is still hidden, so the user does not see them change.
    dialog.SetTitle(title.GetString());
    GUI::CWindowBase::Center(dialog);
    dialog.Deserialize(state);
    dialog.SetVisible(true);
    return dialog.RunModal();
}

// Clearing first leaves only this run's values in the state. It has to run after RunModal has
// returned, to catch the last selected tab, and before the dialog goes out of scope.
void KeepState(CPluginSettingsDialog& dialog, Serialization::CMemDataObject& state)
{
    state.Clear();
    dialog.Serialize(state);
}

} // namespace

CPluginSettingsWindows::CPluginSettingsWindows(ISettingsWindowsOwner& owner) : m_owner(owner) {}

// Only what the getters return is kept, not the connections object, so later changes in it need
// another call to arrive here. Null resets all nine pointers, after which both windows refuse to
// open.
void CPluginSettingsWindows::SetConnections(IPluginGUIConnections const* connections)
{
    m_product = connections != nullptr ? connections->GetProductInfo() : nullptr;
    m_inputs = connections != nullptr ? connections->GetInputParams() : nullptr;
    m_outputs = connections != nullptr ? connections->GetOutputParams() : nullptr;
    m_history = connections != nullptr ? connections->GetHistoryManager() : nullptr;
    m_controller = connections != nullptr ? connections->GetMIDIController() : nullptr;
    m_defaults = connections != nullptr ? connections->GetDefaultSettings() : nullptr;
    m_inputDefault = connections != nullptr ? connections->GetMIDIInputDefault() : nullptr;
    m_outputDefault = connections != nullptr ? connections->GetMIDIOutputDefault() : nullptr;
    m_automationDefault = connections != nullptr ? connections->GetAutomationOutputDefault() : nullptr;
}

void CPluginSettingsWindows::OpenPresetSettings(Serialization::CMemDataObject& state)
{
    GUI::CWidgetBase* skin = m_owner.GetSkinWidget();
    // Product, parameter lists and history are not tested here because the code below copes
    // without them: a bare title, empty lists and no history entry.
    if (m_controller == nullptr || m_defaults == nullptr || m_inputDefault == nullptr || m_outputDefault == nullptr ||
        m_automationDefault == nullptr || skin == nullptr)
        return;
    IMIDIController& controller = *m_controller;

    // The dialog edits these copies, sized by the controller's own lists, so "Cancel" needs no
    // undo: they are simply dropped.
    CMIDICCSettingsCollection inputCopy(controller.GetMIDIInputSettings().GetCount());
    CopyMIDICCSettings(controller.GetMIDIInputSettings(), inputCopy);
    CMIDICCSettingsCollection outputCopy(controller.GetMIDIOutputSettings().GetCount());
    CopyMIDICCSettings(controller.GetMIDIOutputSettings(), outputCopy);
    Containers::IVector<IAutomationSetting>& automation = controller.GetAutomationOutputSettings();
    CAutomationSettingsCollection automationCopy(automation.GetCount());
    for (int i = 0; i < automation.GetCount(); ++i)
        automationCopy.GetAtMutable(i).SetEnabled(automation.GetAt(i).IsEnabled());

    CConstMIDICCMessageTimerProxy lastMessage(&controller.GetLastMessage(), skin->GetTimerProvider());
    DataModel::CCaptureText skinFile(m_owner.GetSkinFilePath());
    CNoParameters none;
    // The input list has a different element type from the one the dialog takes, so it goes
    // through an adapter; the outputs fit as they are. Without inputs there is no adapter and
    // OrNone picks the empty list.
    std::unique_ptr<CInputsAdapter> inputs(m_inputs != nullptr ? new CInputsAdapter(*m_inputs) : nullptr);
    TFlag useGlobalSkin(m_owner.GetUseGlobalSkin());
    TFlag inputDefault(m_inputDefault->GetValue());
    TFlag outputDefault(m_outputDefault->GetValue());
    TFlag automationDefault(m_automationDefault->GetValue());

    // Declared after everything it borrows, so it is destroyed first. The null refresh rate leaves
    // that control out; the rate is edited in the global window.
    CPluginSettingsDialog dialog(lastMessage, skinFile, OrNone(inputs.get(), none), inputCopy, OrNone(m_outputs, none),
                                 outputCopy, automationCopy, nullptr, &useGlobalSkin, &inputDefault, &outputDefault,
                                 &automationDefault);
    dialog.SetVisible(false);
    dialog.CreateInWidget(*skin);
    bool const confirmed = RunWindow(dialog, WindowTitle(m_product, "Current Preset Settings"), state);
    if (confirmed)
    {
        // Each group decides for itself. With its flag set, the stored defaults overwrite the live
        // settings and the edits made to that copy are dropped; otherwise the copy is written
        // back. For example, inputDefault true and outputDefault false give default inputs and
        // edited outputs.
        if (inputDefault.GetValue())
            m_defaults->GetInputCCSettings(controller.GetMIDIInputSettings());
        else
            CopyMIDICCSettings(inputCopy, controller.GetMIDIInputSettings());
        if (outputDefault.GetValue())
            m_defaults->GetOutputCCSettings(controller.GetMIDIOutputSettings());
        else
            CopyMIDICCSettings(outputCopy, controller.GetMIDIOutputSettings());
        // The live list is counted again after the modal run, and the smaller count bounds the
        // loop: 6 live entries against 8 copied ones update indices 0 to 5.
        if (automationDefault.GetValue())
            m_defaults->GetOutputAutomationSettings(automation);
        else
            for (int i = 0; i < std::min(automation.GetCount(), automationCopy.GetCount()); ++i)
                automation.GetAtMutable(i).SetEnabled(automationCopy.GetAt(i).IsEnabled());

        m_inputDefault->SetValue(inputDefault.GetValue());
        m_outputDefault->SetValue(outputDefault.GetValue());
        m_automationDefault->SetValue(automationDefault.GetValue());
        m_owner.SetUseGlobalSkin(useGlobalSkin.GetValue());

        // With the global skin chosen, the file picked in this window is ignored and the path
        // comes from the stored defaults.
        Core::CCharString const wanted(useGlobalSkin.GetValue() ? GlobalSkinFile(*m_defaults)
                                                                : Core::CCharString(skinFile.GetValue()));
        // The skin window may have lost its native view during the modal run, hence the IsCreated
        // test. The path is set before the load because LoadSkinWithFallbacks takes it from the
        // owner.
        if (!SamePath(wanted.GetString(), m_owner.GetSkinFilePath()) && skin->IsCreated())
        {
            m_owner.SetSkinFilePath(wanted.GetString());
            m_owner.LoadSkinWithFallbacks();
        }
        // Comes after all the writes above, so that the history manager finds settings, flags and
        // skin path in their final state.
        if (m_history != nullptr)
            m_history->Store();
        m_owner.NotifyStateChanged();
    }
    KeepState(dialog, state);
}

void CPluginSettingsWindows::OpenGlobalSettings(Serialization::CMemDataObject& state)
{
    // The controller is needed here only for its last MIDI message; its live settings are neither
    // read nor changed.
    GUI::CWidgetBase* skin = m_owner.GetSkinWidget();
    if (m_defaults == nullptr || m_controller == nullptr || skin == nullptr)
        return;
    IAudioPluginDefaultSettings& defaults = *m_defaults;

    // Sized by the instance's parameters, whatever the stored defaults hold.
    int const inputCount = m_inputs != nullptr ? m_inputs->GetCount() : 0;
    int const outputCount = m_outputs != nullptr ? m_outputs->GetCount() : 0;
    CMIDICCSettingsCollection inputCopy(inputCount);
    defaults.GetInputCCSettings(inputCopy);
    CMIDICCSettingsCollection outputCopy(outputCount);
    defaults.GetOutputCCSettings(outputCopy);
    // Takes the output count too, as the automation settings run parallel to the output
    // parameters.
    CAutomationSettingsCollection automationCopy(outputCount);
    defaults.GetOutputAutomationSettings(automationCopy);

    CConstMIDICCMessageTimerProxy lastMessage(&m_controller->GetLastMessage(), skin->GetTimerProvider());
    // The temporary string lives until the end of this statement, so its pointer is valid only
    // during the constructor call.
    DataModel::CCaptureText skinFile(GlobalSkinFile(defaults).GetString());
    CNoParameters none;
    std::unique_ptr<CInputsAdapter> inputs(m_inputs != nullptr ? new CInputsAdapter(*m_inputs) : nullptr);
    CPluginSettingsDialog::TRate refreshRate(defaults.GetOutputRefreshRate());

    // The four null flags leave out the use-global and use-default controls, since this window
    // edits the defaults themselves.
    CPluginSettingsDialog dialog(lastMessage, skinFile, OrNone(inputs.get(), none), inputCopy, OrNone(m_outputs, none),
                                 outputCopy, automationCopy, &refreshRate, nullptr, nullptr, nullptr, nullptr);
    dialog.SetVisible(false);
    dialog.CreateWithNativeParent(skin->GetNativeWindow());
    bool const confirmed = RunWindow(dialog, WindowTitle(m_product, "Global Settings"), state);
    if (confirmed)
    {
        // The five setters come first and Save once after them; an earlier Save would miss the
        // values set later.
        defaults.SetInputCCSettings(inputCopy);
        defaults.SetOutputCCSettings(outputCopy);
        defaults.SetOutputAutomationSettings(automationCopy);
        defaults.SetSkinFile(skinFile.GetValue());
        defaults.SetOutputRefreshRate(refreshRate.GetValue());
        defaults.Save();

        // Read back from the defaults, so the comparison uses what SetSkinFile left there. The
        // open instance follows only while it uses the global skin; one with its own skin keeps
        // it.
        Core::CCharString const globalSkin = GlobalSkinFile(defaults);
        if (m_owner.GetUseGlobalSkin() && !SamePath(globalSkin.GetString(), m_owner.GetSkinFilePath()) &&
            skin->IsCreated())
        {
            m_owner.SetSkinFilePath(globalSkin.GetString());
            m_owner.LoadSkinWithFallbacks();
            // Only a changed skin path makes a history entry; edits to the defaults alone leave
            // the instance's history as it was.
            if (m_history != nullptr)
                m_history->Store();
        }
    }
    KeepState(dialog, state);
}

} // namespace Orvex::Audio::Plugin
