#pragma once

#include "core/CExpGrowthStrategy.h"
#include "core/CStepGrowthStrategy.h"
#include "core/TEqualOperatorCopier.h"
#include "core/TMemoryCopier.h"
#include "core/TNCDynamicVector.h"

namespace Orvex {
namespace Core {

/// Growable array whose resize keeps the elements: TNCDynamicVector plus a copier policy
/// (`TMemoryCopier` or `TEqualOperatorCopier` of T) that carries kept elements into a new array.
///
/// Callers size the vector once (Resize to the final count, then assign by index) or grow it
/// to count + n and fill the tail; Resize(0, true) empties it. There is no insert or remove.
template <class T, class TGrowth, class TCopier>
class TDynamicVector : public TNCDynamicVector<T, TGrowth>
{
    typedef TNCDynamicVector<T, TGrowth> Base;

public:
    /// `count` elements, copied from `source` when it is given.
    explicit TDynamicVector(int count = 0, const T* source = nullptr) : Base(count)
    {
        Base::Resize(count, true);
        if (source && this->m_pData)
            TCopier::Copy(this->m_pData, source, count);
    }

    /// The copy's capacity is the other's count.
    TDynamicVector(const TDynamicVector& other) : TDynamicVector(other.m_nCount, other.m_pData) {}

    TDynamicVector& operator=(const TDynamicVector& other)
    {
        if (this != &other)
        {
            Base::Resize(other.m_nCount, true);
            if (this->m_pData && other.m_pData)
                TCopier::Copy(this->m_pData, other.m_pData, other.m_nCount);
        }
        return *this;
    }

    ~TDynamicVector() override = default;

    /// As the base, but a reallocation keeps the first min(old count, new capacity) elements.
    void Resize(int count, bool allowShrink) override
    {
        if (count == this->m_nCount && !allowShrink)
            return;
        this->ResizeWith(count, allowShrink,
                         [](T* destination, const T* source, int n) { TCopier::Copy(destination, source, n); });
    }
};

} // namespace Core
} // namespace Orvex
