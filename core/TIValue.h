#pragma once

#include "core/TIConstValue.h"

namespace Orvex::Core {

/// Read and write access to an observable value of type T.
template <class T>
class TIValue : public virtual TIConstValue<T>
{
public:
    /// Replaces the value and notifies the value-changed event after the change, on the
    /// writing thread. Whether an unchanged value notifies again is each implementation's.
    virtual void SetValue(T value) = 0;
};

} // namespace Orvex::Core
