#pragma once

#include "core/TEventListenerList.h"

namespace Orvex::Core {

/// What the event providers share: the listener list and its connecting and disconnecting
/// for TInterface (IEventProvider, TIArgEventProvider) over listeners of type TListener. The
/// provider adds Notify. Same order and re-entry rules as TEventListenerList.
template <class TInterface, class TListener>
class TEventProviderBase : public virtual TInterface
{
public:
    TEventProviderBase() = default;
    TEventProviderBase(TEventProviderBase const&) = delete;
    TEventProviderBase& operator=(TEventProviderBase const&) = delete;

    void Connect(TListener* listener) override { listeners.Append(listener); }
    void ConnectRef(TListener& listener) override { Connect(&listener); }
    void DisconnectAndDelete(TListener*& listener, bool deleteListener) override
    {
        if (listener == nullptr)
            return;
        Disconnect(listener);
        if (deleteListener)
        {
            delete listener;
            listener = nullptr;
        }
    }
    void Disconnect(TListener* listener) override { listeners.Remove(listener); }
    /// Frees the entries; the listeners are not told.
    ~TEventProviderBase() override = default;

protected:
    mutable TEventListenerList<TListener> listeners;
};

} // namespace Orvex::Core
