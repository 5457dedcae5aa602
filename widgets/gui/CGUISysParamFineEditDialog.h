#pragma once

#include "core/TCommand.h"
#include "gui/CWidgetEventsTarget.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "gui/osx/CWindow.h"
#include "widgets/gui/IParamFineEditDialog.h"
#include "widgets/controls/IParamControl.h"
#include "widgets/gui/CGUIParamTextWidget.h"
#include "widgets/gui/CGUISysParamTextEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

/// The utility panel in which the user types a parameter's value: a text box with the bare
/// number (six decimals for floats) and the unit beside it, titled with the parameter's name. It
/// closes on Return, on Escape, on any focus change of the box and, once the current event is
/// handled, when the panel loses the key status. The whole panel is one edit gesture of the
/// control (BeginEdit at creation, EndEdit at closing). The opener owns the dialog: closing
/// does not delete it, and deleting it closes an open panel first.
///
/// [main-thread] No locks. The control is borrowed and must outlive the dialog; re-binding it
/// while the panel is open makes box and unit follow the new parameter.
class CGUISysParamFineEditDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget, public IParamFineEditDialog
{
public:
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
    /// Closes an open panel (ending the gesture once) and drops a close still posted.
    ~CGUISysParamFineEditDialog() override;

    /// A panel: titled, utility, no zoom, minimise or close button.
    bool CreateNativeWindow(void* nativeParent) override { return CreatePanel(nativeParent); }

    // The window operations the openers use (IParamFineEditDialog), as the window's.
    void SetVisible(bool visible) override { CWindow::SetVisible(visible); }
    bool CreateWithNativeParent(void* nativeParent) override { return CWindow::CreateWithNativeParent(nativeParent); }
    void SetPosition(Core::C2DPoint const& screenPoint) override { CWindow::SetPosition(screenPoint); }
    void BringToFront() override { CWindow::BringToFront(); }
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

    /// Begins the gesture, then builds the row; false without a content widget.
    bool OnCreate(GUI::IWindowCreateEvent const& event) override;
    /// Ends the gesture, however the panel closed.
    void OnDestroy(GUI::IEvent const& event) override;

    CGUISysParamTextEditBox& GetEditBox() { return m_editBox; }
    CGUIParamTextWidget& GetUnitLabel() { return m_unitLabel; }

private:
    /// Posts OnPostedClose when the panel lost the key status.
    void OnFocusChanged();
    /// Destroy, when the panel is still not the key window.
    void OnPostedClose();
    void OnCloseRequest();
    void OnParamInfoChanged();
    void DisconnectCloseCommands();

    CGUISysParamTextEditBox m_editBox;
    CGUIParamTextWidget m_unitLabel;
    GUI::CLightWidgetAdapter m_labelHost;
    Core::TCommand<CGUISysParamFineEditDialog> m_focusCommand;
    Core::TCommand<CGUISysParamFineEditDialog> m_closeCommand;
    Core::TCommand<CGUISysParamFineEditDialog> m_rebindCommand;
    Controls::IParamControl* m_control; // borrowed
};

} // namespace Orvex::DataModel::GUIWidgets
