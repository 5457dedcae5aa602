#pragma once

#include "core/IConstVector.h"

namespace Orvex {
namespace Containers {

/// Presents a window of a vector of A as a vector of B through a converter (such as
/// `TIdentityConverter` of A and B). Element 0 is the source's element `offset`; `count`
/// elements are shown, or as many as the source has when count is -1 (the offset is not
/// subtracted then). Does not own the source, which must outlive it.
template <class A, class B, class TSourceVector, class TConverter>
class TConstVectorAdapter : public virtual IConstVector<B>
{
public:
    explicit TConstVectorAdapter(const TSourceVector& source, int offset = 0, int count = -1)
        : m_pSource(&source), m_nOffset(offset), m_nCount(count)
    {
    }

    int GetCount() const override { return m_nCount == -1 ? m_pSource->GetCount() : m_nCount; }
    const B& GetAt(int index) const override { return TConverter::Convert(m_pSource->GetAt(index + m_nOffset)); }

protected:
    const TSourceVector* m_pSource;
    int m_nOffset;
    int m_nCount;
};

} // namespace Containers
} // namespace Orvex
