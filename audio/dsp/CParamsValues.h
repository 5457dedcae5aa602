#pragma once

#include "core/IConstVector.h"
#include "core/IValueVector.h"
#include "datamodel/IConstParamInfo.h"

namespace Orvex::Audio::DSP {

/// A fixed number of owned floats, one per parameter. Allocates once, at construction; reads
/// outside [0, count) give 0 and writes there are ignored.
class CParamsValues final : public Containers::IValueVector<float>
{
public:
    /// `count` values copied from `values`, or all 0 when it is null; a count of 0 or less
    /// gives no array.
    explicit CParamsValues(int count = 0, const float* values = nullptr);
    /// Takes the count and every value of the source.
    explicit CParamsValues(const Containers::IConstValueVector<float>& source);
    CParamsValues(const CParamsValues& source);
    /// One value per description: its default.
    static CParamsValues DefaultsOf(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& infos);
    CParamsValues& operator=(const CParamsValues&) = delete;
    ~CParamsValues() override;

    // Inline: a call through the concrete type costs no call.
    int GetCount() const override { return m_nCount; }
    float GetValueAt(int index) const override
    {
        return m_pValues && index >= 0 && index < m_nCount ? m_pValues[index] : 0.0f;
    }
    void SetValueAt(int index, float value) override
    {
        if (m_pValues && index >= 0 && index < m_nCount)
            m_pValues[index] = value;
    }
    /// The GetCount() values in place; null when there are none.
    float* GetData() { return m_pValues; }
    const float* GetData() const { return m_pValues; }

private:
    float* m_pValues;
    int m_nCount;
};

} // namespace Orvex::Audio::DSP
