/*
 * Constructs the text viewer in the first base, so it exists before the tool tip base takes its
 * address and outlives that base.
 */
#include "widgets/gui/CGUISysParamTooltip.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamTooltip::CGUISysParamTooltip(Controls::IParamTextViewer::TConstParam& param, bool,
                                         Controls::EParamBinding binding)
    : TRefHolder(param, binding), CTooltipBase(&held)
{
}

CGUISysParamTooltip::~CGUISysParamTooltip() = default;

} // namespace Orvex::DataModel::GUIWidgets
