#pragma once

#include "core/IEventProvider.h"

namespace Orvex::Core {

/// Access to the value-changed event of an observable value.
class IValueChangedEventProvider
{
public:
    /// Key of this interface in dynamic objects.
    static char const* const InterfaceID;

    virtual IEventProvider& GetValueChangedEvent() = 0;
    virtual ~IValueChangedEventProvider() = default;
};

} // namespace Orvex::Core
