#pragma once

#include <vector>

#include "host/validate/CCheck.h"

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
/// The editor, in a host window: cold and warm opens give one size within the host window's
/// cap and no alert, the menu on a right click and on "Menu", and every image it opens read; opening
/// and closing it leaves the process thread real-time safe; each continuous input parameter's
/// control, found by the tool tip that names it or by presses over the editor, writes the
/// parameter through a drag, and each discrete one's through clicks; each input parameter's
/// tool tip, value and name texts follow the host's minimum, maximum and default where the
/// window's pixels show them, and its control's pixels change between the two ends, no image
/// over it taking them; a parameter without a control is not in the editor, an editor without
/// any fails; a state saved from another thread while it opens and
/// while it is open ends in time and round-trips; the numeric locale is kept. A bundle whose
/// effect declares no editor passes them.
CCheckResult CheckEditorOpen(CCheckContext& context);
CCheckResult CheckEditorRealTime(CCheckContext& context);
CCheckResult CheckKnobWrite(CCheckContext& context);
CCheckResult CheckSwitchWrite(CCheckContext& context);
CCheckResult CheckEditorFollowsHost(CCheckContext& context);
CCheckResult CheckEditorState(CCheckContext& context);
CCheckResult CheckEditorLocale(CCheckContext& context);
/// Each of 20 opens of the editor within 2 s; the heap after the 20th close within 1 MiB of
/// that after the 2nd.
CCheckResult CheckEditorCost(CCheckContext& context);
/// A preset saved through the menu's "Save Preset..." and chosen again through its "Load
/// Preset..." restores every input parameter the host changed meanwhile.
CCheckResult CheckEditorPresets(CCheckContext& context);
CCheckResult CheckLifecycle(CCheckContext& context);
/// All bundles of the run loaded, processing and unloaded in one process.
CCheckResult CheckAllBundlesAtOnce(CCheckContext& context);

} // namespace Orvex::Host::Validation
