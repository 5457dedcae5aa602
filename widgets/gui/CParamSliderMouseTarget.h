#pragma once

#include "widgets/gui/CParamKnobMouseControl.h"
#include "widgets/gui/CSkinParamLinearSliderGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// The slider's mouse: the knob's, except that a press on the track away from the thumb
/// (without Option) first moves the value to the pressed place, so the drag goes on from
/// there.
///
/// [main-thread] The graphics are borrowed, as the knob control's objects are.
class CParamSliderMouseTarget : public CParamKnobMouseControl
{
public:
    CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::CLightWidget& widget, CPushableWidgetState& state,
                            Controls::IParamControl& control, CSkinParamLinearSliderGraphics& graphics);

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;

private:
    CSkinParamLinearSliderGraphics& m_graphics;
};

} // namespace Orvex::DataModel::GUIWidgets
