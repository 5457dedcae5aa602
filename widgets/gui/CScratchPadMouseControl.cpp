/*
 * Turns mouse and key events into position changes on three borrowed controls. The wheel and the
 * keys add a step from KeyStep to the current position, while a drag computes each position from a
 * stored start point and start positions. Edits can span events: a press or a stepping key calls
 * BeginEdit and the release calls EndEdit, whereas Option-click and the wheel do both in one
 * handler. The mouse and keyboard classes work on the same controls, but each keeps its own
 * ranges, z flag and dialog.
 */
#include "widgets/gui/CScratchPadMouseControl.h"

#include "gui/CLightWidget.h"
#include "gui/EventIndexes.h"
#include "gui/IKeyEvent.h"
#include "gui/IMouseEvent.h"
#include "gui/IMouseWheelEvent.h"
#include "widgets/controls/IParamControl.h"
#include "widgets/gui/PositionSteps.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

/// One key step of an axis with that pixel range: one visible position of a discrete axis
/// (to the end with a single one), else one pixel of the range, finer in fine mode.
float KeyStep(Controls::IParamControl const& control, float range, float steps)
{
    // A discrete axis is settled first, so neither the pixel range nor the fine factor affects its
    // step.
    float const visible = control.GetVisiblePositionsCount();
    if (visible > 0.0f)
        return DiscretePositionStep(steps, visible);
    // A zero range freezes a continuous axis and must not reach the division.
    if (range == 0.0f)
        return 0.0f;
    // Three steps over a range of 40 give 0.075 before the fine factor; a negative range turns the
    // sign.
    return steps / range * FineStepFactor(control);
}

} // namespace

// The mouse

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::CLightWidget& widget,
                                                 Controls::IParamControl* x, Controls::IParamControl* y,
                                                 Controls::IParamControl* z)
    : GUI::CMouseTarget(next), m_widget(widget), m_x(x), m_y(y), m_z(z)
{
}

CScratchPadMouseControl::~CScratchPadMouseControl() = default;

void CScratchPadMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    if (event.IsModifierDown(GUI::kOptionModifier))
    {
        // Separate loops keep all three edits open together while the resets happen. m_dragging
        // stays false, so moving on with the button held changes nothing and the release ends no
        // edit a second time.
        for (Controls::IParamControl* c : {m_x, m_y, m_z})
            c->BeginEdit();
        for (Controls::IParamControl* c : {m_x, m_y, m_z})
            c->ResetToDefault();
        for (Controls::IParamControl* c : {m_x, m_y, m_z})
            c->EndEdit();
    }
    else
    {
        m_dragging = true;
        m_xStart = m_x->GetPosition();
        m_yStart = m_y->GetPosition();
        // m_last starts at the press point too. m_lastFineMode may still hold the previous drag's
        // mode, and the re-basing this causes on the first drag event then lands on the same
        // point.
        m_start = m_last = event.GetPosition();
        bool const shift = event.IsModifierDown(GUI::kShiftModifier);
        m_x->SetFineMode(shift);
        m_y->SetFineMode(shift);
        m_x->BeginEdit();
        m_y->BeginEdit();
    }
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnMouseDrag(GUI::IMouseEvent const& event)
{
    if (m_dragging)
    {
        bool const shift = event.IsModifierDown(GUI::kShiftModifier);
        m_x->SetFineMode(shift);
        m_y->SetFineMode(shift);
        // Fine mode on either control counts for both axes, so they are re-based together.
        bool const fine = m_x->IsFineMode() || m_y->IsFineMode();
        // A change of speed continues from where the parameters are: no jump.
        if (fine != m_lastFineMode)
        {
            // With range 40, a 20 pixel drag adds 0.5. If fine mode with a factor of 0.1 starts
            // there, 4 more pixels add 0.01; without the new start all 24 pixels would be scaled,
            // giving 0.06 and a jump back.
            m_start = m_last;
            m_xStart = m_x->GetPosition();
            m_yStart = m_y->GetPosition();
        }
        float const fx = fine ? FineStepFactor(*m_x) : 1.0f;
        float const fy = fine ? FineStepFactor(*m_y) : 1.0f;
        Core::C2DPoint const p = event.GetPosition();
        // Positions are measured from the start point rather than added up per event, so rounding
        // does not build up. The y difference is reversed because pixel rows count downwards.
        if (m_xRange != 0.0f)
            m_x->SetPosition(float(p.x - m_start.x) * fx / m_xRange + m_xStart);
        if (m_yRange != 0.0f)
            m_y->SetPosition(float(m_start.y - p.y) * fy / m_yRange + m_yStart);
        // Recorded after use, so a change of mode in the next event re-bases on the last point
        // already applied.
        m_last = p;
        m_lastFineMode = fine;
    }
    GUI::CMouseTarget::OnMouseHover(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    // Ends only the edits a drag began; after an Option-click they are already closed.
    if (m_dragging)
    {
        m_dragging = false;
        m_x->EndEdit();
        m_y->EndEdit();
    }
    bool const shift = event.IsModifierDown(GUI::kShiftModifier);
    m_x->SetFineMode(shift);
    m_y->SetFineMode(shift);
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnRightButtonDown(GUI::IMouseEvent const& event)
{
    for (Controls::IParamControl* c : {m_x, m_y, m_z})
    {
        // The edits stay open until OnRightButtonUp, unlike an Option-click, which closes its own
        // at once.
        c->BeginEdit();
        c->ResetToDefault();
    }
    GUI::CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(GUI::IMouseEvent const& event)
{
    for (Controls::IParamControl* c : {m_x, m_y, m_z})
        c->EndEdit();
    GUI::CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    if (m_zEnabled)
        OpenParamFineEditDialog(m_dialog, *m_z, m_widget, event.GetPosition());
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CScratchPadMouseControl::OnMouseWheel(GUI::IMouseWheelEvent const& event)
{
    m_z->BeginEdit();
    // Must precede KeyStep, which scales a continuous step by the control's fine factor.
    m_z->SetFineMode(event.IsModifierDown(GUI::kShiftModifier));
    float const notches = float(event.GetDelta());
    // A zero delta changes nothing, also on a single visible position.
    if (notches != 0.0f)
    {
        float const step = KeyStep(*m_z, m_zRange, notches);
        m_z->SetPosition(m_z->GetPosition() + step);
    }
    // Cleared even while Shift is held, so z's fine mode lasts for this one event only.
    m_z->SetFineMode(false);
    m_z->EndEdit();
    GUI::CMouseTarget::OnMouseWheel(event);
}

// The keys

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::CLightWidget& widget,
                                                       Controls::IParamControl* x, Controls::IParamControl* y,
                                                       Controls::IParamControl* z)
    : GUI::CKeyboardTarget(next), m_widget(widget), m_x(x), m_y(y), m_z(z)
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl() = default;

bool CScratchPadKeyboardControl::AcceptsKeyEvent(GUI::IKeyEvent const& event) { return IsPositionKey(event); }

void CScratchPadKeyboardControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    if (AcceptsKeyEvent(event))
    {
        bool const shift = event.IsModifierDown(GUI::kShiftModifier);
        for (Controls::IParamControl* c : {m_x, m_y, m_z})
            c->SetFineMode(shift);
        // Repeats merged into one event still count: 3 of them on a continuous axis with range 40
        // move 0.075 in normal mode.
        float const n = float(event.GetRepeatCount());
        auto step = [](Controls::IParamControl* c, float range, float steps) {
            // Runs on repeated key-downs as well; EndEdit waits for OnKeyUp.
            c->BeginEdit();
            c->SetPosition(c->GetPosition() + KeyStep(*c, range, steps));
        };
        char const character = event.GetCharacter();
        switch (event.GetKeyCode())
        {
            case GUI::kKeyUp:
                step(m_y, m_yRange, n);
                break;
            case GUI::kKeyDown:
                step(m_y, m_yRange, -n);
                break;
            case GUI::kKeyLeft:
                step(m_x, m_xRange, -n);
                break;
            case GUI::kKeyRight:
                step(m_x, m_xRange, n);
                break;
            case GUI::kKeyPageUp:
                // The large factor multiplies the step count, so it applies to discrete and
                // continuous axes alike: a repeat count of 2 with a factor of 10 makes 20 steps.
                step(m_y, m_yRange, n * m_y->GetLargeStepFactor());
                break;
            case GUI::kKeyPageDown:
                step(m_y, m_yRange, -n * m_y->GetLargeStepFactor());
                break;
            default:
                // Characters are looked at only when no arrow or page key matched. On a reversed
                // display the comparison below turns "+" into -n and "-" into n; otherwise the
                // signs are the plain ones.
                if (character == '+' || character == '-')
                {
                    // "+" always raises the value: on a reversed display it lowers the position.
                    float const k = (character == '+') != m_z->IsReversed() ? n : -n;
                    step(m_z, m_zRange, k);
                }
                else if (character == 'd' || character == 'D')
                {
                    for (Controls::IParamControl* c : {m_x, m_y, m_z})
                        c->ResetToDefault();
                }
                else if ((character == 'e' || character == 'E') && m_zEnabled)
                {
                    // Integer halves: a 101 by 60 widget gives the point (50, 30).
                    Core::C2DSize const size = m_widget.GetGraphics()->GetSize();
                    OpenParamFineEditDialog(m_dialog, *m_z, m_widget, Core::C2DPoint(size.width / 2, size.height / 2));
                }
                break;
        }
    }
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(GUI::IKeyEvent const& event)
{
    if (AcceptsKeyEvent(event))
    {
        // Ends the edit on all three controls, since the axis the key moved is not recorded.
        for (Controls::IParamControl* c : {m_x, m_y, m_z})
            c->EndEdit();
        bool const shift = event.IsModifierDown(GUI::kShiftModifier);
        // Shift is read again at the release, so fine mode does not stay on from the key-down once
        // Shift is up.
        for (Controls::IParamControl* c : {m_x, m_y, m_z})
            c->SetFineMode(shift);
    }
    GUI::CKeyboardTarget::OnKeyUp(event);
}

} // namespace Orvex::DataModel::GUIWidgets
