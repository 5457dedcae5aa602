#pragma once

#include "core/IConstValueIterator.h"
#include "core/TStdWalk.h"

namespace Orvex {
namespace Containers {

/// An `IConstValueIterator` of V over a standard container, each stored item turned into a
/// value by TConverter::Convert (`TMapKeyConverter` walks a map's keys). Refers to the
/// container (no copy), which must outlive it and not change during a walk. Made done.
template <class TContainer, class V, class TConverter>
class TStdConstValueIterator
    : public TStdWalk<IConstValueIterator<V>, const TContainer, typename TContainer::const_iterator>
{
    typedef TStdWalk<IConstValueIterator<V>, const TContainer, typename TContainer::const_iterator> Base;

public:
    explicit TStdConstValueIterator(const TContainer& container) : Base(container) {}

    V GetValue() const override { return TConverter::Convert(*this->m_Current); }
};

} // namespace Containers
} // namespace Orvex
