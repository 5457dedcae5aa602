#pragma once

#include "core/IConstValueVector.h"

namespace Orvex {
namespace Containers {

/// Presents two value vectors as one: the values of the first, then those of the second,
/// with the counts asked anew at every access. Owns neither vector.
template <class V, class TValueVector = IConstValueVector<V>>
class TConstValueVectorMux : public virtual IConstValueVector<V>
{
public:
    TConstValueVectorMux(const IConstValueVector<V>& first, const IConstValueVector<V>& second)
        : m_pFirst(&first), m_pSecond(&second)
    {
    }

    int GetCount() const override { return m_pFirst->GetCount() + m_pSecond->GetCount(); }

    V GetValueAt(int index) const override
    {
        const int n = m_pFirst->GetCount();
        return index < n ? m_pFirst->GetValueAt(index) : m_pSecond->GetValueAt(index - n);
    }

private:
    const IConstValueVector<V>* m_pFirst;
    const IConstValueVector<V>* m_pSecond;
};

} // namespace Containers
} // namespace Orvex
