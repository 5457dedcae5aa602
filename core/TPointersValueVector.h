#pragma once

#include "core/IValueVector.h"
#include "core/TDynamicVector.h"

namespace Orvex {
namespace Containers {

/// An `IValueVector` of T references over a vector of pointers to T (T is `IFunction` or
/// `IBinaryFunction`). The pointed-to objects are not owned: whoever fills the vector (through
/// GetVector) keeps them, and SetValueAt leaves the previous pointer to its owner.
template <class T>
class TPointersValueVector : public virtual IValueVector<const T&>
{
public:
    typedef Core::TDynamicVector<T*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<T*>> CVector;

    int GetCount() const override { return m_Pointers.GetCount(); }
    const T& GetValueAt(int index) const override { return *m_Pointers.GetData()[index]; }
    /// Stores a clone of `value` at `index`; the clone belongs to whoever owns that entry.
    void SetValueAt(int index, const T& value) override { m_Pointers.GetData()[index] = value.Clone(); }

    CVector& GetVector() { return m_Pointers; }
    const CVector& GetVector() const { return m_Pointers; }

private:
    CVector m_Pointers;
};

} // namespace Containers
} // namespace Orvex
