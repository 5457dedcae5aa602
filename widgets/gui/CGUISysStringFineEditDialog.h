#pragma once

#include "core/TCommand.h"
#include "gui/CWidgetEventsTarget.h"
#include "gui/osx/CWindow.h"
#include "widgets/gui/IParamFineEditDialog.h"
#include "widgets/gui/CGUISysStringEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

/// The utility panel in which the user types a string: one text box that writes every keystroke
/// to the string, titled with the string's name. It closes as the parameter dialog does, and the
/// string's capture spans the panel's life. The opener owns the dialog: closing does not delete
/// it, and deleting it closes an open panel first.
///
/// [main-thread] No locks. The string is borrowed and must outlive the dialog.
class CGUISysStringFineEditDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget, public IParamFineEditDialog
{
public:
    using TString = TICaptureObject<char const*, Objects::IConstStringInfo>;

    explicit CGUISysStringFineEditDialog(TString& string);
    /// Closes an open panel (ending the capture once) and drops a close still posted.
    ~CGUISysStringFineEditDialog() override;

    bool CreateNativeWindow(void* nativeParent) override { return CreatePanel(nativeParent); }

    // The window operations the openers use (IParamFineEditDialog), as the window's.
    void SetVisible(bool visible) override { CWindow::SetVisible(visible); }
    bool CreateWithNativeParent(void* nativeParent) override { return CWindow::CreateWithNativeParent(nativeParent); }
    void SetPosition(Core::C2DPoint const& screenPoint) override { CWindow::SetPosition(screenPoint); }
    void BringToFront() override { CWindow::BringToFront(); }
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

    /// Begins the string's capture, then places the box; false without a content widget.
    bool OnCreate(GUI::IWindowCreateEvent const& event) override;
    /// Ends the string's capture, however the panel closed.
    void OnDestroy(GUI::IEvent const& event) override;

    CGUISysStringEditBox& GetEditBox() { return m_editBox; }

private:
    /// Posts OnPostedClose when the panel lost the key status.
    void OnFocusChanged();
    /// Destroy, when the panel is still not the key window.
    void OnPostedClose();
    void OnCloseRequest();
    void DisconnectCloseCommands();

    CGUISysStringEditBox m_editBox;
    Core::TCommand<CGUISysStringFineEditDialog> m_focusCommand;
    Core::TCommand<CGUISysStringFineEditDialog> m_closeCommand;
    TString* m_string; // borrowed
};

} // namespace Orvex::DataModel::GUIWidgets
