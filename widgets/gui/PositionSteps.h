#pragma once

#include "gui/EventIndexes.h"
#include "gui/IKeyEvent.h"

namespace Orvex::DataModel::GUIWidgets {

/// The position change of `steps` steps between `count` visible positions (count > 0): one
/// step is 1 / (count - 1). With one visible position (or a zoomed fraction of one) that step
/// has no size: a non-zero change goes to the end in its direction, no change stays 0.
inline float DiscretePositionStep(float steps, float count)
{
    if (count <= 1.0f)
        return steps > 0.0f ? 1.0f : steps < 0.0f ? -1.0f : 0.0f;
    return steps / (count - 1.0f);
}

/// 1 / the fine ratio while the control is in fine mode with a ratio above 0, else 1.
template <class TControl>
float FineStepFactor(TControl const& control)
{
    if (!control.IsFineMode())
        return 1.0f;
    const int ratio = control.GetFineRatio();
    return ratio > 0 ? 1.0f / float(ratio) : 1.0f;
}

/// The keys the knob and the pads step or command with: the arrows and page keys (7 to 12) and
/// the characters "+", "-", "d", "D" (reset) and "e", "E" (the value dialog).
inline bool IsPositionKey(GUI::IKeyEvent const& event)
{
    const int code = event.GetKeyCode();
    if (code >= GUI::kKeyUp && code <= GUI::kKeyPageDown)
        return true;
    if (code != GUI::kKeyOther)
        return false;
    switch (event.GetCharacter())
    {
        case '+':
        case '-':
        case 'd':
        case 'D':
        case 'e':
        case 'E':
            return true;
        default:
            return false;
    }
}

} // namespace Orvex::DataModel::GUIWidgets
