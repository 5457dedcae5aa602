#pragma once

#include "core/IIterator.h"
#include "core/TIConst2WaysIterator.h"

namespace Orvex {
namespace Containers {

/// A two-way iterator with write access to the current element.
template <class T>
class I2WaysIterator : public virtual IIterator<T>, public virtual TIConst2WaysIterator<T>
{
};

} // namespace Containers
} // namespace Orvex
