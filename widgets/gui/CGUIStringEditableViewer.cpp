#include "widgets/gui/CGUIStringEditableViewer.h"

#include "datamodel/IConstStringInfo.h"
#include "gui/IMouseEvent.h"
#include "widgets/gui/FineEditDialogs.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIStringEditableViewer::CGUIStringEditableViewer(Controls::CStringControl::TString& string, bool transparent)
    : m_stringControl(string), m_drawer(m_stringControl), m_mouseEvents(*this, CLightWidget::GetDefaultMouseTarget())
{
    m_drawer.SetTransparent(transparent);
    SetAcceptsMouse(true);
    ConnectGraphicsEvents();
}

CGUIStringEditableViewer::~CGUIStringEditableViewer() { DisconnectGraphicsEvents(); }

CGUIStringEditableViewer::CMouseEvents::CMouseEvents(CGUIStringEditableViewer& widget, GUI::IMouseTarget* next)
    : CMouseTarget(next), m_widget(widget)
{
}

CGUIStringEditableViewer::CMouseEvents::~CMouseEvents() = default;

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(GUI::IMouseEvent const& event)
{
    // Deleting the dialog before closes it and ends its capture.
    m_dialog.reset();
    m_dialog = std::make_unique<CGUISysStringFineEditDialog>(m_widget.m_stringControl);
    OpenFineEditDialog(*m_dialog, m_widget, event.GetPosition());
    CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    CMouseTarget::OnLeftDoubleClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(GUI::IMouseEvent const&)
{
    Controls::CStringControl& control = m_widget.m_stringControl;
    control.BeginCapture();
    control.SetValue(control.GetInfo().GetDefaultValue());
    control.EndCapture();
}

} // namespace Orvex::DataModel::GUIWidgets
