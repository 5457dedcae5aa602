/*
 * Scales one channel by a gain that can be steady or ramped within a block. Values in dB arrive
 * through SetParamsValues or as up to three variation sets, are turned into linear factors by
 * LinearGain, and are kept in the coefficients that ProcessAudio multiplies with and steps. The
 * coefficients outlive the block, so the next one goes on from the gain reached. UpdateOutputs
 * publishes that gain as a curve and flags it when it has changed.
 */
#include "audio/dsp/CGain.h"

#include <cstring>

#include "audio/dsp/CDynamicParamsVariations.h"
#include "audio/dsp/SampleKernels.h"
#include "audio/dsp/StreamAccess.h"
#include "datamodel/CParamValueToText.h"
#include "datamodel/CProductInfo.h"
#include "math/FunctionsLibrary.h"

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CCurveInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;
using Math::FunctionsLibrary::FromdB;

namespace {

// Must match the size of the coefficient and cache arrays in the class, which are indexed by
// order.
const int kMaxOrders = 3;

// The shared descriptions, built on the first construction (main thread) and copied into
// every instance.
struct CGainDescriptions
{
    CGainDescriptions()
        : gain(2, -60.0f, 60.0f, 0.0f, "Gain", "dB", "", new CParamValueToText("%+.1f", false, "{value}"), true),
          gainResponse("Frequency Response (Gain)", "", Frequency(),
                       CParamInfo(2, FromdB(-40.0f), FromdB(40.0f), FromdB(0.0f), "Gain", "dB", "", nullptr, false),
                       nullptr),
          phaseResponse("Frequency Response (Phase)", "", Frequency(),
                        CParamInfo(2, 0.0f, 1.0f, 0.0f, "Phase", "", "", nullptr, false), nullptr),
          processInfo(1, 1), product("Gain", "1", "Orvex", "")
    {
    }

    static CParamInfo Frequency()
    {
        return CParamInfo(2, 20.0f, 22000.0f, 20.0f, "Frequency", "Hz", "", nullptr, false);
    }

    CParamInfo gain;
    CCurveInfo gainResponse;
    CCurveInfo phaseResponse;
    CProcessInfo processInfo;
    DataModel::Objects::CProductInfo product;
};

// The constructor of CGain calls this first, so the later queries for product and process info
// find the object already built.
const CGainDescriptions& Descriptions()
{
    static const CGainDescriptions descriptions;
    return descriptions;
}

} // namespace

CGain::CGain() : m_GainCurve(0.0f), m_PhaseCurve(0.0f), m_CurvesDirty(2)
{
    const CGainDescriptions& descriptions = Descriptions();
    m_InputParamsInfo.GetElements().Resize(1, true);
    m_InputParamsInfo.GetElements().GetData()[0] = descriptions.gain;
    m_OutputCurvesInfo.GetElements().Resize(2, true);
    m_OutputCurvesInfo.GetElements().GetData()[0] = descriptions.gainResponse;
    m_OutputCurvesInfo.GetElements().GetData()[1] = descriptions.phaseResponse;
    BuildOutputs();
}

// The virtual base IFilter is initialised here by the most derived class. The curve list is
// rebuilt, not copied, because it holds pointers to the curves inside its own object.
CGain::CGain(const CGain& source)
    : IFilter(), CBaseCoreDSPFilter(source), m_GainCurve(0.0f), m_PhaseCurve(0.0f), m_CurvesDirty(2)
{
    BuildOutputs();
}

CGain::~CGain() = default;

// Shared by both constructors. The list ends up pointing at this instance's two curves, in the
// order of their descriptions and dirty flags.
void CGain::BuildOutputs()
{
    // Unity: the owner applies the defaults or a block's values before the first sample.
    for (float& coefficient : m_GainCoefficients)
        coefficient = 1.0f;
    for (int order = 0; order < kMaxOrders; ++order)
    {
        m_LastdBBits[order] = 0;
        m_LastLinear[order] = 0.0f;
        m_HasLast[order] = false;
    }
    m_OutputCurves.GetVector().Resize(2, true);
    m_OutputCurves.GetVector().GetData()[0] = &m_GainCurve;
    m_OutputCurves.GetVector().GetData()[1] = &m_PhaseCurve;
}

IFilter* CGain::Clone() const { return new CGain(*this); }

const DataModel::Objects::IConstProductInfo& CGain::GetInfo() const { return Descriptions().product; }

const IProcessInfo& CGain::GetProcessInfo() const { return Descriptions().processInfo; }

void CGain::SetParamsValues(const Containers::IConstValueVector<float>& values)
{
    if (m_dSampleRate == 0.0)
        return;
    // Only the gain itself is set. The ramp factors keep their old values, which is harmless
    // because a block without a second variation set does not use them.
    if (values.GetCount() == 1)
        m_GainCoefficients[0] = LinearGain(0, values.GetValueAt(0));
}

// Each order has its own cache, since a ramp's start value and its change per sample differ. A
// host that repeats the same values block after block then pays for no further conversion.
float CGain::LinearGain(int order, float dB)
{
    uint32_t bits;
    std::memcpy(&bits, &dB, sizeof bits);
    // The flag is needed because 0 dB has the bits 0, the same as the cleared cache, and would
    // otherwise return the cleared gain of 0. Comparing bits also lets a repeated NaN match
    // itself, which a float comparison would not.
    if (!m_HasLast[order] || bits != m_LastdBBits[order])
    {
        m_LastdBBits[order] = bits;
        m_LastLinear[order] = FromdB(dB);
        m_HasLast[order] = true;
    }
    return m_LastLinear[order];
}

IFilter::ICurves& CGain::GetOutputCurves() { return m_OutputCurves; }

IFilter::IDirtyFlags& CGain::GetOutputCurvesDirty() { return m_CurvesDirty; }

float CGain::GetGainCoefficient(int order) const
{
    return order >= 0 && order < kMaxOrders ? m_GainCoefficients[order] : 0.0f;
}

void CGain::UpdateOutputs()
{
    // The curve starts at 0 and the gain at 1, so the first update marks it dirty. The phase flag
    // is not set here, as that curve stays at 0.
    if (m_GainCurve.GetValue() != m_GainCoefficients[0])
    {
        m_GainCurve.SetValue(m_GainCoefficients[0]);
        m_CurvesDirty.GetElements().GetData()[0].SetDirty();
    }
    m_PhaseCurve.SetValue(0.0f);
}

void CGain::ProcessAudio(const Containers::IConstVector<IAudioStream>& inputs,
                         Containers::IVector<IAudioStream>& outputs, int sampleCount,
                         const IParamsVariations* variations)
{
    const IAudioStream* input = StreamAccess::StreamAt(inputs, 0);
    IAudioStream* output = StreamAccess::StreamAt(outputs, 0);
    if (!input || !output)
        return;

    int orders = 0;
    if (variations)
    {
        // The host adapter's and the wrappers' variations are counted without a call.
        const CDynamicParamsVariations* own = StreamAccess::ExactType<const CDynamicParamsVariations>(*variations);
        const int sets = own ? own->GetCount() : variations->GetCount();
        // Sets beyond the third are ignored.
        orders = sets < kMaxOrders ? sets : kMaxOrders;
        for (int j = 0; j < orders; ++j)
        {
            const Containers::IConstValueVector<float>& entry = variations->GetAt(j);
            // An entry that does not hold exactly one value leaves the coefficient of its order as
            // it was.
            if (entry.GetCount() == 1)
                m_GainCoefficients[j] = LinearGain(j, entry.GetValueAt(0));
        }
    }

    // Each property of the two streams is read once.
    const StreamAccess::TSamples<float> target = StreamAccess::WriteSamples(*output);
    float* out = target.data;
    // The variations are already loaded by now, so their start values count even if there is
    // nowhere to write; the ramp is just not stepped.
    if (!out)
        return;
    // A stream without data reads as silence.
    static const float zero = 0.0f;
    const StreamAccess::TSamples<const float> source = StreamAccess::ReadSamples(*input);
    const float* in = source.data ? source.data : &zero;
    // Stride 0 makes the loop read the single zero again for each sample.
    const int inStride = source.data ? source.stride : 0;
    const int outStride = target.stride;

    if (inStride == 1 && outStride == 1)
    {
        // Fewer than two sets mean that the gain does not move within the block. Buffers that
        // overlap only in part fail the test and take the sample-by-sample loop at the end.
        if (orders < 2 && Kernels::AreSameOrApart(in, out, sampleCount))
        {
            // A steady gain over contiguous buffers, the usual host case (in place or not): the
            // same products, eight at a time.
            Kernels::Scale(in, out, sampleCount, m_GainCoefficients[0]);
            return;
        }
        if (orders == 2)
        {
            // A ramp over contiguous buffers: the recurrence alone in the loop.
            float g0 = m_GainCoefficients[0];
            const float g1 = m_GainCoefficients[1];
            // The sample is scaled before the gain is stepped, so the first one gets the start
            // value. With g0 = 1 and g1 = 0.5, three samples are scaled by 1, 0.5 and 0.25, and
            // 0.125 is stored for the next block.
            for (int n = 0; n < sampleCount; ++n)
            {
                out[n] = in[n] * g0;
                g0 = g0 * g1;
            }
            m_GainCoefficients[0] = g0;
            return;
        }
    }

    float g0 = m_GainCoefficients[0];
    float g1 = m_GainCoefficients[1];
    const float g2 = m_GainCoefficients[2];
    // Handles the remaining cases: other strides, three sets, partly overlapping buffers. The
    // order of the steps matters, g1 before g0: from g0 = 1, g1 = 1 and g2 = 2 the factors are 1,
    // 2, 8.
    for (int n = 0; n < sampleCount; ++n)
    {
        out[n * outStride] = in[n * inStride] * g0;
        if (orders == 3)
            g1 = g1 * g2;
        if (orders >= 2)
            g0 = g0 * g1;
    }
    // Stores what the loop may have changed; g2 is constant and needs no store. With fewer than
    // two sets both values go back as they were.
    m_GainCoefficients[0] = g0;
    m_GainCoefficients[1] = g1;
}

} // namespace Orvex::Audio::DSP::Filters
