#pragma once

#include "core/IConstValueIterator.h"

namespace Orvex {
namespace Containers {

/// An `IConstValueIterator` of V over a standard container, each stored item turned into a
/// value by TConverter::Convert (`TMapKeyConverter` walks a map's keys). Refers to the
/// container (no copy), which must outlive it and not change during a walk. Made done.
template <class TContainer, class V, class TConverter>
class TStdConstValueIterator : public virtual IConstValueIterator<V>
{
public:
    explicit TStdConstValueIterator(const TContainer& container)
        : m_pContainer(&container)
        , m_Current(container.end())
    {
    }

    bool IsDone() const override { return m_Current == m_pContainer->end(); }
    void Reset() override { m_Current = m_pContainer->end(); }
    void First() override { m_Current = m_pContainer->begin(); }
    void Next() override
    {
        if (m_Current != m_pContainer->end())
            ++m_Current;
    }
    V GetValue() const override { return TConverter::Convert(*m_Current); }

private:
    const TContainer* m_pContainer;
    typename TContainer::const_iterator m_Current;
};

} // namespace Containers
} // namespace Orvex
