#pragma once

namespace Orvex::Audio::DSP {

/// Paces the publication of a filter's output values: they are refreshed at a fixed rate
/// counted in samples, not after every block.
class IOutputDataSync
{
public:
    /// [audio-thread]
    virtual bool IsRefreshDue() const = 0;
    /// [audio-thread] Starts counting towards the next refresh.
    virtual void ResetCounter() = 0;
    /// [main-thread] Refreshes per second.
    virtual void SetRefreshRate(double rate) = 0;
    virtual double GetRefreshRate() const = 0;
    virtual ~IOutputDataSync() = default;
};

} // namespace Orvex::Audio::DSP
