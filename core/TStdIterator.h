#pragma once

#include "core/IIterator.h"

namespace Orvex {
namespace Containers {

/// An `IIterator` of T over a standard container, each stored item presented through
/// TConverter (Convert for read access, ConvertMutable for write access). Refers to the
/// container, which must outlive it and not change size during a walk. Made done.
template <class TContainer, class T, class TConverter>
class TStdIterator : public virtual IIterator<T>
{
public:
    explicit TStdIterator(TContainer& container)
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
    T& GetCurrentMutable() override { return TConverter::ConvertMutable(*m_Current); }

protected:
    TContainer* m_pContainer;
    typename TContainer::iterator m_Current;
};

} // namespace Containers
} // namespace Orvex
