#pragma once

#include "core/CEventProvider.h"
#include "core/TIConnect.h"

namespace Orvex::Core {

/// A rebindable pointer to a T (borrowed) with events around each rebinding: owners detach
/// from the old object on the before-change event and attach to the new one on the
/// after-change event.
template <class T>
class TConnectablePointer : public virtual TIConnect<T>
{
public:
    /// fallback: the object bound until the first Connect, borrowed.
    explicit TConnectablePointer(T& fallback) : object(&fallback) {}

    /// Notifies before-change with the old object bound, binds the new one, then notifies
    /// after-change.
    void Connect(T& newObject) override
    {
        beforeChangeEvent.Notify();
        object = &newObject;
        afterChangeEvent.Notify();
    }

    T& GetObject() const { return *object; }
    IEventProvider& GetBeforeChangeEvent() { return beforeChangeEvent; }
    IEventProvider& GetAfterChangeEvent() { return afterChangeEvent; }

private:
    T* object;
    CEventProvider beforeChangeEvent;
    CEventProvider afterChangeEvent;
};

} // namespace Orvex::Core
