#pragma once

#include "audio/dsp/CFilterBypassManagerBase.h"
#include "core/THolder.h"

namespace Orvex::Audio::DSP {

/// Switches a filter between its processed signal and the unprocessed input with a short
/// linear crossfade, and keeps the filter running while bypassed so that its tail and
/// parameters stay current. One per plug-in instance.
///
/// The scratch streams are held in the first base so that they exist before the second
/// base is handed a pointer to them.
class CFilterBypassManager final : public Core::THolder<CFilterBypassManagerBase::CScratchStreams, 0>,
                                   public CFilterBypassManagerBase
{
public:
    CFilterBypassManager() : CFilterBypassManagerBase(&held) {}
};

} // namespace Orvex::Audio::DSP
