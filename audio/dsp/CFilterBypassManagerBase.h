#pragma once

#include "audio/dsp/CDynamicAudioStream.h"
#include "audio/dsp/CProcessBlock.h"
#include "audio/dsp/IFilter.h"
#include "core/TDynamicCollection.h"

namespace Orvex::Audio::DSP {

/// The crossfade state and both processing paths of the bypass manager. While a fade or a
/// bypass is under way the filter writes into scratch streams owned elsewhere (by
/// CFilterBypassManager); in the active resting state it writes straight into the host's
/// buffers.
///
/// Position 1 is the filtered signal only, 0 the input only; the step is positive while
/// active and negative while bypassed.
class CFilterBypassManagerBase
{
public:
    typedef CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream> CScratchStreams;

    /// `scratch` is borrowed and must outlive the manager. Active, position 0, step 0.
    explicit CFilterBypassManagerBase(CScratchStreams* scratch);
    CFilterBypassManagerBase(const CFilterBypassManagerBase&) = delete;
    CFilterBypassManagerBase& operator=(const CFilterBypassManagerBase&) = delete;
    virtual ~CFilterBypassManagerBase();

    // Setup. [main-thread] while the host does not process.
    /// Stores the rate and ends any fade at the resting position of the current state.
    void SetSampleRate(double rate);
    /// Fade length; call after SetSampleRate, whose rate it reads. Not positive (or no rate)
    /// gives a step of 0: switches are then immediate.
    void SetFadeTime(float milliseconds);
    /// Sizes the scratch streams for the filter's outputs and blocks of up to `maxSamples`,
    /// so that no fade or bypass allocates on the audio thread.
    void SetMaxBlockSize(const IFilter& filter, int maxSamples);

    // Processing. [audio-thread] Never allocates once sized, never locks. Inline: the active
    // resting state, the usual one, costs the filter's call alone.
    /// Takes effect at the next block; a switch during a fade reverses it from where it is.
    void SetBypass(bool bypassed)
    {
        const bool active = !bypassed;
        if (active == m_bActive)
            return;
        m_bActive = active;
        m_fStep = -m_fStep;
        m_bFading = m_fStep != 0.0f;
    }
    /// A block whose input is silent; returns what the filter's ProcessSilence returned.
    bool ProcessSilentInput(IFilter& filter, const CProcessBlock& block)
    {
        if (!m_bFading && m_bActive)
            return filter.ProcessSilence(block);
        return ProcessSilentInputAside(filter, block);
    }
    /// Every other block.
    void Process(IFilter& filter, const CProcessBlock& block)
    {
        if (!m_bFading && m_bActive)
            filter.Process(block);
        else
            ProcessAside(filter, block);
    }

    // Queries.
    bool IsBypassed() const;
    bool IsFading() const;
    float GetPosition() const;
    float GetStep() const;

private:
    /// ProcessSilentInput and Process while fading or bypassed: the filter writes into the
    /// scratch streams.
    bool ProcessSilentInputAside(IFilter& filter, const CProcessBlock& block);
    void ProcessAside(IFilter& filter, const CProcessBlock& block);
    /// One scratch stream per filter output, each `sampleCount` long; storage only grows.
    void PrepareScratch(const IFilter& filter, int sampleCount);

    CScratchStreams* m_pScratch;
    double m_dSampleRate;
    bool m_bFading;
    float m_fPosition;
    float m_fStep;
    bool m_bActive;
};

} // namespace Orvex::Audio::DSP
