#include "widgets/gui/CGUISysStringFineEditDialog.h"

#include "gui/IWidget.h"
#include "widgets/gui/FineEditDialogs.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(TString& string)
    : CWidgetEventsTarget(&CWindow::GetEventsTarget()), m_editBox(string),
      m_focusCommand(this, &CGUISysStringFineEditDialog::OnFocusChanged),
      m_closeCommand(this, &CGUISysStringFineEditDialog::OnCloseRequest), m_string(&string)
{
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    // As in the parameter dialog: the window part's destructor would not reach OnDestroy.
    Destroy();
    DisconnectCloseCommands();
}

void CGUISysStringFineEditDialog::DisconnectCloseCommands()
{
    m_editBox.GetFocusChangedEvent().Disconnect(&m_closeCommand);
    m_editBox.GetReturnKeyEvent().Disconnect(&m_closeCommand);
    GetFocusChangedEvent().Disconnect(&m_focusCommand);
}

bool CGUISysStringFineEditDialog::OnCreate(GUI::IWindowCreateEvent const& event)
{
    m_string->BeginCapture();
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    DisconnectCloseCommands();
    SetTitle(m_string->GetInfo().GetName());
    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
        return false;

    m_editBox.CreateInWidget(*content);
    m_editBox.SelectAllText();
    LayOutFineEditRow(*content, {&m_editBox});

    m_editBox.SetFocus(true);
    m_editBox.GetFocusChangedEvent().ConnectRef(m_closeCommand);
    m_editBox.GetReturnKeyEvent().ConnectRef(m_closeCommand);
    GetFocusChangedEvent().ConnectRef(m_focusCommand);
    return true;
}

void CGUISysStringFineEditDialog::OnDestroy(GUI::IEvent const&)
{
    m_string->EndCapture();
}

void CGUISysStringFineEditDialog::OnFocusChanged()
{
    if (IsFocused())
        return;
    // After the event being handled: the panel may be inside its own notification.
    GetThreadInvoker()->Post(
        new Core::TCommand<CGUISysStringFineEditDialog>(this, &CGUISysStringFineEditDialog::OnPostedClose), true);
}

void CGUISysStringFineEditDialog::OnPostedClose()
{
    // Opening hides the new panel once, after it took the key status: a loss that the
    // opening made good before the loop ran is no reason to close.
    if (!IsFocused())
        Destroy();
}

void CGUISysStringFineEditDialog::OnCloseRequest() { Destroy(); }

} // namespace Orvex::DataModel::GUIWidgets
