#pragma once

#include "audio/dsp/TMidSideFromStereoFilterBase.h"
#include "datamodel/CParamValueToText.h"

namespace Orvex::Audio::DSP {

/// The mid/side filter over a stereo filter TFilter with the extra parameter "Center"
/// (-100 to 100 %, default 0): the center coefficient is h = Center x 0.01. With the
/// full-stereo gain inside, the input list reads "Center", "Gain (M)", "Gain (S)".
template <class TFilter>
class TMidSideFromStereoFilter final : public TMidSideFromStereoFilterBase<TFilter>
{
    typedef TMidSideFromStereoFilterBase<TFilter> Base;

public:
    /// "Center" comes first unless `extraLast` is set.
    explicit TMidSideFromStereoFilter(bool extraLast = false) : Base("(M)", "(S)", extraLast)
    {
        this->SetExtraParamInfo(CenterInfo());
    }
    /// A copy of the source's inner filter and a fresh "Center" description.
    TMidSideFromStereoFilter(const TMidSideFromStereoFilter& source) : IFilter(), Base(source)
    {
        this->SetExtraParamInfo(CenterInfo());
    }
    TMidSideFromStereoFilter& operator=(const TMidSideFromStereoFilter&) = delete;
    ~TMidSideFromStereoFilter() override = default;

    IFilter* Clone() const override { return new TMidSideFromStereoFilter(*this); }

    /// [audio-thread] Ramp entry `order` = the "Center" value of `values` x 0.01.
    void SetCenterCoefficient(const Containers::IConstValueVector<float>& values, int order) override
    {
        if (order < 0 || order >= 3 || this->m_nCenterIndex >= values.GetCount())
            return;
        this->m_CenterRamp[order] = values.GetValueAt(this->m_nCenterIndex) * 0.01f;
    }

private:
    static DataModel::Objects::CParamInfo CenterInfo()
    {
        return DataModel::Objects::CParamInfo(
            2, -100.0f, 100.0f, 0.0f, "Center", "%", "Defines the Center of Mid/Side conversion",
            new DataModel::Objects::CParamValueToText("%+.0f", false, "{value}"), true);
    }
};

} // namespace Orvex::Audio::DSP
