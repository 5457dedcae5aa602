/*
 * Makes two filters look like one source of output pacing by forwarding each call to their
 * synchronisers. These are looked up again on every call, not stored, so both non-null filters
 * must outlive this object.
 */
#include "audio/dsp/COutputDataSyncMux.h"

#include "audio/dsp/IFilter.h"

namespace Orvex::Audio::DSP {

namespace {

IOutputDataSync* SyncOf(IFilter* filter) { return filter ? filter->GetOutputDataSync() : nullptr; }

} // namespace

COutputDataSyncMux::COutputDataSyncMux(IFilter* first, IFilter* second) : m_pFirst(first), m_pSecond(second) {}

bool COutputDataSyncMux::IsRefreshDue() const
{
    IOutputDataSync* first = SyncOf(m_pFirst);
    IOutputDataSync* second = SyncOf(m_pSecond);
    // Each answer is stored before the two are combined, so a due first synchroniser does not
    // short-circuit the question to the second.
    const bool firstDue = first && first->IsRefreshDue();
    const bool secondDue = second && second->IsRefreshDue();
    return firstDue || secondDue;
}

void COutputDataSyncMux::ResetCounter()
{
    if (IOutputDataSync* first = SyncOf(m_pFirst))
        first->ResetCounter();
    if (IOutputDataSync* second = SyncOf(m_pSecond))
        second->ResetCounter();
}

void COutputDataSyncMux::SetRefreshRate(double rate)
{
    if (IOutputDataSync* first = SyncOf(m_pFirst))
        first->SetRefreshRate(rate);
    if (IOutputDataSync* second = SyncOf(m_pSecond))
        second->SetRefreshRate(rate);
}

double COutputDataSyncMux::GetRefreshRate() const
{
    IOutputDataSync* first = SyncOf(m_pFirst);
    IOutputDataSync* second = SyncOf(m_pSecond);
    double rate = 0.0;
    if (first)
        rate = first->GetRefreshRate();
    // Without a first synchroniser the second's rate is taken as it is; otherwise it must be
    // larger, so 30 and 60 give 60.
    if (second && (!first || second->GetRefreshRate() > rate))
        rate = second->GetRefreshRate();
    return rate;
}

IOutputDataSync* COutputDataSyncMux::GetIfAny() { return SyncOf(m_pFirst) || SyncOf(m_pSecond) ? this : nullptr; }

} // namespace Orvex::Audio::DSP
