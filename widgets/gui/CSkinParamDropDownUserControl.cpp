/*
 * Adds two ways to reset a parameter ahead of the next mouse and keyboard targets: a right click
 * goes to the base class before the value changes, a key only after it.
 */
#include "widgets/gui/CSkinParamDropDownUserControl.h"

#include "gui/IKeyEvent.h"
#include "widgets/controls/IParamControl.h"

namespace Orvex::DataModel::GUIWidgets {

// The control must not be null, since both handlers call it unchecked.
CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse,
                                                             GUI::IKeyboardTarget* nextKeyboard,
                                                             Controls::IParamControl* control)
    : GUI::CMouseTarget(nextMouse), GUI::CKeyboardTarget(nextKeyboard), m_control(control)
{
}

void CSkinParamDropDownUserControl::OnRightClick(GUI::IMouseEvent const& event)
{
    GUI::CMouseTarget::OnRightClick(event);
    m_control->BeginEdit();
    m_control->ResetToDefault();
    m_control->EndEdit();
}

void CSkinParamDropDownUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    char const c = event.GetCharacter();
    if (c == 'd' || c == 'D')
        m_control->ResetToDefault();
    GUI::CKeyboardTarget::OnKeyDown(event);
}

} // namespace Orvex::DataModel::GUIWidgets
