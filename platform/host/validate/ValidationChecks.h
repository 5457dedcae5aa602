#pragma once

#include <vector>

#include "platform/host/validate/CCheck.h"

namespace Orvex::Host::Validation {

/// Every check of `orvex-host validate`, in the order they run.
std::vector<CCheck> GetValidationChecks();

// The checks, each on fresh instances of the context's bundle. [main-thread]
CCheckResult CheckDescription(CCheckContext& context);
CCheckResult CheckAudioProcessing(CCheckContext& context);
CCheckResult CheckSilence(CCheckContext& context);
CCheckResult CheckAutomation(CCheckContext& context);
CCheckResult CheckParameterFuzz(CCheckContext& context);
CCheckResult CheckThreading(CCheckContext& context);
CCheckResult CheckState(CCheckContext& context);
CCheckResult CheckBadState(CCheckContext& context);
CCheckResult CheckRealTimeSafety(CCheckContext& context);
/// Minimum, default and maximum of each continuous parameter, a change within the next
/// block, and the bypass: the output follows what is set.
CCheckResult CheckOutputFollowsParameters(CCheckContext& context);
CCheckResult CheckMIDI(CCheckContext& context);
CCheckResult CheckLocale(CCheckContext& context);
CCheckResult CheckLifecycle(CCheckContext& context);
/// All bundles of the run loaded, processing and unloaded in one process.
CCheckResult CheckAllBundlesAtOnce(CCheckContext& context);

} // namespace Orvex::Host::Validation
