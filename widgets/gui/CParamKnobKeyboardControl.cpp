/*
 * Turns key presses into steps of a parameter control's position. OnKeyDown sets fine mode from
 * Shift, then maps the key to a signed number of steps; Step opens the edit and moves by that
 * number times GetStep. OnKeyUp closes the edit for the keys that AcceptsKeyEvent names. Both
 * handlers pass the event to the base class, whether or not the key was used.
 */
#include "widgets/gui/CParamKnobKeyboardControl.h"

#include "gui/CLightWidget.h"
#include "gui/IKeyEvent.h"
#include "widgets/controls/IParamControl.h"
#include "widgets/gui/PositionSteps.h"

namespace Orvex::DataModel::GUIWidgets {

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::CLightWidget& widget,
                                                     Controls::IParamControl& control)
    : GUI::CKeyboardTarget(next), m_control(control), m_widget(widget)
{
}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl() = default;

bool CParamKnobKeyboardControl::AcceptsKeyEvent(GUI::IKeyEvent const& event)
{
    return event.GetKeyCode() == GUI::kKeyShift || IsPositionKey(event);
}

float CParamKnobKeyboardControl::GetStep() const
{
    // A positive count means discrete positions, and the step then comes from that count alone.
    // Otherwise one step is a pixel of the range: with a range of 60 and a factor of 1 it is 1/60.
    const float count = m_control.GetVisiblePositionsCount();
    if (count > 0.0f)
        return DiscretePositionStep(1.0f, count);
    // Keeps the division below from running with a zero range.
    if (m_pixelRange == 0.0f)
        return 0.0f;
    return FineStepFactor(m_control) / m_pixelRange;
}

void CParamKnobKeyboardControl::Step(float steps)
{
    // The edit is opened before the position is written; it stays open until OnKeyUp.
    m_control.BeginEdit();
    m_control.SetPosition(m_control.GetPosition() + steps * GetStep());
}

void CParamKnobKeyboardControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    // Must come before any step, because GetStep hands the control to FineStepFactor.
    m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    // An event that stands for several repeats moves by all of them at once; a count of 2 with a
    // large step factor of 5 makes 10 steps.
    const float count = float(event.GetRepeatCount());
    switch (event.GetKeyCode())
    {
        case GUI::kKeyUp:
        case GUI::kKeyRight:
            Step(count);
            break;
        case GUI::kKeyDown:
        case GUI::kKeyLeft:
            Step(-count);
            break;
        case GUI::kKeyPageUp:
            Step(count * m_control.GetLargeStepFactor());
            break;
        case GUI::kKeyPageDown:
            Step(-count * m_control.GetLargeStepFactor());
            break;
        case GUI::kKeyOther:
            switch (event.GetCharacter())
            {
                case '+':
                    // '+' raises the value: on a reversed control the position goes down.
                    Step(m_control.IsReversed() ? -count : count);
                    break;
                case '-':
                    Step(m_control.IsReversed() ? count : -count);
                    break;
                case 'd':
                case 'D':
                    m_control.ResetToDefault();
                    break;
                case 'e':
                case 'E':
                    // m_dialog owns the dialog, so it outlives this handler.
                    OpenParamFineEditDialog(m_dialog, m_control, m_widget, Core::C2DPoint(0, 0));
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(GUI::IKeyEvent const& event)
{
    // Taken from the release event's own modifiers, so fine mode does not outlast Shift.
    m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    if (AcceptsKeyEvent(event))
        m_control.EndEdit();
    GUI::CKeyboardTarget::OnKeyUp(event);
}

void CParamKnobKeyboardControl::OnFocusLost(GUI::IEvent const& event) { GUI::CKeyboardTarget::OnFocusLost(event); }

} // namespace Orvex::DataModel::GUIWidgets
