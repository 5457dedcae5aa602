#pragma once

#include "gui/CKeyboardTarget.h"
#include "gui/CMouseTarget.h"

namespace Orvex::DataModel::Controls {
class IParamControl;
}

namespace Orvex::DataModel::GUIWidgets {

/// The parameter resets in front of a menu button's own control: a completed right click
/// resets to the default inside one edit gesture, "d" or "D" without one. Every event goes on
/// to the forward targets.
///
/// [main-thread] The control is borrowed and outlives this one.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                  Controls::IParamControl* control);

    void OnRightClick(GUI::IMouseEvent const& event) override;
    /// The button takes keys; Return is the action button's.
    bool AcceptsKey() override { return true; }
    void OnKeyDown(GUI::IKeyEvent const& event) override;

private:
    Controls::IParamControl* m_control;
};

} // namespace Orvex::DataModel::GUIWidgets
