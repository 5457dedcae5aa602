#pragma once

#include "core/IConstIterator.h"
#include "core/TStdWalk.h"

namespace Orvex {
namespace Containers {

/// An `IConstIterator` of T over a standard container, each stored item presented through
/// TConverter::Convert (`TIdentityConverter`, `TDereferenceConverter`, ...). Refers to the
/// container (no copy), which must outlive it and not change during a walk. Made done.
template <class TContainer, class T, class TConverter>
class TStdConstIterator : public TStdWalk<IConstIterator<T>, const TContainer, typename TContainer::const_iterator>
{
    typedef TStdWalk<IConstIterator<T>, const TContainer, typename TContainer::const_iterator> Base;

public:
    explicit TStdConstIterator(const TContainer& container) : Base(container) {}

    const T& GetCurrent() const override { return TConverter::Convert(*this->m_Current); }
};

} // namespace Containers
} // namespace Orvex
