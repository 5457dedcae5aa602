#pragma once

#include "core/CColor.h"

namespace Orvex::Graphics {

/// Interpolates between two colours in hue, saturation and value. Hue is a sector number in
/// [0, 6) (0, 2 and 4 pure red, green and blue), saturation 0 to 1, value 0 to 255.
class CHSVColorRange
{
public:
    /// Black to white.
    CHSVColorRange() = default;

    void SetStartColor(CColor const& color);
    void SetEndColor(CColor const& color);
    /// The colour at a position, normally 0 to 1; components truncated to bytes.
    void GetColor(float position, CColor& color) const;
    /// The same with components 0 to 1, not truncated.
    void GetFloatColor(float position, float& r, float& g, float& b) const;

    float startHue = 0, startSaturation = 0, startValue = 0;
    float endHue = 0, endSaturation = 0, endValue = 255;
};

} // namespace Orvex::Graphics
