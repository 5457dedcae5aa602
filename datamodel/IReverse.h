#pragma once

#include "core/IEventProvider.h"

namespace Orvex::DataModel {

/// An object whose transfer can be mirrored.
class IReverse
{
public:
    virtual void SetReverse(bool reverse) = 0;
    virtual bool IsReversed() const = 0;
    /// Notified when the flag changes.
    virtual Core::IEventProvider& GetReverseChangedEvent() = 0;
    virtual ~IReverse() = default;
};

} // namespace Orvex::DataModel
