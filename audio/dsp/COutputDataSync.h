#pragma once

#include "audio/dsp/IOutputDataSync.h"

#include <climits>
#include <cstdint>

namespace Orvex::Audio::DSP {

/// A sample counter that says when the output values are due: every `interval` samples,
/// interval = sample rate / refresh rate. With either rate 0 the interval is 0 and every
/// check is due.
class COutputDataSync final : public virtual IOutputDataSync
{
public:
    COutputDataSync();

    /// [main-thread] Recomputes the interval and makes the next check due.
    void SetSampleRate(double rate);
    /// [main-thread] Recomputes the interval; the counter is kept.
    void SetRefreshRate(double rate) override;
    double GetRefreshRate() const override;

    /// [audio-thread] Counts processed samples; the count stops at the largest int.
    void AddSamples(int count)
    {
        const int64_t sum = static_cast<int64_t>(m_nCounter) + count;
        m_nCounter = sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum));
    }
    /// [audio-thread] counter >= interval.
    bool IsRefreshDue() const override { return m_nCounter >= m_nInterval; }
    void ResetCounter() override { m_nCounter = 0; }

    int GetInterval() const;

private:
    void UpdateInterval();

    int32_t m_nCounter;
    int32_t m_nInterval;
    double m_dRefreshRate;
    double m_dSampleRate;
};

} // namespace Orvex::Audio::DSP
