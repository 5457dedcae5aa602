#pragma once

namespace Orvex {
namespace Containers {

/// The walk shared by the iterators over a standard container: a position in a container it
/// refers to (no copy), done at the container's end. TInterface is the iterator interface
/// whose IsDone, Reset, First and Next this implements; TContainer may be const, TPosition is
/// its matching iterator type. The container must outlive the walk. Made done.
template <class TInterface, class TContainer, class TPosition>
class TStdWalk : public virtual TInterface
{
public:
    explicit TStdWalk(TContainer& container) : m_pContainer(&container), m_Current(container.end()) {}

    bool IsDone() const override { return m_Current == m_pContainer->end(); }
    void Reset() override { m_Current = m_pContainer->end(); }
    void First() override { m_Current = m_pContainer->begin(); }
    void Next() override
    {
        if (m_Current != m_pContainer->end())
            ++m_Current;
    }

protected:
    TContainer* m_pContainer;
    TPosition m_Current;
};

} // namespace Containers
} // namespace Orvex
