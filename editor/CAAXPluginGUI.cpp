/*
 * Lets the host's plugin window show and measure the editor that belongs to the plugin instance.
 * Operations that need the editor ask the effect parameters for it again, so no pointer to it is
 * kept here. When the host asks for a size before giving a view, GetViewSize opens the editor in a
 * hidden window, and CreateViewContainer later moves it into the host's view. The size command
 * connected there makes the host's view follow the editor until DeleteViewContainer or the
 * destructor takes it off.
 */
#include "editor/CAAXPluginGUI.h"

#include "aaxplugin/AAXPluginDescription.h"
#include "aaxplugin/CAAXPluginParameters.h"
#include "audio/plugin/IPluginGUI.h"
#include "core/CEventProvider.h"
#include "platform/aax/AAX_IEffectParameters.h"
#include "platform/aax/AAX_IViewContainer.h"
#include "platform/objc/message.h"

namespace OrvexExt::AAXPlugin {

using Orvex::Audio::Plugin::IPluginGUI;

AAX_IEffectGUI* CAAXPluginGUI::Create() { return new CAAXPluginGUI(); }

CAAXPluginGUI::CAAXPluginGUI() : m_sizeCommand(nullptr), m_openInFrameWindow(false) { m_frameWindow.SetVisible(false); }

CAAXPluginGUI::~CAAXPluginGUI()
{
    CloseMeasuringEditor();
    if (IPluginGUI* editor = FetchEditor())
        DropSizeCommand(*editor);
    // DropSizeCommand nulls the pointer, so this deletes something only when no editor could be
    // fetched.
    delete m_sizeCommand;
}

void CAAXPluginGUI::CloseMeasuringEditor()
{
    // An editor left open in the frame window would keep a view in a window that goes.
    if (!m_openInFrameWindow)
        return;
    // Cleared first, so that the destructor's call after Uninitialize finds nothing left to close.
    m_openInFrameWindow = false;
    if (IPluginGUI* editor = FetchEditor())
        editor->Close();
}

AAX_Result CAAXPluginGUI::Uninitialize()
{
    CloseMeasuringEditor();
    return AAX_CEffectGUI::Uninitialize();
}

IPluginGUI* CAAXPluginGUI::FetchEditor() const
{
    AAX_IEffectParameters* effect = GetEffectParameters();
    if (!effect)
        return nullptr;
    IPluginGUI* editor = nullptr;
    uint32_t written = 0;
    // The block receives the pointer itself, not the editor; any other written size counts as no
    // editor.
    if (effect->GetCustomData(CAAXPluginParameters::kEditorDataID, sizeof editor, &editor, &written) != AAX_SUCCESS ||
        written != sizeof editor)
        return nullptr;
    return editor;
}

void CAAXPluginGUI::DropSizeCommand(IPluginGUI& editor)
{
    if (!m_sizeCommand)
        return;
    Orvex::Core::ICommand* command = m_sizeCommand;
    editor.GetSizeChangedEvent().DisconnectAndDelete(command, true);
    // The event has disposed of the command, so a kept pointer would make the destructor delete it
    // twice.
    m_sizeCommand = nullptr;
}

void CAAXPluginGUI::CreateViewContainer()
{
    IPluginGUI* editor = FetchEditor();
    AAX_IViewContainer* container = GetViewContainer();
    if (!editor || !container || container->GetType() != AAX_eViewContainer_Type_NSView)
        return;
    // Without this, a second call with no DeleteViewContainer between would leave two commands on
    // the event.
    DropSizeCommand(*editor);
    m_sizeCommand = new Orvex::Core::TCommand<CAAXPluginGUI>(this, &CAAXPluginGUI::OnEditorSizeChanged);
    editor->GetSizeChangedEvent().Connect(m_sizeCommand);
    // An editor already open for measuring is moved here; if that fails the flag stays set, so
    // that the editor is still closed before the frame window goes.
    if (editor->Open(container->GetPtr()))
        m_openInFrameWindow = false;
    editor->SetVisible(true);
}

void CAAXPluginGUI::DeleteViewContainer()
{
    IPluginGUI* editor = FetchEditor();
    if (!editor)
        return;
    DropSizeCommand(*editor);
    editor->Close();
    m_openInFrameWindow = false;
}

AAX_Result CAAXPluginGUI::GetViewSize(AAX_Point* size)
{
    if (!size)
        return AAX_ERROR_NULL_OBJECT;
    size->vert = 0;
    size->horz = 0;
    IPluginGUI* editor = FetchEditor();
    if (!editor)
        return AAX_SUCCESS;
    if (!editor->GetNativeView())
    {
        if (!m_frameWindow.IsCreated())
            m_frameWindow.CreateWithNativeParent(nullptr);
        void* window = m_frameWindow.GetNativeHandle();
        void* content = window ? objc_msgSend<id>(static_cast<id>(window), sel_registerName("contentView")) : nullptr;
        if (content && editor->Open(content))
            m_openInFrameWindow = true;
    }
    const Orvex::Core::C2DSize editorSize = editor->GetSize();
    size->vert = static_cast<float>(editorSize.height);
    size->horz = static_cast<float>(editorSize.width);
    return AAX_SUCCESS;
}

void CAAXPluginGUI::OnEditorSizeChanged()
{
    IPluginGUI* editor = FetchEditor();
    AAX_IViewContainer* container = GetViewContainer();
    if (!editor || !container)
        return;
    const Orvex::Core::C2DSize editorSize = editor->GetSize();
    // The height goes first: an editor 800 wide and 600 high gives {600, 800}.
    AAX_Point size{static_cast<float>(editorSize.height), static_cast<float>(editorSize.width)};
    container->SetViewSize(size);
}

} // namespace OrvexExt::AAXPlugin

namespace {

// Every bundle links the editor: loading it lets the effect description register the GUI
// object's create procedure.
struct CGUICreateProcInstallation
{
    CGUICreateProcInstallation()
    {
        OrvexExt::AAXPlugin::SetEffectGUICreateProc(&OrvexExt::AAXPlugin::CAAXPluginGUI::Create);
    }
} g_guiCreateProcInstallation;

} // namespace
