#pragma once

#include "core/IValueVector.h"
#include "core/TDynamicVector.h"

namespace Orvex {
namespace Containers {

/// An `IValueVector` of V over a vector of T that it owns; in the system V is `char const*`
/// and T is `CCharString` (GetValueAt gives the element's text, never null; SetValueAt with
/// null gives ""). The owner sizes the vector through GetVector.
template <class V, class T>
class TValueVector : public virtual IValueVector<V>
{
public:
    typedef Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<T>> CVector;

    int GetCount() const override { return m_Values.GetCount(); }
    V GetValueAt(int index) const override { return m_Values.GetData()[index]; }
    void SetValueAt(int index, V value) override { m_Values.GetData()[index] = value; }

    CVector& GetVector() { return m_Values; }
    const CVector& GetVector() const { return m_Values; }

private:
    CVector m_Values;
};

} // namespace Containers
} // namespace Orvex
