#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/validate/IValidatedInstance.h"

namespace Orvex::Host::Validation {

/// Separate input and output channel buffers for out-of-place processing, with the checks
/// every processed buffer must pass: each output sample written (outputs are filled with a
/// marker NaN before the call, which no arithmetic produces), finite, not subnormal, the
/// inputs left untouched, and the call returned.
class CTestBuffers
{
public:
    /// What went wrong in a buffer; kind None when nothing did. Plain data, so that the
    /// real-time thread can record it without allocating.
    struct SFault
    {
        enum EKind
        {
            None,
            Unwritten,
            NotFinite,
            Subnormal,
            OutOfBounds,
            InputChanged,
            Hung,
            /// The host refused the block without calling the procedure: see refusal.
            Refused,
        };
        EKind kind = None;
        int32_t channel = 0;
        int32_t sample = 0;
        float value = 0;
        /// The block's length.
        int32_t samples = 0;
        /// Why a Refused block was.
        IValidatedInstance::ENotProcessed refusal = IValidatedInstance::ENotProcessed::Hung;

        explicit operator bool() const { return kind != None; }
        std::string Describe() const;
    };

    CTestBuffers(int32_t inputs, int32_t outputs, int32_t maxBlock);

    // Input signals over the first samples of every input channel.
    void FillNoise(std::mt19937& random, float amplitude, int32_t samples);
    void FillValue(float value, int32_t samples);
    /// Random subnormal values of either sign.
    void FillSubnormal(std::mt19937& random, int32_t samples);

    /// [audio-thread] Processes samples out of place and checks the result; a bound above 0
    /// also fails any output sample larger in magnitude. Does not allocate.
    SFault ProcessAndCheck(IValidatedInstance& instance, int32_t samples, float bound = 0);
    /// Whether every output sample of the last call is exactly 0.
    bool IsOutputSilent(int32_t samples) const;

    int32_t GetMaxBlock() const { return m_maxBlock; }
    int32_t GetInputCount() const { return static_cast<int32_t>(m_inputs.size()); }
    int32_t GetOutputCount() const { return static_cast<int32_t>(m_outputs.size()); }
    float* GetInput(int32_t channel) { return m_inputs[static_cast<size_t>(channel)].data(); }
    const float* GetOutput(int32_t channel) const { return m_outputs[static_cast<size_t>(channel)].data(); }

private:
    const int32_t m_maxBlock;
    std::vector<std::vector<float>> m_inputs;
    std::vector<std::vector<float>> m_inputCopies;
    std::vector<std::vector<float>> m_outputs;
    std::vector<const float*> m_inputPointers;
    std::vector<float*> m_outputPointers;
};

} // namespace Orvex::Host::Validation
