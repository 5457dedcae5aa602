#pragma once

#include "core/IValueChangedEventProvider.h"

namespace Orvex::Core {

/// Read access to an observable value of type T (bool, float, `char const*`, `IFunction const&`,
/// `IBinaryFunction const&`). A text or function value stays valid until the next write;
/// callers that keep it take a copy or a clone.
template <class T>
class TIConstValue : public virtual IValueChangedEventProvider
{
public:
    virtual T GetValue() const = 0;
};

} // namespace Orvex::Core
