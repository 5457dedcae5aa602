/*
 * Translates between a parameter's position and the selected row of a native list. Position
 * changes run Invalidate, which rounds to the nearest row; a pick runs the handler, which writes
 * the row's position. Both directions divide the range into count - 1 steps, so they must be
 * changed together.
 */
#include "widgets/gui/CGUISysParamDropDownList.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamDropDownList::CGUISysParamDropDownList(Controls::IParamControl::TParam& param)
    : m_control(param), m_eventsHandler(*this), m_refreshCommand(this, &CGUISysParamDropDownList::Invalidate)
{
    m_control.GetPositionChangedEvent().ConnectRef(m_refreshCommand);
}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
    m_control.GetPositionChangedEvent().Disconnect(&m_refreshCommand);
}

void CGUISysParamDropDownList::Invalidate()
{
    const int count = GetItemCount();
    // An empty list would otherwise scale by -1 and select a meaningless row.
    if (count > 0)
    {
        // The product in single precision, the half added in double, then truncated.
        const float scaled = float(count - 1) * m_control.GetPosition();
        // With 5 items, position 0.6 gives 2.4 + 0.5, truncated to item 2, and 0.625 gives 2.5 +
        // 0.5, so item 3.
        SelectItem(int(double(scaled) + 0.5));
    }
    CDropDownListWidgetBase::Invalidate();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionBegin()
{
    m_list.m_control.BeginEdit();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnItemSelected(int index)
{
    Controls::CParamControl& control = m_list.m_control;
    const int count = m_list.GetItemCount();
    if (count > 0)
    {
        // One item gives 0 / 0, which SetPosition would take as the end of the range.
        control.SetPosition(count == 1 ? 0.0f : float(index) / float(count - 1));
    }
    // Runs for an empty list too, so the gesture from OnSelectionBegin is closed in either case.
    control.EndEdit();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionEnd(int)
{
    // When no item was picked, this is the call that ends the gesture.
    m_list.m_control.EndEdit();
}

} // namespace Orvex::DataModel::GUIWidgets
