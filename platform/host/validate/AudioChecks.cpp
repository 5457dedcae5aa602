/*
 * Drives a bundle's process path in different ways and turns the first fault into a failed result
 * that says where it happened. The six checks share one shape: take the bundle from the context,
 * create an initialised instance, size a CTestBuffers for the largest block used, then fill the
 * input and call ProcessAndCheck in a loop. An SFault tests true when something was found, and the
 * check adds the rate, block or round to its text. Random values come from the context's
 * generator, so the order of the calls decides which values a run sees. CheckThreading is the one
 * check here that starts a second thread, and it must join that thread before it returns.
 */
#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

#include "platform/host/validate/CRealTimeProbe.h"
#include "platform/host/validate/CTestBuffers.h"
#include "platform/host/validate/CheckSupport.h"
#include "platform/host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;

namespace {

// std::to_string writes six decimals, so a rate of 44100 reads "44100.000000 Hz".
std::string Rate(double rate) { return std::to_string(rate) + " Hz"; }

// Starts with a space because callers append it directly to a sentence.
std::string At(double rate, int32_t block) { return " (" + Rate(rate) + ", block of " + std::to_string(block) + ")"; }

// Noise through every block size, then random sizes; "" when every buffer passes.
std::string ProcessBlockSizes(IValidatedInstance& instance, CTestBuffers& buffers, CCheckContext& context, double rate)
{
    // The buffers must have been made for kMaxBlock samples, since the random sizes below can
    // reach that limit.
    std::vector<int32_t> sizes = GetBlockSizes(context.IsQuick());
    std::uniform_int_distribution<int32_t> randomSize(1, kMaxBlock);
    // Eight extra sizes reach lengths that the fixed list may not hold. They are drawn anew on
    // each call, so each rate gets other ones.
    for (int i = 0; i < 8; ++i)
        sizes.push_back(randomSize(context.GetRandom()));
    for (int32_t size : sizes)
    {
        // Fresh noise goes in before each call, so no two blocks are fed the same input. The
        // instance is not reset between sizes and carries its state from one block length into the
        // next.
        buffers.FillNoise(context.GetRandom(), 1.0f, size);
        if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(instance, size))
            return fault.Describe() + At(rate, size);
    }
    return {};
}

// Sets the parameters of indices to random values.
void SetRandomValues(IValidatedInstance& instance, const CEffectDescription& d, const std::vector<int32_t>& indices,
                     std::mt19937& random)
{
    // The order of the indices is the order in which the instance sees the changes, which
    // CheckParameterFuzz uses by passing a shuffled list. Each index must be a valid position in
    // d.parameters, as it is not checked here.
    for (int32_t index : indices)
        instance.SetNormalizedValue(index, GetRandomValue(d.parameters[static_cast<size_t>(index)], random));
}

// Positions of the parameters other than the bypass, in ascending order. The result is empty when
// the bypass is the sole parameter.
std::vector<int32_t> NonBypassIndices(const CEffectDescription& d)
{
    std::vector<int32_t> indices;
    for (size_t i = 0; i < d.parameters.size(); ++i)
        if (static_cast<int32_t>(i) != d.bypassIndex)
            indices.push_back(static_cast<int32_t>(i));
    return indices;
}

} // namespace

// Runs the block sizes in two passes over the same rates: first one instance that is told of each
// new rate, then a new instance for each rate. The suffix "after a rate change" tells the first
// pass from the second in a failure text.
CCheckResult CheckAudioProcessing(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    // One set of buffers serves both passes, sized for the largest block that ProcessBlockSizes
    // can ask for.
    CTestBuffers buffers(d.inputChannels, d.outputChannels, kMaxBlock);
    const std::vector<double> rates = GetRates(context.IsQuick());

    // One instance that changes rate without being initialised again.
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, rates.front(), kMaxBlock, error);
    if (!instance)
        return CCheckResult::Fail(error);
    for (double rate : rates)
    {
        // The first round sets the rate the instance was initialised with, so setting an unchanged
        // rate has to succeed as well.
        const int32_t result = instance->SetSampleRate(rate);
        if (result != 0)
            return CCheckResult::Fail("changing the rate to " + Rate(rate) + " failed with " + std::to_string(result));
        const std::string fault = ProcessBlockSizes(*instance, buffers, context, rate);
        if (!fault.empty())
            return CCheckResult::Fail(fault + " after a rate change");
    }
    // Ends the long-lived instance before the second pass, so that it does not overlap with the
    // first fresh one.
    instance.reset();

    // A fresh instance initialised at each rate.
    for (double rate : rates)
    {
        // The new instance is created before the assignment destroys the previous one, so from the
        // second rate on two instances exist for a moment.
        instance = CreateInitialized(*bundle, rate, kMaxBlock, error);
        if (!instance)
            return CCheckResult::Fail(error);
        const std::string fault = ProcessBlockSizes(*instance, buffers, context, rate);
        if (!fault.empty())
            return CCheckResult::Fail(fault);
    }
    // The number of block sizes counts the fixed list alone; the eight random ones are mentioned
    // without a number.
    return CCheckResult::Pass(std::to_string(rates.size()) + " rates, " +
                              std::to_string(GetBlockSizes(context.IsQuick()).size()) +
                              " block sizes and random ones, with and without re-initialising");
}

// Feeds one instance 20 s of zeros and then 50 blocks of subnormal values. The silent part has to
// come first: once other input has gone in, an effect with a tail could rightly give sound.
CCheckResult CheckSilence(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    const double rate = 44100;
    const int32_t block = 512;
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, rate, block, error);
    if (!instance)
        return CCheckResult::Fail(error);
    CTestBuffers buffers(d.inputChannels, d.outputChannels, block);

    // The zeros are written once, before the loop, and serve for each silent block.
    buffers.FillValue(0.0f, block);
    // 20 s at 44100 Hz are 882000 samples. The loop works in whole blocks of 512, so it makes 1723
    // calls and ends slightly past that mark, at 882176.
    const int64_t total = static_cast<int64_t>(20 * rate);
    for (int64_t done = 0; done < total; done += block)
    {
        if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, block))
            return CCheckResult::Fail(fault.Describe() + " with silent input, after " + std::to_string(done) +
                                      " samples");
        // Tested after every block, so the position in the message is the start of the first block
        // that gave sound.
        if (!buffers.IsOutputSilent(block))
            return CCheckResult::Fail("silent input gave sound after " + std::to_string(done) + " samples");
    }
    for (int i = 0; i < 50; ++i)
    {
        // Here the output need not be silent; it just has to pass ProcessAndCheck.
        buffers.FillSubnormal(context.GetRandom(), block);
        if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, block))
            return CCheckResult::Fail(fault.Describe() + " with subnormal input, block " + std::to_string(i));
    }
    return CCheckResult::Pass("20 s of silence stay silent, 50 subnormal blocks give no subnormal");
}

// Changes parameters at exact sample positions by cutting the process calls there. Each pair of
// interval and parameter set gets its own instance, so twelve runs start from the initial state
// and do not affect each other.
CCheckResult CheckAutomation(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    const int32_t buffer = 512;
    const int32_t subBlock = 32;
    // A call is at most one 32-sample sub-block long, so the buffers need no more room than that,
    // though the instance is initialised for 512.
    CTestBuffers buffers(d.inputChannels, d.outputChannels, subBlock);

    std::vector<int32_t> all(d.parameters.size());
    std::iota(all.begin(), all.end(), 0);
    // The small sets leave out the bypass, since toggling it alone would exercise little of the
    // effect. If there is nothing but the bypass, it is used after all.
    std::vector<int32_t> others = NonBypassIndices(d);
    if (others.empty())
        others = all;
    // With a single usable parameter the second set holds just that one, because its end is
    // limited to the size of the list.
    const std::vector<std::pair<std::string, std::vector<int32_t>>> sets = {
        {"one parameter", {others.front()}},
        {"two parameters", std::vector<int32_t>(others.begin(), others.begin() + std::min<size_t>(2, others.size()))},
        {"all parameters", all},
    };
    for (int32_t interval : {1, 10, 100, 1000})
    {
        for (const auto& [setName, indices] : sets)
        {
            std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, 44100, buffer, error);
            if (!instance)
                return CCheckResult::Fail(error);
            // The noise peaks at 0.5, so the gain bound is scaled by the same factor to give the
            // largest output allowed. It is taken before the first change.
            const float bound = GetGainBound(d, *instance) * 0.5f;
            // At least four buffers and at least three changes: intervals up to 100 run for 2048
            // samples, an interval of 1000 for 3000, with changes at 0, 1000 and 2000.
            const int64_t total = std::max<int64_t>(4 * buffer, 3 * interval);
            int64_t position = 0;
            while (position < total)
            {
                // Position lands exactly on each multiple of the interval, because no call runs
                // past the next change. Position 0 counts too, so random values are in place
                // before the first call.
                if (position % interval == 0)
                    SetRandomValues(*instance, d, indices, context.GetRandom());
                // A call ends at the next change or at the end of the 32-sample sub-block.
                const int64_t nextChange = (position / interval + 1) * interval;
                const int64_t nextSubBlock = (position / subBlock + 1) * subBlock;
                // With an interval of 10 the calls are 10, 10, 10, 2 and 8 samples long: the
                // fourth stops at the sub-block end at 32, the fifth at the change at 40. The
                // total cuts the last call short.
                const int32_t size = static_cast<int32_t>(std::min({nextChange, nextSubBlock, total}) - position);
                buffers.FillNoise(context.GetRandom(), 0.5f, size);
                if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, size, bound))
                    return CCheckResult::Fail(fault.Describe() + " with changes every " + std::to_string(interval) +
                                              " samples on " + setName);
                position += size;
            }
        }
    }
    return CCheckResult::Pass("changes every 1, 10, 100 and 1000 samples on one, two and all parameters");
}

// Sets every parameter, the bypass included, on one instance that lives through the whole check,
// so each step starts from the state the one before left behind.
CCheckResult CheckParameterFuzz(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    const int32_t block = 512;
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, 48000, block, error);
    if (!instance)
        return CCheckResult::Fail(error);
    const float bound = GetGainBound(d, *instance) * 0.5f;
    CTestBuffers buffers(d.inputChannels, d.outputChannels, block);
    // A list of all positions. Shuffling only reorders it, so it still names each parameter once
    // when the minimum and maximum loop uses it.
    std::vector<int32_t> order(d.parameters.size());
    std::iota(order.begin(), order.end(), 0);

    // Processes five noise blocks with the current values and returns the fault text, or an empty
    // string. Several blocks give a change time to show when it acts later than in the first one.
    auto run = [&](const std::string& what) -> std::string {
        for (int i = 0; i < 5; ++i)
        {
            buffers.FillNoise(context.GetRandom(), 0.5f, block);
            if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, block, bound))
                return fault.Describe() + " " + what;
        }
        return {};
    };
    for (int permutation = 0; permutation < 50; ++permutation)
    {
        // Both the order of the calls and the values are random, so a fault that depends on which
        // parameter is set first can show up.
        std::shuffle(order.begin(), order.end(), context.GetRandom());
        SetRandomValues(*instance, d, order, context.GetRandom());
        const std::string fault = run("after random permutation " + std::to_string(permutation));
        if (!fault.empty())
            return CCheckResult::Fail(fault);
    }
    for (double value : {0.0, 1.0})
    {
        for (int32_t index : order)
            instance->SetNormalizedValue(index, value);
        const std::string fault =
            run(value == 0 ? "with every parameter at its minimum" : "with every parameter at its maximum");
        if (!fault.empty())
            return CCheckResult::Fail(fault);
    }
    return CCheckResult::Pass("50 random permutations, all minimum, all maximum");
}

// Processes on a second thread while this one sets parameters, saves chunks and converts texts on
// the same instance. The two loops are not synchronised, and either may finish first.
CCheckResult CheckThreading(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    const int32_t block = 32;
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, 44100, block, error);
    if (!instance)
        return CCheckResult::Fail(error);
    const float bound = GetGainBound(d, *instance) * 0.5f;
    CTestBuffers buffers(d.inputChannels, d.outputChannels, block);
    // Filled once before the thread starts: the audio thread then needs no random numbers, and the
    // context's generator is used by the main thread alone.
    buffers.FillNoise(context.GetRandom(), 0.5f, block);

    std::atomic<int32_t> calls{0};
    // Written by the audio thread without a lock, and read here after join, which orders the two.
    CTestBuffers::SFault audioFault;
    std::thread audio([&] {
        for (int32_t i = 0; i < 9999; ++i)
        {
            audioFault = buffers.ProcessAndCheck(*instance, block, bound);
            // Counts the call before the fault is tested, so the number reported includes the call
            // that failed.
            calls.store(i + 1, std::memory_order_relaxed);
            if (audioFault)
                return;
        }
    });
    std::vector<int32_t> all(d.parameters.size());
    std::iota(all.begin(), all.end(), 0);
    std::string mainFault;
    // A failure here ends the rounds but not the audio thread, which goes on to its own end. No
    // path may return before the join, as destroying a joinable std::thread ends the program.
    for (int round = 0; round < 500 && mainFault.empty(); ++round)
    {
        SetRandomValues(*instance, d, all, context.GetRandom());
        std::map<uint32_t, std::vector<unsigned char>> chunks;
        if (!SaveChunks(*instance, d, chunks, error))
            mainFault = error + " while processing, round " + std::to_string(round);
        for (int32_t index : all)
        {
            std::string text;
            double value = 0;
            // The text made from 0.5 is read back at once. Only the result codes count; the number
            // that comes back is not compared.
            if (instance->ValueToText(index, 0.5, text) != 0 || instance->TextToValue(index, text, value) != 0)
                mainFault = "text conversion of " + Quoted(d.parameters[static_cast<size_t>(index)].id) +
                            " failed while processing";
        }
    }
    audio.join();
    // An audio fault is reported first, even when the main thread failed as well.
    if (audioFault)
        return CCheckResult::Fail(audioFault.Describe() + " in process call " + std::to_string(calls.load()) +
                                  " while the main thread set parameters");
    if (!mainFault.empty())
        return CCheckResult::Fail(mainFault);
    return CCheckResult::Pass("9999 process calls against 500 rounds of parameter changes, saves and texts");
}

// Counts heap allocations and blocking locks for each combination of rate and block size. It does
// not stop at the first hit, but a processing fault or a refused rate ends it at once.
CCheckResult CheckRealTimeSafety(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    const std::vector<double> rates = GetRates(context.IsQuick());
    const std::vector<int32_t> sizes = GetBlockSizes(context.IsQuick());
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, rates.front(), kMaxBlock, error);
    if (!instance)
        return CCheckResult::Fail(error);
    CTestBuffers signal(d.inputChannels, d.outputChannels, kMaxBlock);
    // Filled once for the largest block, and shorter blocks use the front part.
    signal.FillNoise(context.GetRandom(), 0.5f, kMaxBlock);

    // Every buffer is counted, so that the total says whether the process path allocates
    // once or every time; the first offending buffer says where.
    uint64_t allocations = 0, locks = 0, buffersWith = 0, buffers = 0;
    std::string first;
    for (double rate : rates)
    {
        if (instance->SetSampleRate(rate) != 0)
            return CCheckResult::Fail("changing the rate to " + Rate(rate) + " failed");
        for (int32_t size : sizes)
        {
            // Switching the probe on clears the instance's counts, so what is read below belongs
            // to this buffer alone. It is off again before the result is looked at, so the text
            // building here stays out of the counts.
            instance->SetProbing(true);
            const CTestBuffers::SFault fault = signal.ProcessAndCheck(*instance, size);
            instance->SetProbing(false);
            if (fault)
                return CCheckResult::Fail(fault.Describe() + At(rate, size));
            const IValidatedInstance::SProbeCounts counts = instance->GetProbeCounts();
            ++buffers;
            if (counts.allocations || counts.blockingLocks)
            {
                ++buffersWith;
                if (first.empty())
                    first = At(rate, size);
            }
            allocations += counts.allocations;
            locks += counts.blockingLocks;
        }
    }
    // The text in first already begins with a space and a bracket, so it follows "the first"
    // directly.
    if (allocations || locks)
        return CCheckResult::Fail(std::to_string(allocations) + " heap allocations and " + std::to_string(locks) +
                                  " blocking locks on the process thread, in " + std::to_string(buffersWith) + " of " +
                                  std::to_string(buffers) + " buffers, the first" + first);
    return CCheckResult::Pass(
        std::string("no allocation") + (CRealTimeProbe::CountsLocks() ? " and no blocking lock" : "") + " at " +
        std::to_string(rates.size()) + " rates and " + std::to_string(sizes.size()) + " block sizes");
}

} // namespace Orvex::Host::Validation
