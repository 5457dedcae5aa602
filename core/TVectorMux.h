/*
 * Presents two borrowed vectors as one writable sequence, the second's items following the
 * first's.
 */
#pragma once

#include "core/TConstVectorMux.h"

namespace Orvex {
namespace Containers {

/// TConstVectorMux with write access: GetAtMutable maps the index the same way.
template <class I, class TVector = IVector<I>>
class TVectorMux : public TConstVectorMux<I, TVector>, public virtual IVector<I>
{
    typedef TConstVectorMux<I, TVector> Base;

public:
    TVectorMux(IVector<I>& first, IVector<I>& second)
        : Base(first, second), m_pFirstMutable(&first), m_pSecondMutable(&second)
    {
    }

    void Swap() override
    {
        // Both pairs of pointers must change places together, or a read and a write at one index
        // would reach different vectors.
        Base::Swap();
        IVector<I>* first = m_pFirstMutable;
        m_pFirstMutable = m_pSecondMutable;
        m_pSecondMutable = first;
    }

    I& GetAtMutable(int index) override
    {
        // With 3 items in the first vector, index 2 is its last item and index 3 is item 0 of the
        // second.
        const int n = m_pFirstMutable->GetCount();
        return index < n ? m_pFirstMutable->GetAtMutable(index) : m_pSecondMutable->GetAtMutable(index - n);
    }

private:
    IVector<I>* m_pFirstMutable;
    IVector<I>* m_pSecondMutable;
};

} // namespace Containers
} // namespace Orvex
