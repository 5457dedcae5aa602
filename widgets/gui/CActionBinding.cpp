/*
 * Copies the enabled state of whichever action the holder refers to onto one widget. Start and
 * Stop bracket the listening. In between, a rebind arrives as a pair of calls: the first detaches
 * from the outgoing action, the second attaches to the incoming one, so m_enabledCommand follows
 * one action at a time.
 */
#include "widgets/gui/CActionBinding.h"

#include "core/IEnable.h"
#include "datamodel/IConstAction.h"

namespace Orvex::DataModel::GUIWidgets {

CActionBinding::CActionBinding(THolder& holder, Core::IEnable& widget) : m_holder(holder), m_widget(widget) {}

CActionBinding::~CActionBinding() { Stop(); }

void CActionBinding::Start()
{
    if (m_started)
        return;
    m_started = true;
    Objects::IConstAction& action = m_holder.GetObject();
    action.GetEnabledChangedEvent().ConnectRef(m_enabledCommand);
    m_widget.SetEnabled(action.IsEnabled());
    m_holder.GetAfterChangeEvent().ConnectRef(m_changedCommand);
    m_holder.GetBeforeChangeEvent().ConnectRef(m_aboutToChangeCommand);
}

void CActionBinding::Stop()
{
    if (!m_started)
        return;
    m_started = false;
    m_holder.GetAfterChangeEvent().Disconnect(&m_changedCommand);
    m_holder.GetBeforeChangeEvent().Disconnect(&m_aboutToChangeCommand);
    m_holder.GetObject().GetEnabledChangedEvent().Disconnect(&m_enabledCommand);
}

void CActionBinding::OnActionAboutToChange()
{
    // Must happen before the change: afterwards GetObject no longer leads to the outgoing action.
    m_holder.GetObject().GetEnabledChangedEvent().Disconnect(&m_enabledCommand);
}

void CActionBinding::OnActionChanged()
{
    Objects::IConstAction& action = m_holder.GetObject();
    action.GetEnabledChangedEvent().ConnectRef(m_enabledCommand);
    // The new action raises no event for the state it already has, so it is copied here.
    m_widget.SetEnabled(action.IsEnabled());
}

void CActionBinding::OnActionEnabledChanged() { m_widget.SetEnabled(m_holder.GetObject().IsEnabled()); }

} // namespace Orvex::DataModel::GUIWidgets
