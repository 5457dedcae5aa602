/*
 * Runs the modal settings window: a tab view over the general, MIDI and automation panes, with
 * "Ok" and "Cancel" below. The panes and buttons are members that outlast the native window, so
 * OnCreate puts them into each new window and OnDestroy takes the panes out again. The buttons'
 * handlers record the outcome in m_result and destroy the window, after which RunModal returns
 * that outcome. The result does not undo anything: the panes work directly on the values passed to
 * the constructor. Serialize and Deserialize carry the selected tab between sessions.
 */
#include "editor/settings/CPluginSettingsDialog.h"

#include <memory>

#include "gui/CCursor.h"
#include "gui/IWidget.h"
#include "gui/NativeServices.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CWidgetLayoutCell.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex::Audio::Plugin {

namespace {

constexpr int kWorkingCursor = 11;
constexpr int kPaneWidth = 665;
constexpr int kPaneHeight = 510;
constexpr int kTabViewWidth = 680;
constexpr int kTabViewHeight = 540;

char const kVersionName[] = "v";
char const kTabName[] = "tab";

// The cell takes the widget's size when the layout first runs.
GUI::CWidgetLayoutCell* NewWidgetCell(GUI::IWidget& widget)
{
    return new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::eLayoutTypeVertical);
}

} // namespace

CPluginSettingsDialog::CPluginSettingsDialog(
    IConstMIDICCMessage const& lastMessage, DataModel::TICaptureValue<char const*>& skinFile,
    TParameters const& inputParameters, Containers::IVector<IMIDICCSetting>& inputSettings,
    TParameters const& outputParameters, Containers::IVector<IMIDICCSetting>& outputSettings,
    Containers::IVector<IAutomationSetting>& automationSettings, TRate* refreshRate, TFlag* useGlobalSkin,
    TFlag* midiInputDefault, TFlag* midiOutputDefault, TFlag* automationDefault)
    : CWidgetEventsTarget(&CWindow::GetEventsTarget()), m_generalPane(skinFile, useGlobalSkin, refreshRate),
      m_midiInputPane(lastMessage, inputParameters, inputSettings, midiInputDefault),
      m_midiOutputPane(lastMessage, outputParameters, outputSettings, midiOutputDefault),
      m_automationPane(outputParameters, automationSettings, automationDefault), m_inputSettings(inputSettings),
      m_outputSettings(outputSettings)
{
    // Has to be set before the pane builds its content, which reads it for the channel range.
    m_midiOutputPane.SetOutput(true);
    SetCloseOnEscape(true);
}

CPluginSettingsDialog::~CPluginSettingsDialog()
{
    // The window part's destructor would close the window without reaching OnDestroy.
    if (IsCreated())
        Destroy();
    // The buttons are members and still exist after this body, so they must let go of the commands
    // before these are deleted.
    if (m_okCommand != nullptr)
        m_okButton.GetClickedEvent().Disconnect(m_okCommand);
    if (m_cancelCommand != nullptr)
        m_cancelButton.GetClickedEvent().Disconnect(m_cancelCommand);
    delete m_okCommand;
    delete m_cancelCommand;
}

bool CPluginSettingsDialog::RunModal()
{
    // A window created again must not answer with the "Ok" of an earlier run.
    m_result = false;
    // Only OnOk sets the result to true, so closing with Escape counts as a cancel.
    CWindow::RunModal();
    return m_result;
}

bool CPluginSettingsDialog::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt(kVersionName, 0);
    // The write stands before the && so that the tab is written even if the version failed; the
    // result is true only if both succeeded.
    written = stream.WriteInt(kTabName, m_tabView.GetSelectedIndex()) && written;
    return written;
}

bool CPluginSettingsDialog::Deserialize(Serialization::IReadDataStream const& stream)
{
    int version = 0;
    int tab = 0;
    bool const read = stream.ReadInt(kVersionName, version);
    if (!stream.ReadInt(kTabName, tab) || !read)
        return false;
    // An index that does not fit the present tabs is ignored and still counts as read: a stored 3
    // with only "General" shown leaves the selection alone.
    if (tab >= 0 && tab < m_tabCount)
        m_tabView.SelectTab(tab);
    return true;
}

void CPluginSettingsDialog::AddTab(GUI::IWidget& pane, char const* title)
{
    pane.SetSize(Core::C2DSize(kPaneWidth, kPaneHeight));
    m_tabView.AddTab(pane, title);
    // The count is both the next free title slot and the limit that Deserialize checks against.
    m_tabTitles[m_tabCount++] = title;
}

bool CPluginSettingsDialog::OnCreate(GUI::IWindowCreateEvent const& event)
{
    // The cursor in use is remembered so that both ways out of this method can put it back.
    void* const remembered = GUI::GetCurrentNativeCursor();
    std::unique_ptr<GUI::CCursor> working(GUI::CreateSystemCursor(kWorkingCursor));
    if (working != nullptr)
        GUI::SetCurrentNativeCursor(working->GetNativeCursor());
    CWidgetEventsTarget::OnCreate(event);

    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
    {
        GUI::SetCurrentNativeCursor(remembered);
        return false;
    }

    {
        // The column serves for a single layout pass. It and the cells it owns go at the end of
        // this block, while the widgets stay where they were placed.
        GUI::CWidgetLayoutCell column(content, 4, 4, 4, Layout::eLayoutTypeVertical);
        column.SetAutoWidth(true);
        column.SetAutoHeight(true);

        m_tabView.CreateInWidget(*content);
        column.AddCell(NewWidgetCell(m_tabView), Layout::CLayoutOptions(), true);

        // Starts again from zero, since the window can be created more than once.
        m_tabCount = 0;
        AddTab(m_generalPane, "General");
        // A pane without settings gets no tab, so later tabs move up: without MIDI input, "MIDI
        // Output" has index 1 instead of 2.
        if (m_inputSettings.GetCount() > 0)
            AddTab(m_midiInputPane, "MIDI Input");
        // The automation tab follows the MIDI output settings, not the automation ones.
        if (m_outputSettings.GetCount() > 0)
        {
            AddTab(m_midiOutputPane, "MIDI Output");
            AddTab(m_automationPane, "Automation Output");
        }
        m_tabView.SetSize(Core::C2DSize(kTabViewWidth, kTabViewHeight));

        m_okButton.CreateInWidget(*content);
        m_okButton.SetTitle("Ok");
        m_cancelButton.CreateInWidget(*content);
        m_cancelButton.SetTitle("Cancel");
        auto* buttons = new Layout::CGroupLayoutCell(0, 0, 2, 2, 5, Layout::eLayoutTypeHorizontal);
        buttons->AddCell(NewWidgetCell(m_okButton), Layout::CLayoutOptions(), true);
        buttons->AddCell(NewWidgetCell(m_cancelButton), Layout::CLayoutOptions(), true);
        Layout::CLayoutOptions right;
        right.SetHAlign(Core::Align::eHAlignRight);
        column.AddCell(buttons, right, true);

        column.LayoutAt(Core::C2DPoint(0, 0));
    }

    // The commands outlive the window, and the null checks keep a second creation from connecting
    // them twice.
    if (m_okCommand == nullptr)
    {
        m_okCommand = new Core::TCommand<CPluginSettingsDialog>(this, &CPluginSettingsDialog::OnOk);
        m_okButton.GetClickedEvent().ConnectRef(*m_okCommand);
    }
    if (m_cancelCommand == nullptr)
    {
        m_cancelCommand = new Core::TCommand<CPluginSettingsDialog>(this, &CPluginSettingsDialog::OnCancel);
        m_cancelButton.GetClickedEvent().ConnectRef(*m_cancelCommand);
    }

    GUI::SetCurrentNativeCursor(remembered);
    return true;
}

void CPluginSettingsDialog::OnDestroy(GUI::IEvent const& event)
{
    // The panes belong to the dialog, so they leave the tab view before the window goes and can be
    // added again by the next OnCreate.
    m_tabView.RemoveAllTabs();
    CWidgetEventsTarget::OnDestroy(event);
}

void CPluginSettingsDialog::OnOk()
{
    // Set before Destroy, because RunModal reads it once the window has closed.
    m_result = true;
    Destroy();
}

void CPluginSettingsDialog::OnCancel()
{
    m_result = false;
    Destroy();
}

} // namespace Orvex::Audio::Plugin
