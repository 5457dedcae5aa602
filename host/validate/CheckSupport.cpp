/*
 * Helpers shared by the checks: the rates and block sizes to try, the making of instances,
 * parameter values, the output bound and the wording of messages. They keep no state; randomness
 * comes from a generator or seed the caller passes, so equal seeds and equal calls give equal
 * values. Parameter values are normalised, from 0 to 1, and parameters are named by their index in
 * the description. Failures come back as a null pointer or false with the reason in error.
 */
#include "host/validate/CheckSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Orvex::Host::Validation::CheckSupport {

std::vector<double> GetRates(bool quick)
{
    // The quick rates are a subset of the full ones and keep both extremes and a fractional rate.
    if (quick)
        return {8000, 44100, 96000, 384000, 12345.678};
    return {8000, 11025, 22050, 32000, 44100, 48000, 88200, 96000, 192000, 384000, 12345.678, 45678.901};
}

std::vector<int32_t> GetBlockSizes(bool quick)
{
    // The quick sizes also come from the full list, with its smallest and largest and two that are
    // not powers of two.
    if (quick)
        return {1, 17, 512, 2027, 8192};
    return {1, 10, 17, 32, 64, 137, 256, 512, 1024, 2027, 4096, 8192};
}

std::unique_ptr<IValidatedInstance> CreateInitialized(IValidatedBundle& bundle, double rate, int32_t maxBlock,
                                                      std::string& error)
{
    std::unique_ptr<IValidatedInstance> instance = bundle.CreateInstance(error);
    if (!instance)
    {
        error = "cannot create an instance: " + error;
        return nullptr;
    }
    const int32_t result = instance->Initialize(rate, maxBlock);
    if (result != 0)
    {
        // The instance is destroyed on this return, so a caller gets either an initialised one or
        // none.
        error = "initialising at " + Rate(rate) + " failed with " + std::to_string(result);
        return nullptr;
    }
    return instance;
}

std::vector<double> GetTestValues(const CEffectDescription::CParameter& parameter, int32_t count)
{
    std::vector<double> values;
    if (parameter.discrete && parameter.steps >= 2)
    {
        const int32_t steps = std::min(parameter.steps, count);
        for (int32_t i = 0; i < steps; ++i)
            values.push_back(static_cast<double>(i) / (steps - 1));
        return values;
    }
    for (int32_t i = 0; i < count; ++i)
        values.push_back(static_cast<double>(i) / (count - 1));
    return values;
}

double GetRandomValue(const CEffectDescription::CParameter& parameter, std::mt19937& random)
{
    // A discrete parameter lands exactly on a step: with 5 steps, a draw of 3 gives 0.75. One with
    // fewer than 2 steps is treated as continuous, which avoids a division by zero.
    if (parameter.discrete && parameter.steps >= 2)
    {
        std::uniform_int_distribution<int32_t> step(0, parameter.steps - 1);
        return static_cast<double>(step(random)) / (parameter.steps - 1);
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

// Takes as decibels the maximum of a parameter that has "Gain" in its name or "dB" in its text at
// full value. The largest such gain counts, not their product, and never less than 1; the result
// is doubled. A maximum of 20 dB is a gain of 10 and a bound of 20; without such parameters the
// bound is 2.
float GetGainBound(const CEffectDescription& description, IValidatedInstance& instance)
{
    double gain = 1;
    for (size_t i = 0; i < description.parameters.size(); ++i)
    {
        std::string text;
        const bool named = description.parameters[i].name.find("Gain") != std::string::npos;
        if (named ||
            (instance.ValueToText(static_cast<int32_t>(i), 1.0, text) == 0 && text.find("dB") != std::string::npos))
            gain = std::max(gain, std::pow(10.0, description.parameters[i].maximum / 20.0));
    }
    return static_cast<float>(2 * gain);
}

bool SaveChunks(IValidatedInstance& instance, const CEffectDescription& description,
                std::map<uint32_t, std::vector<unsigned char>>& chunks, std::string& error)
{
    // Chunks of an earlier call are dropped first. After a failure the map holds the ones saved
    // before the failing chunk.
    chunks.clear();
    for (uint32_t id : description.chunkIDs)
    {
        std::vector<unsigned char> record;
        const int32_t result = instance.SaveChunk(id, record);
        if (result != 0)
        {
            error = "saving chunk '" + FourCC(id) + "' failed with " + std::to_string(result);
            return false;
        }
        chunks[id] = std::move(record);
    }
    return true;
}

// A bypassIndex that matches no parameter excludes nothing.
std::vector<int32_t> NonBypassIndices(const CEffectDescription& description)
{
    std::vector<int32_t> indices;
    for (size_t i = 0; i < description.parameters.size(); ++i)
        if (static_cast<int32_t>(i) != description.bypassIndex)
            indices.push_back(static_cast<int32_t>(i));
    return indices;
}

std::vector<int32_t> ContinuousIndices(const CEffectDescription& description)
{
    std::vector<int32_t> indices;
    for (int32_t index : NonBypassIndices(description))
    {
        const CEffectDescription::CParameter& p = description.parameters[static_cast<size_t>(index)];
        if (!p.discrete && !p.isOutput && p.automatable)
            indices.push_back(index);
    }
    return indices;
}

// Values are drawn in the order of indices, so reordering them changes what each parameter gets
// from the same seed.
void SetRandomValues(IValidatedInstance& instance, const CEffectDescription& description,
                     const std::vector<int32_t>& indices, std::mt19937& random)
{
    for (int32_t index : indices)
        instance.SetNormalizedValue(index, GetRandomValue(description.parameters[static_cast<size_t>(index)], random));
}

void FillSameNoise(CTestBuffers& buffers, uint32_t seed, float amplitude, int32_t samples)
{
    // A fresh generator for each call, so that the same seed, amplitude, length and channel count
    // give the same input whatever was drawn before.
    std::mt19937 random(seed);
    buffers.FillNoise(random, amplitude, samples);
}

std::string Rate(double rate)
{
    char text[32];
    // Ten significant digits keep 12345.678 whole, where the default six would print 12345.7.
    std::snprintf(text, sizeof text, "%.10g Hz", rate);
    return text;
}

std::string At(double rate, int32_t block) { return " (" + Rate(rate) + ", block of " + std::to_string(block) + ")"; }

std::string Milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
    return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string ForbiddenCalls(const CRealTimeProbe::SCounts& counts, bool every)
{
    std::vector<std::string> parts;
    for (int index = 0; index < ProbeCounting::kKinds; ++index)
    {
        const auto kind = static_cast<ProbeCounting::EKind>(index);
        // Kinds the probe does not count are left out, even when every is set, so that no zero is
        // shown for something unmeasured.
        if (CRealTimeProbe::IsForbidden(kind) && CRealTimeProbe::Counts(kind) && (every || counts[kind] != 0))
            parts.push_back(std::to_string(counts[kind]) + " " + CRealTimeProbe::KindName(kind));
    }
    std::string text;
    // Three parts are joined as "a, b and c", two as "a and b".
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text + " on the process thread";
}

} // namespace Orvex::Host::Validation::CheckSupport
