#pragma once

#include "core/TIArgCommand.h"

namespace Orvex::Core {

/// IEventProvider for listeners that take the notified value.
template <class T>
class TIArgEventProvider
{
public:
    using TListener = TIArgCommand<T>;

    virtual void Connect(TListener* listener) = 0;
    virtual void ConnectRef(TListener& listener) = 0;
    virtual void DisconnectAndDelete(TListener*& listener, bool deleteListener) = 0;
    virtual void Disconnect(TListener* listener) = 0;
    virtual ~TIArgEventProvider() = default;
};

} // namespace Orvex::Core
