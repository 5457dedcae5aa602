/*
 * Allocates and fills a fixed-size float array. The other constructors delegate to the first one,
 * which alone allocates and turns a negative count into an empty array.
 */
#include "audio/dsp/CParamsValues.h"

namespace Orvex::Audio::DSP {

CParamsValues::CParamsValues(int count, const float* values)
    : m_pValues(count > 0 ? new float[count] : nullptr), m_nCount(count > 0 ? count : 0)
{
    for (int i = 0; i < m_nCount; ++i)
        m_pValues[i] = values ? values[i] : 0.0f;
}

// Once the delegated constructor has finished, the destructor runs even if reading the source
// throws, so the array is not leaked.
CParamsValues::CParamsValues(const Containers::IConstValueVector<float>& source) : CParamsValues(source.GetCount())
{
    for (int i = 0; i < m_nCount; ++i)
        m_pValues[i] = source.GetValueAt(i);
}

CParamsValues::CParamsValues(const CParamsValues& source) : CParamsValues(source.m_nCount, source.m_pValues) {}

CParamsValues CParamsValues::DefaultsOf(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& infos)
{
    CParamsValues defaults(infos.GetCount());
    for (int i = 0; i < defaults.m_nCount; ++i)
        defaults.m_pValues[i] = infos.GetAt(i).GetDefault();
    return defaults;
}

CParamsValues::~CParamsValues() { delete[] m_pValues; }

} // namespace Orvex::Audio::DSP
