#include "audio/dsp/COutputDataSync.h"

#include <climits>

namespace Orvex::Audio::DSP {

namespace {

// Truncates towards zero into [0, INT_MAX]: a tiny refresh rate would otherwise overflow the
// conversion. A negative or NaN quotient gives 0 (always due), as a zero rate does.
int32_t ToInterval(double samples)
{
    if (!(samples > 0.0))
        return 0;
    if (samples >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    return static_cast<int32_t>(samples);
}

} // namespace

COutputDataSync::COutputDataSync() : m_nCounter(0), m_nInterval(0), m_dRefreshRate(0.0), m_dSampleRate(0.0) {}

void COutputDataSync::SetSampleRate(double rate)
{
    m_dSampleRate = rate;
    UpdateInterval();
    m_nCounter = m_nInterval;
}

void COutputDataSync::SetRefreshRate(double rate)
{
    m_dRefreshRate = rate;
    UpdateInterval();
}

double COutputDataSync::GetRefreshRate() const { return m_dRefreshRate; }

int COutputDataSync::GetInterval() const { return m_nInterval; }

void COutputDataSync::UpdateInterval()
{
    m_nInterval = m_dRefreshRate == 0.0 ? 0 : ToInterval(m_dSampleRate / m_dRefreshRate);
}

} // namespace Orvex::Audio::DSP
