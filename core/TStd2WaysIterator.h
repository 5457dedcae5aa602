#pragma once

#include "core/I2WaysIterator.h"
#include "core/TStdIterator.h"

namespace Orvex {
namespace Containers {

/// TStdIterator over a container with bidirectional iterators, walking both ways: Previous
/// from the first item, like Next from the last, makes the iterator done.
template <class TContainer, class T, class TConverter>
class TStd2WaysIterator : public TStdIterator<TContainer, T, TConverter>, public virtual I2WaysIterator<T>
{
    typedef TStdIterator<TContainer, T, TConverter> Base;

public:
    explicit TStd2WaysIterator(TContainer& container) : Base(container) {}

    void Last() override
    {
        this->m_Current = this->m_pContainer->end();
        if (!this->m_pContainer->empty())
            --this->m_Current;
    }

    void Previous() override
    {
        if (this->m_Current == this->m_pContainer->end())
            return;
        if (this->m_Current == this->m_pContainer->begin())
            this->m_Current = this->m_pContainer->end();
        else
            --this->m_Current;
    }
};

} // namespace Containers
} // namespace Orvex
