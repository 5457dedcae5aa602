#pragma once

#include "core/CEventProvider.h"
#include "core/TIValue.h"

namespace Orvex::Core {

/// One plain value (bool, float, double, an enumeration) with its own change event.
/// SetValue stores and notifies only when the new value differs from the stored one; a NaN
/// never counts as different, so it is never stored. Used on one thread at a time.
template <class T, class TEventProvider = CEventProvider>
class TValue : public virtual TIValue<T>
{
public:
    explicit TValue(T initial = T()) : value(initial) {}
    TValue(TValue const&) = delete;
    TValue& operator=(TValue const&) = delete;

    T GetValue() const override { return value; }
    void SetValue(T newValue) override
    {
        if (!(newValue < value || value < newValue))
            return;
        value = newValue;
        changedEvent.Notify();
    }
    IEventProvider& GetValueChangedEvent() override { return changedEvent; }

private:
    T value;
    TEventProvider changedEvent;
};

} // namespace Orvex::Core
