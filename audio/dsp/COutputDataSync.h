#pragma once

#include "audio/dsp/IOutputDataSync.h"

#include <cstdint>

namespace Orvex::Audio::DSP {

/// A sample counter that says when the output values are due: every `interval` samples,
/// interval = sample rate / refresh rate. With either rate 0 the interval is 0 and every
/// check is due.
class COutputDataSync : public virtual IOutputDataSync
{
public:
    COutputDataSync();

    /// [main-thread] Recomputes the interval and makes the next check due.
    void SetSampleRate(double rate);
    /// [main-thread] Recomputes the interval; the counter is kept.
    void SetRefreshRate(double rate) override;
    double GetRefreshRate() const override;

    /// [audio-thread] Counts processed samples; the count stops at the largest int.
    void AddSamples(int count);
    /// [audio-thread] counter >= interval.
    bool IsRefreshDue() const override;
    void ResetCounter() override;

    int GetInterval() const;

private:
    void UpdateInterval();

    int32_t m_nCounter;
    int32_t m_nInterval;
    double m_dRefreshRate;
    double m_dSampleRate;
};

} // namespace Orvex::Audio::DSP
