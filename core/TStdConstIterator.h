#pragma once

#include "core/IConstIterator.h"

namespace Orvex {
namespace Containers {

/// An `IConstIterator` of T over a standard container, each stored item presented through
/// TConverter::Convert (`TIdentityConverter`, `TDereferenceConverter`, ...). Refers to the
/// container (no copy), which must outlive it and not change during a walk. Made done.
template <class TContainer, class T, class TConverter>
class TStdConstIterator : public virtual IConstIterator<T>
{
public:
    explicit TStdConstIterator(const TContainer& container)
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
    const T& GetCurrent() const override { return TConverter::Convert(*m_Current); }

private:
    const TContainer* m_pContainer;
    typename TContainer::const_iterator m_Current;
};

} // namespace Containers
} // namespace Orvex
