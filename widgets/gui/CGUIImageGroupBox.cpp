/*
 * Connects the graphics events for the frame's lifetime and opts out of mouse input.
 */
#include "widgets/gui/CGUIImageGroupBox.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageGroupBox::CGUIImageGroupBox()
{
    ConnectGraphicsEvents();
    SetAcceptsMouse(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
