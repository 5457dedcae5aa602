/*
 * Adds write access to the inherited read side by keeping a second, non-const pointer to the same
 * borrowed source.
 */
#pragma once

#include "core/IVector.h"
#include "core/TConstVectorAdapter.h"

namespace Orvex {
namespace Containers {

/// TConstVectorAdapter with write access through the source's GetAtMutable.
template <class A, class B, class TSourceVector, class TConverter>
class TVectorAdapter : public TConstVectorAdapter<A, B, TSourceVector, TConverter>, public virtual IVector<B>
{
    typedef TConstVectorAdapter<A, B, TSourceVector, TConverter> Base;

public:
    explicit TVectorAdapter(TSourceVector& source, int offset = 0, int count = -1)
        : Base(source, offset, count), m_pMutableSource(&source)
    {
    }

    B& GetAtMutable(int index) override
    {
        // With an offset of 3, index 2 reaches source item 5; the index is not compared with the
        // count here.
        return TConverter::ConvertMutable(m_pMutableSource->GetAtMutable(index + this->m_nOffset));
    }

private:
    TSourceVector* m_pMutableSource;
};

} // namespace Containers
} // namespace Orvex
