#pragma once

#include "widgets/gui/TParamFilmStripGraphics.h"
#include "widgets/gui/WidgetStateValues.h"

namespace Orvex::DataModel::GUIWidgets {

/// The drawer of the image meter: one frame of the normal strip (slot 1), or of the disabled
/// strip (slot 0), chosen by the viewer's position as the knob chooses its frame.
class CGUIImageParamMeterGraphics
    : public TParamFilmStripGraphics<InactiveWidget::EStateValue, InactiveWidget::kStateCount>
{
public:
    using TParamFilmStripGraphics::TParamFilmStripGraphics;
};

} // namespace Orvex::DataModel::GUIWidgets
