#pragma once

#include "gui/IWidgetBase.h"
#include "widgets/gui/TGUISkinParamLinearMeterGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// The slider's drawer: four slots, the widget's own state (0 disabled, 1 normal, 2 focused,
/// 3 mouse over).
class CSkinParamLinearSliderGraphics
    : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4, GUI::IWidgetBase::EWidgetState>
{
public:
    using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;
    GUI::IWidgetBase::EWidgetState GetStateImageIndex(GUI::IWidgetBase::EWidgetState state) const override
    {
        return state;
    }
};

} // namespace Orvex::DataModel::GUIWidgets
