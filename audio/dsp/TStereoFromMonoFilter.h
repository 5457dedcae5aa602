#pragma once

#include "audio/dsp/CAudioStreamToStreams.h"
#include "audio/dsp/CConstParamsValuesMux.h"
#include "audio/dsp/COutputDataSyncMux.h"
#include "audio/dsp/CProcessInfo.h"
#include "audio/dsp/IFilter.h"
#include "audio/dsp/StreamAccess.h"
#include "audio/dsp/TScalesWhenSteady.h"
#include "audio/dsp/TMonoToStereoInfo.h"
#include "audio/dsp/TValueVectorMuxView.h"
#include "core/TConstValueVectorMux.h"
#include "core/TVectorMux.h"
#include "datamodel/CCurveInfo.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CStringInfo.h"
#include "datamodel/CSurfaceInfo.h"
#include "math/CConstFunctionValuesMux.h"
#include "math/IBinaryFunction.h"

namespace Orvex::Audio::DSP {

/// A linked stereo filter made of two instances of a one-channel filter TFilter: the left
/// one processes channel 0, the right one channel 1, and both always get the same parameter
/// values and ramps. The input parameters are TFilter's own; every output (parameters,
/// strings, curves, surfaces, their values and flags) is listed left first, then right, with
/// " (L)" and " (R)" appended to the names.
///
/// The description lists and output views are built once, in the constructors, over this
/// wrapper's own inner filters.
template <class TFilter>
class TStereoFromMonoFilter : public virtual IFilter
{
public:
    typedef TMonoToStereoInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> CParamInfos;
    typedef TMonoToStereoInfo<DataModel::Objects::CStringInfo, DataModel::Objects::IConstStringInfo> CStringInfos;
    typedef TMonoToStereoInfo<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo> CCurveInfos;
    typedef TMonoToStereoInfo<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo> CSurfaceInfos;

    /// Two default-constructed inner filters; twice their channel counts, every channel named
    /// like the inner filter's first one.
    TStereoFromMonoFilter()
        : m_Left(), m_Right(), m_OutputParamsInfo(m_Left.GetOutputParamsInfo(), 0, -1),
          m_OutputStringsInfo(m_Left.GetOutputStringsInfo(), 0, -1),
          m_OutputCurvesInfo(m_Left.GetOutputCurvesInfo(), 0, -1),
          m_OutputSurfacesInfo(m_Left.GetOutputSurfacesInfo(), 0, -1), m_OutputParamsValues(MakeParamsValues()),
          m_OutputStringsValues(MakeStringsValues()), m_OutputCurves(MakeCurves()), m_OutputSurfaces(MakeSurfaces()),
          m_OutputCurvesDirty(MakeCurvesDirty()), m_OutputSurfacesDirty(MakeSurfacesDirty()),
          m_nInputChannels(2 * m_Left.GetProcessInfo().GetInputsInfo().GetCount()),
          m_nOutputChannels(2 * m_Left.GetProcessInfo().GetOutputsInfo().GetCount()),
          m_ProcessInfo(m_nInputChannels, m_nOutputChannels), m_OutputDataSync(&m_Left, &m_Right)
    {
        const IProcessInfo& inner = m_Left.GetProcessInfo();
        for (int i = 0; i < m_nInputChannels; ++i)
            m_ProcessInfo.GetInputs().GetElements().GetData()[i].CopyFrom(inner.GetInputsInfo().GetAt(0));
        for (int i = 0; i < m_nOutputChannels; ++i)
            m_ProcessInfo.GetOutputs().GetElements().GetData()[i].CopyFrom(inner.GetOutputsInfo().GetAt(0));
    }

    /// Inner filters copy-constructed from the source's; counts and channel names copied;
    /// descriptions and views built anew over the copies.
    TStereoFromMonoFilter(const TStereoFromMonoFilter& source)
        : IFilter(), m_Left(source.m_Left), m_Right(source.m_Right),
          m_OutputParamsInfo(m_Left.GetOutputParamsInfo(), 0, -1),
          m_OutputStringsInfo(m_Left.GetOutputStringsInfo(), 0, -1),
          m_OutputCurvesInfo(m_Left.GetOutputCurvesInfo(), 0, -1),
          m_OutputSurfacesInfo(m_Left.GetOutputSurfacesInfo(), 0, -1), m_OutputParamsValues(MakeParamsValues()),
          m_OutputStringsValues(MakeStringsValues()), m_OutputCurves(MakeCurves()), m_OutputSurfaces(MakeSurfaces()),
          m_OutputCurvesDirty(MakeCurvesDirty()), m_OutputSurfacesDirty(MakeSurfacesDirty()),
          m_nInputChannels(source.m_nInputChannels), m_nOutputChannels(source.m_nOutputChannels),
          m_ProcessInfo(source.m_ProcessInfo), m_OutputDataSync(&m_Left, &m_Right)
    {
    }

    TStereoFromMonoFilter& operator=(const TStereoFromMonoFilter&) = delete;
    ~TStereoFromMonoFilter() override = default;

    // Setup.
    IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }
    /// The left filter's product record.
    const DataModel::Objects::IConstProductInfo& GetInfo() const override { return m_Left.GetInfo(); }
    /// [main-thread] Left, then right, with the same flag pointer.
    void SetSampleRate(double rate, bool* resetToDefaults) override
    {
        m_Left.SetSampleRate(rate, resetToDefaults);
        m_Right.SetSampleRate(rate, resetToDefaults);
    }
    void ReleaseBuffers() override {}
    /// The inner filter's own list, unrenamed.
    const IParamInfos& GetInputParamsInfo() const override { return m_Left.GetInputParamsInfo(); }
    IParamInfos& GetInputParamsInfo() override { return m_Left.GetInputParamsInfo(); }
    /// The same values to the left, then the right filter.
    void SetParamsValues(const Containers::IConstValueVector<float>& values) override
    {
        m_Left.SetParamsValues(values);
        m_Right.SetParamsValues(values);
    }
    const IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    /// The larger of the two.
    int GetTailLength() const override
    {
        const int left = m_Left.GetTailLength();
        const int right = m_Right.GetTailLength();
        return left > right ? left : right;
    }
    /// The larger of the two.
    int GetLatency() const override
    {
        const int left = m_Left.GetLatency();
        const int right = m_Right.GetLatency();
        return left > right ? left : right;
    }

    // Processing. [audio-thread] One-stream views on the stack; nothing allocates.
    /// Channel 0 through the left filter, channel 1 through the right one, both with the
    /// block's variations. Null input or output vectors are passed on as null; a channel the
    /// block lacks reaches its filter as an empty vector (which then writes nothing).
    void Process(const CProcessBlock& block) override { ProcessChannels(block, block.variations, block.variations); }
    /// Both filters run, each with its own output channel; true when either produced output.
    bool ProcessSilence(const CProcessBlock& block) override
    {
        return ProcessSilenceChannels(block, block.variations, block.variations);
    }
    /// The mux of the inner synchronisers, or null when neither has one.
    IOutputDataSync* GetOutputDataSync() override { return m_OutputDataSync.GetIfAny(); }
    /// Refreshes both filters, then re-points the parameter values and curves views at their
    /// current vectors.
    void RefreshOutputs() override
    {
        m_Left.RefreshOutputs();
        m_Right.RefreshOutputs();
        Containers::IValueVector<float>& leftValues = m_Left.GetOutputParamsValues();
        Containers::IValueVector<float>& rightValues = m_Right.GetOutputParamsValues();
        m_OutputParamsValues.GetMux().SetSources(&leftValues, &rightValues);
        m_OutputParamsValues.SetTargets(leftValues, rightValues);
        ICurves& leftCurves = m_Left.GetOutputCurves();
        ICurves& rightCurves = m_Right.GetOutputCurves();
        m_OutputCurves.GetMux().SetVectors(&leftCurves, &rightCurves);
        m_OutputCurves.SetTargets(leftCurves, rightCurves);
    }

    // Outputs: left entries first, then right.
    const IParamInfos& GetOutputParamsInfo() const override { return m_OutputParamsInfo; }
    IParamInfos& GetOutputParamsInfo() override { return m_OutputParamsInfo; }
    Containers::IValueVector<float>& GetOutputParamsValues() override { return m_OutputParamsValues; }
    const IStringInfos& GetOutputStringsInfo() const override { return m_OutputStringsInfo; }
    IStringInfos& GetOutputStringsInfo() override { return m_OutputStringsInfo; }
    Containers::IValueVector<const char*>& GetOutputStringsValues() override { return m_OutputStringsValues; }
    const ICurveInfos& GetOutputCurvesInfo() const override { return m_OutputCurvesInfo; }
    ICurveInfos& GetOutputCurvesInfo() override { return m_OutputCurvesInfo; }
    ICurves& GetOutputCurves() override { return m_OutputCurves; }
    IDirtyFlags& GetOutputCurvesDirty() override { return m_OutputCurvesDirty; }
    const ISurfaceInfos& GetOutputSurfacesInfo() const override { return m_OutputSurfacesInfo; }
    ISurfaceInfos& GetOutputSurfacesInfo() override { return m_OutputSurfacesInfo; }
    ISurfaces& GetOutputSurfaces() override { return m_OutputSurfaces; }
    IDirtyFlags& GetOutputSurfacesDirty() override { return m_OutputSurfacesDirty; }
    /// The left filter's presets.
    const ILegacyPresets& GetPresets() const override { return m_Left.GetPresets(); }

    /// [audio-thread] Only where TScalesWhenSteady<TFilter> holds: what Process does to a block
    /// without value sets, but for the samples; gains[0] and gains[1] are the factors of
    /// channel 0 and channel 1.
    void StartSteadyBlock(float* gains)
    {
        m_Left.StartSteadyBlock(gains);
        m_Right.StartSteadyBlock(gains + 1);
    }

    // Inner filters, for what a plug-in or a test wants to see of them.
    TFilter& GetLeft() { return m_Left; }
    TFilter& GetRight() { return m_Right; }
    const TFilter& GetLeft() const { return m_Left; }
    const TFilter& GetRight() const { return m_Right; }

protected:
    typedef TValueVectorMuxView<float, CConstParamsValuesMux> CParamsValuesView;
    typedef TValueVectorMuxView<const char*, Containers::TConstValueVectorMux<const char*>> CStringsView;
    typedef TValueVectorMuxView<const Math::IFunction&, Math::CConstFunctionValuesMux> CCurvesView;
    typedef TValueVectorMuxView<const Math::IBinaryFunction&,
                                Containers::TConstValueVectorMux<const Math::IBinaryFunction&>>
        CSurfacesView;
    typedef Containers::TVectorMux<Core::IDirty> CDirtyFlagsView;

    /// The blocks for the inner filters: for each, stream `channel` of the block's inputs and
    /// outputs (an empty vector when the wrapper has no channel of that kind or the block lacks
    /// it), the left filter with the variations `left`, the right one with `right`, all else
    /// unchanged. The streams are reached through StreamAccess (without a call for the
    /// framework's own vectors); the inner filters are called as the members they are, without
    /// dispatch. The inner filter only reads its inputs: the stream is handed on as a read-only
    /// vector.
    void ProcessChannels(const CProcessBlock& block, const IParamsVariations* left, const IParamsVariations* right)
    {
        const bool inputs = m_nInputChannels > 0 && block.inputs;
        const bool outputs = m_nOutputChannels > 0 && block.outputs;
        CAudioStreamToStreams leftInputs(inputs ? const_cast<IAudioStream*>(StreamAccess::StreamAt(*block.inputs, 0))
                                                : nullptr);
        CAudioStreamToStreams leftOutputs(outputs ? StreamAccess::StreamAt(*block.outputs, 0) : nullptr);
        CAudioStreamToStreams rightInputs(inputs ? const_cast<IAudioStream*>(StreamAccess::StreamAt(*block.inputs, 1))
                                                 : nullptr);
        CAudioStreamToStreams rightOutputs(outputs ? StreamAccess::StreamAt(*block.outputs, 1) : nullptr);
        CProcessBlock inner = block;
        inner.inputs = block.inputs ? &leftInputs : nullptr;
        inner.outputs = block.outputs ? &leftOutputs : nullptr;
        inner.variations = left;
        m_Left.Process(inner);
        inner.inputs = block.inputs ? &rightInputs : nullptr;
        inner.outputs = block.outputs ? &rightOutputs : nullptr;
        inner.variations = right;
        m_Right.Process(inner);
    }

    /// As ProcessChannels for the outputs; the inputs are passed on unchanged (not read).
    /// True when either filter produced output.
    bool ProcessSilenceChannels(const CProcessBlock& block, const IParamsVariations* left,
                                const IParamsVariations* right)
    {
        const bool outputs = m_nOutputChannels > 0 && block.outputs;
        CAudioStreamToStreams leftOutputs(outputs ? StreamAccess::StreamAt(*block.outputs, 0) : nullptr);
        CAudioStreamToStreams rightOutputs(outputs ? StreamAccess::StreamAt(*block.outputs, 1) : nullptr);
        CProcessBlock inner = block;
        inner.outputs = block.outputs ? &leftOutputs : nullptr;
        inner.variations = left;
        const bool leftRan = m_Left.ProcessSilence(inner);
        inner.outputs = block.outputs ? &rightOutputs : nullptr;
        inner.variations = right;
        const bool rightRan = m_Right.ProcessSilence(inner);
        return leftRan ? leftRan : rightRan;
    }

    TFilter m_Left;
    TFilter m_Right;

private:
    CParamsValuesView MakeParamsValues()
    {
        Containers::IValueVector<float>& left = m_Left.GetOutputParamsValues();
        Containers::IValueVector<float>& right = m_Right.GetOutputParamsValues();
        return CParamsValuesView(left, right, &left, &right);
    }
    CStringsView MakeStringsValues()
    {
        Containers::IValueVector<const char*>& left = m_Left.GetOutputStringsValues();
        Containers::IValueVector<const char*>& right = m_Right.GetOutputStringsValues();
        return CStringsView(left, right, left, right);
    }
    CCurvesView MakeCurves()
    {
        ICurves& left = m_Left.GetOutputCurves();
        ICurves& right = m_Right.GetOutputCurves();
        return CCurvesView(left, right, &left, &right);
    }
    CSurfacesView MakeSurfaces()
    {
        ISurfaces& left = m_Left.GetOutputSurfaces();
        ISurfaces& right = m_Right.GetOutputSurfaces();
        return CSurfacesView(left, right, left, right);
    }
    CDirtyFlagsView MakeCurvesDirty()
    {
        return CDirtyFlagsView(m_Left.GetOutputCurvesDirty(), m_Right.GetOutputCurvesDirty());
    }
    CDirtyFlagsView MakeSurfacesDirty()
    {
        return CDirtyFlagsView(m_Left.GetOutputSurfacesDirty(), m_Right.GetOutputSurfacesDirty());
    }

    CParamInfos m_OutputParamsInfo;
    CStringInfos m_OutputStringsInfo;
    CCurveInfos m_OutputCurvesInfo;
    CSurfaceInfos m_OutputSurfacesInfo;
    CParamsValuesView m_OutputParamsValues;
    CStringsView m_OutputStringsValues;
    CCurvesView m_OutputCurves;
    CSurfacesView m_OutputSurfaces;
    CDirtyFlagsView m_OutputCurvesDirty;
    CDirtyFlagsView m_OutputSurfacesDirty;
    int m_nInputChannels;
    int m_nOutputChannels;
    CProcessInfo m_ProcessInfo;
    COutputDataSyncMux m_OutputDataSync;
};

/// Both channels scale as the inner filter does.
template <class TFilter>
struct TScalesWhenSteady<TStereoFromMonoFilter<TFilter>> : TScalesWhenSteady<TFilter>
{
};

} // namespace Orvex::Audio::DSP
