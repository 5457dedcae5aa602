#pragma once

#include "SkinEngine/IDynamicObjectsDictionary.h"
#include "core/TArgEventProvider.h"

namespace Orvex::CoreUtilities {
class CMemMessageLog;
}

namespace Orvex::SkinEngine {

/// A dictionary of a skin model: reports duplicate ids to the skin's message log and
/// announces every object that enters or leaves it.
class ISkinDynamicObjectsDictionary : public virtual Runtime::IDynamicObjectsDictionary
{
public:
    /// The argument of both events; valid during the notification only.
    struct Entry
    {
        char const* id;
        Runtime::IDynamicObject* object;
    };

    /// Installs the log of duplicate-id errors (null: none are reported); returns the previous
    /// one. The log is borrowed.
    virtual CoreUtilities::CMemMessageLog* SetMessageLog(CoreUtilities::CMemMessageLog* log) = 0;
    virtual CoreUtilities::CMemMessageLog* GetMessageLog() const = 0;
    /// Notified after each successful Add; the object is already findable.
    virtual Core::TArgEventProvider<Entry&>& GetObjectAddedEvent() = 0;
    /// Notified at each Remove and Detach of a present entry, while it is still in place.
    virtual Core::TArgEventProvider<Entry&>& GetObjectRemovedEvent() = 0;
};

} // namespace Orvex::SkinEngine
