#pragma once

#include "datamodel/TMTProxyBase.h"

namespace Orvex::DataModel {

/// How a value proxy keeps its value: a current copy for the proxy's users and an incoming
/// copy last taken from the source, each a ValueHolder (CParamFloatValueHolder or
/// CStringValueHolder), compared as the holder compares.
template <class ValueHolder>
class TValueMTProxyState
{
public:
    using TValue = typename ValueHolder::TValue;

    /// [source's thread, the proxy's waiting]
    void Connect(TValue value)
    {
        current.Assign(value);
        incoming.Assign(value);
    }
    /// [source's thread] Takes the source's value; true when it differs from the current
    /// one (then an update is due).
    bool TakeFromSource(TValue value) { return incoming.StoreAndCompare(value, current); }
    /// [proxy's thread] The incoming value becomes current; true when that changed it.
    bool Update() { return current.TakeFrom(incoming); }
    /// [proxy's thread] For a text: valid until the current value next changes.
    TValue Get() const { return current.Get(); }
    /// [proxy's thread] True when the value changed.
    bool Write(TValue value) { return current.AssignIfDiffers(value); }
    void FinishWrite() {}

private:
    ValueHolder current;
    ValueHolder incoming;
};

/// The read-only cross-thread proxy of a float parameter or a text (see TMTProxyBase for the
/// threads). Every source change that differs from the proxy's current value posts one
/// update; an update notifies only when the latest value taken differs from the current one,
/// so a source going 1, 2, 1 before the proxy's thread runs notifies nothing.
template <class ConstObject, class Info, class T, class ValueHolder>
class TConstCaptureValueMTProxy : public TMTProxyBase<T, Info, TValueMTProxyState<ValueHolder>>
{
public:
    TConstCaptureValueMTProxy(ConstObject* source, System::IThreadInvoker* proxyInvoker,
                              System::IThreadInvoker* sourceInvoker)
        : TMTProxyBase<T, Info, TValueMTProxyState<ValueHolder>>(source, proxyInvoker, sourceInvoker)
    {
    }
};

} // namespace Orvex::DataModel
