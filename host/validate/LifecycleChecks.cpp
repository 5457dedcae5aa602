/*
 * Checks how an instance answers MIDI, how instances and the bundle behave when made and dropped
 * again and again, and how several bundles work while loaded side by side; its last function lists
 * these checks with those defined elsewhere, in one table. Each check gets its bundle through the
 * context or the context's loader, drives instances over noise and returns at the first fault with
 * a text that tells where it happened. The load checks share one helper that makes an instance,
 * processes a little and destroys it before returning. That order matters, since a bundle is
 * unloaded only when no instance of it is left.
 */
#include <cmath>

#include "host/validate/CTestBuffers.h"
#include "host/validate/CheckSupport.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;

namespace {

// A few blocks of noise through a fresh instance; "" when they pass.
std::string ProcessSome(IValidatedBundle& bundle, CCheckContext& context)
{
    const CEffectDescription& d = bundle.GetDescription();
    std::string error;
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(bundle, 48000, 256, error);
    if (!instance)
        return error;
    // Blocks are as long as the maximum given at initialisation, so four of them make 1024
    // samples, about 21 ms at 48000 Hz.
    CTestBuffers buffers(d.inputChannels, d.outputChannels, 256);
    for (int i = 0; i < 4; ++i)
    {
        // New noise for each block; the generator is the context's, so later calls go on from
        // where this one stopped.
        buffers.FillNoise(context.GetRandom(), 0.5f, 256);
        if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, 256))
            return fault.Describe();
    }
    return {};
}

bool IsValidControlChange(const IValidatedInstance::SMIDIMessage& m)
{
    // The upper four bits hold the kind and the lower four the channel: 0xB2 masks to 0xB0 and
    // passes, 0x90 (a note on) does not. Data bytes must keep their top bit clear.
    return (m.status & 0xF0) == 0xB0 && m.data1 < 0x80 && m.data2 < 0x80;
}

} // namespace

CCheckResult CheckMIDI(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    const int32_t block = 64;
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, 44100, block, error);
    if (!instance)
        return CCheckResult::Fail(error);
    CTestBuffers buffers(d.inputChannels, d.outputChannels, block);
    buffers.FillNoise(context.GetRandom(), 0.5f, block);

    // The first parameter that is not the bypass: with the bypass at 0 and three parameters this
    // picks 1. The bypass itself is taken only when nothing else is there.
    int32_t target = -1;
    for (size_t i = 0; i < d.parameters.size() && target < 0; ++i)
        if (static_cast<int32_t>(i) != d.bypassIndex)
            target = static_cast<int32_t>(i);
    if (target < 0)
        target = d.bypassIndex;
    const int32_t controller = 7;
    const int32_t mapped = instance->MapMIDIInput(target, 0, controller);
    if (mapped != 0)
        return CCheckResult::Fail("mapping controller 7 failed with " + std::to_string(mapped));
    const std::string id = Quoted(d.parameters[static_cast<size_t>(target)].id);

    std::string sent;
    // Sends the messages with one block and returns "" or the fault. Queued input is delivered by
    // the next process call, so a caller may read the parameter only after this returns. The
    // output is taken after each block, which ties a bad message to the input that preceded it.
    auto processWith = [&](std::vector<IValidatedInstance::SMIDIMessage> messages) -> std::string {
        instance->QueueMIDIInput(messages);
        if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, block))
            return fault.Describe();
        for (const auto& m : instance->TakeMIDIOutput())
            if (!IsValidControlChange(m))
                return "sent a message that is not a valid control change: status " + std::to_string(m.status);
        return {};
    };
    // Both ends of the range, then the top again: a parameter that already stood at 1 would pass
    // the first step without moving, but not the step to 0 and the way back.
    for (const auto& [value, expected] : {std::pair<int, double>{127, 1.0}, {0, 0.0}, {127, 1.0}})
    {
        // Channel 3: a mapping on any channel hears every channel.
        const std::string fault = processWith({{0xB2, controller, static_cast<unsigned char>(value)}});
        if (!fault.empty())
            return CCheckResult::Fail(fault);
        // Starts outside the normalized range, so a read that leaves it untouched fails the
        // comparison for either expected value.
        double now = -1;
        instance->GetNormalizedValue(target, now);
        if (std::fabs(now - expected) > 1e-4)
            return CCheckResult::Fail("control change 7 = " + std::to_string(value) + " left " + id + " at " +
                                      std::to_string(now) + " instead of " + std::to_string(expected));
    }
    // Everything else the instance hears, and what it sends back, must stay valid.
    std::uniform_int_distribution<int> byte(0, 127);
    // Status bytes run from 0x80 to 0xFF, so notes and system messages come too, always as three
    // bytes. The parameter's value is not compared here, because a random message may be
    // controller 7 again and move it.
    for (int i = 0; i < 50; ++i)
    {
        const unsigned char status = static_cast<unsigned char>(0x80 + byte(context.GetRandom()));
        const std::string fault = processWith({{status, static_cast<unsigned char>(byte(context.GetRandom())),
                                                static_cast<unsigned char>(byte(context.GetRandom()))}});
        if (!fault.empty())
            return CCheckResult::Fail(fault);
    }
    return CCheckResult::Pass("controller 7 moves " + id + ", only valid control changes sent");
}

CCheckResult CheckLifecycle(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    // Quick: a fifth of the instances and two loads.
    const int instances = context.IsQuick() ? 20 : 100;
    const int loads = context.IsQuick() ? 2 : 10;
    for (int i = 0; i < instances; ++i)
    {
        // Lives for one turn of the loop, so instances come one after another and never two at a
        // time from here.
        std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, 44100, 512, error);
        if (!instance)
            return CCheckResult::Fail(error + " (instance " + std::to_string(i) + ")");
    }
    // Gives up the bundle the instances came from, so that the loop below starts with a load. The
    // old pointer must not be used after this; each turn fetches a new one.
    context.ReleaseBundle();
    for (int i = 0; i < loads; ++i)
    {
        bundle = context.GetBundle(error);
        if (!bundle)
            return CCheckResult::Fail("loading again failed: " + error + " (load " + std::to_string(i + 1) + ")");
        const std::string fault = ProcessSome(*bundle, context);
        if (!fault.empty())
            return CCheckResult::Fail(fault + " (load " + std::to_string(i + 1) + ")");
        context.ReleaseBundle();
    }
    return CCheckResult::Pass(std::to_string(instances) + " instances created and destroyed, loaded and unloaded " +
                              std::to_string(loads) + " times");
}

CCheckResult CheckAllBundlesAtOnce(CCheckContext& context)
{
    std::vector<std::unique_ptr<IValidatedBundle>> bundles;
    for (const std::string& path : context.GetAllBundles())
    {
        std::string error;
        std::unique_ptr<IValidatedBundle> bundle = context.GetLoader()(path, error);
        if (!bundle)
            return CCheckResult::Fail("loading " + path + " beside the others failed: " + error);
        bundles.push_back(std::move(bundle));
    }
    // Starts only once all bundles are in. A failed load has returned by then, so bundles[i]
    // belongs to path i of the context's list.
    for (size_t i = 0; i < bundles.size(); ++i)
    {
        const std::string fault = ProcessSome(*bundles[i], context);
        if (!fault.empty())
            return CCheckResult::Fail(fault + " in " + context.GetAllBundles()[i] + " with every bundle loaded");
    }
    // Unloads them before the result is made, so the pass text is reached only after every unload
    // has returned.
    bundles.clear();
    return CCheckResult::Pass("bundles: " + std::to_string(context.GetAllBundles().size()) +
                              ", each processing with all loaded, then unloaded");
}

std::vector<CCheck> GetValidationChecks()
{
    return {
        {"description", CheckDescription},
        {"audio processing", CheckAudioProcessing},
        {"output follows parameters", CheckOutputFollowsParameters},
        {"silence", CheckSilence},
        {"automation", CheckAutomation},
        {"parameter fuzz", CheckParameterFuzz},
        {"threading", CheckThreading},
        {"state", CheckState},
        {"bad state", CheckBadState},
        {"real-time safety", CheckRealTimeSafety},
        {"MIDI", CheckMIDI},
        {"locale", CheckLocale},
        {"editor open", CheckEditorOpen},
        {"editor real-time safety", CheckEditorRealTime},
        {"knob write", CheckKnobWrite},
        {"switch write", CheckSwitchWrite},
        {"editor follows host", CheckEditorFollowsHost},
        {"editor state", CheckEditorState},
        {"editor locale", CheckEditorLocale},
        {"editor cost", CheckEditorCost},
        {"editor presets", CheckEditorPresets},
        {"lifecycle", CheckLifecycle},
        {"loaded together", CheckAllBundlesAtOnce, true},
    };
}

} // namespace Orvex::Host::Validation
