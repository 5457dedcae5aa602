/*
 * Keeps a native check box and a parameter in step. A position change runs Invalidate, which sets
 * the tick, while a click travels the other way through the events handler, which writes the
 * position as one gesture.
 */
#include "widgets/gui/CGUISysParamCheckBox.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamCheckBox::CGUISysParamCheckBox(Controls::IParamControl::TParam& param)
    : m_control(param), m_refreshCommand(this, &GUI::IWidgetBase::Invalidate), m_eventsHandler(*this)
{
    // The command calls Invalidate through the base class's virtual method, so the override here
    // runs.
    m_control.GetPositionChangedEvent().ConnectRef(m_refreshCommand);
}

// The command is declared after the control and dies before it, so it must be disconnected first.
CGUISysParamCheckBox::~CGUISysParamCheckBox() { m_control.GetPositionChangedEvent().Disconnect(&m_refreshCommand); }

void CGUISysParamCheckBox::Invalidate()
{
    const bool on = m_control.GetPosition() > 0.5f;
    if (on != IsChecked())
        SetChecked(on);
    CCheckBoxBase::Invalidate();
}

void CGUISysParamCheckBox::CGUISysParamCheckBoxEventsHandler::OnClicked()
{
    Controls::CParamControl& control = m_checkBox.m_control;
    control.BeginEdit();
    control.SetPosition(control.GetPosition());
    // Both values lie clear of the 0.5 threshold, so Invalidate derives the same tick from them.
    control.SetPosition(m_checkBox.IsChecked() ? 1.0f : 0.0f);
    control.EndEdit();
}

} // namespace Orvex::DataModel::GUIWidgets
