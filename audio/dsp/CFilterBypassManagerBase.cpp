/*
 * Runs a filter into scratch streams while it is bypassed or fading, and builds the audible output
 * from those streams and the dry input. The header's inline calls come here only in these two
 * states. A fade moves the position by the step until the crossfade reports that it has ended,
 * after which the plain bypass or the direct path takes over. The setup order is sample rate, then
 * fade time, since the step is computed from the rate.
 */
#include "audio/dsp/CFilterBypassManagerBase.h"

#include "audio/dsp/AudioStreamFunctions.h"
#include "audio/dsp/CEmptyStreams.h"
#include "audio/dsp/IFilter.h"

namespace Orvex::Audio::DSP {

namespace {

// 1 / 0.001f: the milliseconds-to-seconds factor is taken in single precision, so the fade
// step matches the established float value (1/480 at 48 kHz and 10 ms, to float rounding).
const double kMillisecondsFactor = 999.999952502551;

int OutputCount(const IFilter& filter) { return filter.GetProcessInfo().GetOutputsInfo().GetCount(); }

} // namespace

CFilterBypassManagerBase::CFilterBypassManagerBase(CScratchStreams* scratch)
    : m_pScratch(scratch), m_dSampleRate(0.0), m_bFading(false), m_fPosition(0.0f), m_fStep(0.0f), m_bActive(true)
{
}

CFilterBypassManagerBase::~CFilterBypassManagerBase() = default;

// The step is left as it was, so it still belongs to the old rate until SetFadeTime runs again.
void CFilterBypassManagerBase::SetSampleRate(double rate)
{
    m_dSampleRate = rate;
    m_bFading = false;
    m_fPosition = m_bActive ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::SetFadeTime(float milliseconds)
{
    const double samples = static_cast<double>(milliseconds) * m_dSampleRate;
    // Written as negated comparisons so that a NaN also ends in a step of 0, and the division is
    // never made with a zero rate or time. At 44.1 kHz, 20 ms gives 882000 and a step of about
    // 1/882.
    if (!(m_dSampleRate > 0.0) || !(milliseconds > 0.0f))
        m_fStep = 0.0f;
    else
        m_fStep = static_cast<float>(kMillisecondsFactor / samples);
    // SetBypass only flips the sign, so it has to match the current state from the start: negative
    // heads for position 0, the dry signal.
    if (!m_bActive)
        m_fStep = -m_fStep;
}

void CFilterBypassManagerBase::SetMaxBlockSize(const IFilter& filter, int maxSamples)
{
    PrepareScratch(filter, maxSamples);
}

bool CFilterBypassManagerBase::ProcessSilentInputAside(IFilter& filter, const CProcessBlock& block)
{
    // The input is known to be silent, so silence stands in for the dry side in both branches.
    const CEmptyStreams silence(OutputCount(filter), block.sampleCount);
    if (m_bFading)
    {
        PrepareScratch(filter, block.sampleCount);
        CProcessBlock scratchBlock = block;
        // Only the outputs are redirected; the rest of the block reaches the filter as the host
        // gave it.
        scratchBlock.outputs = m_pScratch;
        const bool ran = filter.ProcessSilence(scratchBlock);
        // The result becomes the fading flag. Without outputs no crossfade is made, and the fade
        // stays pending for a later block.
        if (block.outputs)
            m_bFading = CrossfadeStreams(silence, *m_pScratch, *block.outputs, block.sampleCount, m_fPosition, m_fStep);
        return ran;
    }
    // Bypassed at rest.
    if (block.outputs)
        CopyStreams(silence, *block.outputs, block.sampleCount);
    PrepareScratch(filter, block.sampleCount);
    CProcessBlock scratchBlock = block;
    scratchBlock.outputs = m_pScratch;
    return filter.ProcessSilence(scratchBlock);
}

void CFilterBypassManagerBase::ProcessAside(IFilter& filter, const CProcessBlock& block)
{
    if (m_bFading)
    {
        PrepareScratch(filter, block.sampleCount);
        CProcessBlock scratchBlock = block;
        scratchBlock.outputs = m_pScratch;
        // During a fade the filter hears the real input. As it writes to scratch, the input is
        // still intact for the dry side below even when the host uses the same buffers for input
        // and output.
        filter.Process(scratchBlock);
        if (block.outputs)
        {
            // Without inputs the dry side is silence.
            const CEmptyStreams silence(OutputCount(filter), block.sampleCount);
            const Containers::IConstVector<IAudioStream>& dry = block.inputs ? *block.inputs : silence;
            m_bFading = CrossfadeStreams(dry, *m_pScratch, *block.outputs, block.sampleCount, m_fPosition, m_fStep);
        }
        return;
    }
    // Bypassed at rest.
    PrepareScratch(filter, block.sampleCount);
    CProcessBlock scratchBlock = block;
    // At rest the filter is fed silence instead of the input, so that it keeps running and its
    // tail dies away while the host's signal goes round it.
    scratchBlock.inputs = nullptr;
    scratchBlock.outputs = m_pScratch;
    filter.ProcessSilence(scratchBlock);
    if (block.outputs)
    {
        const CEmptyStreams silence(OutputCount(filter), block.sampleCount);
        CopyStreams(block.inputs ? *block.inputs : silence, *block.outputs, block.sampleCount);
    }
}

bool CFilterBypassManagerBase::IsBypassed() const { return !m_bActive; }

bool CFilterBypassManagerBase::IsFading() const { return m_bFading; }

float CFilterBypassManagerBase::GetPosition() const { return m_fPosition; }

float CFilterBypassManagerBase::GetStep() const { return m_fStep; }

// Runs before each use of the scratch, as the filter's output count and the block length set its
// shape. After a setup for 512 samples, a block of 64 only lowers the lengths. A negative sample
// count is taken as 0.
void CFilterBypassManagerBase::PrepareScratch(const IFilter& filter, int sampleCount)
{
    const int length = sampleCount > 0 ? sampleCount : 0;
    auto& streams = m_pScratch->GetElements();
    streams.Resize(OutputCount(filter), false);
    for (int i = 0; i < streams.GetCount(); ++i)
        streams.GetData()[i].Resize(length, false);
}

} // namespace Orvex::Audio::DSP
