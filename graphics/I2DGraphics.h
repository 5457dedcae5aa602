#pragma once

namespace Orvex::Graphics {

/// A two-dimensional drawer: something that draws itself into a graphics context. Holders
/// that own one delete it through this interface.
class I2DGraphics
{
public:
    virtual ~I2DGraphics() = default;
};

} // namespace Orvex::Graphics
