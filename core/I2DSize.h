#pragma once

#include "core/IConst2DSize.h"

namespace Orvex::Graphics {

/// A size that its owner can also change.
class I2DSize : public virtual IConst2DSize
{
public:
    virtual void SetSize(Core::C2DSize const& size) = 0;
};

} // namespace Orvex::Graphics
