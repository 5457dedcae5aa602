#pragma once

#include "gui/CKeyboardTarget.h"
#include "gui/CMouseTarget.h"

namespace Orvex::GUI {
class CLightWidget;
}

namespace Orvex::DataModel::Controls {
class CParamControl;
}

namespace Orvex::DataModel::GUIWidgets {

class CPushableWidgetState;

/// The parameter button's mouse and keys: a press opens an edit gesture, a release over the
/// button steps to the next discrete position (wrapping from the last to the first when
/// looping) and closes it. Leaving the button while held cancels the press without a step;
/// coming back while still held presses it again. Option-click and a right click reset to the
/// default; Return, arrows and page keys step on their release; 'd' resets.
///
/// [main-thread] Widget, control and state are borrowed and outlive the control.
class CButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard, GUI::CLightWidget& widget,
                       Controls::CParamControl& control, CPushableWidgetState& state);

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    void OnRightButtonDown(GUI::IMouseEvent const& event) override;
    void OnRightButtonUp(GUI::IMouseEvent const& event) override;
    void OnMouseEnter(GUI::IMouseEvent const& event) override;
    void OnMouseLeave(GUI::IEvent const& event) override;

    /// The button takes keys: those it does not use (see AcceptsKeyEvent) are only passed on.
    bool AcceptsKey() override { return true; }
    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    void OnFocusLost(GUI::IEvent const& event) override;
    /// Return (1), the arrows and page keys (7 to 12) and the character 'd'.
    static bool AcceptsKeyEvent(GUI::IKeyEvent const& event);

    /// Press: opens the edit gesture. Release: with apply, steps to the next position first;
    /// closes the gesture. Nothing when the pushed flag already says so.
    void SetPressed(bool pressed, bool apply);
    void SetLoop(bool loop) { m_loop = loop; }
    bool GetLoop() const { return m_loop; }

private:
    GUI::CLightWidget& m_widget;
    bool m_held = false;
    Controls::CParamControl& m_control;
    CPushableWidgetState& m_state;
    bool m_loop = true;
};

/// The toggle switch's mouse and keys: momentary, the parameter at its maximum while the
/// switch is held and at its minimum after the release, both inside one edit gesture. Leaving
/// while held releases it, coming back while still held presses it again.
///
/// [main-thread] Widget, control and state are borrowed and outlive the control.
class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                             GUI::CLightWidget& widget, Controls::CParamControl& control, CPushableWidgetState& state);

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    void OnMouseEnter(GUI::IMouseEvent const& event) override;
    void OnMouseLeave(GUI::IEvent const& event) override;

    bool AcceptsKey() override { return true; }
    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    void OnFocusLost(GUI::IEvent const& event) override;
    /// Return (1), the arrows and page keys (7 to 12).
    static bool AcceptsKeyEvent(GUI::IKeyEvent const& event);

    /// On: opens the gesture and writes the maximum; off: writes the minimum and closes it.
    void SetPushed(bool on);
    bool IsOn() const { return m_on; }

private:
    GUI::CLightWidget& m_widget;
    bool m_on = false;
    bool m_held = false;
    Controls::CParamControl& m_control;
    CPushableWidgetState& m_state;
};

} // namespace Orvex::DataModel::GUIWidgets
