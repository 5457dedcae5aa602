#pragma once

#include "audio/plugin/IAutomationSetting.h"
#include "audio/plugin/IConstMIDICCMessage.h"
#include "audio/plugin/IMIDICCSetting.h"
#include "editor/settings/CAutomationSettingsPane.h"
#include "editor/settings/CGeneralSettingsPane.h"
#include "editor/settings/CMIDICCSettingsPane.h"
#include "core/CEventProvider.h"
#include "core/IVector.h"
#include "core/TCommand.h"
#include "core/TValue.h"
#include "datamodel/TICaptureValue.h"
#include "gui/CWidgetEventsTarget.h"
#include "gui/osx/CButton.h"
#include "gui/osx/CTabWidget.h"
#include "gui/osx/CWindow.h"
#include "serialization/ISerializable.h"

namespace Orvex::Audio::Plugin {

/// The modal window in which the user edits the plug-in's non-parameter settings: the tabs
/// "General", "MIDI Input", "MIDI Output" and "Automation Output" over the objects it is
/// handed, and "Ok" and "Cancel". It never applies anything itself: RunModal tells whether the
/// user confirmed. Its view state is the selected tab. [main-thread]
class CPluginSettingsDialog : public virtual Serialization::ISerializable,
                              public GUI::CWindow,
                              protected GUI::CWidgetEventsTarget
{
public:
    using TParameters = CMIDICCSettingsPane::TParameters;
    using TFlag = Core::TValue<bool, Core::CEventProvider>;
    using TRate = Core::TValue<double, Core::CEventProvider>;

    /// All borrowed and outliving the dialog; refreshRate to automationDefault may be null,
    /// which leaves their controls out.
    CPluginSettingsDialog(IConstMIDICCMessage const& lastMessage, DataModel::TICaptureValue<char const*>& skinFile,
                          TParameters const& inputParameters, Containers::IVector<IMIDICCSetting>& inputSettings,
                          TParameters const& outputParameters, Containers::IVector<IMIDICCSetting>& outputSettings,
                          Containers::IVector<IAutomationSetting>& automationSettings, TRate* refreshRate,
                          TFlag* useGlobalSkin, TFlag* midiInputDefault, TFlag* midiOutputDefault,
                          TFlag* automationDefault);
    /// Disconnects and deletes the Ok and Cancel commands; closes a window still open.
    ~CPluginSettingsDialog() override;

    /// A standard titled window with a close button.
    bool CreateNativeWindow(void* nativeParent) override { return CreateStandardWindow(nativeParent); }
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

    /// Runs the window modally; true only when it was closed by "Ok" (false for "Cancel",
    /// Escape and the close button, and when there is no window).
    virtual bool RunModal();

    /// "v" = 0 and "tab" = the selected tab.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Selects the stored tab when both values read and the tab exists.
    bool Deserialize(Serialization::IReadDataStream const& stream) override;

    /// Builds the tabs and the button row in the content widget; false without one.
    bool OnCreate(GUI::IWindowCreateEvent const& event) override;
    /// Takes every pane out of the tab view.
    void OnDestroy(GUI::IEvent const& event) override;

    // The parts (for inspection).
    GUI::Widgets::CTabWidget& GetTabView() { return m_tabView; }
    int GetTabCount() const { return m_tabCount; }
    char const* GetTabTitle(int index) const { return m_tabTitles[index]; }
    GUI::Widgets::CButton& GetOkButton() { return m_okButton; }
    GUI::Widgets::CButton& GetCancelButton() { return m_cancelButton; }
    CGeneralSettingsPane& GetGeneralPane() { return m_generalPane; }
    CMIDICCSettingsPane& GetMIDIInputPane() { return m_midiInputPane; }
    CMIDICCSettingsPane& GetMIDIOutputPane() { return m_midiOutputPane; }
    CAutomationSettingsPane& GetAutomationPane() { return m_automationPane; }

private:
    void OnOk();
    void OnCancel();
    void AddTab(GUI::IWidget& pane, char const* title);

    static constexpr int kMaxTabs = 4;

    Core::TCommand<CPluginSettingsDialog>* m_okCommand = nullptr;     // owned
    Core::TCommand<CPluginSettingsDialog>* m_cancelCommand = nullptr; // owned
    // The selected tab is read from the native view, also by the const Serialize.
    mutable GUI::Widgets::CTabWidget m_tabView;
    CGeneralSettingsPane m_generalPane;
    CMIDICCSettingsPane m_midiInputPane;
    CMIDICCSettingsPane m_midiOutputPane;
    CAutomationSettingsPane m_automationPane;
    GUI::Widgets::CButton m_okButton;
    GUI::Widgets::CButton m_cancelButton;
    bool m_result = false;
    Containers::IVector<IMIDICCSetting>& m_inputSettings;
    Containers::IVector<IMIDICCSetting>& m_outputSettings;
    int m_tabCount = 0;
    char const* m_tabTitles[kMaxTabs] = {};
};

} // namespace Orvex::Audio::Plugin
