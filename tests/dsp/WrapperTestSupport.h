#pragma once

#include <string>
#include <vector>

#include "FilterTestSupport.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/COutputDataSync.h"
#include "audio/dsp/CParamsValues.h"

namespace DspTest {

/// A gain filter whose tail length a test sets, so that silent blocks run before they skip.
class CTailedGain : public Orvex::Audio::DSP::Filters::CGain
{
public:
    void SetTail(int samples) { m_nTailLength = samples; }
    IFilter* Clone() const override { return new CTailedGain(*this); }
};

/// A one-channel filter with three input parameters "A", "B", "C" that records what it is
/// given: the values of SetParamsValues, the variations and input samples of every audio
/// run. Its audio hook copies the input to the output, so that a wrapper around it shows
/// its own conversion only.
class CMonoProbe : public CBaseCoreDSPFilter
{
public:
    CMonoProbe() : m_Info(1, 1)
    {
        const char* names[] = {"A", "B", "C"};
        m_InputParamsInfo.GetElements().Resize(3, true);
        for (int i = 0; i < 3; ++i)
        {
            m_InputParamsInfo.GetElements().GetData()[i].SetName(names[i]);
            m_InputParamsInfo.GetElements().GetData()[i].SetDefault(float(i + 1));
        }
    }

    IFilter* Clone() const override { return new CMonoProbe(*this); }
    const Orvex::DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        static const Orvex::DataModel::Objects::CProductInfo info("Mono probe", "1", "", "");
        return info;
    }
    const IProcessInfo& GetProcessInfo() const override { return m_Info; }

    void SetParamsValues(const Orvex::Containers::IConstValueVector<float>& values) override
    {
        applied.push_back(Values(values));
    }

    static std::vector<float> Values(const Orvex::Containers::IConstValueVector<float>& values)
    {
        std::vector<float> result;
        for (int i = 0; i < values.GetCount(); ++i)
            result.push_back(values.GetValueAt(i));
        return result;
    }

    void SetTail(int samples) { m_nTailLength = samples; }

    std::vector<std::vector<float>> applied;
    /// Per audio run: null variations or the value sets given.
    std::vector<bool> variationsWereNull;
    std::vector<std::vector<std::vector<float>>> variations;
    std::vector<std::vector<float>> inputs;

protected:
    void ProcessAudio(const Orvex::Containers::IConstVector<IAudioStream>& in,
                      Orvex::Containers::IVector<IAudioStream>& out, int sampleCount,
                      const IParamsVariations* given) override
    {
        variationsWereNull.push_back(given == nullptr);
        std::vector<std::vector<float>> sets;
        for (int j = 0; given && j < given->GetCount(); ++j)
            sets.push_back(Values(given->GetAt(j)));
        variations.push_back(sets);
        std::vector<float> samples;
        const IAudioStream& input = in.GetAt(0);
        IAudioStream& output = out.GetAtMutable(0);
        for (int n = 0; n < sampleCount; ++n)
        {
            const float x = input.GetData()[n * input.GetStride()];
            samples.push_back(x);
            output.GetDataMutable()[n * output.GetStride()] = x;
        }
        inputs.push_back(samples);
    }

private:
    CProcessInfo m_Info;
};

/// A one-channel filter with one output parameter "Level" whose value vector is replaced by
/// another one on every refresh (holding the refresh count), and an output synchroniser.
class COutputsProbe : public CMonoProbe
{
public:
    COutputsProbe() : m_First(1, nullptr), m_Second(1, nullptr), m_pCurrent(&m_First)
    {
        m_OutputParamsInfo.GetElements().Resize(1, true);
        m_OutputParamsInfo.GetElements().GetData()[0].SetName("Level");
    }
    COutputsProbe(const COutputsProbe& source)
        : IFilter(), CMonoProbe(source), m_First(1, nullptr), m_Second(1, nullptr), m_pCurrent(&m_First)
    {
    }

    IFilter* Clone() const override { return new COutputsProbe(*this); }
    Orvex::Containers::IValueVector<float>& GetOutputParamsValues() override { return *m_pCurrent; }
    IOutputDataSync* GetOutputDataSync() override { return withSync ? &sync : nullptr; }

    bool withSync = false;
    COutputDataSync sync;

protected:
    void UpdateOutputs() override
    {
        ++m_nRefreshes;
        m_pCurrent = m_pCurrent == &m_First ? &m_Second : &m_First;
        m_pCurrent->SetValueAt(0, float(m_nRefreshes));
    }

private:
    CParamsValues m_First;
    CParamsValues m_Second;
    CParamsValues* m_pCurrent;
    int m_nRefreshes = 0;
};

/// Variations of several parameters: sets[j] is value set j.
inline CDynamicParamsVariations Sets(const std::vector<std::vector<float>>& sets)
{
    const int params = sets.empty() ? 0 : int(sets[0].size());
    CDynamicParamsVariations variations(int(sets.size()), params);
    for (int j = 0; j < int(sets.size()); ++j)
        for (int i = 0; i < params; ++i)
            variations.GetAtMutable(j).SetValueAt(i, sets[j][i]);
    return variations;
}

/// The names of a list of descriptions, in order.
template <class TVector>
std::vector<std::string> Names(const TVector& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i).GetName() ? list.GetAt(i).GetName() : "(null)");
    return names;
}

} // namespace DspTest
