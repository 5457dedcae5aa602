#pragma once

#include "core/IVector.h"

namespace Orvex {
namespace Containers {

/// Presents two vectors as one: the elements of the first, then those of the second. The
/// counts are asked anew at every access, so the vectors may change size meanwhile. Owns
/// neither vector; both must outlive the mux.
template <class I, class TVector = IVector<I>>
class TConstVectorMux : public virtual IConstVector<I>
{
public:
    TConstVectorMux(const IConstVector<I>& first, const IConstVector<I>& second) : m_pFirst(&first), m_pSecond(&second)
    {
    }

    int GetCount() const override { return m_pFirst->GetCount() + m_pSecond->GetCount(); }

    const I& GetAt(int index) const override
    {
        const int n = m_pFirst->GetCount();
        return index < n ? m_pFirst->GetAt(index) : m_pSecond->GetAt(index - n);
    }

    /// Exchanges the two vectors, so that the second comes first.
    virtual void Swap()
    {
        const IConstVector<I>* first = m_pFirst;
        m_pFirst = m_pSecond;
        m_pSecond = first;
    }

protected:
    const IConstVector<I>* m_pFirst;
    const IConstVector<I>* m_pSecond;
};

} // namespace Containers
} // namespace Orvex
