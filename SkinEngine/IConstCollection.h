#pragma once

#include "core/CEventProvider.h"
#include "core/IConstCount.h"
#include "core/IDisconnect.h"
#include "core/TArgEventProvider.h"

namespace Orvex::DataModel {

/// A run-time list of identical items whose number may change while the skin runs; a skin
/// model keeps collections as objects and saves their counts with its state.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect
{
public:
    /// Key of this interface in dynamic objects, and the word that names the kind in lookup
    /// errors.
    static char const* const InterfaceID;
    static char const* const KindWord;

    /// Notified with the new count before the items change.
    virtual Core::TArgEventProvider<int>& GetCountChangingEvent() = 0;
    /// Notified after the items changed.
    virtual Core::CEventProvider& GetCountChangedEvent() = 0;
};

} // namespace Orvex::DataModel
