#pragma once

#include "audio/dsp/CAudioStream.h"
#include "audio/dsp/CAudioStreams.h"
#include "audio/dsp/CConstParamsValuesDeMux.h"
#include "audio/dsp/CDynamicAudioStream.h"
#include "audio/dsp/CDynamicParamsVariations.h"
#include "audio/dsp/CParamsValues.h"
#include "audio/dsp/IFilter.h"
#include "audio/dsp/IMaxBlockSize.h"
#include "audio/dsp/SampleKernels.h"
#include "audio/dsp/StreamAccess.h"
#include "audio/dsp/TScalesWhenSteady.h"
#include "audio/dsp/TStereoToMidSideInfo.h"
#include "core/TCollection.h"
#include "core/TDynamicCollection.h"
#include "core/TVectorMux.h"
#include "datamodel/CCurveInfo.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CStringInfo.h"
#include "datamodel/CSurfaceInfo.h"

namespace Orvex::Audio::DSP {

/// Turns a stereo filter TFilter into a mid/side filter: the left/right input is converted
/// into mid and side around a center coefficient h (-1 to 1), TFilter processes mid as its
/// channel 0 and side as its channel 1, and the result is converted back.
///
///   mid  = ((1 + h) r + (1 - h) l) / 2        side = ((1 - h) r - (1 + h) l) / 2
///   left = ((1 - h) m - (1 + h) s) g          right = ((1 - h) s + (1 + h) m) g,  g = 1 / (h h + 1)
///
/// The wrapper owns one extra input parameter, placed before (or, with the extra-last flag,
/// after) TFilter's parameters, whose description and meaning a derived class gives through
/// SetCenterCoefficient. TFilter's descriptions are shown with "(L)"/"(R)" turned into the
/// mid and side suffixes.
template <class TFilter>
class TMidSideFromStereoFilterBase : public virtual IFilter, public IMaxBlockSize
{
public:
    typedef TStereoToMidSideInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> CParamInfos;
    typedef TStereoToMidSideInfo<DataModel::Objects::CStringInfo, DataModel::Objects::IConstStringInfo> CStringInfos;
    typedef TStereoToMidSideInfo<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo> CCurveInfos;
    typedef TStereoToMidSideInfo<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo> CSurfaceInfos;
    typedef CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>
        CExtraParamInfos;
    typedef CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream> CMidSideStreams;

    /// Block length the mid/side streams are sized for when the sample rate is set, unless
    /// SetMaxBlockSize said otherwise.
    static const int kPreparedBlockSize = 8192;

    TMidSideFromStereoFilterBase(const char* midSuffix, const char* sideSuffix, bool extraLast)
        : m_nCenterIndex(0), m_Inner(), m_InputParamsInfo(m_Inner.GetInputParamsInfo(), midSuffix, sideSuffix),
          m_OutputParamsInfo(m_Inner.GetOutputParamsInfo(), midSuffix, sideSuffix),
          m_OutputStringsInfo(m_Inner.GetOutputStringsInfo(), midSuffix, sideSuffix),
          m_OutputCurvesInfo(m_Inner.GetOutputCurvesInfo(), midSuffix, sideSuffix),
          m_OutputSurfacesInfo(m_Inner.GetOutputSurfacesInfo(), midSuffix, sideSuffix), m_ExtraParamsInfo(1),
          m_InputParams(m_ExtraParamsInfo, m_InputParamsInfo), m_InnerVariations(0, 0), m_MidSideStreams(2),
          m_bExtraLast(extraLast), m_nMaxBlockSize(kPreparedBlockSize),
          m_nInnerInputs(m_Inner.GetProcessInfo().GetInputsInfo().GetCount()),
          m_nInnerOutputs(m_Inner.GetProcessInfo().GetOutputsInfo().GetCount())
    {
        PlaceExtra();
    }

    /// A copy of the source's inner filter; descriptions built anew from it with the source's
    /// suffixes; the extra slot holds a default description until the derived class fills it.
    TMidSideFromStereoFilterBase(const TMidSideFromStereoFilterBase& source)
        : IFilter(), m_nCenterIndex(0), m_Inner(source.m_Inner),
          m_InputParamsInfo(m_Inner.GetInputParamsInfo(), source.MidSuffix(), source.SideSuffix()),
          m_OutputParamsInfo(m_Inner.GetOutputParamsInfo(), source.MidSuffix(), source.SideSuffix()),
          m_OutputStringsInfo(m_Inner.GetOutputStringsInfo(), source.MidSuffix(), source.SideSuffix()),
          m_OutputCurvesInfo(m_Inner.GetOutputCurvesInfo(), source.MidSuffix(), source.SideSuffix()),
          m_OutputSurfacesInfo(m_Inner.GetOutputSurfacesInfo(), source.MidSuffix(), source.SideSuffix()),
          m_ExtraParamsInfo(1), m_InputParams(m_ExtraParamsInfo, m_InputParamsInfo), m_InnerVariations(0, 0),
          m_MidSideStreams(2), m_bExtraLast(source.m_bExtraLast), m_nMaxBlockSize(source.m_nMaxBlockSize),
          m_nInnerInputs(m_Inner.GetProcessInfo().GetInputsInfo().GetCount()),
          m_nInnerOutputs(m_Inner.GetProcessInfo().GetOutputsInfo().GetCount())
    {
        PlaceExtra();
    }

    TMidSideFromStereoFilterBase& operator=(const TMidSideFromStereoFilterBase&) = delete;
    ~TMidSideFromStereoFilterBase() override = default;

    // Setup.
    const DataModel::Objects::IConstProductInfo& GetInfo() const override { return m_Inner.GetInfo(); }
    /// [main-thread] The inner filter with the same flag; with the flag set, the defaults of
    /// the whole list (the extra parameter included) through SetParamsValues. Sizes the
    /// scratch for blocks of the maximum block size and 3 value sets.
    void SetSampleRate(double rate, bool* resetToDefaults) override
    {
        m_Inner.SetSampleRate(rate, resetToDefaults);
        const int innerCount = m_Inner.GetInputParamsInfo().GetCount();
        m_InnerVariations.Resize(3);
        m_InnerVariations.SetParamsCount(innerCount);
        m_InnerVariations.Resize(0);
        Reserve(m_nMaxBlockSize);
        if (resetToDefaults && *resetToDefaults)
            SetParamsValues(CParamsValues::DefaultsOf(m_InputParams));
    }
    /// [main-thread] Sizes the mid/side streams for blocks of up to `maxSamples` (above 0),
    /// now and whenever the sample rate is set, so that no block allocates; a larger block
    /// still works and grows them. Storage only grows.
    void SetMaxBlockSize(int maxSamples) override
    {
        if (maxSamples <= 0)
            return;
        m_nMaxBlockSize = maxSamples;
        Reserve(maxSamples);
    }
    /// The longest block the mid/side streams are sized for.
    int GetMaxBlockSize() const { return m_nMaxBlockSize; }
    /// Empties the mid/side streams and gives their buffers back.
    void ReleaseBuffers() override
    {
        for (int c = 0; c < 2; ++c)
            m_MidSideStreams.GetElements().GetData()[c].Resize(0, true);
    }
    /// The extra parameter and the inner filter's in mid/side naming.
    const IParamInfos& GetInputParamsInfo() const override { return m_InputParams; }
    IParamInfos& GetInputParamsInfo() override { return m_InputParams; }
    /// The inner filter gets the values without the extra one; the extra value sets the
    /// center coefficient. `values` holds the whole list.
    void SetParamsValues(const Containers::IConstValueVector<float>& values) override
    {
        const int m = values.GetCount();
        if (m < 1)
            return;
        const CConstParamsValuesDeMux inner(&values, m_bExtraLast ? 0 : 1, m_bExtraLast ? m - 2 : m - 1);
        m_Inner.SetParamsValues(inner);
        SetCenterCoefficient(values, 0);
    }
    const IProcessInfo& GetProcessInfo() const override { return m_Inner.GetProcessInfo(); }
    int GetTailLength() const override { return m_Inner.GetTailLength(); }
    int GetLatency() const override { return m_Inner.GetLatency(); }

    // Processing. [audio-thread] Nothing allocates once the sample rate was set, for blocks
    // up to the maximum block size.
    /// Encodes into the mid/side streams, runs the inner filter from them into the block's
    /// outputs and decodes there in place. A block with fewer streams than the inner filter
    /// declares is left alone. A block without value sets over an inner filter that then only
    /// scales (TScalesWhenSteady) runs as one pass from the inputs to the outputs instead,
    /// when the streams allow it (see ProcessSteady), with the same samples.
    void Process(const CProcessBlock& block) override
    {
        if constexpr (TScalesWhenSteady<TFilter>::value)
        {
            // Two streams each way, which the one pass finds or else declines.
            if (block.inputs && block.outputs && ProcessSteady(block))
                return;
        }
        const int innerInputs = m_nInnerInputs;
        const int innerOutputs = m_nInnerOutputs;
        const int blockInputs = block.inputs ? block.inputs->GetCount() : 0;
        const int blockOutputs = block.outputs ? block.outputs->GetCount() : 0;
        if (blockInputs < innerInputs || blockOutputs < innerOutputs || !block.inputs || !block.outputs)
            return;
        for (int c = 0; c < 2; ++c)
            m_MidSideStreams.GetElements().GetData()[c].Resize(block.sampleCount, false);
        // Encoding and decoding start from the same coefficients: loaded once, kept for the
        // decoding while the encoding steps them.
        int orders = 0;
        float start[3] = {0.0f, 0.0f, 0.0f};
        if (innerInputs > 0 || innerOutputs > 0)
        {
            orders = LoadCenterCoefficients(block.variations);
            for (int k = 0; k < 3; ++k)
                start[k] = m_CenterRamp[k];
        }
        if (innerInputs > 0)
            EncodeLoaded(*block.inputs, m_MidSideStreams, block.sampleCount, orders);
        MapVariations(block.variations);
        CProcessBlock inner = block;
        inner.inputs = &m_MidSideStreams;
        inner.variations = &m_InnerVariations;
        m_Inner.Process(inner);
        if (innerOutputs > 0)
        {
            for (int k = 0; k < 3; ++k)
                m_CenterRamp[k] = start[k];
            DecodeLoaded(*block.outputs, *block.outputs, block.sampleCount, orders);
        }
    }
    /// The inner filter's silent processing on the block's outputs, decoded in place there.
    /// False with fewer output streams than the inner filter declares.
    bool ProcessSilence(const CProcessBlock& block) override
    {
        const int innerOutputs = m_nInnerOutputs;
        const int blockOutputs = block.outputs ? block.outputs->GetCount() : 0;
        if (blockOutputs < innerOutputs || !block.outputs)
            return false;
        MapVariations(block.variations);
        CProcessBlock inner = block;
        inner.variations = &m_InnerVariations;
        const bool result = m_Inner.ProcessSilence(inner);
        if (innerOutputs > 0)
            DecodeMidSide(*block.outputs, *block.outputs, block.sampleCount, block.variations);
        return result;
    }
    IOutputDataSync* GetOutputDataSync() override { return m_Inner.GetOutputDataSync(); }
    void RefreshOutputs() override { m_Inner.RefreshOutputs(); }

    // Outputs: the inner filter's, in mid/side naming.
    const IParamInfos& GetOutputParamsInfo() const override { return m_OutputParamsInfo; }
    IParamInfos& GetOutputParamsInfo() override { return m_OutputParamsInfo; }
    Containers::IValueVector<float>& GetOutputParamsValues() override { return m_Inner.GetOutputParamsValues(); }
    const IStringInfos& GetOutputStringsInfo() const override { return m_OutputStringsInfo; }
    IStringInfos& GetOutputStringsInfo() override { return m_OutputStringsInfo; }
    Containers::IValueVector<const char*>& GetOutputStringsValues() override
    {
        return m_Inner.GetOutputStringsValues();
    }
    const ICurveInfos& GetOutputCurvesInfo() const override { return m_OutputCurvesInfo; }
    ICurveInfos& GetOutputCurvesInfo() override { return m_OutputCurvesInfo; }
    ICurves& GetOutputCurves() override { return m_Inner.GetOutputCurves(); }
    IDirtyFlags& GetOutputCurvesDirty() override { return m_Inner.GetOutputCurvesDirty(); }
    const ISurfaceInfos& GetOutputSurfacesInfo() const override { return m_OutputSurfacesInfo; }
    ISurfaceInfos& GetOutputSurfacesInfo() override { return m_OutputSurfacesInfo; }
    ISurfaces& GetOutputSurfaces() override { return m_Inner.GetOutputSurfaces(); }
    IDirtyFlags& GetOutputSurfacesDirty() override { return m_Inner.GetOutputSurfacesDirty(); }
    const ILegacyPresets& GetPresets() const override { return m_Inner.GetPresets(); }

    /// [audio-thread] Stores the extra parameter's value of `values` as center ramp entry
    /// `order` (0: h, 1: its change per sample, 2: the change of that change).
    virtual void SetCenterCoefficient(const Containers::IConstValueVector<float>& values, int order) = 0;

    // Queries.
    /// Position of the extra parameter in the input list.
    int GetCenterIndex() const { return m_nCenterIndex; }
    bool IsExtraLast() const { return m_bExtraLast; }
    /// Center ramp entry `order` (0 to 2): the coefficient for the next sample and its
    /// differences.
    float GetCenterRamp(int order) const { return order >= 0 && order < 3 ? m_CenterRamp[order] : 0.0f; }
    TFilter& GetInner() { return m_Inner; }
    const TFilter& GetInner() const { return m_Inner; }

protected:
    /// Replaces the extra description (construction only).
    void SetExtraParamInfo(const DataModel::Objects::IConstParamInfo& info)
    {
        dynamic_cast<DataModel::Objects::CParamInfo&>(m_ExtraParamsInfo.GetAtMutable(0)).CopyFrom(info);
    }

    /// [audio-thread] mid/side from left (stream 0) and right (stream 1) of `inputs` into
    /// streams 0 and 1 of `outputs`, following the center ramp of `variations`.
    void EncodeMidSide(const Containers::IConstVector<IAudioStream>& inputs, Containers::IVector<IAudioStream>& outputs,
                       int sampleCount, const IParamsVariations* variations)
    {
        EncodeLoaded(inputs, outputs, sampleCount, LoadCenterCoefficients(variations));
    }

    /// [audio-thread] left (stream 0) and right (stream 1) of `outputs` from mid and side of
    /// `inputs`; both samples of a position are read before either is written, so inputs and
    /// outputs may be the same streams.
    void DecodeMidSide(const Containers::IConstVector<IAudioStream>& inputs, Containers::IVector<IAudioStream>& outputs,
                       int sampleCount, const IParamsVariations* variations)
    {
        DecodeLoaded(inputs, outputs, sampleCount, LoadCenterCoefficients(variations));
    }

    /// h, its first and its second per-sample difference. Zero until values arrive.
    float m_CenterRamp[3] = {0.0f, 0.0f, 0.0f};

private:
    /// EncodeMidSide from the center ramp as loaded, `orders` of its entries stepping.
    /// `outputs` is any vector of streams, or the own mid/side streams (read without a call).
    template <class TOutputs>
    void EncodeLoaded(const Containers::IConstVector<IAudioStream>& inputs, TOutputs& outputs, int sampleCount,
                      int orders)
    {
        CChannelPair pair(inputs, outputs);
        if (!pair.IsWritable())
            return;
        if (orders < 2)
        {
            if (pair.IsContiguous() && pair.IsSameOrApart(sampleCount))
                Kernels::EncodeMidSide(pair.in0, pair.in1, pair.out0, pair.out1, sampleCount, m_CenterRamp[0]);
            else if (pair.IsContiguous())
                EncodeConstant(pair.in0, 1, pair.in1, 1, pair.out0, 1, pair.out1, 1, sampleCount, m_CenterRamp[0]);
            else
                EncodeConstant(pair.in0, pair.inStride0, pair.in1, pair.inStride1, pair.out0, pair.outStride0,
                               pair.out1, pair.outStride1, sampleCount, m_CenterRamp[0]);
            return;
        }
        for (int i = 0; i < sampleCount; ++i)
        {
            const float h = m_CenterRamp[0];
            const float l = pair.in0[i * pair.inStride0];
            const float r = pair.in1[i * pair.inStride1];
            pair.out0[i * pair.outStride0] = ((1.0f + h) * r + (1.0f - h) * l) * 0.5f;
            pair.out1[i * pair.outStride1] = ((1.0f - h) * r - (1.0f + h) * l) * 0.5f;
            StepCenterRamp(orders);
        }
    }

    /// DecodeMidSide from the center ramp as loaded, `orders` of its entries stepping.
    void DecodeLoaded(const Containers::IConstVector<IAudioStream>& inputs, Containers::IVector<IAudioStream>& outputs,
                      int sampleCount, int orders)
    {
        CChannelPair pair(inputs, outputs);
        if (!pair.IsWritable())
            return;
        if (orders < 2)
        {
            if (pair.IsContiguous() && pair.IsSameOrApart(sampleCount))
                Kernels::DecodeMidSide(pair.in0, pair.in1, pair.out0, pair.out1, sampleCount, m_CenterRamp[0]);
            else if (pair.IsContiguous())
                DecodeConstant(pair.in0, 1, pair.in1, 1, pair.out0, 1, pair.out1, 1, sampleCount, m_CenterRamp[0]);
            else
                DecodeConstant(pair.in0, pair.inStride0, pair.in1, pair.inStride1, pair.out0, pair.outStride0,
                               pair.out1, pair.outStride1, sampleCount, m_CenterRamp[0]);
            return;
        }
        for (int i = 0; i < sampleCount; ++i)
        {
            const float h = m_CenterRamp[0];
            const float g = 1.0f / (h * h + 1.0f);
            const float m = pair.in0[i * pair.inStride0];
            const float s = pair.in1[i * pair.inStride1];
            pair.out1[i * pair.outStride1] = ((1.0f - h) * s + (1.0f + h) * m) * g;
            pair.out0[i * pair.outStride0] = ((1.0f - h) * m - (1.0f + h) * s) * g;
            StepCenterRamp(orders);
        }
    }

    /// Data pointers and strides of two input and two output channels. An input without
    /// data reads as silence.
    struct CChannelPair
    {
        /// A missing output stream leaves the pair unwritable.
        CChannelPair(const Containers::IConstVector<IAudioStream>& inputs, Containers::IVector<IAudioStream>& outputs)
            : CChannelPair(inputs, false)
        {
            IAudioStream* o0 = StreamAccess::StreamAt(outputs, 0);
            IAudioStream* o1 = StreamAccess::StreamAt(outputs, 1);
            const StreamAccess::TSamples<float> w0 = o0 ? StreamAccess::WriteSamples(*o0) : StreamAccess::TSamples<float>{};
            const StreamAccess::TSamples<float> w1 = o1 ? StreamAccess::WriteSamples(*o1) : StreamAccess::TSamples<float>{};
            out0 = w0.data;
            out1 = w1.data;
            outStride0 = w0.stride;
            outStride1 = w1.stride;
        }
        /// The inputs only; the constructors above and below set the outputs. A missing input
        /// stream reads as silence.
        CChannelPair(const Containers::IConstVector<IAudioStream>& inputs, bool ownOutputs) : own(ownOutputs)
        {
            const IAudioStream* i0 = StreamAccess::StreamAt(inputs, 0);
            const IAudioStream* i1 = StreamAccess::StreamAt(inputs, 1);
            const StreamAccess::TSamples<const float> r0 =
                i0 ? StreamAccess::ReadSamples(*i0) : StreamAccess::TSamples<const float>{};
            const StreamAccess::TSamples<const float> r1 =
                i1 ? StreamAccess::ReadSamples(*i1) : StreamAccess::TSamples<const float>{};
            in0 = r0.data ? r0.data : Zero();
            in1 = r1.data ? r1.data : Zero();
            inStride0 = r0.data ? r0.stride : 0;
            inStride1 = r1.data ? r1.stride : 0;
        }
        /// The own mid/side streams as outputs: contiguous, their data read without a call.
        CChannelPair(const Containers::IConstVector<IAudioStream>& inputs, CMidSideStreams& outputs)
            : CChannelPair(inputs, true)
        {
            CDynamicAudioStream* streams = outputs.GetElements().GetData();
            out0 = streams[0].GetDataMutable();
            out1 = streams[1].GetDataMutable();
            outStride0 = 1;
            outStride1 = 1;
        }
        /// From data pointers and strides; an input without data reads as silence.
        CChannelPair(const float* i0, int s0, const float* i1, int s1, float* o0, int t0, float* o1, int t1)
            : in0(i0 ? i0 : Zero()), in1(i1 ? i1 : Zero()), inStride0(i0 ? s0 : 0), inStride1(i1 ? s1 : 0), out0(o0),
              out1(o1), outStride0(t0), outStride1(t1), own(false)
        {
        }
        /// The sample an input without data reads.
        static const float* Zero()
        {
            static const float zero = 0.0f;
            return &zero;
        }
        bool IsWritable() const { return out0 && out1; }
        bool IsContiguous() const { return inStride0 == 1 && inStride1 == 1 && outStride0 == 1 && outStride1 == 1; }
        /// For contiguous streams of n samples: every two of the four buffers are the same or
        /// apart, so that the eight-lane kernels compute what the plain loops do.
        bool IsSameOrApart(int n) const
        {
            using Kernels::AreSameOrApart;
            // The own streams are buffers of their own, apart from each other and from any
            // input; in place, the pairs across the channels are the outputs' pair.
            if (own)
                return true;
            if (in0 == out0 && in1 == out1)
                return AreSameOrApart(out0, out1, n);
            return AreSameOrApart(in0, out0, n) && AreSameOrApart(in0, out1, n) && AreSameOrApart(in1, out0, n) &&
                   AreSameOrApart(in1, out1, n) && AreSameOrApart(out0, out1, n);
        }

        const float* in0;
        const float* in1;
        int inStride0;
        int inStride1;
        float* out0;
        float* out1;
        int outStride0;
        int outStride1;
        /// The outputs are the own mid/side streams.
        bool own;
    };

    /// The fused pass of Process: for a block without value sets whose two inputs and two
    /// outputs are contiguous and, any two of them, the same buffer or apart, the two outputs
    /// apart. (On one output buffer the three passes leave there what the inner filter wrote
    /// last, which one pass does not give.) The center stays
    /// where it is, the inner filter takes the block as its Process would and gives the factor
    /// of mid and of side; the mid/side streams are not used. False, with nothing changed, for
    /// any other block.
    bool ProcessSteady(const CProcessBlock& block)
    {
        if (block.variations && SetsOf(*block.variations) > 0)
            return false;
        const CChannelPair pair = PairOf(*block.inputs, *block.outputs);
        if (!pair.IsWritable() || !pair.IsContiguous() || !pair.IsSameOrApart(block.sampleCount) ||
            pair.out0 == pair.out1)
            return false;
        float gains[2];
        m_Inner.StartSteadyBlock(gains);
        m_InnerVariations.Resize(0);
        Kernels::MidSideGain(pair.in0, pair.in1, pair.out0, pair.out1, block.sampleCount, m_CenterRamp[0], gains[0],
                             gains[1]);
        return true;
    }

    /// The channel pair of two inputs and two outputs; the host's channel vectors, whose
    /// streams are views of one class, read in place.
    static CChannelPair PairOf(const Containers::IConstVector<IAudioStream>& inputs,
                               Containers::IVector<IAudioStream>& outputs)
    {
        const CAudioStreams* in = StreamAccess::ExactType<const CAudioStreams>(inputs);
        CAudioStreams* out = StreamAccess::ExactType<CAudioStreams>(outputs);
        if (!in || !out || in->GetCount() < 2 || out->GetCount() < 2)
            return CChannelPair(inputs, outputs);
        const CAudioStream& l = static_cast<const CAudioStream&>(in->GetAt(0));
        const CAudioStream& r = static_cast<const CAudioStream&>(in->GetAt(1));
        CAudioStream& left = static_cast<CAudioStream&>(out->GetAtMutable(0));
        CAudioStream& right = static_cast<CAudioStream&>(out->GetAtMutable(1));
        return CChannelPair(l.GetData(), l.GetStride(), r.GetData(), r.GetStride(), left.GetDataMutable(),
                            left.GetStride(), right.GetDataMutable(), right.GetStride());
    }

    /// The number of value sets, without a call for the framework's own variations.
    static int SetsOf(const IParamsVariations& variations)
    {
        const CDynamicParamsVariations* own = StreamAccess::ExactType<const CDynamicParamsVariations>(variations);
        return own ? own->GetCount() : variations.GetCount();
    }

    // With a constant h the same expressions as in the ramped loops, for strided streams and
    // for contiguous ones that overlap partly (the kernels take the others).
    static inline void EncodeConstant(const float* l, int ls, const float* r, int rs, float* m, int ms, float* s,
                                      int ss, int sampleCount, float h)
    {
        const float p = 1.0f + h;
        const float q = 1.0f - h;
        for (int i = 0; i < sampleCount; ++i)
        {
            const float left = l[i * ls];
            const float right = r[i * rs];
            m[i * ms] = (p * right + q * left) * 0.5f;
            s[i * ss] = (q * right - p * left) * 0.5f;
        }
    }

    static inline void DecodeConstant(const float* m, int ms, const float* s, int ss, float* l, int ls, float* r,
                                      int rs, int sampleCount, float h)
    {
        const float p = 1.0f + h;
        const float q = 1.0f - h;
        const float g = 1.0f / (h * h + 1.0f);
        for (int i = 0; i < sampleCount; ++i)
        {
            const float mid = m[i * ms];
            const float side = s[i * ss];
            r[i * rs] = (q * side + p * mid) * g;
            l[i * ls] = (q * mid - p * side) * g;
        }
    }

    /// Loads up to 3 ramp entries from the block's value sets; returns how many of them
    /// step. Trailing differences of 0 would add exactly nothing to h, so they are not
    /// counted: a block that ramps only the gains converts with a constant h.
    int LoadCenterCoefficients(const IParamsVariations* variations)
    {
        const int sets = variations ? variations->GetCount() : 0;
        return sets > 0 ? LoadCenterSets(*variations, sets > 3 ? 3 : sets) : 0;
    }

    /// LoadCenterCoefficients of `orders` value sets (1 to 3).
    int LoadCenterSets(const IParamsVariations& variations, int orders)
    {
        for (int k = 0; k < orders; ++k)
            SetCenterCoefficient(variations.GetAt(k), k);
        while (orders >= 2 && m_CenterRamp[orders - 1] == 0.0f)
            --orders;
        return orders;
    }

    void StepCenterRamp(int orders)
    {
        for (int k = orders - 2; k >= 0; --k)
            m_CenterRamp[k] += m_CenterRamp[k + 1];
    }

    /// The block's value sets without the extra parameter, trailing all-zero sets dropped.
    void MapVariations(const IParamsVariations* variations)
    {
        if (!variations || variations->GetCount() < 1)
            m_InnerVariations.Resize(0);
        else
            MapSets(*variations);
    }

    /// MapVariations of a block with value sets.
    void MapSets(const IParamsVariations& variations)
    {
        const int count = variations.GetAt(0).GetCount() - 1;
        m_InnerVariations.CopyRange(&variations, m_bExtraLast ? 0 : 1, count > 0 ? count : 0);
        TrimParamsVariations(m_InnerVariations);
    }

    /// Room in both mid/side streams for `maxSamples`, keeping their lengths.
    void Reserve(int maxSamples)
    {
        for (int c = 0; c < 2; ++c)
        {
            CDynamicAudioStream& stream = m_MidSideStreams.GetElements().GetData()[c];
            const int length = stream.GetLength();
            if (stream.GetCapacity() < maxSamples)
            {
                stream.Resize(maxSamples, false);
                stream.Resize(length, false);
            }
        }
    }

    const char* MidSuffix() const { return m_InputParamsInfo.GetMidSuffix(); }
    const char* SideSuffix() const { return m_InputParamsInfo.GetSideSuffix(); }

    void PlaceExtra()
    {
        if (m_bExtraLast)
        {
            m_InputParams.Swap();
            m_nCenterIndex = m_InputParams.GetCount() - 1;
        }
        else
            m_nCenterIndex = 0;
    }

protected:
    int m_nCenterIndex;
    TFilter m_Inner;

private:
    CParamInfos m_InputParamsInfo;
    CParamInfos m_OutputParamsInfo;
    CStringInfos m_OutputStringsInfo;
    CCurveInfos m_OutputCurvesInfo;
    CSurfaceInfos m_OutputSurfacesInfo;
    CExtraParamInfos m_ExtraParamsInfo;
    /// The extra description and the inner list, one after the other in the flag's order.
    Containers::TVectorMux<DataModel::Objects::IConstParamInfo> m_InputParams;
    CDynamicParamsVariations m_InnerVariations;
    CMidSideStreams m_MidSideStreams;
    bool m_bExtraLast;
    int m_nMaxBlockSize;
    /// The inner filter's channel counts, fixed at its construction.
    int m_nInnerInputs;
    int m_nInnerOutputs;
};

} // namespace Orvex::Audio::DSP
