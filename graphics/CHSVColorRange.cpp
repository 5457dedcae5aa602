/*
 * Blends two colours by moving hue, saturation and value in straight lines from start to end. The
 * setters convert with ToHSV into the public fields, and both getters interpolate these and go
 * back through ToRGB. When ToRGB finds no sector for the hue, the caller's colour stays as it was.
 */
#include "graphics/CHSVColorRange.h"

#include <algorithm>
#include <cstdint>

namespace Orvex::Graphics {

namespace {

void ToHSV(CColor const& c, float& hue, float& saturation, float& value)
{
    const int r = c.r, g = c.g, b = c.b;
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    if (max == 0)
    {
        hue = saturation = value = 0;
        return;
    }
    value = float(max);
    const float d = float(max - min);
    saturation = d / float(max);
    if (max == min)
        hue = 0;
    else if (max == r)
        hue = float(g - b) / d;
    else if (max == g)
        hue = float(b - r) / d + 2;
    else
        hue = float(r - g) / d + 4;
    // Only colours led by red with more blue than green get here: 255, 0, 128 gives -0.502, which
    // becomes 5.498.
    if (hue < 0)
        hue += 6;
}

/// false for a sector outside 0 to 5 (the output is left as it was).
bool ToRGB(float h, float s, float v, float& r, float& g, float& b)
{
    // Grey needs no hue, so it is settled before the range check.
    if (s == 0)
    {
        r = g = b = v;
        return true;
    }
    // Only a hue in (-1, 6) has a sector; this also keeps NaN and huge hues away from int.
    if (!(h > -1 && h < 6))
        return false;
    // m is the smallest component and k the span above it: h 1.5, s 1, v 255 gives m 0, k 255, red
    // 127.5, green 255, blue 0.
    const float m = (1 - s) * v, k = v - m;
    switch (int(h))
    {
        case 0:
            r = v, g = k * h + m, b = m;
            return true;
        case 1:
            r = k * (2 - h) + m, g = v, b = m;
            return true;
        case 2:
            r = m, g = v, b = k * (h - 2) + m;
            return true;
        case 3:
            r = m, g = k * (4 - h) + m, b = v;
            return true;
        case 4:
            r = k * (h - 4) + m, g = m, b = v;
            return true;
        case 5:
            r = v, g = m, b = k * (6 - h) + m;
            return true;
        default:
            return false;
    }
}

/// Truncated; a component past either end (a position outside 0 to 1) is held at it.
std::uint8_t ToByte(float c) { return c > 0 ? (c < 255 ? std::uint8_t(c) : 255) : 0; }

} // namespace

void CHSVColorRange::SetStartColor(CColor const& color) { ToHSV(color, startHue, startSaturation, startValue); }

void CHSVColorRange::SetEndColor(CColor const& color) { ToHSV(color, endHue, endSaturation, endValue); }

void CHSVColorRange::GetColor(float x, CColor& color) const
{
    const float s = startSaturation + (endSaturation - startSaturation) * x;
    const float v = startValue + (endValue - startValue) * x;
    // Hue runs by number, not the shorter way round, and grey counts as hue 0: white to pure blue
    // passes 127, 255, 127 at x 0.5.
    const float h = startHue + (endHue - startHue) * x;
    float r, g, b;
    if (ToRGB(h, s, v, r, g, b))
        color = CColor(ToByte(r), ToByte(g), ToByte(b));
}

void CHSVColorRange::GetFloatColor(float x, float& r, float& g, float& b) const
{
    const float s = startSaturation + (endSaturation - startSaturation) * x;
    // Scaled by about 1/255 ahead of ToRGB, whose results are all proportional to v.
    const float v = (startValue + (endValue - startValue) * x) * 0.003921569f;
    const float h = startHue + (endHue - startHue) * x;
    ToRGB(h, s, v, r, g, b);
}

} // namespace Orvex::Graphics
