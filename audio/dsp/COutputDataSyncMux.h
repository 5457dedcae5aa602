#pragma once

#include "audio/dsp/IOutputDataSync.h"

namespace Orvex::Audio::DSP {

class IFilter;

/// The output pacing of a wrapper: combines the synchronisers of its two inner filters, as
/// their GetOutputDataSync report them (a null one is skipped). Owns neither filter.
class COutputDataSyncMux : public virtual IOutputDataSync
{
public:
    COutputDataSyncMux(IFilter* first, IFilter* second);

    /// Due when either synchroniser is due; both are asked. False without any.
    bool IsRefreshDue() const override;
    void ResetCounter() override;
    void SetRefreshRate(double rate) override;
    /// The larger of the present rates, 0 without any.
    double GetRefreshRate() const override;

    /// This mux when at least one filter has a synchroniser, otherwise null.
    IOutputDataSync* GetIfAny();

private:
    IFilter* m_pFirst;
    IFilter* m_pSecond;
};

} // namespace Orvex::Audio::DSP
