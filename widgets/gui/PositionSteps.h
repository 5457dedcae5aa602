#pragma once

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

} // namespace Orvex::DataModel::GUIWidgets
