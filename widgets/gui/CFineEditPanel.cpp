#include "widgets/gui/CFineEditPanel.h"

#include "gui/osx/CTextEditBoxBase.h"

namespace Orvex::DataModel::GUIWidgets {

CFineEditPanel::CFineEditPanel()
    : CWidgetEventsTarget(&CWindow::GetEventsTarget()), m_focusCommand(this, &CFineEditPanel::OnFocusChanged),
      m_closeCommand(this, &CFineEditPanel::OnCloseRequest)
{
}

CFineEditPanel::~CFineEditPanel() = default;

void CFineEditPanel::ConnectCloseCommands(GUI::Widgets::CTextEditBoxBase& box)
{
    box.SetFocus(true);
    box.GetFocusChangedEvent().ConnectRef(m_closeCommand);
    box.GetReturnKeyEvent().ConnectRef(m_closeCommand);
    GetFocusChangedEvent().ConnectRef(m_focusCommand);
}

void CFineEditPanel::DisconnectCloseCommands(GUI::Widgets::CTextEditBoxBase& box)
{
    box.GetFocusChangedEvent().Disconnect(&m_closeCommand);
    box.GetReturnKeyEvent().Disconnect(&m_closeCommand);
    GetFocusChangedEvent().Disconnect(&m_focusCommand);
}

void CFineEditPanel::OnFocusChanged()
{
    if (IsFocused())
        return;
    // After the event being handled: the panel may be inside its own notification.
    GetThreadInvoker()->Post(new Core::TCommand<CFineEditPanel>(this, &CFineEditPanel::OnPostedClose), true);
}

void CFineEditPanel::OnPostedClose()
{
    // Opening hides the new panel once, after it took the key status: a loss that the
    // opening made good before the loop ran is no reason to close.
    if (!IsFocused())
        Destroy();
}

void CFineEditPanel::OnCloseRequest() { Destroy(); }

} // namespace Orvex::DataModel::GUIWidgets
