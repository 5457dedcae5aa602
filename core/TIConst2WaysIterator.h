#pragma once

#include "core/IConstIterator.h"

namespace Orvex {
namespace Containers {

/// An iterator that also walks backwards: Last, then Previous until IsDone.
template <class T>
class TIConst2WaysIterator : public virtual IConstIterator<T>
{
public:
    virtual void Last() = 0;
    /// From the first element the iterator becomes done.
    virtual void Previous() = 0;
};

} // namespace Containers
} // namespace Orvex
