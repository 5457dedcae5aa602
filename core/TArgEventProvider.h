#pragma once

#include "core/TEventListenerList.h"
#include "core/TIArgEventProvider.h"
#include "core/TIArgNotify.h"

namespace Orvex::Core {

/// CEventProvider whose listeners take the notified value; same order and re-entry rules.
template <class T>
class TArgEventProvider : public virtual TIArgEventProvider<T>, public virtual TIArgNotify<T>
{
public:
    using TListener = TIArgCommand<T>;
    using CItem = typename TEventListenerList<TListener>::CItem;

    TArgEventProvider() = default;
    TArgEventProvider(TArgEventProvider const&) = delete;
    TArgEventProvider& operator=(TArgEventProvider const&) = delete;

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
    ~TArgEventProvider() override = default;

    /// Passes value to every listener; allocates nothing.
    void Notify(T value) const override
    {
        listeners.Walk([&value](TListener& listener) { listener.Execute(static_cast<T>(value)); });
    }

private:
    mutable TEventListenerList<TListener> listeners;
};

} // namespace Orvex::Core
