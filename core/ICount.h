#pragma once

#include "core/IConstCount.h"

namespace Orvex {
namespace Containers {

/// The number of elements of a resizable list. What new elements hold and what happens to
/// removed ones is each implementation's.
class ICount : public virtual IConstCount
{
public:
    virtual void SetCount(int count) = 0;
};

} // namespace Containers
} // namespace Orvex
