#pragma once

namespace Orvex {
namespace Core {

/// A point with float coordinates, as the float polyline and point drawing take them.
class C2DFloatPoint
{
public:
    C2DFloatPoint(float x = 0.0f, float y = 0.0f) : x(x), y(y) {}

    float x;
    float y;
};

} // namespace Core
} // namespace Orvex
