#pragma once

#include "core/IEventProvider.h"

namespace Orvex::Core {

/// Read access to an enabled flag and the event notified when it changes.
class IConstEnable
{
public:
    virtual bool IsEnabled() const = 0;
    virtual IEventProvider& GetEnabledChangedEvent() = 0;
    virtual ~IConstEnable() = default;
};

} // namespace Orvex::Core
