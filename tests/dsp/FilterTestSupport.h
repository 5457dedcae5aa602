/*
 * Gives filter tests their audio blocks and a filter that records what is called on it. CChannels
 * owns the sample buffers, and Block joins two of them and optional variations into a
 * CProcessBlock. That block holds only pointers, so the channels and variations have to outlive
 * the call it is passed to. CProbeFilter logs its hooks in call order in `calls`, while skipped
 * blocks and audio runs are recorded separately.
 */
#pragma once

#include <string>
#include <vector>

#include "audio/dsp/CAudioStream.h"
#include "audio/dsp/CAudioStreams.h"
#include "audio/dsp/CBaseCoreDSPFilter.h"
#include "audio/dsp/CDynamicParamsVariations.h"
#include "audio/dsp/CProcessInfo.h"
#include "datamodel/CProductInfo.h"

namespace DspTest {

using namespace Orvex::Audio::DSP;

/// Host-like channel buffers wrapped as a channel vector for one block.
struct CChannels
{
    CChannels(int channels, int length, float value = 0.0f)
        : samples(channels, std::vector<float>(length, value)), streams(new CAudioStream[channels]),
          vector(channels, streams, true)
    {
        // The streams point into `samples`, so the vectors there must not be resized or replaced
        // while a block uses them.
        for (int c = 0; c < channels; ++c)
            streams[c].SetBuffer(samples[c].data(), length);
    }

    std::vector<std::vector<float>> samples;
    // Declared between `samples` and `vector` on purpose: members are initialized in this order,
    // and `vector` is built from this pointer. The struct has no delete for the array; it is
    // handed to `vector` with true.
    CAudioStream* streams;
    CAudioStreams vector;
};

inline CProcessBlock Block(CChannels* in, CChannels* out, int sampleCount,
                           const IParamsVariations* variations = nullptr)
{
    // A null `in` or `out` becomes a null pointer in the block, which is how a block without
    // inputs is made for ProcessSilence.
    return CProcessBlock{in ? &in->vector : nullptr, out ? &out->vector : nullptr, sampleCount, variations, nullptr};
}

/// Variations of one parameter: entry j holds values[j].
inline CDynamicParamsVariations OneParam(const std::vector<float>& values)
{
    // One entry per value, so an empty list gives variations without entries.
    CDynamicParamsVariations variations(int(values.size()), 1);
    for (int j = 0; j < int(values.size()); ++j)
        variations.GetAtMutable(j).SetValueAt(0, values[j]);
    return variations;
}

/// A base filter with two channels each way and two input parameters (defaults 3 and -1)
/// that records its hooks. The audio hook writes 1 into every output sample, so that skipped
/// blocks (cleared) and processed ones can be told apart.
class CProbeFilter : public CBaseCoreDSPFilter
{
public:
    explicit CProbeFilter(int tailLength = 0, IOutputDataSync* sync = nullptr) : m_Info(2, 2), m_pSync(sync)
    {
        // An inherited member cannot stand in the initializer list, so it is set in the body.
        m_nTailLength = tailLength;
        // The two elements have to exist before the defaults are written through GetData.
        m_InputParamsInfo.GetElements().Resize(2, true);
        m_InputParamsInfo.GetElements().GetData()[0].SetDefault(3.0f);
        m_InputParamsInfo.GetElements().GetData()[1].SetDefault(-1.0f);
    }

    // The implicit copy takes the records along, so a clone starts with the source's `calls` and
    // counters, and both share the same sync pointer.
    IFilter* Clone() const override { return new CProbeFilter(*this); }
    const Orvex::DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        static const Orvex::DataModel::Objects::CProductInfo info("Probe", "1", "", "");
        return info;
    }
    const IProcessInfo& GetProcessInfo() const override { return m_Info; }
    IOutputDataSync* GetOutputDataSync() override { return m_pSync; }

    void SetParamsValues(const Orvex::Containers::IConstValueVector<float>& values) override
    {
        std::vector<float> applied;
        for (int i = 0; i < values.GetCount(); ++i)
            applied.push_back(values.GetValueAt(i));
        appliedValues.push_back(applied);
        calls.push_back("SetParamsValues");
    }

    // Hook names in the order of the calls. OnSkip and ProcessAudio add nothing here; look at
    // `skipped` and `audioRuns` for them.
    std::vector<std::string> calls;
    std::vector<std::vector<float>> appliedValues;
    std::vector<int> skipped;
    int audioRuns = 0;
    bool lastInputsSilent = false;
    /// What AfterProcess saw: the inputs pointer (compared only) and their channel count.
    const void* lastAfterProcessInputs = nullptr;
    // -1 stands for null inputs or for no AfterProcess call yet; 0 is an empty channel vector.
    int lastAfterProcessInputCount = -1;
    bool resetOnRateChange = false;

protected:
    void OnSkip(int sampleCount) override { skipped.push_back(sampleCount); }
    void PrepareOutputs() override { calls.push_back("PrepareOutputs"); }
    void UpdateOutputs() override { calls.push_back("UpdateOutputs"); }
    void OnSampleRateChanged(bool* reset) override
    {
        calls.push_back("OnSampleRateChanged");
        // Only ever raises the flag, so a reset the caller asked for is kept, and a null pointer
        // is tolerated.
        if (resetOnRateChange && reset)
            *reset = true;
    }
    void ResetState() override { calls.push_back("ResetState"); }
    void AfterProcess(const CProcessBlock& block) override
    {
        calls.push_back("AfterProcess");
        lastAfterProcessInputs = block.inputs;
        lastAfterProcessInputCount = block.inputs ? block.inputs->GetCount() : -1;
    }
    void ProcessAudio(const Orvex::Containers::IConstVector<IAudioStream>& inputs,
                      Orvex::Containers::IVector<IAudioStream>& outputs, int sampleCount,
                      const IParamsVariations*) override
    {
        ++audioRuns;
        // Assumed silent for each run until a sample differs from 0, so a run without input
        // channels also counts as silent.
        lastInputsSilent = true;
        for (int c = 0; c < inputs.GetCount(); ++c)
            for (int n = 0; n < sampleCount; ++n)
                if (inputs.GetAt(c).GetData()[n * inputs.GetAt(c).GetStride()] != 0.0f)
                    lastInputsSilent = false;
        for (int c = 0; c < outputs.GetCount(); ++c)
            for (int n = 0; n < sampleCount; ++n)
                outputs.GetAtMutable(c).GetDataMutable()[n * outputs.GetAt(c).GetStride()] = 1.0f;
    }

private:
    CProcessInfo m_Info;
    // Not owned: the destructor does not free it, so the test keeps the object alive.
    IOutputDataSync* m_pSync;
};

} // namespace DspTest
