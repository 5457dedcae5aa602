/*
 * Wraps one string capture around the life of a panel with a single edit box. OnCreate opens the
 * capture, builds the row and connects the close commands; OnDestroy ends the capture. The
 * destructor closes the panel itself, then disconnects those commands.
 */
#include "widgets/gui/CGUISysStringFineEditDialog.h"

#include "gui/IWidget.h"
#include "widgets/gui/FineEditDialogs.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(TString& string) : m_editBox(string), m_string(&string) {}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    // As in the parameter dialog: the window part's destructor would not reach OnDestroy.
    Destroy();
    DisconnectCloseCommands(m_editBox);
}

bool CGUISysStringFineEditDialog::OnCreate(GUI::IWindowCreateEvent const& event)
{
    m_string->BeginCapture();
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    // Clears connections left by an earlier creation, so that repeated openings do not stack them.
    DisconnectCloseCommands(m_editBox);
    SetTitle(m_string->GetInfo().GetName());
    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
        return false;

    m_editBox.CreateInWidget(*content);
    m_editBox.SelectAllText();
    LayOutFineEditRow(*content, {&m_editBox});
    // Kept last, because focus changes while the row is built would otherwise close the panel.
    ConnectCloseCommands(m_editBox);
    return true;
}

void CGUISysStringFineEditDialog::OnDestroy(GUI::IEvent const&) { m_string->EndCapture(); }

} // namespace Orvex::DataModel::GUIWidgets
