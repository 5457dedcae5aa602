#pragma once

#include "core/TCommand.h"
#include "gui/osx/CFrameWindow.h"
#include "platform/aax/AAX_CEffectGUI.h"

namespace Orvex::Audio::Plugin {
class IPluginGUI;
}

namespace OrvexExt::AAXPlugin {

/// The GUI object the host makes for an instance's editor window. It draws nothing itself: it
/// fetches the instance's editor (custom data 'igui' of the effect parameters, a pointer-sized
/// block) again in every operation, opens it in the host's view (a view container of type 1,
/// an NSView), reports its size and resizes the host's view whenever the editor's size
/// changes. Before the host has set a view, the editor is opened in a hidden frame window so
/// that it can be measured; such an editor is closed when this object goes. The editor stays
/// the instance's. [main-thread]
class CAAXPluginGUI : public AAX_CEffectGUI
{
public:
    /// The create procedure that the effect description registers with ID 1.
    static AAX_IEffectGUI* Create();

    CAAXPluginGUI();

    /// AAX_ERROR_NULL_OBJECT for a null point; without an editor (0, 0). An editor without a
    /// native view is opened in the hidden frame window first. Vertical is the height.
    AAX_Result GetViewSize(AAX_Point* size) override;

    /// Closes an editor open only for measuring, then the base's (which detaches a container).
    AAX_Result Uninitialize() override;

    /// Passes the editor's size to the view container.
    void OnEditorSizeChanged();

protected:
    ~CAAXPluginGUI() override;
    void CreateViewContents() override {}
    /// Opens and shows the editor in the container's view, following its size.
    void CreateViewContainer() override;
    /// Stops following the editor's size and closes it.
    void DeleteViewContainer() override;

private:
    /// The editor, or null when the effect parameters give none.
    Orvex::Audio::Plugin::IPluginGUI* FetchEditor() const;
    void DropSizeCommand(Orvex::Audio::Plugin::IPluginGUI& editor);
    void CloseMeasuringEditor();

    Orvex::GUI::CFrameWindow m_frameWindow;
    Orvex::Core::TCommand<CAAXPluginGUI>* m_sizeCommand;
    /// The editor is open in m_frameWindow, for measuring only.
    bool m_openInFrameWindow;
};

} // namespace OrvexExt::AAXPlugin
