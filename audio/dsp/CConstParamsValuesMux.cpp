/*
 * Joins two borrowed vectors end to end. The counts are asked of the sources on each call, so
 * nothing here has to be updated when a source changes length.
 */
#include "audio/dsp/CConstParamsValuesMux.h"

namespace Orvex::Audio::DSP {

CConstParamsValuesMux::CConstParamsValuesMux(const Containers::IConstValueVector<float>* first,
                                             const Containers::IConstValueVector<float>* second)
    : m_pFirst(first), m_pSecond(second)
{
}

void CConstParamsValuesMux::SetSources(const Containers::IConstValueVector<float>* first,
                                       const Containers::IConstValueVector<float>* second)
{
    m_pFirst = first;
    m_pSecond = second;
}

int CConstParamsValuesMux::GetCount() const
{
    return (m_pFirst ? m_pFirst->GetCount() : 0) + (m_pSecond ? m_pSecond->GetCount() : 0);
}

float CConstParamsValuesMux::GetValueAt(int index) const
{
    const int firstCount = m_pFirst ? m_pFirst->GetCount() : 0;
    // With 3 values in the first vector, index 4 reads value 1 of the second. The index must lie
    // from 0 to GetCount() - 1, as the pointers are not tested again.
    if (index < firstCount)
        return m_pFirst->GetValueAt(index);
    return m_pSecond->GetValueAt(index - firstCount);
}

} // namespace Orvex::Audio::DSP
