#pragma once

#include "core/IConstCount.h"

namespace Orvex {
namespace Containers {

/// Read access to a list of objects by 0-based index. Indexes are not validated: callers stay
/// within 0 to GetCount() - 1. The elements stay owned by the vector.
template <class I>
class IConstVector : public virtual IConstCount
{
public:
    virtual const I& GetAt(int index) const = 0;
};

} // namespace Containers
} // namespace Orvex
