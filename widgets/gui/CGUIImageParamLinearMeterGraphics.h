/*
 * Chooses the linear meter's picture slot from the widget state, through an override of a hook in
 * the template base.
 */
#pragma once

#include "gui/IWidgetBase.h"
#include "widgets/gui/TGUISkinParamLinearMeterGraphics.h"
#include "widgets/gui/WidgetStateValues.h"

namespace Orvex::DataModel::GUIWidgets {

/// The linear meter's drawer: two slots, 0 while the widget is disabled, 1 otherwise.
class CGUIImageParamLinearMeterGraphics
    : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, InactiveWidget::kStateCount,
                                              GUI::IWidgetBase::EWidgetState>
{
public:
    using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;
    InactiveWidget::EStateValue GetStateImageIndex(GUI::IWidgetBase::EWidgetState state) const override
    {
        // The test is against zero, not a single flag: state 0 gives kDisabled, while 1, 2 or 3
        // all give kNormal. A state value added later would also count as normal.
        return state == 0 ? InactiveWidget::kDisabled : InactiveWidget::kNormal;
    }
};

} // namespace Orvex::DataModel::GUIWidgets
