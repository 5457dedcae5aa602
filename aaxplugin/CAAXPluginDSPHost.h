#pragma once

#include <cstdint>

#include "audio/dsp/CAudioStream.h"
#include "audio/dsp/CDynamicParamsVariations.h"
#include "audio/dsp/CParamsValues.h"

namespace Orvex::Audio::DSP {
class CAudioStreams;
class COutputDataSync;
class IOutputDataSync;
} // namespace Orvex::Audio::DSP

class AAX_IMIDINode;
struct AAX_CMidiStream;

namespace Orvex::Audio::Plugin {
class CAudioPluginInternals;
}

namespace OrvexExt::AAXPlugin {

class CAAXPluginParamsAdapter;
class CAAXPluginConstParamsAdapter;

/// Context fields of the algorithm component, shared by the description, the effect
/// parameters and the render.
enum EAAXPluginField : uint32_t
{
    kFieldBypassPacket = 0,
    kFieldDSPHost = 1,
    kFieldAudioIn = 2,
    kFieldAudioOut = 3,
    kFieldBufferLength = 4,
    kFieldMIDIIn = 5,
    kFieldMIDIOut = 6,
};

/// What the real-time side needs of one instance: the internals, the adapters, the host's
/// channel counts, preallocated stream views and parameter ramps. One buffer is one Render:
/// MIDI control changes in, per-sample linear ramps of changed parameters, the bypass, the
/// silence test, the filter through the bypass manager, and the paced push of output values
/// to the host, to MIDI out and to the editor side. The audio thread runs no listener: what it
/// changed is notified by NotifyChanges on the host's idle calls.
///
/// Setup (constructor, SetChannelCounts, SetSampleRate) is [main-thread] while the host does
/// not process; Render and below are [audio-thread] and never allocate.
class CAAXPluginDSPHost
{
public:
    /// Everything borrowed; they outlive the DSP host.
    CAAXPluginDSPHost(Orvex::Audio::Plugin::CAudioPluginInternals& internals, CAAXPluginParamsAdapter& inputAdapters,
                      CAAXPluginConstParamsAdapter& outputAdapters);
    CAAXPluginDSPHost(const CAAXPluginDSPHost&) = delete;
    CAAXPluginDSPHost& operator=(const CAAXPluginDSPHost&) = delete;
    ~CAAXPluginDSPHost();

    /// The channel counts of the host's stem formats.
    void SetChannelCounts(int32_t hostInputs, int32_t hostOutputs);
    /// Passes the rate on and takes the adapters' values as the last ones, so that the first
    /// buffer sees no change.
    void SetSampleRate(double rate);

    /// [audio-thread] One buffer; context is the host's array of field pointers.
    void Render(void* const* context);
    /// [audio-thread] Control changes mapped onto the input parameters; node may be null.
    void ApplyMIDIInput(AAX_IMIDINode* node);
    /// [audio-thread] Output values to the adapters, to MIDI out (node may be null) and to the
    /// editor side.
    void PushOutputData(AAX_IMIDINode* node);

    /// [main-thread] (any thread but the audio thread) Notifies the listeners of what the
    /// audio thread changed since the last call: the parameters that control changes and
    /// automated outputs set, the output values, the last control change received, then the
    /// published curves, texts and surfaces. True when anything was notified.
    bool NotifyChanges();

private:
    /// [main-thread] What the filter says never changes between rate changes.
    void ReadFilterShape();
    /// [audio-thread] Every input parameter read once into m_values; true when one differs
    /// from its last value.
    bool ReadParameters();
    /// [audio-thread] The ramps of this block into m_variations from m_values (`moved` as
    /// ReadParameters said): the value sets built only when one moved or a ramp just ended.
    void PrepareVariations(int32_t n, bool moved);
    /// [audio-thread] The control changes of a node buffer that holds packets.
    void ApplyMIDIPackets(const AAX_CMidiStream& stream);

    Orvex::Audio::Plugin::CAudioPluginInternals* m_internals;
    CAAXPluginParamsAdapter* m_inputAdapters;
    CAAXPluginConstParamsAdapter* m_outputAdapters;
    int32_t m_hostInputChannels;
    int32_t m_hostOutputChannels;
    int m_filterInputs;
    int m_filterOutputs;
    /// The filter's input parameter count, read at construction and when the rate is set.
    int m_params;
    /// The pacing of the filter's outputs (may be null), read at the same times.
    Orvex::Audio::DSP::IOutputDataSync* m_sync;
    /// The internals' built-in pacing when the filter has none (then m_sync), else null; the
    /// processed samples are counted on it.
    Orvex::Audio::DSP::COutputDataSync* m_ownSync;
    Orvex::Audio::DSP::CAudioStream* m_inputStreams;
    Orvex::Audio::DSP::CAudioStream* m_outputStreams;
    /// Views over the two arrays above, built once.
    Orvex::Audio::DSP::CAudioStreams* m_inputs;
    Orvex::Audio::DSP::CAudioStreams* m_outputs;
    Orvex::Audio::DSP::CDynamicParamsVariations* m_variations;
    Orvex::Audio::DSP::CParamsValues* m_lastValues;
    /// The input parameters of this block, each read once.
    float* m_values;
    bool m_rampPending;
    /// Read by input streams beyond the host's channels (stride 0).
    float m_zero;
    /// Written by output streams beyond the host's channels (stride 0), discarded.
    float m_scratch;
};

/// The native process procedure: renders every context whose field 1 holds a DSP host.
void AlgorithmProcessProc(void* const* instancesBegin, void* const* instancesEnd);

} // namespace OrvexExt::AAXPlugin
