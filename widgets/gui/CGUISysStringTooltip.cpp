#include "widgets/gui/CGUISysStringTooltip.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysStringTooltip::CGUISysStringTooltip(Controls::CStringViewer::TConstString& string, bool)
    : TRefHolder(string), CTooltipBase(&held)
{
}

CGUISysStringTooltip::~CGUISysStringTooltip() = default;

} // namespace Orvex::DataModel::GUIWidgets
