/*
 * Drives an instance over input and output buffers allocated once, and reports the first fault it
 * finds. A caller fills the inputs with one of the Fill methods, then calls ProcessAndCheck, which
 * copies the inputs, marks the outputs and compares both after the call. IsOutputSilent reads the
 * outputs which that call left, so it must come after it and before the next. The fault travels as
 * plain numbers and becomes text only in Describe, which allocates and so belongs off the audio
 * thread.
 */
#include "host/validate/CTestBuffers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Orvex::Host::Validation {

namespace {

// What the outputs hold before a call: a NaN with a payload of its own, so that a sample
// still holding it was never written, while any NaN the plug-in computes differs from it.
constexpr uint32_t kUnwrittenBits = 0x7FC5A5A5u;

// Copied byte by byte, since a numeric conversion would give the pattern's value as an integer
// instead of the NaN with these bits.
float UnwrittenMarker()
{
    float marker;
    std::memcpy(&marker, &kUnwrittenBits, sizeof marker);
    return marker;
}

// Compares bits because a NaN is unequal to everything, itself included, so that == could never
// find the marker.
bool IsUnwritten(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == kUnwrittenBits;
}

} // namespace

std::string CTestBuffers::SFault::Describe() const
{
    const std::string where = " at channel " + std::to_string(channel) + ", sample " + std::to_string(sample);
    switch (kind)
    {
        case None:
            return "no fault";
        case Unwritten:
            return "output sample left unwritten" + where;
        case NotFinite:
            return std::string(std::isnan(value) ? "NaN" : "infinity") + " in the output" + where;
        case Subnormal:
        {
            // With std::to_string's six fixed decimals a subnormal would read as zero; %g keeps
            // its digits and exponent.
            char text[32];
            std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
            return std::string("subnormal ") + text + " in the output" + where;
        }
        case OutOfBounds:
            return "output " + std::to_string(value) + " beyond the gain's bound" + where;
        case InputChanged:
            return "input written" + where;
        case Hung:
            return "the process call of a block of " + std::to_string(samples) +
                   " samples hung: no return within the host's limit";
        case Refused:
        {
            // The reason that stands unless the host gave NoInstance or the length is negative.
            std::string why = "longer than the largest block the instance was initialised for";
            if (refusal == IValidatedInstance::ENotProcessed::NoInstance)
                why = "it made no instance";
            else if (samples < 0)
                why = "a negative length";
            return "the host refused the process call of a block of " + std::to_string(samples) + " samples: " + why;
        }
    }
    return "unknown fault";
}

// m_inputCopies is initialised from m_inputs and takes its shape, so m_inputs must stay declared
// before it. The pointer tables hold the addresses of the channels' storage: no channel may be
// resized afterwards, or Process would be handed dangling pointers.
CTestBuffers::CTestBuffers(int32_t inputs, int32_t outputs, int32_t maxBlock)
    : m_maxBlock(maxBlock),
      m_inputs(static_cast<size_t>(inputs), std::vector<float>(static_cast<size_t>(maxBlock), 0.0f)),
      m_inputCopies(m_inputs),
      m_outputs(static_cast<size_t>(outputs), std::vector<float>(static_cast<size_t>(maxBlock), 0.0f))
{
    for (auto& channel : m_inputs)
        m_inputPointers.push_back(channel.data());
    for (auto& channel : m_outputs)
        m_outputPointers.push_back(channel.data());
}

void CTestBuffers::FillNoise(std::mt19937& random, float amplitude, int32_t samples)
{
    std::uniform_real_distribution<float> noise(-amplitude, amplitude);
    for (auto& channel : m_inputs)
        for (int32_t i = 0; i < samples; ++i)
            channel[static_cast<size_t>(i)] = noise(random);
}

void CTestBuffers::FillValue(float value, int32_t samples)
{
    for (auto& channel : m_inputs)
        std::fill(channel.begin(), channel.begin() + samples, value);
}

void CTestBuffers::FillSubnormal(std::mt19937& random, int32_t samples)
{
    const float smallest = std::numeric_limits<float>::denorm_min();
    // Just below the smallest normal float, so that each magnitude drawn stays subnormal.
    const float largest = std::numeric_limits<float>::min() * 0.99f;
    std::uniform_real_distribution<float> magnitude(smallest, largest);
    std::bernoulli_distribution sign(0.5);
    for (auto& channel : m_inputs)
        for (int32_t i = 0; i < samples; ++i)
            channel[static_cast<size_t>(i)] = sign(random) ? magnitude(random) : -magnitude(random);
}

CTestBuffers::SFault CTestBuffers::ProcessAndCheck(IValidatedInstance& instance, int32_t samples, float bound)
{
    // samples must lie between 0 and the largest block given at construction: the copies and the
    // marking below run before the host can refuse the block.
    const size_t n = static_cast<size_t>(samples);
    for (size_t c = 0; c < m_inputs.size(); ++c)
        std::memcpy(m_inputCopies[c].data(), m_inputs[c].data(), n * sizeof(float));
    const float marker = UnwrittenMarker();
    for (auto& channel : m_outputs)
        std::fill(channel.begin(), channel.begin() + samples, marker);

    SFault fault;
    fault.samples = samples;
    // Nothing was processed, so the buffers are not examined; channel and sample keep their 0 and
    // Describe leaves them out for these kinds.
    if (!instance.Process(m_inputPointers.data(), m_outputPointers.data(), samples))
    {
        const IValidatedInstance::ENotProcessed why = instance.WhyNotProcessed();
        fault.kind = why == IValidatedInstance::ENotProcessed::Hung ? SFault::Hung : SFault::Refused;
        fault.refusal = why;
        return fault;
    }
    for (size_t c = 0; c < m_outputs.size() && !fault; ++c)
    {
        for (size_t i = 0; i < n; ++i)
        {
            const float v = m_outputs[c][i];
            SFault::EKind kind = SFault::None;
            // The marker is itself a NaN, so this test must precede the one for finite values, or
            // an unwritten sample would be reported as NaN. The bound is tested last and is
            // inclusive: with a bound of 2, a sample of -2.0 passes and one of -2.5 is
            // OutOfBounds.
            if (IsUnwritten(v))
                kind = SFault::Unwritten;
            else if (!std::isfinite(v))
                kind = SFault::NotFinite;
            else if (std::fpclassify(v) == FP_SUBNORMAL)
                kind = SFault::Subnormal;
            else if (bound > 0 && std::fabs(v) > bound)
                kind = SFault::OutOfBounds;
            if (kind != SFault::None)
            {
                fault = {kind, static_cast<int32_t>(c), static_cast<int32_t>(i), v, samples};
                break;
            }
        }
    }
    for (size_t c = 0; c < m_inputs.size() && !fault; ++c)
    {
        for (size_t i = 0; i < n; ++i)
        {
            // Bytes are compared rather than values, so that an untouched NaN counts as equal and
            // a 0 rewritten as -0 counts as changed.
            if (std::memcmp(&m_inputs[c][i], &m_inputCopies[c][i], sizeof(float)) != 0)
            {
                fault = {SFault::InputChanged, static_cast<int32_t>(c), static_cast<int32_t>(i), m_inputs[c][i],
                         samples};
                break;
            }
        }
    }
    return fault;
}

bool CTestBuffers::IsOutputSilent(int32_t samples) const
{
    // A -0 counts as silent, while a sample still holding the marker does not, since a NaN differs
    // from 0. With no samples the answer is true.
    for (const auto& channel : m_outputs)
        for (int32_t i = 0; i < samples; ++i)
            if (channel[static_cast<size_t>(i)] != 0.0f)
                return false;
    return true;
}

} // namespace Orvex::Host::Validation
