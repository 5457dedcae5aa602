#pragma once

#include <cstdint>

#include "audio/dsp/CProcessBlock.h"
#include "audio/dsp/IFilter.h"
#include "core/TDynamicCollection.h"
#include "datamodel/CCurveInfo.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CStringInfo.h"
#include "datamodel/CSurfaceInfo.h"

namespace Orvex::Audio::DSP {

/// The common implementation of a filter: sample rate, tail and latency, the descriptions of
/// inputs and outputs, one audio hook (ProcessAudio) behind the block calls, and the skipping
/// of silent input once the tail has died away. Output queries without a derived answer
/// return shared empty objects.
class CBaseCoreDSPFilter : public virtual IFilter
{
public:
    typedef CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>
        CParamInfos;
    typedef CoreUtilities::TDynamicCollection<DataModel::Objects::CStringInfo, DataModel::Objects::IConstStringInfo>
        CStringInfos;
    typedef CoreUtilities::TDynamicCollection<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>
        CCurveInfos;
    typedef CoreUtilities::TDynamicCollection<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo>
        CSurfaceInfos;

    CBaseCoreDSPFilter();
    /// Copies the sample rate, tail length, latency, all descriptions and the silence count.
    CBaseCoreDSPFilter(const CBaseCoreDSPFilter& source);
    CBaseCoreDSPFilter& operator=(const CBaseCoreDSPFilter&) = delete;
    ~CBaseCoreDSPFilter() override;

    // Setup.
    /// [main-thread] Stores the rate, calls OnSampleRateChanged, applies the defaults of the
    /// input parameters when *resetToDefaults is true (a null flag counts as false), clears
    /// the silence count, calls ResetState and refreshes the outputs.
    void SetSampleRate(double rate, bool* resetToDefaults) override;
    /// Nothing to free in the base.
    void ReleaseBuffers() override;
    const IParamInfos& GetInputParamsInfo() const override;
    IParamInfos& GetInputParamsInfo() override;
    /// Ignored by the base.
    void SetParamsValues(const Containers::IConstValueVector<float>& values) override;
    int GetTailLength() const override;
    int GetLatency() const override;

    // Processing. [audio-thread]
    /// Clears the silence count, runs the audio hook when the block has inputs and outputs,
    /// then AfterProcess in every case. Inline, so that a wrapper calling it on a filter of
    /// its own calls that filter's hooks directly.
    void Process(const CProcessBlock& block) override
    {
        m_nSilentSamples = 0;
        if (block.inputs && block.outputs)
            ProcessAudio(*block.inputs, *block.outputs, block.sampleCount, block.variations);
        AfterProcess(block);
    }
    /// While the tail sounds, runs the audio hook on silent inputs (the block's own inputs are
    /// never read); afterwards skips the block: applies entry 0 of the variations, calls
    /// OnSkip and clears the outputs. False without outputs or when the block was skipped.
    bool ProcessSilence(const CProcessBlock& block) override;
    /// Null: the base has no pacing of its own.
    IOutputDataSync* GetOutputDataSync() override;
    /// PrepareOutputs, then UpdateOutputs.
    void RefreshOutputs() override;

    // Outputs.
    const IParamInfos& GetOutputParamsInfo() const override;
    IParamInfos& GetOutputParamsInfo() override;
    Containers::IValueVector<float>& GetOutputParamsValues() override;
    const IStringInfos& GetOutputStringsInfo() const override;
    IStringInfos& GetOutputStringsInfo() override;
    Containers::IValueVector<const char*>& GetOutputStringsValues() override;
    const ICurveInfos& GetOutputCurvesInfo() const override;
    ICurveInfos& GetOutputCurvesInfo() override;
    ICurves& GetOutputCurves() override;
    IDirtyFlags& GetOutputCurvesDirty() override;
    const ISurfaceInfos& GetOutputSurfacesInfo() const override;
    ISurfaceInfos& GetOutputSurfacesInfo() override;
    ISurfaces& GetOutputSurfaces() override;
    IDirtyFlags& GetOutputSurfacesDirty() override;
    const ILegacyPresets& GetPresets() const override;

    /// Samples processed as silence since the last Process or SetSampleRate.
    int64_t GetSilentSamples() const;

protected:
    // Hooks for derived filters; all do nothing in the base.
    /// [audio-thread] A silent block of `sampleCount` samples was skipped.
    virtual void OnSkip(int sampleCount);
    /// [audio-thread] First step of RefreshOutputs.
    virtual void PrepareOutputs();
    /// [audio-thread] Second step of RefreshOutputs: recompute the output values and mark
    /// changed curves and surfaces dirty.
    virtual void UpdateOutputs();
    /// [main-thread] Right after the rate is stored; may change the flag (which may be null).
    virtual void OnSampleRateChanged(bool* resetToDefaults);
    /// [main-thread] After the silence count is cleared by SetSampleRate.
    virtual void ResetState();
    /// [audio-thread] After every block that ran the audio hook.
    virtual void AfterProcess(const CProcessBlock&) {}
    /// [audio-thread] The audio hook. Never allocates, locks or does I/O.
    virtual void ProcessAudio(const Containers::IConstVector<IAudioStream>& inputs,
                              Containers::IVector<IAudioStream>& outputs, int sampleCount,
                              const IParamsVariations* variations);

    double m_dSampleRate;
    /// Samples; set by a derived filter.
    int m_nTailLength;
    /// Samples; set by a derived filter.
    int m_nLatency;
    CParamInfos m_InputParamsInfo;
    CParamInfos m_OutputParamsInfo;
    CStringInfos m_OutputStringsInfo;
    CCurveInfos m_OutputCurvesInfo;
    CSurfaceInfos m_OutputSurfacesInfo;
    int64_t m_nSilentSamples;
};

} // namespace Orvex::Audio::DSP
