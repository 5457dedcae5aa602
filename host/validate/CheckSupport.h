#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/lib/CHostInstance.h"
#include "host/validate/CCheckContext.h"
#include "host/validate/CTestBuffers.h"

namespace Orvex::Host::Validation {

/// Helpers the checks share. [main-thread]
namespace CheckSupport {

/// The rates and block sizes of the processing checks (fewer when quick).
std::vector<double> GetRates(bool quick);
std::vector<int32_t> GetBlockSizes(bool quick);
constexpr int32_t kMaxBlock = 8192;

/// A fresh instance initialised at rate; null with a reason in error.
std::unique_ptr<IValidatedInstance> CreateInitialized(IValidatedBundle& bundle, double rate, int32_t maxBlock,
                                                      std::string& error);
/// The normalized values a parameter can take: its steps when discrete, else count values.
std::vector<double> GetTestValues(const CEffectDescription::CParameter& parameter, int32_t count);
/// A random normalized value, on a step when the parameter is discrete.
double GetRandomValue(const CEffectDescription::CParameter& parameter, std::mt19937& random);
/// The largest output magnitude an input of magnitude 1 may give: twice the largest gain of
/// the gain parameters (named "Gain" or with texts in dB; mid/side sums two channels), at
/// least 2.
float GetGainBound(const CEffectDescription& description, IValidatedInstance& instance);
/// Every chunk of the description saved; false with a reason in error.
bool SaveChunks(IValidatedInstance& instance, const CEffectDescription& description,
                std::map<uint32_t, std::vector<unsigned char>>& chunks, std::string& error);
/// Indices of every parameter but the bypass.
std::vector<int32_t> NonBypassIndices(const CEffectDescription& description);
/// Indices of the parameters a host moves continuously: not the bypass, not discrete, not
/// an output the plug-in reports, automatable.
std::vector<int32_t> ContinuousIndices(const CEffectDescription& description);
/// Sets the parameters of indices to random values.
void SetRandomValues(IValidatedInstance& instance, const CEffectDescription& description,
                     const std::vector<int32_t>& indices, std::mt19937& random);
/// Noise of amplitude into samples of every input of buffers from a generator of its own
/// seeded with seed, so that two instances can be fed the same signal.
void FillSameNoise(CTestBuffers& buffers, uint32_t seed, float amplitude, int32_t samples);
/// A rate as text ("44100 Hz", "12345.678 Hz").
std::string Rate(double rate);
/// " (44100 Hz, block of 512)".
std::string At(double rate, int32_t block);
/// A duration in seconds as milliseconds with one decimal ("10.0 ms").
std::string Milliseconds(double seconds);
/// "P1" (the parameter's ID) for messages.
std::string Quoted(const std::string& text);
/// What the probe counted that real-time code must not do, each kind it saw: "2 heap
/// allocations and 1 sleeps on the process thread". With every, each kind this build counts,
/// seen or not: "0 heap allocations, 0 blocking calls, ... and 0 other system calls on the
/// process thread".
std::string ForbiddenCalls(const CRealTimeProbe::SCounts& counts, bool every = false);

} // namespace CheckSupport

} // namespace Orvex::Host::Validation
