/*
 * Translates mouse and key events into edit gestures on a parameter control, for a stepping button
 * and a momentary switch. The button's presses and releases go through SetPressed, which steps the
 * position on release; its resets write to the control directly. The switch keeps its own m_on and
 * writes position 1 on press and 0 on release. In both, a leave records in m_held whether the
 * press was active, and the next enter uses it to press again. Handlers act first and then pass
 * the event to their base class.
 */
#include "widgets/gui/CButtonUserControl.h"

#include "gui/CLightWidget.h"
#include "gui/IKeyEvent.h"
#include "gui/IMouseEvent.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

// The range test relies on the arrow and page codes lying together; Return lies outside the range
// and is tested apart.
bool IsStepKey(int code) { return code == GUI::kKeyReturn || (code >= GUI::kKeyUp && code <= GUI::kKeyPageDown); }

} // namespace

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                       GUI::CLightWidget& widget, Controls::CParamControl& control,
                                       CPushableWidgetState& state)
    : GUI::CMouseTarget(nextMouse), GUI::CKeyboardTarget(nextKeyboard), m_widget(widget), m_control(control),
      m_state(state)
{
}

void CButtonUserControl::SetPressed(bool pressed, bool apply)
{
    // The pushed flag, not the state value: a disabled button shows 0 while pushed, and a
    // press that looked at the value would open a gesture that no release ever closes.
    if (pressed == m_state.IsPushed())
        return;
    if (pressed)
        m_control.BeginEdit();
    else
    {
        if (apply)
        {
            const int count = int(m_control.GetVisiblePositionsCount());
            // With a single position there is nothing to step to, and last would be 0 as a divisor
            // below. The gesture is closed all the same.
            if (count > 1)
            {
                const int last = count - 1;
                // Rounds to the nearest index. With 5 positions, 0.5 * 4 + 0.5 = 2.5 gives index
                // 2, and the step writes 3 / 4 = 0.75. From 1.0 the index is 4, the last one, so
                // looping writes 0 and otherwise the position stays.
                const int current = int(double(m_control.GetPosition() * float(last)) + 0.5);
                if (current < last)
                    m_control.SetPosition(float(current + 1) / float(last));
                else if (m_loop)
                    m_control.SetPosition(0.0f);
            }
        }
        // Comes after the step, so that the new position belongs to the gesture opened by the
        // press.
        m_control.EndEdit();
    }
    m_state.SetPushed(pressed);
}

void CButtonUserControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    if (event.IsModifierDown(GUI::kOptionModifier))
    {
        // A complete gesture of its own that leaves the pushed flag unset, so the button up that
        // follows finds nothing to release and does not step away from the default.
        m_control.BeginEdit();
        m_control.ResetToDefault();
        m_control.EndEdit();
    }
    else
        SetPressed(true, true);
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    // A release outside passes false and closes the gesture without a step. If OnMouseLeave has
    // already released the button, this does nothing.
    SetPressed(false, m_widget.IsMouseOver());
    m_held = false;
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    // The second click of a double click counts as a click.
    OnLeftButtonDown(event);
    OnLeftButtonUp(event);
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CButtonUserControl::OnRightButtonDown(GUI::IMouseEvent const& event)
{
    // This gesture stays open until OnRightButtonUp closes it; the pushed flag takes no part.
    m_control.BeginEdit();
    m_control.ResetToDefault();
    GUI::CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(GUI::IMouseEvent const& event)
{
    m_control.EndEdit();
    GUI::CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnMouseEnter(GUI::IMouseEvent const& event)
{
    SetPressed(m_held, false);
    GUI::CMouseTarget::OnMouseEnter(event);
}

void CButtonUserControl::OnMouseLeave(GUI::IEvent const& event)
{
    // The shown value rather than the flag: a button disabled while held shows 0, so coming back
    // does not press it again. SetPressed still closes the gesture, as it goes by the flag.
    m_held = m_state.GetValue() == PushableWidget::kPushed;
    SetPressed(false, false);
    GUI::CMouseTarget::OnMouseLeave(event);
}

bool CButtonUserControl::AcceptsKeyEvent(GUI::IKeyEvent const& event)
{
    const int code = event.GetKeyCode();
    return IsStepKey(code) || (code == GUI::kKeyOther && event.GetCharacter() == 'd');
}

// Key repeat is absorbed by SetPressed, so a step key held down gives one step, on its release.
void CButtonUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    const int code = event.GetKeyCode();
    if (code == GUI::kKeyOther && event.GetCharacter() == 'd')
        m_control.ResetToDefault();
    else if (IsStepKey(code))
        SetPressed(true, true);
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CButtonUserControl::OnKeyUp(GUI::IKeyEvent const& event)
{
    if (IsStepKey(event.GetKeyCode()))
        SetPressed(false, true);
    GUI::CKeyboardTarget::OnKeyUp(event);
}

void CButtonUserControl::OnFocusLost(GUI::IEvent const& event) { GUI::CKeyboardTarget::OnFocusLost(event); }

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   GUI::CLightWidget& widget, Controls::CParamControl& control,
                                                   CPushableWidgetState& state)
    : GUI::CMouseTarget(nextMouse), GUI::CKeyboardTarget(nextKeyboard), m_widget(widget), m_control(control),
      m_state(state)
{
}

void CToggleSwitchUserControl::SetPushed(bool on)
{
    // Repeats, such as a held key or the button up after a leave, stop here; otherwise BeginEdit
    // and EndEdit would lose their pairing.
    if (on == m_on)
        return;
    m_on = on;
    if (on)
    {
        m_control.BeginEdit();
        m_control.SetPosition(1.0f);
    }
    else
    {
        // Written before EndEdit, so the return to the minimum is part of the gesture.
        m_control.SetPosition(0.0f);
        m_control.EndEdit();
    }
    m_state.SetPushed(on);
}

void CToggleSwitchUserControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    SetPushed(true);
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    SetPushed(false);
    // Ends the hold even when the release happens outside, where SetPushed has nothing left to do;
    // otherwise the next enter would switch on with no button down.
    m_held = false;
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    // The second click of a double click is a press and a release of its own.
    SetPushed(true);
    GUI::CMouseTarget::OnLeftButtonDown(event);
    SetPushed(false);
    m_held = false;
    GUI::CMouseTarget::OnLeftButtonUp(event);
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CToggleSwitchUserControl::OnMouseEnter(GUI::IMouseEvent const& event)
{
    SetPushed(m_held);
    GUI::CMouseTarget::OnMouseEnter(event);
}

void CToggleSwitchUserControl::OnMouseLeave(GUI::IEvent const& event)
{
    // Read before SetPushed, which clears m_on.
    m_held = m_on;
    SetPushed(false);
    GUI::CMouseTarget::OnMouseLeave(event);
}

// Unlike the stepping button, the switch has no 'd' key for a reset.
bool CToggleSwitchUserControl::AcceptsKeyEvent(GUI::IKeyEvent const& event) { return IsStepKey(event.GetKeyCode()); }

void CToggleSwitchUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    if (AcceptsKeyEvent(event))
        SetPushed(true);
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(GUI::IKeyEvent const& event)
{
    if (AcceptsKeyEvent(event))
        SetPushed(false);
    GUI::CKeyboardTarget::OnKeyUp(event);
}

void CToggleSwitchUserControl::OnFocusLost(GUI::IEvent const& event) { GUI::CKeyboardTarget::OnFocusLost(event); }

} // namespace Orvex::DataModel::GUIWidgets
