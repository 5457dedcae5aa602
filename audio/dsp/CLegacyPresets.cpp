/*
 * Builds an array of separately allocated preset copies and counts those of kind 0 on the way.
 * Constructor failure and normal destruction share one cleanup routine.
 */
#include "audio/dsp/CLegacyPresets.h"

namespace Orvex::Audio::DSP {

CLegacyPresets::CLegacyPresets(int count, const CLegacyPreset* source)
    : m_pPresets(nullptr), m_nCount(0), m_nValuePresets(0)
{
    if (!source || count <= 0)
        return;
    m_pPresets = new CLegacyPreset*[count];
    try
    {
        // The member count is also the loop index, so it covers finished copies only: if copying
        // element 2 throws, Destroy deletes elements 0 and 1.
        for (; m_nCount < count; ++m_nCount)
        {
            m_pPresets[m_nCount] = new CLegacyPreset(source[m_nCount]);
            if (source[m_nCount].GetKind() == 0)
                ++m_nValuePresets;
        }
    }
    catch (...)
    {
        Destroy();
        throw;
    }
}

CLegacyPresets::~CLegacyPresets() { Destroy(); }

int CLegacyPresets::GetCount() const { return m_nCount; }

int CLegacyPresets::GetValuePresetsCount() const { return m_nValuePresets; }

const ILegacyPreset* CLegacyPresets::GetAt(int index) const { return m_pPresets[index]; }

void CLegacyPresets::Destroy()
{
    for (int i = 0; i < m_nCount; ++i)
        delete m_pPresets[i];
    delete[] m_pPresets;
    m_pPresets = nullptr;
    m_nCount = 0;
    m_nValuePresets = 0;
}

} // namespace Orvex::Audio::DSP
