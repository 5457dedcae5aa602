/*
 * Lets the mouse turn a parameter control by dragging, wheel and clicks. A left press records an
 * anchor, the pointer and the position at that moment, and OnMouseDrag computes each new position
 * from it until the release ends the edit. Option-click and right-click reset to the default, and
 * a double click opens the fine-edit dialog. Handlers that change the position set fine mode from
 * Shift first, because StepFactor hands the control to FineStepFactor.
 */
#include "widgets/gui/CParamKnobMouseControl.h"

#include "gui/CLightWidget.h"
#include "gui/IMouseEvent.h"
#include "gui/IMouseWheelEvent.h"
#include "widgets/controls/IParamControl.h"
#include "widgets/gui/CPushableWidgetState.h"
#include "widgets/gui/PositionSteps.h"

namespace Orvex::DataModel::GUIWidgets {

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::CLightWidget& widget,
                                               CPushableWidgetState& state, Controls::IParamControl& control)
    : GUI::CMouseTarget(next), m_widget(widget), m_control(control), m_state(state)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl() = default;

float CParamKnobMouseControl::StepFactor() const { return FineStepFactor(m_control); }

void CParamKnobMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    if (event.IsModifierDown(GUI::kOptionModifier))
    {
        // The reset is a complete edit of its own and starts no drag.
        m_control.BeginEdit();
        m_control.ResetToDefault();
        m_control.EndEdit();
    }
    else
    {
        m_dragging = true;
        m_startPosition = m_control.GetPosition();
        m_startPoint = m_lastPoint = event.GetPosition();
        // Read back from the control, because OnMouseDrag compares it with the same getter.
        m_dragFineMode = m_control.IsFineMode();
        m_control.BeginEdit();
        m_state.SetPushed(true);
    }
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    m_dragging = false;
    m_control.EndEdit();
    m_state.SetPushed(false);
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CParamKnobMouseControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    OpenParamFineEditDialog(m_dialog, m_control, m_widget, event.GetPosition());
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CParamKnobMouseControl::OnRightButtonDown(GUI::IMouseEvent const& event)
{
    m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    // This edit stays open until the right button is released.
    m_control.BeginEdit();
    m_control.ResetToDefault();
    GUI::CMouseTarget::OnRightButtonDown(event);
}

void CParamKnobMouseControl::OnRightButtonUp(GUI::IMouseEvent const& event)
{
    m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    m_control.EndEdit();
    GUI::CMouseTarget::OnRightButtonUp(event);
}

void CParamKnobMouseControl::OnMouseDrag(GUI::IMouseEvent const& event)
{
    if (m_dragging)
    {
        m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
        const bool fine = m_control.IsFineMode();
        // Without a new anchor the whole distance would be rescaled and the knob would jump: 50
        // pixels of a 100 range at factor 1 are 0.5, but at factor 0.1 only 0.05.
        if (fine != m_dragFineMode)
        {
            // Continue from where the knob is, at the new speed.
            m_startPoint = m_lastPoint;
            m_startPosition = m_control.GetPosition();
        }
        const Core::C2DPoint point = event.GetPosition();
        // Rows grow downwards, so the vertical difference is reversed and dragging up raises the
        // position.
        const int pixels = m_horizontal ? point.x - m_startPoint.x : m_startPoint.y - point.y;
        // Counted from the anchor rather than from the last event, so no rounding error builds up.
        // From 0.5, 25 pixels up with range 100 and factor 1 give 0.75.
        if (m_pixelRange != 0.0f)
            m_control.SetPosition(m_startPosition + StepFactor() * float(pixels) / m_pixelRange);
        // Kept also with a zero pixel range, so a later change of speed anchors at the latest
        // pointer.
        m_lastPoint = point;
        m_dragFineMode = fine;
    }
    GUI::CMouseTarget::OnMouseHover(event);
}

void CParamKnobMouseControl::OnMouseWheel(GUI::IMouseWheelEvent const& event)
{
    m_control.SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    const int delta = event.GetDelta();
    const float count = m_control.GetVisiblePositionsCount();
    float step = 0.0f;
    // Discrete controls step by positions, others by pixels of the range: delta 3 with range 100
    // and factor 1 moves 0.03. A zero range leaves the step at 0.
    if (count > 0.0f)
        step = DiscretePositionStep(float(delta), count);
    else if (m_pixelRange != 0.0f)
        step = float(delta) / m_pixelRange * StepFactor();
    // The wheel has no release event, so each turn opens and closes its own edit and then switches
    // fine mode off.
    m_control.BeginEdit();
    m_control.SetPosition(m_control.GetPosition() + step);
    m_control.EndEdit();
    m_control.SetFineMode(false);
    GUI::CMouseTarget::OnMouseWheel(event);
}

} // namespace Orvex::DataModel::GUIWidgets
