/*
 * Turns mouse and Return key events into pushes and releases of the shared widget state, and runs
 * the held action when a press completes. Decisions read the shown value through IsShownPushed,
 * while Push and Release write the underlying flag. Each handler updates the state first and ends
 * by handing the event to its base class.
 */
#include "widgets/gui/CActionButtonUserControl.h"

#include "datamodel/IConstAction.h"
#include "gui/EventIndexes.h"
#include "gui/IKeyEvent.h"
#include "gui/IWidgetBase.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   GUI::IWidgetBase& widget, THolder& holder,
                                                   CPushableWidgetState& state)
    : GUI::CMouseTarget(nextMouse), GUI::CKeyboardTarget(nextKeyboard), m_widget(widget), m_holder(&holder),
      m_state(&state)
{
}

// The state value, not the flag: an action disabled while the button is held shows 0, and its
// release then neither clears the flag nor runs the action.
bool CActionButtonUserControl::IsShownPushed() const { return m_state->GetValue() == PushableWidget::kPushed; }

void CActionButtonUserControl::Push()
{
    // Tested although callers look at the shown value: a disabled button shows 0 while its flag
    // may still be set.
    if (!m_state->IsPushed())
        m_state->SetPushed(true);
}

void CActionButtonUserControl::Release()
{
    if (m_state->IsPushed())
        m_state->SetPushed(false);
}

void CActionButtonUserControl::ReleaseOverButton()
{
    bool const over = m_widget.IsMouseOver();
    if (IsShownPushed())
    {
        // The flag is already down by the time Execute runs.
        Release();
        if (over)
            m_holder->GetObject().Execute();
    }
    // Cleared even when nothing was released here: after press, leave and release outside, the
    // next OnMouseEnter must not push the button again.
    m_pushedOnLeave = false;
}

void CActionButtonUserControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    if (!IsShownPushed())
        Push();
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CActionButtonUserControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    ReleaseOverButton();
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    if (!IsShownPushed())
        Push();
    // The base class gets the second click as down, up and double click, with the action running
    // between down and up.
    GUI::CMouseTarget::OnLeftButtonDown(event);
    ReleaseOverButton();
    GUI::CMouseTarget::OnLeftButtonUp(event);
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CActionButtonUserControl::OnMouseEnter(GUI::IMouseEvent const& event)
{
    bool const wasPushed = m_pushedOnLeave;
    if (wasPushed != IsShownPushed())
        m_state->SetPushed(wasPushed);
    GUI::CMouseTarget::OnMouseEnter(event);
}

void CActionButtonUserControl::OnMouseLeave(GUI::IEvent const& event)
{
    // Recorded before Release, after which the shown value would no longer tell that the button
    // was held.
    m_pushedOnLeave = IsShownPushed();
    if (m_pushedOnLeave)
        Release();
    GUI::CMouseTarget::OnMouseLeave(event);
}

void CActionButtonUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    if (event.GetKeyCode() == GUI::kKeyReturn)
    {
        m_returnDown = true;
        // A repeated key down finds the button pushed and leaves it so; the action waits for
        // OnKeyUp.
        if (!IsShownPushed())
            Push();
    }
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(GUI::IKeyEvent const& event)
{
    // Only the release of a Return this button saw pressed: not one pressed elsewhere while
    // the mouse holds the button.
    bool const pressedHere = m_returnDown;
    if (event.GetKeyCode() == GUI::kKeyReturn)
        m_returnDown = false;
    if (event.GetKeyCode() == GUI::kKeyReturn && pressedHere && IsShownPushed())
    {
        Release();
        m_holder->GetObject().Execute();
    }
    GUI::CKeyboardTarget::OnKeyUp(event);
}

} // namespace Orvex::DataModel::GUIWidgets
