#pragma once

#include "core/TCommand.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "widgets/controls/IParamControl.h"
#include "widgets/gui/CFineEditPanel.h"
#include "widgets/gui/CGUIParamTextWidget.h"
#include "widgets/gui/CGUISysParamTextEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

/// The utility panel in which the user types a parameter's value: a text box with the bare
/// number (six decimals for floats) and the unit beside it, titled with the parameter's name,
/// closing as every fine-edit panel does (CFineEditPanel). The whole panel is one edit gesture
/// of the control (BeginEdit at creation, EndEdit at closing). The opener owns the dialog:
/// closing does not delete it, and deleting it closes an open panel first.
///
/// [main-thread] No locks. The control is borrowed and must outlive the dialog; re-binding it
/// while the panel is open makes box and unit follow the new parameter.
class CGUISysParamFineEditDialog : public CFineEditPanel
{
public:
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
    /// Closes an open panel (ending the gesture once) and drops a close still posted.
    ~CGUISysParamFineEditDialog() override;

    /// Begins the gesture, then builds the row; false without a content widget.
    bool OnCreate(GUI::IWindowCreateEvent const& event) override;
    /// Ends the gesture, however the panel closed.
    void OnDestroy(GUI::IEvent const& event) override;

    CGUISysParamTextEditBox& GetEditBox() { return m_editBox; }
    CGUIParamTextWidget& GetUnitLabel() { return m_unitLabel; }

private:
    void OnParamInfoChanged();

    CGUISysParamTextEditBox m_editBox;
    CGUIParamTextWidget m_unitLabel;
    GUI::CLightWidgetAdapter m_labelHost;
    Core::TCommand<CGUISysParamFineEditDialog> m_rebindCommand;
    Controls::IParamControl* m_control; // borrowed
};

} // namespace Orvex::DataModel::GUIWidgets
