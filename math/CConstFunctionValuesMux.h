#pragma once

#include "core/IConstValueVector.h"
#include "math/IFunction.h"

namespace Orvex {
namespace Math {

/// Two read-only vectors of functions presented as one: the first's elements, then the
/// second's. The stereo wrapper filters show the output curves of their two inner filters
/// through it. Both vectors are borrowed and must outlive the mux (or be replaced first).
class CConstFunctionValuesMux : public virtual Containers::IConstValueVector<const IFunction&>
{
public:
    typedef Containers::IConstValueVector<const IFunction&> TVector;

    CConstFunctionValuesMux(const TVector* first, const TVector* second) : m_pFirst(first), m_pSecond(second) {}

    /// Re-points the mux; returns it.
    CConstFunctionValuesMux& SetVectors(const TVector* first, const TVector* second)
    {
        m_pFirst = first;
        m_pSecond = second;
        return *this;
    }

    int GetCount() const override { return m_pFirst->GetCount() + m_pSecond->GetCount(); }
    ~CConstFunctionValuesMux() override {}
    /// 0 <= index < GetCount(), not validated.
    const IFunction& GetValueAt(int index) const override
    {
        const int firstCount = m_pFirst->GetCount();
        return index < firstCount ? m_pFirst->GetValueAt(index) : m_pSecond->GetValueAt(index - firstCount);
    }

private:
    const TVector* m_pFirst;
    const TVector* m_pSecond;
};

} // namespace Math
} // namespace Orvex
