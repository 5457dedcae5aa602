#pragma once

#include "core/IConstIterator.h"

namespace Orvex {
namespace Containers {

/// An iterator that also gives write access to the current element.
template <class T>
class IIterator : public virtual IConstIterator<T>
{
public:
    virtual T& GetCurrentMutable() = 0;
};

} // namespace Containers
} // namespace Orvex
