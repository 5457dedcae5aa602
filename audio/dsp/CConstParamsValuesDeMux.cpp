/*
 * Presents a slice of a borrowed vector by adding the slice's start to the index asked for.
 */
#include "audio/dsp/CConstParamsValuesDeMux.h"

namespace Orvex::Audio::DSP {

CConstParamsValuesDeMux::CConstParamsValuesDeMux(const Containers::IConstValueVector<float>* source, int first,
                                                 int last)
    : m_pSource(source), m_nFirst(first), m_nLast(last)
{
}

// Both ends count: first 2 and last 4 give 3 values.
int CConstParamsValuesDeMux::GetCount() const { return m_nLast - m_nFirst + 1; }

float CConstParamsValuesDeMux::GetValueAt(int index) const { return m_pSource->GetValueAt(index + m_nFirst); }

void CConstParamsValuesDeMux::SetValueAt(int, float) {}

} // namespace Orvex::Audio::DSP
