#pragma once

namespace Orvex {
namespace Core {

/// Growable array whose resize does not keep the old elements when it reallocates.
/// TGrowth is `CExpGrowthStrategy` or `CStepGrowthStrategy`.
///
/// Indexes are not validated: callers stay within 0 to GetCount() - 1. Elements that are
/// pointers are not owned. Not synchronised: the owner of a shared vector guards it.
template <class T, class TGrowth>
class TNCDynamicVector
{
public:
    /// `count` default-constructed elements; no array when count is 0.
    explicit TNCDynamicVector(int count = 0)
        : m_pData(count > 0 ? new T[count] : nullptr), m_nCount(count > 0 ? count : 0), m_nCapacity(m_nCount)
    {
    }

    TNCDynamicVector(const TNCDynamicVector&) = delete;
    TNCDynamicVector& operator=(const TNCDynamicVector&) = delete;

    /// Destroys the elements and frees the array; leaves the vector empty.
    virtual ~TNCDynamicVector() { Free(); }

    /// Sets the element count. Grows when needed; gives memory back only when `allowShrink`.
    /// When it reallocates, the new array holds only default-constructed elements. Without a
    /// reallocation the elements beyond the count keep their values.
    virtual void Resize(int count, bool allowShrink)
    {
        // The same count without shrinking keeps everything (no growth strategy reallocates).
        if (count == m_nCount && !allowShrink)
            return;
        ResizeWith(count, allowShrink, [](T*, const T*, int) {});
    }

    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    /// Null when the capacity is 0.
    T* GetData() { return m_pData; }
    const T* GetData() const { return m_pData; }

protected:
    // The common resize: `copy` carries kept elements into a new array (a no-op here).
    // A failed allocation or copy leaves the vector as it was.
    template <class TCopy>
    void ResizeWith(int count, bool allowShrink, TCopy copy)
    {
        const int oldCount = m_nCount;
        const int target = m_Growth.ComputeCapacity(count, m_nCapacity);
        const bool reallocate = target > m_nCapacity || (target < m_nCapacity && allowShrink);
        if (!reallocate)
        {
            m_nCount = count;
            return;
        }
        T* data = target > 0 ? new T[target] : nullptr;
        const int kept = oldCount < target ? oldCount : target;
        if (data && m_pData && kept > 0)
        {
            try
            {
                copy(data, m_pData, kept);
            }
            catch (...)
            {
                delete[] data;
                throw;
            }
        }
        delete[] m_pData;
        m_pData = data;
        m_nCapacity = target;
        m_nCount = count;
    }

    void Free()
    {
        delete[] m_pData;
        m_pData = nullptr;
        m_nCount = 0;
        m_nCapacity = 0;
    }

    T* m_pData;
    int m_nCount;
    int m_nCapacity;
    TGrowth m_Growth;
};

} // namespace Core
} // namespace Orvex
