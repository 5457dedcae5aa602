#include <algorithm>
#include <cmath>

#include "host/validate/CTestBuffers.h"
#include "host/validate/CheckSupport.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;

namespace {

constexpr double kRate = 48000;
constexpr int32_t kBlock = 512;
// 32 blocks of 512 at 48 kHz: 340 ms, far beyond any fade or ramp of a sound effect.
constexpr int32_t kSettleBlocks = 32;

// The steady signal: the same noise in every block, so that two instances given the same
// values give the same output.
constexpr uint32_t kSignalSeed = 20240531u;
constexpr float kAmplitude = 0.25f;

// The largest difference between two outputs, over every channel of one block.
float LargestDifference(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b)
{
    float largest = 0;
    for (size_t c = 0; c < a.size() && c < b.size(); ++c)
        for (size_t i = 0; i < a[c].size() && i < b[c].size(); ++i)
            largest = std::max(largest, std::fabs(a[c][i] - b[c][i]));
    return largest;
}

std::vector<std::vector<float>> CopyOutputs(const CTestBuffers& buffers)
{
    std::vector<std::vector<float>> outputs;
    for (int32_t c = 0; c < buffers.GetOutputCount(); ++c)
        outputs.emplace_back(buffers.GetOutput(c), buffers.GetOutput(c) + kBlock);
    return outputs;
}

// Outputs that differ by no more than this are the same: far below any audible change, far
// above the rounding of two paths to the same value.
constexpr float kSameOutput = 1e-5f;

class COutputProbe
{
public:
    COutputProbe(IValidatedBundle& bundle, const std::vector<double>& values)
        : m_bundle(bundle), m_values(values),
          m_buffers(bundle.GetDescription().inputChannels, bundle.GetDescription().outputChannels, kBlock)
    {
    }

    // A fresh instance with the values set; null with a reason in error.
    std::unique_ptr<IValidatedInstance> Start(std::string& error)
    {
        std::unique_ptr<IValidatedInstance> instance = CreateInitialized(m_bundle, kRate, kBlock, error);
        if (!instance)
            return nullptr;
        for (size_t i = 0; i < m_values.size(); ++i)
            instance->SetNormalizedValue(static_cast<int32_t>(i), m_values[i]);
        return instance;
    }

    // count blocks of the steady signal; the outputs of the last stay in the buffers.
    bool Run(IValidatedInstance& instance, int32_t count, std::string& error)
    {
        for (int32_t b = 0; b < count; ++b)
        {
            FillSameNoise(m_buffers, kSignalSeed, kAmplitude, kBlock);
            if (const CTestBuffers::SFault fault = m_buffers.ProcessAndCheck(instance, kBlock))
            {
                error = fault.Describe() + At(kRate, kBlock);
                return false;
            }
        }
        return true;
    }

    // The settled output of a fresh instance with one value changed from the others.
    bool SettledOutput(int32_t index, double value, std::vector<std::vector<float>>& output, std::string& error)
    {
        std::unique_ptr<IValidatedInstance> instance = Start(error);
        if (!instance)
            return false;
        instance->SetNormalizedValue(index, value);
        if (!Run(*instance, kSettleBlocks, error))
            return false;
        output = CopyOutputs(m_buffers);
        return true;
    }

    CTestBuffers& GetBuffers() { return m_buffers; }

private:
    IValidatedBundle& m_bundle;
    const std::vector<double> m_values;
    CTestBuffers m_buffers;
};

std::string Named(const CEffectDescription::CParameter& p) { return Quoted(p.id) + " (" + p.name + ")"; }

} // namespace

CCheckResult CheckOutputFollowsParameters(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    if (d.inputChannels <= 0 || d.outputChannels <= 0)
        return CCheckResult::Fail("no input or no output channels to compare");

    // The other parameters at random values, away from their defaults, so that a parameter
    // whose effect depends on another (a center between two gains) shows it; bypass off.
    std::vector<double> values(d.parameters.size());
    for (size_t i = 0; i < d.parameters.size(); ++i)
        values[i] =
            static_cast<int32_t>(i) == d.bypassIndex ? 0.0 : GetRandomValue(d.parameters[i], context.GetRandom());
    COutputProbe probe(*bundle, values);
    const std::vector<int32_t> continuous = ContinuousIndices(d);
    int32_t skipped = 0;
    for (size_t i = 0; i < d.parameters.size(); ++i)
        if (d.parameters[i].isOutput)
            ++skipped;

    // 1. Minimum, default and maximum of each continuous parameter give three outputs.
    for (int32_t index : continuous)
    {
        const CEffectDescription::CParameter& p = d.parameters[static_cast<size_t>(index)];
        // A fresh instance's own value is the default.
        double normalizedDefault = 0;
        std::unique_ptr<IValidatedInstance> fresh = CreateInitialized(*bundle, kRate, kBlock, error);
        if (!fresh)
            return CCheckResult::Fail(error);
        if (fresh->GetNormalizedValue(index, normalizedDefault) != 0)
            return CCheckResult::Fail("cannot read the default of " + Named(p));
        fresh.reset();
        const std::pair<const char*, double> settings[] = {
            {"minimum", 0.0}, {"default", normalizedDefault}, {"maximum", 1.0}};
        std::vector<std::vector<std::vector<float>>> outputs(3);
        for (int k = 0; k < 3; ++k)
            if (!probe.SettledOutput(index, settings[k].second, outputs[k], error))
                return CCheckResult::Fail(error + " with " + Named(p) + " at its " + settings[k].first);
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
            {
                if (std::fabs(settings[a].second - settings[b].second) < 1e-9)
                    continue;
                const float difference = LargestDifference(outputs[a], outputs[b]);
                if (difference <= kSameOutput)
                    return CCheckResult::Fail(Named(p) + " at its " + settings[a].first + " and at its " +
                                              settings[b].first + " gives the same output (they differ by " +
                                              std::to_string(difference) + "): the parameter has no effect");
            }
    }

    // 2. A change reaches the output within the block after the one it was set before.
    for (int32_t index : continuous)
    {
        const CEffectDescription::CParameter& p = d.parameters[static_cast<size_t>(index)];
        const double from = values[static_cast<size_t>(index)];
        const double to = from < 0.5 ? 1.0 : 0.0;
        std::vector<std::vector<float>> before;
        if (!probe.SettledOutput(index, from, before, error))
            return CCheckResult::Fail(error + " with " + Named(p));
        std::unique_ptr<IValidatedInstance> instance = probe.Start(error);
        if (!instance)
            return CCheckResult::Fail(error);
        instance->SetNormalizedValue(index, from);
        if (!probe.Run(*instance, kSettleBlocks, error))
            return CCheckResult::Fail(error + " with " + Named(p));
        instance->SetNormalizedValue(index, to);
        float difference = 0;
        for (int block = 0; block < 2 && difference <= kSameOutput; ++block)
        {
            if (!probe.Run(*instance, 1, error))
                return CCheckResult::Fail(error + " after a change of " + Named(p));
            difference = LargestDifference(before, CopyOutputs(probe.GetBuffers()));
        }
        if (difference <= kSameOutput)
            return CCheckResult::Fail("a change of " + Named(p) + " from " + std::to_string(from) + " to " +
                                      std::to_string(to) +
                                      " did not reach the output within the block after it was set");
    }

    // 3. Bypass On gives the input once its fade is over; Off gives the processed output back.
    std::string bypassNote;
    if (d.bypassIndex >= 0)
    {
        std::unique_ptr<IValidatedInstance> instance = probe.Start(error);
        if (!instance || !probe.Run(*instance, kSettleBlocks, error))
            return CCheckResult::Fail(error);
        const std::vector<std::vector<float>> processed = CopyOutputs(probe.GetBuffers());
        instance->SetNormalizedValue(d.bypassIndex, 1.0);
        if (!probe.Run(*instance, kSettleBlocks, error))
            return CCheckResult::Fail(error + " with Bypass On");
        CTestBuffers& buffers = probe.GetBuffers();
        for (int32_t c = 0; c < buffers.GetOutputCount(); ++c)
        {
            const float* out = buffers.GetOutput(c);
            const float* in = c < buffers.GetInputCount() ? buffers.GetInput(c) : nullptr;
            for (int32_t i = 0; i < kBlock; ++i)
            {
                const float want = in ? in[i] : 0.0f;
                if (std::fabs(out[i] - want) > 1e-6f)
                    return CCheckResult::Fail("with Bypass On the output is not the input after " +
                                              Milliseconds(kSettleBlocks * kBlock / kRate) + ": channel " +
                                              std::to_string(c) + ", sample " + std::to_string(i) + " is " +
                                              std::to_string(out[i]) + " instead of " + std::to_string(want));
            }
        }
        instance->SetNormalizedValue(d.bypassIndex, 0.0);
        if (!probe.Run(*instance, kSettleBlocks, error))
            return CCheckResult::Fail(error + " after Bypass Off");
        const float back = LargestDifference(processed, CopyOutputs(buffers));
        if (back > kSameOutput)
            return CCheckResult::Fail("after Bypass On and Off the output differs from the processed one by " +
                                      std::to_string(back));
        bypassNote = ", Bypass On gives the input and Off the processed output back";
    }
    return CCheckResult::Pass(std::to_string(continuous.size()) +
                              " continuous parameters each change the output at their minimum, default and "
                              "maximum and within the block after a change" +
                              bypassNote +
                              (skipped ? ", " + std::to_string(skipped) + " output parameters left out" : ""));
}

} // namespace Orvex::Host::Validation
