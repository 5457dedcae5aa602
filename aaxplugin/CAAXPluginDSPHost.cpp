/*
 * Runs an instance's filter on the host's audio and carries values between host parameters, MIDI
 * and the filter. AlgorithmProcessProc walks the instances and calls Render, which applies control
 * changes, turns parameter moves into ramps, re-points the stream views at the host buffers, runs
 * the filter through the bypass manager and, when a refresh is due, pushes the outputs.
 * SetChannelCounts and SetSampleRate supply the counts and start values that Render relies on.
 * m_lastValues and m_rampPending carry the ramp state from block to block. NotifyChanges is
 * separate from Render and announces what has been stored.
 */
#include "aaxplugin/CAAXPluginDSPHost.h"

#include <algorithm>
#include <cmath>

#include "aaxplugin/CAAXPluginConstParamsAdapter.h"
#include "aaxplugin/CAAXPluginParamsAdapter.h"
#include "audio/dsp/CAudioStreams.h"
#include "audio/dsp/CProcessBlock.h"
#include "audio/dsp/IInputInfo.h"
#include "audio/dsp/IOutputDataSync.h"
#include "audio/dsp/IOutputInfo.h"
#include "audio/dsp/IProcessInfo.h"
#include "audio/plugin/CAudioPluginInternals.h"
#include "core/IValueVector.h"
#include "datamodel/EParamValueCurve.h"
#include "math/IFunction.h"
#include "platform/aax/AAX_IMIDINode.h"

namespace OrvexExt::AAXPlugin {

using namespace Orvex::Audio;

namespace {

// Without a function for the curve, x passes through unchanged. The inverse is fetched only
// because the call fills both.
float Evaluate(Orvex::DataModel::Objects::EParamValueCurve curve, float x)
{
    const Orvex::Math::IFunction* function = nullptr;
    const Orvex::Math::IFunction* inverse = nullptr;
    Orvex::DataModel::Objects::GetValueCurveFunctions(curve, function, inverse);
    return function ? function->Evaluate(x) : x;
}

} // namespace

// The order matters: ReadFilterShape sets m_params, which then sizes the value arrays.
// m_rampPending starts as true so that the first block without a move still gives the filter one
// full set of values.
CAAXPluginDSPHost::CAAXPluginDSPHost(Plugin::CAudioPluginInternals& internals, CAAXPluginParamsAdapter& inputAdapters,
                                     CAAXPluginConstParamsAdapter& outputAdapters)
    : m_internals(&internals), m_inputAdapters(&inputAdapters), m_outputAdapters(&outputAdapters),
      m_hostInputChannels(0), m_hostOutputChannels(0), m_filterInputs(0), m_filterOutputs(0), m_params(0),
      m_sync(nullptr), m_ownSync(nullptr), m_inputStreams(nullptr), m_outputStreams(nullptr), m_inputs(nullptr),
      m_outputs(nullptr), m_variations(nullptr), m_lastValues(nullptr), m_values(nullptr), m_rampPending(true),
      m_zero(0.0f), m_scratch(0.0f)
{
    const DSP::IProcessInfo& info = internals.GetFilter().GetProcessInfo();
    m_filterInputs = info.GetInputsInfo().GetCount();
    m_filterOutputs = info.GetOutputsInfo().GetCount();
    // For a side without channels the array stays null, and Render's loop over that side runs zero
    // times.
    if (m_filterInputs > 0)
        m_inputStreams = new DSP::CAudioStream[m_filterInputs];
    if (m_filterOutputs > 0)
        m_outputStreams = new DSP::CAudioStream[m_filterOutputs];
    // The lists are built over the arrays above, which stay with this object and are freed
    // separately in the destructor.
    m_inputs = new DSP::CAudioStreams(m_filterInputs, m_inputStreams, false);
    m_outputs = new DSP::CAudioStreams(m_filterOutputs, m_outputStreams, false);
    ReadFilterShape();
    m_variations = new DSP::CDynamicParamsVariations(2, m_params);
    m_lastValues = new DSP::CParamsValues(m_params);
    m_values = new float[m_params > 0 ? m_params : 1]();
    // The response curves are function-local statics: built here, on the main thread, the
    // first control change does not run their initialisers on the audio thread.
    for (int c = 0; c < Orvex::DataModel::Objects::kParamValueCurveCount; ++c)
        Evaluate(static_cast<Orvex::DataModel::Objects::EParamValueCurve>(c), 0.0f);
}

CAAXPluginDSPHost::~CAAXPluginDSPHost()
{
    // The lists go before the stream arrays they were built over.
    delete m_inputs;
    delete m_outputs;
    delete[] m_values;
    delete[] m_inputStreams;
    delete[] m_outputStreams;
    delete m_lastValues;
    delete m_variations;
}

void CAAXPluginDSPHost::SetChannelCounts(int32_t hostInputs, int32_t hostOutputs)
{
    m_hostInputChannels = hostInputs;
    m_hostOutputChannels = hostOutputs;
}

void CAAXPluginDSPHost::SetSampleRate(double rate)
{
    // Initialisation applies every input parameter's default to the filter.
    bool resetToDefaults = true;
    m_internals->SetSampleRate(rate, &resetToDefaults);
    ReadFilterShape();
    // Adapter 0 is the bypass, so parameter i sits at adapter i + 1. Taking the current values as
    // the last ones means that the next block ramps only for changes made after this point.
    for (int i = 0; i < m_params; ++i)
        m_lastValues->SetValueAt(i, m_inputAdapters->GetAdapter(i + 1).GetValue());
}

void CAAXPluginDSPHost::ReadFilterShape()
{
    DSP::IFilter& filter = m_internals->GetFilter();
    // The value arrays were sized for the count at construction; a filter never grows it.
    const int params = filter.GetInputParamsInfo().GetCount();
    // During construction m_lastValues is still null and the filter's own count is taken. Later
    // the count is held to the array size: a filter that reported 10 after 8 would be run with 8.
    m_params = m_lastValues && params > m_lastValues->GetCount() ? m_lastValues->GetCount() : params;
    m_sync = m_internals->GetOutputDataSync();
    m_ownSync = m_internals->GetBuiltInOutputDataSync();
}

// Copies each value once per block into m_values, and PrepareVariations works from that copy.
// Another thread may change an adapter in between; a second read could then give a ramp whose end
// differs from the value remembered as last.
bool CAAXPluginDSPHost::ReadParameters()
{
    // m_params is at most the count of m_lastValues; the input adapters after "Bypass" lie
    // in one array.
    const int params = m_params;
    bool moved = false;
    if (params > 0)
    {
        const CAAXPluginParamAdapter* adapters = &m_inputAdapters->GetAdapter(1);
        const float* last = m_lastValues->GetData();
        float* values = m_values;
        for (int i = 0; i < params; ++i)
        {
            const float v = adapters[i].LoadValue();
            values[i] = v;
            moved |= v != last[i];
        }
    }
    return moved;
}

// Gives the filter no value set while parameters rest, one set when they have just settled and two
// for a ramp. A ramp in one block leaves m_rampPending true, so the next block without a move
// sends the exact end values once, and the block after that sends nothing.
void CAAXPluginDSPHost::PrepareVariations(int32_t n, bool moved)
{
    const int params = m_params;
    // A block of 0 samples can't hold a ramp, and n is a divisor below. m_lastValues stays as it
    // is, so the next block with samples still sees the move.
    moved = moved && n != 0;
    if (!moved)
    {
        // No ramp in this block: after a ramp, one value set with the values reached; then none.
        if (m_rampPending)
        {
            m_variations->Resize(1);
            DSP::CDynamicParamsValues& start = m_variations->GetAtMutable(0);
            for (int i = 0; i < params; ++i)
                start.SetValueAt(i, m_values[i]);
            m_rampPending = false;
        }
        else if (m_variations->GetCount() != 0)
            m_variations->Resize(0);
        return;
    }

    // Ramps: value set 0 the value at the first sample, value set 1 the change per sample.
    m_variations->Resize(2);
    DSP::CDynamicParamsValues& start = m_variations->GetAtMutable(0);
    DSP::CDynamicParamsValues& step = m_variations->GetAtMutable(1);
    for (int i = 0; i < params; ++i)
    {
        const float v = m_values[i];
        const float p = m_lastValues->GetValueAt(i);
        start.SetValueAt(i, v);
        step.SetValueAt(i, 0.0f);
        if (v != p)
        {
            // With p = 0, v = 1 and n = 4 the start is 0 and the step 0.25: the samples get 0,
            // 0.25, 0.5 and 0.75, and the target is due at the first sample of the next block.
            start.SetValueAt(i, p);
            m_lastValues->SetValueAt(i, v);
            step.SetValueAt(i, static_cast<float>((static_cast<double>(v) - p) / n));
        }
    }
    DSP::TrimParamsVariations(*m_variations);
    // Trimming may leave fewer than two sets. Then there is no ramp, and one set is kept only if
    // an earlier ramp still has to be closed.
    if (m_variations->GetCount() > 1)
        m_rampPending = true;
    else
    {
        m_variations->Resize(m_rampPending ? 1 : 0);
        m_rampPending = false;
    }
}

void CAAXPluginDSPHost::Render(void* const* context)
{
    // The audio fields are arrays of channel pointers, the length field points to one integer. A
    // null entry counts as no channels or no samples.
    float* const* hostInputs = static_cast<float* const*>(context[kFieldAudioIn]);
    float* const* hostOutputs = static_cast<float* const*>(context[kFieldAudioOut]);
    const int32_t* lengthField = static_cast<const int32_t*>(context[kFieldBufferLength]);
    const int32_t n = lengthField ? *lengthField : 0;

    // ApplyMIDIInput, with the call left out for a buffer without packets.
    if (AAX_IMIDINode* midi = static_cast<AAX_IMIDINode*>(context[kFieldMIDIIn]))
    {
        // Comes before ReadParameters so that a control change in this buffer can already act on
        // this block.
        const AAX_CMidiStream* stream = midi->GetNodeBuffer();
        if (stream && stream->mBuffer && stream->mBufferSize != 0)
            ApplyMIDIPackets(*stream);
    }

    // A steady block (nothing moved, no ramp to close, no value set left) keeps the empty
    // variations without a call.
    const bool moved = ReadParameters();
    if (moved || m_rampPending || m_variations->GetCount() != 0)
        PrepareVariations(n, moved);

    DSP::CFilterBypassManager& bypass = m_internals->GetBypassManager();
    bypass.SetBypass(m_inputAdapters->GetAdapter(0).LoadValue() > 0.5f);

    const int fin = m_filterInputs;
    const int fout = m_filterOutputs;
    // Only channels present on both sides are connected. With 1 host input and 2 filter inputs,
    // readInputs is 1 and the second view reads m_zero.
    const int readInputs = hostInputs ? std::max(0, std::min<int>(m_hostInputChannels, fin)) : 0;
    const int writeOutputs = hostOutputs ? std::max(0, std::min<int>(m_hostOutputChannels, fout)) : 0;
    // The views own nothing: they are only re-pointed.
    for (int c = 0; c < fin; ++c)
    {
        const bool host = c < readInputs;
        // The last argument is the step between samples: 0 keeps all n reads on one float, so
        // m_zero serves as a whole silent channel.
        m_inputStreams[c].Rebind(host ? hostInputs[c] : &m_zero, n, host ? 1 : 0);
    }
    for (int c = 0; c < fout; ++c)
    {
        const bool host = c < writeOutputs;
        // Filter outputs without a host channel all land in the one float m_scratch and are
        // dropped.
        m_outputStreams[c].Rebind(host ? hostOutputs[c] : &m_scratch, n, host ? 1 : 0);
    }

    // NaN is not silence: only samples that compare at most 1e-10 in magnitude are.
    bool silent = true;
    // Stops at the first audible sample. With no readable channel, or with n = 0, the block counts
    // as silent.
    for (int c = 0; c < readInputs && silent; ++c)
        for (int32_t s = 0; s < n; ++s)
            if (!(std::fabs(static_cast<double>(hostInputs[c][s])) <= 1e-10))
            {
                silent = false;
                break;
            }

    DSP::CProcessBlock block{m_inputs, m_outputs, n, m_variations, nullptr};
    DSP::IFilter& filter = m_internals->GetFilter();
    // A filter without inputs would count as silent in every block, so it takes the normal path.
    if (silent && fin != 0)
        bypass.ProcessSilentInput(filter, block);
    else
        bypass.Process(filter, block);

    // AddProcessedSamples: counts only on the internals' own pacing; a filter that paces
    // itself is left alone.
    if (m_ownSync)
        m_ownSync->AddSamples(n);

    // A filter without outputs wrote nothing to the host, so the input is passed through. With 1
    // input and 2 outputs, channel 0 is a copy and channel 1 is zeros.
    if (fout == 0 && hostOutputs)
        for (int32_t c = 0; c < m_hostOutputChannels; ++c)
            for (int32_t s = 0; s < n; ++s)
                hostOutputs[c][s] = (hostInputs && c < m_hostInputChannels) ? hostInputs[c][s] : 0.0f;

    // The internals' own pacing decides when it exists; m_sync is asked only without it. The
    // counter is reset before the push, so a push that returns early waits for a full new
    // interval.
    if (m_ownSync ? m_ownSync->IsRefreshDue() : m_sync && m_sync->IsRefreshDue())
    {
        if (m_ownSync)
            m_ownSync->ResetCounter();
        else
            m_sync->ResetCounter();
        PushOutputData(static_cast<AAX_IMIDINode*>(context[kFieldMIDIOut]));
    }
}

// Takes the same path as the MIDI step in Render. An empty buffer is let through here, and the
// packet loop then runs zero times.
void CAAXPluginDSPHost::ApplyMIDIInput(AAX_IMIDINode* node)
{
    if (!node)
        return;
    AAX_CMidiStream* stream = node->GetNodeBuffer();
    if (!stream || !stream->mBuffer)
        return;
    ApplyMIDIPackets(*stream);
}

void CAAXPluginDSPHost::ApplyMIDIPackets(const AAX_CMidiStream& stream)
{
    auto& settings = m_internals->GetMIDIController().GetMIDIInputSettings();
    const int adapters = m_inputAdapters->GetCount();
    int channel = 0;
    int controller = 0;
    int value = 0;
    bool received = false;
    for (uint32_t k = 0; k < stream.mBufferSize; ++k)
    {
        const AAX_CMidiPacket& packet = stream.mBuffer[k];
        const unsigned char status = packet.mData[0];
        // Only control changes pass. The bytes 0xB2, 7, 127 give channel 3, controller 7 and value
        // 127.
        if ((status & 0xF0) != 0xB0)
            continue;
        channel = (status & 0x0F) + 1;
        controller = packet.mData[1] & 0x7F;
        value = packet.mData[2] & 0x7F;
        // Setting i belongs to input adapter i, so setting 0 drives the bypass. The loop goes on
        // after a match, because one controller may drive several parameters.
        for (int i = 0; i < settings.GetCount() && i < adapters; ++i)
        {
            const Plugin::IMIDICCSetting& setting = settings.GetAt(i);
            if (!setting.IsEnabled() || setting.GetController() != controller)
                continue;
            // Channel 0 in a setting stands for any channel.
            if (setting.GetChannel() != 0 && setting.GetChannel() != channel)
                continue;
            const float minimum = setting.GetMin();
            const float maximum = setting.GetMax();
            // Maps 0 to 127 onto 0 to 1, so that 127 reaches the maximum. Value 64 gives about
            // 0.504; with a range of -12 to 12 and a curve that leaves x unchanged, the parameter
            // gets about 0.09.
            const float x = static_cast<float>(value) * (1.0f / 127.0f);
            m_inputAdapters->GetAdapter(i).SetValueFromAudioThread(minimum + (maximum - minimum) *
                                                                                 Evaluate(setting.GetCurve(), x));
        }
        received = true;
    }
    // Counted here, announced by NotifyChanges, even when it repeats the last one.
    if (received)
        m_internals->GetMIDIController().GetLastMessage().Store(channel, controller, value);
}

void CAAXPluginDSPHost::PushOutputData(AAX_IMIDINode* node)
{
    // A curve the publication could not take without allocating is being copied on the idle
    // side: the outputs stay as they are until then, and the next refresh due pushes them.
    if (m_internals->GetOutputFactories().IsCopyWanted())
        return;
    DSP::IFilter& filter = m_internals->GetFilter();
    filter.RefreshOutputs();
    const int count = filter.GetOutputParamsInfo().GetCount();
    auto& values = filter.GetOutputParamsValues();
    auto& automation = m_internals->GetMIDIController().GetAutomationOutputSettings();
    auto& midi = m_internals->GetMIDIController().GetMIDIOutputSettings();
    for (int j = 0; j < count && j < m_outputAdapters->GetCount(); ++j)
    {
        const float v = values.GetValueAt(j);
        CAAXPluginParamAdapter& adapter = m_outputAdapters->GetAdapter(j);
        // With automation enabled, an output takes the same call as a control change on an input;
        // otherwise the adapter is only updated.
        if (j < automation.GetCount() && automation.GetAt(j).IsEnabled())
            adapter.SetValueFromAudioThread(v);
        else
            adapter.UpdateFromOutput(v);
        if (!node || j >= midi.GetCount())
            continue;
        const Plugin::IMIDICCSetting& setting = midi.GetAt(j);
        // Channel 0 would make status 0xAF, which is no control change: nothing is sent.
        if (!setting.IsEnabled() || setting.GetChannel() < 1 || setting.GetChannel() > 16)
            continue;
        const float minimum = setting.GetMin();
        const float maximum = setting.GetMax();
        // Equal limits would divide by zero, so the plain distance from the minimum is used and
        // then clamped: anything at or below the limit gives 0.
        float x = minimum == maximum ? v - minimum : (v - minimum) / (maximum - minimum);
        x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
        const float y = Evaluate(setting.GetCurve(), x);
        AAX_CMidiPacket packet{};
        packet.mTimestamp = 0;
        packet.mLength = 3;
        packet.mData[0] = static_cast<unsigned char>(0xB0 + (setting.GetChannel() - 1));
        packet.mData[1] = static_cast<unsigned char>(setting.GetController() & 0x7F);
        // Rounds to the nearest step: y = 0.5 gives 64, and y = 1 gives 127.5, which is cut to
        // 127. The argument order matters for NaN: min hands it on and max then returns 0, so the
        // conversion to a byte stays defined.
        packet.mData[2] = static_cast<unsigned char>(std::trunc(std::max(0.0f, std::min(y * 127.0f + 0.5f, 127.0f))));
        packet.mData[3] = 0;
        packet.mIsImmediate = false;
        node->PostMIDIPacket(&packet);
    }
    m_internals->PublishFilterOutputs();
}

bool CAAXPluginDSPHost::NotifyChanges()
{
    bool any = false;
    // NotifyChange stands on the left of || so that it runs for each adapter; the other way round,
    // the first change would stop the later calls.
    for (int i = 0; i < m_inputAdapters->GetCount(); ++i)
        any = m_inputAdapters->GetAdapter(i).NotifyChange() || any;
    for (int j = 0; j < m_outputAdapters->GetCount(); ++j)
        any = m_outputAdapters->GetAdapter(j).NotifyChange() || any;
    any = m_internals->GetMIDIController().GetLastMessage().NotifyStored() || any;
    return m_internals->NotifyPublishedOutputs() || any;
}

void AlgorithmProcessProc(void* const* instancesBegin, void* const* instancesEnd)
{
    for (void* const* walk = instancesBegin; walk < instancesEnd; ++walk)
    {
        void* const* context = static_cast<void* const*>(*walk);
        if (!context || !context[kFieldDSPHost])
            continue;
        // The field's data is itself a pointer, hence the double indirection. It may still be
        // null, and that instance is then skipped.
        CAAXPluginDSPHost* host = *static_cast<CAAXPluginDSPHost* const*>(context[kFieldDSPHost]);
        if (host)
            host->Render(context);
    }
}

} // namespace OrvexExt::AAXPlugin
