#pragma once

#include "widgets/gui/TParamFilmStripGraphics.h"
#include "widgets/gui/WidgetStateValues.h"

namespace Orvex::DataModel::GUIWidgets {

/// The drawer of the image knob and the parameter button: one frame of the film strip of the
/// pushable state's slot (0 disabled, 1 normal, 2 focused, 3 mouse over, 4 pushed), chosen by
/// the control's position.
class CParamKnobGraphics : public TParamFilmStripGraphics<PushableWidget::EStateValue, PushableWidget::kStateCount>
{
public:
    using TParamFilmStripGraphics::TParamFilmStripGraphics;
};

} // namespace Orvex::DataModel::GUIWidgets
