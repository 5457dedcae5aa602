#include "widgets/gui/CGUIStringViewer.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIStringViewer::CGUIStringViewer(Controls::CStringViewer::TConstString& string, bool transparent)
    : m_stringViewer(string), m_drawer(m_stringViewer)
{
    m_drawer.SetTransparent(transparent);
    ConnectGraphicsEvents();
}

CGUIStringViewer::~CGUIStringViewer() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
