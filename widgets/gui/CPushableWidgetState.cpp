/*
 * Derives one displayed state from several widget conditions. The widget's change event and, for
 * pushable widgets, SetPushed both lead to Update, which works the value out afresh and hands it
 * to SetValue for the listeners.
 */
#include "widgets/gui/CPushableWidgetState.h"

#include "gui/ILightWidget.h"

namespace Orvex::DataModel::GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget)
    : Core::TValue<PushableWidget::EStateValue>(PushableWidget::kNormal), m_updateCommand(this, &Core::IUpdate::Update),
      m_widget(widget)
{
    m_widget.GetState().GetValueChangedEvent().ConnectRef(m_updateCommand);
    // The event covers later changes only; this call sets the starting value.
    Update();
}

CPushableWidgetState::~CPushableWidgetState()
{
    // The widget outlives this object, so its event must drop the command before the command is
    // destroyed.
    m_widget.GetState().GetValueChangedEvent().Disconnect(&m_updateCommand);
}

void CPushableWidgetState::Update()
{
    PushableWidget::EStateValue value = PushableWidget::kNormal;
    // The order of tests is the priority: pushed with the mouse over gives 4, and after release 3.
    // Disabling leaves m_pushed alone, so a widget enabled again while still held shows pushed.
    if (!m_widget.IsEnabled())
        value = PushableWidget::kDisabled;
    else if (m_pushed)
        value = PushableWidget::kPushed;
    else if (m_widget.IsMouseOver())
        value = PushableWidget::kMouseOver;
    else if (m_widget.IsFocused())
        value = PushableWidget::kFocused;
    SetValue(value);
}

void CPushableWidgetState::SetPushed(bool pushed)
{
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    Update();
}

CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : Core::TValue<InactiveWidget::EStateValue>(InactiveWidget::kNormal), m_updateCommand(this, &Core::IUpdate::Update),
      m_widget(widget)
{
    m_widget.GetState().GetValueChangedEvent().ConnectRef(m_updateCommand);
    Update();
}

CInactiveWidgetState::~CInactiveWidgetState()
{
    m_widget.GetState().GetValueChangedEvent().Disconnect(&m_updateCommand);
}

void CInactiveWidgetState::Update()
{
    // Hover and focus changes may also trigger this, but only the enabled flag affects the result.
    SetValue(m_widget.IsEnabled() ? InactiveWidget::kNormal : InactiveWidget::kDisabled);
}

} // namespace Orvex::DataModel::GUIWidgets
