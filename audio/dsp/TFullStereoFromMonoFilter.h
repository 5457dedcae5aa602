#pragma once

#include "audio/dsp/CDynamicParamsVariations.h"
#include "audio/dsp/TStereoFromMonoFilter.h"

namespace Orvex::Audio::DSP {

/// A stereo filter of two one-channel TFilter instances in which each channel has its own
/// values for a range of TFilter's parameters: each parameter first to last is listed twice,
/// with " (L)" and then " (R)" appended; the parameters outside the range stay shared.
///
/// With n inner parameters, the range first to L (last -1 resolved) and k = L - first + 1,
/// the wrapper's list is: shared 0 to first - 1, the k left copies, the k right copies, then
/// the shared rest. Values vectors and every value set of a block's variations hold the
/// whole list.
template <class TFilter>
class TFullStereoFromMonoFilter final : public TStereoFromMonoFilter<TFilter>
{
    typedef TStereoFromMonoFilter<TFilter> Base;

public:
    typedef typename Base::CParamInfos CParamInfos;

    /// Every inner parameter per channel by default (0 to -1). After -1 is resolved,
    /// 0 <= first <= last + 1 <= inner parameter count must hold.
    explicit TFullStereoFromMonoFilter(int first = 0, int last = -1)
        : Base(), m_InputParamsInfo(this->m_Left.GetInputParamsInfo(), first, last),
          m_Variations(3, InnerParamsCount()), m_RightVariations(3, InnerParamsCount())
    {
    }

    /// The base's copy, the source's list and range, and fresh per-channel variations.
    TFullStereoFromMonoFilter(const TFullStereoFromMonoFilter& source)
        : IFilter(), Base(source), m_InputParamsInfo(source.m_InputParamsInfo), m_Variations(3, InnerParamsCount()),
          m_RightVariations(3, InnerParamsCount())
    {
    }

    TFullStereoFromMonoFilter& operator=(const TFullStereoFromMonoFilter&) = delete;
    ~TFullStereoFromMonoFilter() override = default;

    IFilter* Clone() const override { return new TFullStereoFromMonoFilter(*this); }
    /// [main-thread] Both inner filters with the same flag pointer; then the per-channel value
    /// sets are sized to the inner parameter count.
    void SetSampleRate(double rate, bool* resetToDefaults) override
    {
        Base::SetSampleRate(rate, resetToDefaults);
        m_Variations.SetParamsCount(InnerParamsCount());
        m_RightVariations.SetParamsCount(InnerParamsCount());
    }
    const IFilter::IParamInfos& GetInputParamsInfo() const override { return m_InputParamsInfo; }
    IFilter::IParamInfos& GetInputParamsInfo() override { return m_InputParamsInfo; }
    /// Each inner filter gets its channel's values of the whole list.
    void SetParamsValues(const Containers::IConstValueVector<float>& values) override
    {
        m_Variations.Resize(1);
        CDynamicParamsValues& set = m_Variations.GetAtMutable(0);
        FillChannel(values, set, true);
        this->m_Left.SetParamsValues(set);
        FillChannel(values, set, false);
        this->m_Right.SetParamsValues(set);
    }

    // Processing. [audio-thread] The per-channel variations keep their storage; nothing
    // allocates once the sample rate was set (blocks carry at most 3 value sets).
    /// Each inner filter runs with its channel and its own variations, trimmed so that it
    /// sees a ramp only when one of its own parameters moves (never null, maybe empty).
    void Process(const CProcessBlock& block) override
    {
        MapVariations(block.variations);
        this->ProcessChannels(block, &m_Variations, &m_RightVariations);
    }
    /// Both inner filters run as in Process; true when either produced output.
    bool ProcessSilence(const CProcessBlock& block) override
    {
        MapVariations(block.variations);
        return this->ProcessSilenceChannels(block, &m_Variations, &m_RightVariations);
    }

    /// [audio-thread] Only where TScalesWhenSteady<TFilter> holds: what Process does to a block
    /// without value sets, but for the samples (both channels' variations emptied); gains[0]
    /// and gains[1] are the factors of channel 0 and channel 1.
    void StartSteadyBlock(float* gains)
    {
        m_Variations.Resize(0);
        m_RightVariations.Resize(0);
        Base::StartSteadyBlock(gains);
    }

    int GetFirst() const { return m_InputParamsInfo.GetFirst(); }
    /// As given: -1 for the last inner parameter.
    int GetLast() const { return m_InputParamsInfo.GetLast(); }

private:
    int InnerParamsCount() const { return this->m_Left.GetInputParamsInfo().GetCount(); }
    int ResolvedLast() const
    {
        const int last = m_InputParamsInfo.GetLast();
        return last == -1 ? InnerParamsCount() - 1 : last;
    }

    /// One channel's values of the whole list: the head, then the tail after the other
    /// channel's copies, up to the inner parameter count. Left: wrapper 0 to L, then
    /// everything after the right copies; right: wrapper 0 to first - 1, then everything from
    /// L + 1 on.
    void FillChannel(const Containers::IConstValueVector<float>& values, CDynamicParamsValues& set, bool left) const
    {
        const int n = InnerParamsCount();
        const int first = m_InputParamsInfo.GetFirst();
        const int last = ResolvedLast();
        const int headEnd = left ? last + 1 : first;
        const int tailBegin = left ? 2 * last - first + 2 : last + 1;
        const int count = values.GetCount();
        set.Resize(n, false);
        int target = 0;
        for (int i = 0; i < headEnd && i < count; ++i)
            set.SetValueAt(target++, values.GetValueAt(i));
        for (int i = tailBegin; i < count && target < n; ++i)
            set.SetValueAt(target++, values.GetValueAt(i));
    }

    /// Rebuilds both channels' variations from the block's in one pass over its value sets;
    /// a block without sets only empties them.
    void MapVariations(const IParamsVariations* variations)
    {
        const int sets = variations ? variations->GetCount() : 0;
        if (sets < 1)
        {
            m_Variations.Resize(0);
            m_RightVariations.Resize(0);
            return;
        }
        MapSets(*variations, sets);
    }

    /// MapVariations of a block with `sets` value sets (at least one).
    void MapSets(const IParamsVariations& variations, int sets)
    {
        m_Variations.Resize(sets, true);
        m_RightVariations.Resize(sets, true);
        for (int i = 0; i < sets; ++i)
        {
            const Containers::IConstValueVector<float>& set = variations.GetAt(i);
            FillChannel(set, m_Variations.GetAtMutable(i), true);
            FillChannel(set, m_RightVariations.GetAtMutable(i), false);
        }
        TrimParamsVariations(m_Variations);
        TrimParamsVariations(m_RightVariations);
    }

    CParamInfos m_InputParamsInfo;
    /// The left channel's variations (also the one value set of SetParamsValues), then the
    /// right channel's.
    CDynamicParamsVariations m_Variations;
    CDynamicParamsVariations m_RightVariations;
};

/// Both channels scale as the inner filter does.
template <class TFilter>
struct TScalesWhenSteady<TFullStereoFromMonoFilter<TFilter>> : TScalesWhenSteady<TFilter>
{
};

} // namespace Orvex::Audio::DSP
