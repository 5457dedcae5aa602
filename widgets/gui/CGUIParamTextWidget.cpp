#include "widgets/gui/CGUIParamTextWidget.h"

#include "gui/NativeServices.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIParamTextWidget::CGUIParamTextWidget(Controls::IParamTextViewer::TConstParam& param,
                                         Controls::EParamBinding binding)
    : m_textViewer(param, binding), m_drawer(m_textViewer)
{
    m_drawer.SetBackgroundColor(GUI::GetSystemColor(2));
    m_drawer.SetTextColor(GUI::GetSystemColor(0));
    ConnectGraphicsEvents();
    SetAcceptsMouse(false);
}

CGUIParamTextWidget::~CGUIParamTextWidget() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
