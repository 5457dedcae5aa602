#pragma once

#include "core/IConstCount.h"

namespace Orvex {
namespace Containers {

/// Read access to a list of values by 0-based index (not validated). For `char const*` the
/// value points into text owned by the vector, valid until the element changes.
template <class V>
class IConstValueVector : public virtual IConstCount
{
public:
    virtual V GetValueAt(int index) const = 0;
};

} // namespace Containers
} // namespace Orvex
