#include "widgets/gui/CGUISysParamFineEditDialog.h"

#include "gui/IWidget.h"
#include "widgets/gui/FineEditDialogs.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : CWidgetEventsTarget(&CWindow::GetEventsTarget()), m_editBox(control.GetParam()), m_unitLabel(control.GetParam()),
      m_labelHost(&m_unitLabel, false), m_focusCommand(this, &CGUISysParamFineEditDialog::OnFocusChanged),
      m_closeCommand(this, &CGUISysParamFineEditDialog::OnCloseRequest),
      m_rebindCommand(this, &CGUISysParamFineEditDialog::OnParamInfoChanged), m_control(&control)
{
    m_control->GetParamInfoChangedEvent().ConnectRef(m_rebindCommand);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    // The window part's own destructor closes the panel without reaching OnDestroy, which
    // would leave the gesture (the host's touch) open: close it while the dialog is whole.
    Destroy();
    m_control->GetParamInfoChangedEvent().Disconnect(&m_rebindCommand);
    DisconnectCloseCommands();
}

void CGUISysParamFineEditDialog::DisconnectCloseCommands()
{
    m_editBox.GetFocusChangedEvent().Disconnect(&m_closeCommand);
    m_editBox.GetReturnKeyEvent().Disconnect(&m_closeCommand);
    GetFocusChangedEvent().Disconnect(&m_focusCommand);
}

bool CGUISysParamFineEditDialog::OnCreate(GUI::IWindowCreateEvent const& event)
{
    m_control->BeginEdit();
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    // The window may be created again: undo the connections of an earlier creation.
    DisconnectCloseCommands();
    SetTitle(m_control->GetParamInfo().GetName());
    m_unitLabel.GetDrawer().SetTransparent(true);
    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
        return false;

    m_editBox.CreateInWidget(*content);
    Objects::CParamDataToText& format = m_editBox.GetTextControl().GetConverter();
    format.SetTextTemplate("{value}");
    if (m_control->GetParamInfo().GetType() == 2)
        format.SetValueFormat("%f");
    m_editBox.SelectAllText();
    m_unitLabel.GetTextViewer().GetConverter().SetTextTemplate("{unit}");
    m_unitLabel.GetDrawer().SetAutoSizeBoth(true);
    m_labelHost.CreateInWidget(*content);
    LayOutFineEditRow(*content, {&m_editBox, &m_labelHost});

    m_editBox.SetFocus(true);
    // Connected only now: the focus moves above would close the panel at once.
    m_editBox.GetFocusChangedEvent().ConnectRef(m_closeCommand);
    m_editBox.GetReturnKeyEvent().ConnectRef(m_closeCommand);
    GetFocusChangedEvent().ConnectRef(m_focusCommand);
    return true;
}

void CGUISysParamFineEditDialog::OnDestroy(GUI::IEvent const&)
{
    m_control->EndEdit();
}

void CGUISysParamFineEditDialog::OnFocusChanged()
{
    if (IsFocused())
        return;
    // After the event being handled: the panel may be inside its own notification.
    GetThreadInvoker()->Post(
        new Core::TCommand<CGUISysParamFineEditDialog>(this, &CGUISysParamFineEditDialog::OnPostedClose), true);
}

void CGUISysParamFineEditDialog::OnPostedClose()
{
    // Opening hides the new panel once, after it took the key status: a loss that the
    // opening made good before the loop ran is no reason to close.
    if (!IsFocused())
        Destroy();
}

void CGUISysParamFineEditDialog::OnCloseRequest() { Destroy(); }

void CGUISysParamFineEditDialog::OnParamInfoChanged()
{
    Controls::IParamControl::TParam& param = m_control->GetParam();
    if (&m_editBox.GetTextControl().GetWritableParam() == &param)
        return;
    m_unitLabel.GetTextViewer().SetParam(param);
    m_editBox.GetTextControl().Connect(param);
}

} // namespace Orvex::DataModel::GUIWidgets
