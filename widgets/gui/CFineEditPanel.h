#pragma once

#include "core/TCommand.h"
#include "gui/CWidgetEventsTarget.h"
#include "gui/osx/CWindow.h"
#include "widgets/gui/IParamFineEditDialog.h"

namespace Orvex::GUI::Widgets {
class CTextEditBoxBase;
}

namespace Orvex::DataModel::GUIWidgets {

/// The panel of both fine-edit dialogs: a titled utility window around one text box that
/// closes on Return, on Escape, on any focus change of the box and, once the current event is
/// handled, when the panel loses the key status.
///
/// [main-thread] No locks.
class CFineEditPanel : public GUI::CWindow, public GUI::CWidgetEventsTarget, public IParamFineEditDialog
{
public:
    /// A panel: titled, utility, no zoom, minimise or close button.
    bool CreateNativeWindow(void* nativeParent) override { return CreatePanel(nativeParent); }

    // The window operations the openers use (IParamFineEditDialog), as the window's.
    void SetVisible(bool visible) override { CWindow::SetVisible(visible); }
    bool CreateWithNativeParent(void* nativeParent) override { return CWindow::CreateWithNativeParent(nativeParent); }
    void SetPosition(Core::C2DPoint const& screenPoint) override { CWindow::SetPosition(screenPoint); }
    void BringToFront() override { CWindow::BringToFront(); }
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

protected:
    CFineEditPanel();
    ~CFineEditPanel() override;

    /// Focuses the box, then connects the closings (the focus move would otherwise close the
    /// panel at once).
    void ConnectCloseCommands(GUI::Widgets::CTextEditBoxBase& box);
    /// Undoes ConnectCloseCommands; the dialogs call it before their box goes and before a
    /// new creation.
    void DisconnectCloseCommands(GUI::Widgets::CTextEditBoxBase& box);

private:
    /// Posts OnPostedClose when the panel lost the key status.
    void OnFocusChanged();
    /// Destroy, when the panel is still not the key window.
    void OnPostedClose();
    void OnCloseRequest();

    Core::TCommand<CFineEditPanel> m_focusCommand;
    Core::TCommand<CFineEditPanel> m_closeCommand;
};

} // namespace Orvex::DataModel::GUIWidgets
