#pragma once

#include "core/IConstValueVector.h"

namespace Orvex {
namespace Containers {

/// Read and write access to a list of values by 0-based index (not validated).
template <class V>
class IValueVector : public virtual IConstValueVector<V>
{
public:
    /// Replaces element `index`.
    virtual void SetValueAt(int index, V value) = 0;
};

} // namespace Containers
} // namespace Orvex
