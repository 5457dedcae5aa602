#pragma once

#include "core/IConstVector.h"

namespace Orvex {
namespace Containers {

/// Read and write access to a list of objects by 0-based index (not validated).
template <class I>
class IVector : public virtual IConstVector<I>
{
public:
    /// The same object as GetAt(index).
    virtual I& GetAtMutable(int index) = 0;
};

} // namespace Containers
} // namespace Orvex
