#pragma once

#include "core/IVector.h"
#include "core/TDynamicVector.h"

namespace Orvex {
namespace CoreUtilities {

/// An `IVector` of I over elements of class T that it holds by value in a dynamic vector
/// (`TDynamicVector` of T with `CStepGrowthStrategy` and `TEqualOperatorCopier`, or
/// `TNCDynamicVector` of T with `CStepGrowthStrategy`).
///
/// The owner fills the element vector directly: resize it to the final count, then set up
/// each element. A resize invalidates references obtained earlier with GetAt.
template <class T, class I, class TIVector = Containers::IVector<I>,
          class TVector = Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<T>>>
class TDynamicCollection : public TIVector
{
public:
    TDynamicCollection() { m_Elements.Resize(0, true); }
    /// `count` default-constructed elements.
    explicit TDynamicCollection(int count) { m_Elements.Resize(count, true); }

    int GetCount() const override { return m_Elements.GetCount(); }
    const I& GetAt(int index) const override { return m_Elements.GetData()[index]; }
    I& GetAtMutable(int index) override { return m_Elements.GetData()[index]; }

    TVector& GetElements() { return m_Elements; }
    const TVector& GetElements() const { return m_Elements; }

protected:
    TVector m_Elements;
};

} // namespace CoreUtilities
} // namespace Orvex
