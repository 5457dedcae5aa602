#pragma once

#include <cstdint>

#include "audio/dsp/CBaseCoreDSPFilter.h"
#include "audio/dsp/CDirty.h"
#include "audio/dsp/CProcessInfo.h"
#include "audio/dsp/TScalesWhenSteady.h"
#include "core/TPointersValueVector.h"
#include "math/CConstantFunction.h"

namespace Orvex::Audio::DSP::Filters {

/// Gain of one channel in decibels ("Gain", -60 to 60 dB), ramped over each block as a
/// geometric progression of the linear gain, that is linearly in dB. Publishes two output
/// curves: the gain (linear) and the phase (always 0) over frequency.
class CGain : public CBaseCoreDSPFilter
{
public:
    typedef CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty> CDirtyFlags;

    /// The descriptions, one input and one output channel; the gain starts at 0 dB until the
    /// sample rate is set with the defaults or a block brings variations.
    CGain();
    /// Copies the base part; the curves and their flags start fresh, the gain at 0 dB.
    CGain(const CGain& source);
    CGain& operator=(const CGain&) = delete;
    ~CGain() override;

    IFilter* Clone() const override;
    /// "Gain", version "1".
    const DataModel::Objects::IConstProductInfo& GetInfo() const override;
    /// One in, one out, named "In" and "Out".
    const IProcessInfo& GetProcessInfo() const override;
    /// [audio-thread] One value: the gain in dB, applied from the next sample. Ignored before
    /// the sample rate is known and for any other count.
    void SetParamsValues(const Containers::IConstValueVector<float>& values) override;
    /// The gain curve, then the phase curve.
    ICurves& GetOutputCurves() override;
    /// Flag 0 for the gain curve, flag 1 for the phase curve.
    IDirtyFlags& GetOutputCurvesDirty() override;

    /// g0 (linear gain of the next sample), g1 (its factor per sample), g2 (g1's factor).
    float GetGainCoefficient(int order) const;

    /// [audio-thread] What Process does to a block without value sets, but for the samples:
    /// the silence count cleared. gains[0] is the factor of those samples, the gain reached.
    void StartSteadyBlock(float* gains)
    {
        m_nSilentSamples = 0;
        gains[0] = m_GainCoefficients[0];
    }

protected:
    /// [audio-thread] Sets the gain curve to the current gain (marking it dirty when it
    /// changed) and the phase curve to 0.
    void UpdateOutputs() override;
    /// [audio-thread] Channel 0 only: out = in * g0, with up to three ramp entries loaded at
    /// the block start and stepped after every sample; the gain reached carries over.
    void ProcessAudio(const Containers::IConstVector<IAudioStream>& inputs, Containers::IVector<IAudioStream>& outputs,
                      int sampleCount, const IParamsVariations* variations) override;

private:
    void BuildOutputs();
    /// FromdB(dB) for ramp entry `order`, computed again only when the value differs (in
    /// its bits) from the one seen last for that entry.
    float LinearGain(int order, float dB);

    float m_GainCoefficients[3];
    uint32_t m_LastdBBits[3];
    float m_LastLinear[3];
    bool m_HasLast[3];
    Math::CConstantFunction m_GainCurve;
    Math::CConstantFunction m_PhaseCurve;
    Containers::TPointersValueVector<Math::IFunction> m_OutputCurves;
    CDirtyFlags m_CurvesDirty;
};

} // namespace Orvex::Audio::DSP::Filters

namespace Orvex::Audio::DSP {

/// A block without value sets is scaled by the gain reached.
template <>
struct TScalesWhenSteady<Filters::CGain> : std::true_type
{
};

} // namespace Orvex::Audio::DSP
