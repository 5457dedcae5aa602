#pragma once

#include "core/TEventListenerList.h"
#include "core/TEventProviderBase.h"
#include "core/TIArgEventProvider.h"
#include "core/TIArgNotify.h"

namespace Orvex::Core {

/// CEventProvider whose listeners take the notified value; same order and re-entry rules.
template <class T>
class TArgEventProvider : public TEventProviderBase<TIArgEventProvider<T>, TIArgCommand<T>>,
                          public virtual TIArgNotify<T>
{
public:
    using TListener = TIArgCommand<T>;
    using CItem = typename TEventListenerList<TListener>::CItem;

    TArgEventProvider() = default;
    TArgEventProvider(TArgEventProvider const&) = delete;
    TArgEventProvider& operator=(TArgEventProvider const&) = delete;
    ~TArgEventProvider() override = default;

    /// Passes value to every listener; allocates nothing.
    void Notify(T value) const override
    {
        this->listeners.Walk([&value](TListener& listener) { listener.Execute(static_cast<T>(value)); });
    }
};

} // namespace Orvex::Core
