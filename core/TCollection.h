#pragma once

#include "core/IVector.h"

namespace Orvex {
namespace CoreUtilities {

/// An `IVector` of I over a fixed number of elements of class T, each allocated singly and
/// owned.
template <class T, class I, class TIVector = Containers::IVector<I>>
class TCollection : public TIVector
{
public:
    /// `count` elements: copies of source[0] to source[count - 1], or default elements when
    /// `source` is null.
    TCollection(int count, const T* source = nullptr) : m_pItems(new T*[count > 0 ? count : 0]), m_nCount(0)
    {
        try
        {
            for (; m_nCount < count; ++m_nCount)
                m_pItems[m_nCount] = source ? new T(source[m_nCount]) : new T();
        }
        catch (...)
        {
            Destroy();
            throw;
        }
    }

    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    ~TCollection() override { Destroy(); }

    int GetCount() const override { return m_nCount; }
    const I& GetAt(int index) const override { return *m_pItems[index]; }
    I& GetAtMutable(int index) override { return *m_pItems[index]; }

private:
    void Destroy()
    {
        for (int i = 0; i < m_nCount; ++i)
        {
            delete m_pItems[i];
            m_pItems[i] = nullptr;
        }
        delete[] m_pItems;
        m_pItems = nullptr;
        m_nCount = 0;
    }

    T** m_pItems;
    int m_nCount;
};

} // namespace CoreUtilities
} // namespace Orvex
