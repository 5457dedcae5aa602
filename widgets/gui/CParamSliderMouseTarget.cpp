/*
 * Adds a jump-to-place step in front of the knob's press handling. A press that misses the thumb
 * is converted from pixels to a position along the track, and the base handler then runs for every
 * press.
 */
#include "widgets/gui/CParamSliderMouseTarget.h"

#include "gui/IMouseEvent.h"
#include "widgets/controls/IParamControl.h"

namespace Orvex::DataModel::GUIWidgets {

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::CLightWidget& widget,
                                                 CPushableWidgetState& state, Controls::IParamControl& control,
                                                 CSkinParamLinearSliderGraphics& graphics)
    : CParamKnobMouseControl(next, widget, state, control), m_graphics(graphics)
{
}

void CParamSliderMouseTarget::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    const Core::C2DPoint point = event.GetPosition();
    const Core::C2DPoint thumb = m_graphics.GetThumbOrigin();
    // The thumb drawer tests in its own coordinates, so its origin is subtracted first.
    const bool onThumb = m_graphics.GetThumbDrawer().HitTest(Core::C2DPoint(point.x - thumb.x, point.y - thumb.y));
    if (!onThumb && !event.IsModifierDown(GUI::kOptionModifier))
    {
        Controls::IParamControl& control = GetControl();
        control.BeginEdit();
        CMultiBitmapLinearDrawer& track = m_graphics.GetTrackDrawer();
        const Core::C2DSize size = track.GetSize();
        const Core::C2DPoint origin = m_graphics.GetTrackOrigin();
        const int travel =
            (track.IsHorizontal() ? size.width : size.height) - track.GetMarginBefore() - track.GetMarginAfter();
        // Stays 0 when the margins leave no travel, which also avoids dividing by zero. Vertical
        // tracks count from the top: with height 120, margins of 10 and origin 0, travel is 100
        // and y = 35 gives 1 - 25/100 = 0.75.
        float position = 0.0f;
        if (travel >= 1)
            position = track.IsHorizontal() ? float(point.x - track.GetMarginBefore() - origin.x) / float(travel)
                                            : 1.0f - float(point.y - track.GetMarginAfter() - origin.y) / float(travel);
        control.SetPosition(position);
    }
    // Comes after SetPosition so that the drag starts from the new position, not the old one.
    CParamKnobMouseControl::OnLeftButtonDown(event);
}

} // namespace Orvex::DataModel::GUIWidgets
