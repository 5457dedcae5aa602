#pragma once

#include "core/IEventProvider.h"

namespace Orvex {
namespace Core {

/// Read access to an edit gesture: whether a value is being held, and the events of the
/// moments it is taken hold of and let go.
class IConstCapture
{
public:
    virtual IEventProvider& GetBeginCaptureEvent() = 0;
    virtual IEventProvider& GetEndCaptureEvent() = 0;
    virtual bool IsCaptured() const = 0;
    virtual ~IConstCapture() = default;
};

} // namespace Core
} // namespace Orvex
