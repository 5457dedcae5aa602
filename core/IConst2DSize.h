#pragma once

#include "core/C2DSize.h"
#include "core/IEventProvider.h"

namespace Orvex::Graphics {

/// Something with a size in pixels that can be read and watched.
class IConst2DSize
{
public:
    virtual Core::C2DSize GetSize() const = 0;
    /// Notified, without an argument, after the size changed.
    virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
    virtual ~IConst2DSize() = default;
};

} // namespace Orvex::Graphics
