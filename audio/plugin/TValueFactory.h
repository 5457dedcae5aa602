#pragma once

#include "audio/plugin/TIValueFactory.h"
#include "core/TValue.h"

namespace Orvex::Audio::Plugin {

/// A value factory over one held value: reads hand out new copies, writes copy in. Not
/// locked: TMTCaptureObjectFactory adds the lock.
template <class T, class TEvent>
class TValueFactory : public virtual TIValueFactory<T>
{
public:
    typedef typename TIConstValueFactory<T>::TCopy TCopy;

    TValueFactory() = default;
    TValueFactory(const TValueFactory&) = delete;
    TValueFactory& operator=(const TValueFactory&) = delete;

    /// A new copy (a clone, a new[] text, or null for a null text or a function never set),
    /// owned by the caller.
    TCopy GetValue() const override { return m_Value.CopyValue(); }
    /// As TValue::SetValue.
    void SetValue(T value) override { m_Value.SetValue(value); }
    /// The held value's own provider.
    Core::IEventProvider& GetValueChangedEvent() override { return m_Value.GetValueChangedEvent(); }

    /// The held value itself.
    Core::TValue<T, TEvent>& GetHeld() { return m_Value; }
    const Core::TValue<T, TEvent>& GetHeld() const { return m_Value; }

private:
    Core::TValue<T, TEvent> m_Value;
};

} // namespace Orvex::Audio::Plugin
