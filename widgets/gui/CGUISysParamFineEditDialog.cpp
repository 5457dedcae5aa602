#include "widgets/gui/CGUISysParamFineEditDialog.h"

#include "gui/IWidget.h"
#include "widgets/gui/FineEditDialogs.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : m_editBox(control.GetParam()), m_unitLabel(control.GetParam()), m_labelHost(&m_unitLabel, false),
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
    DisconnectCloseCommands(m_editBox);
}

bool CGUISysParamFineEditDialog::OnCreate(GUI::IWindowCreateEvent const& event)
{
    m_control->BeginEdit();
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    // The window may be created again: undo the connections of an earlier creation.
    DisconnectCloseCommands(m_editBox);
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
    // Connected only now: the focus moves above would close the panel at once.
    ConnectCloseCommands(m_editBox);
    return true;
}

void CGUISysParamFineEditDialog::OnDestroy(GUI::IEvent const&) { m_control->EndEdit(); }

void CGUISysParamFineEditDialog::OnParamInfoChanged()
{
    Controls::IParamControl::TParam& param = m_control->GetParam();
    if (&m_editBox.GetTextControl().GetWritableParam() == &param)
        return;
    m_unitLabel.GetTextViewer().SetParam(param);
    m_editBox.GetTextControl().Connect(param);
}

} // namespace Orvex::DataModel::GUIWidgets
