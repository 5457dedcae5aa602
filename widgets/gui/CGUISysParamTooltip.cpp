#include "widgets/gui/CGUISysParamTooltip.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamTooltip::CGUISysParamTooltip(Controls::IParamTextViewer::TConstParam& param, bool)
    : TRefHolder(param), CTooltipBase(&held)
{
}

CGUISysParamTooltip::~CGUISysParamTooltip() = default;

} // namespace Orvex::DataModel::GUIWidgets
