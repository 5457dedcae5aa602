/*
 * Runs a plug-in on generated audio and turns a fault in its output into a failed result. Each
 * check gets the bundle from the context, creates fresh instances and feeds them through
 * CTestBuffers. CheckAudioProcessing also times transitions with CSettleTimer and compares them
 * through STimes once every rate has run. Noise, sizes and values are drawn from the context's
 * generator on the checking thread, also in CheckThreading, whose audio thread must not touch it;
 * CSettleTimer seeds its own noise so that two instances can hear the same.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <numeric>
#include <thread>

#include "host/validate/CTestBuffers.h"
#include "host/validate/CheckSupport.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;

namespace {

// Noise through every block size, then random sizes; "" when every buffer passes.
std::string ProcessBlockSizes(IValidatedInstance& instance, CTestBuffers& buffers, CCheckContext& context, double rate)
{
    std::vector<int32_t> sizes = GetBlockSizes(context.IsQuick());
    std::uniform_int_distribution<int32_t> randomSize(1, kMaxBlock);
    for (int i = 0; i < 8; ++i)
        sizes.push_back(randomSize(context.GetRandom()));
    for (int32_t size : sizes)
    {
        buffers.FillNoise(context.GetRandom(), 1.0f, size);
        // The fault converts to true when there is one, so the condition both keeps it and tests
        // it.
        if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(instance, size))
            return fault.Describe() + At(rate, size);
    }
    return {};
}

// How long a change takes to settle at one rate, in blocks of about 1 ms so that a change the
// host ramps over one buffer settles in the same time at every rate. The changed instance is
// compared with a reference (one that had the final values from the start, or the input
// itself); the result is the time from the change to the last sample that still differed.
class CSettleTimer
{
public:
    // The block is rate / 1000 rounded, and at least one sample: 44 at 44100, 48 at 48000 and 192
    // at 192000. Both sets of buffers have this size, so the reference can be run in step with the
    // changed instance.
    CSettleTimer(IValidatedBundle& bundle, double rate)
        : m_bundle(bundle), m_rate(rate), m_block(std::max<int32_t>(1, static_cast<int32_t>(std::lround(rate / 1000)))),
          m_buffers(bundle.GetDescription().inputChannels, bundle.GetDescription().outputChannels, m_block),
          m_referenceBuffers(bundle.GetDescription().inputChannels, bundle.GetDescription().outputChannels, m_block)
    {
    }

    /// Seconds from the change to the settled output, or a negative value with a reason in
    /// error. start runs on both instances; change runs on the changed one after a warm-up
    /// and on the reference right after start. Against the input there is no reference.
    double Measure(const std::function<void(IValidatedInstance&)>& start,
                   const std::function<void(IValidatedInstance&)>& change, bool againstInput, std::string& error)
    {
        // Fresh instances for each measurement, so that an earlier transition cannot leave a tail
        // in this one.
        std::unique_ptr<IValidatedInstance> changed = CreateInitialized(m_bundle, m_rate, m_block, error);
        std::unique_ptr<IValidatedInstance> reference;
        if (!againstInput)
            reference = CreateInitialized(m_bundle, m_rate, m_block, error);
        if (!changed || (!againstInput && !reference))
            return -1;
        start(*changed);
        if (reference)
        {
            start(*reference);
            // The reference gets its change before the warm-up and so has those 10 blocks to
            // settle, while the changed instance still runs with its start values.
            change(*reference);
        }
        // About 10 ms to settle in, then 80 ms for the change: eight times the 10 ms bypass fade,
        // and room to tell a fade counted at a fixed rate from one that follows the rate.
        const int32_t warmUp = 10, window = 80;
        // Stays at -1 if no sample differs, which gives a settle time of (-1 + 1) / rate = 0.
        int64_t lastDifference = -1;
        for (int32_t b = 0; b < warmUp + window; ++b)
        {
            // The change falls between two blocks, so sample 0 of block 10 is time zero for the
            // measurement.
            if (b == warmUp)
                change(*changed);
            // The seed depends on the block number alone: 17 for block 0, 7936 for block 1. Both
            // instances thus get identical input, and a difference in output can only come from
            // the instances.
            const uint32_t seed = static_cast<uint32_t>(b) * 7919u + 17u;
            FillSameNoise(m_buffers, seed, 0.25f, m_block);
            if (const CTestBuffers::SFault fault = m_buffers.ProcessAndCheck(*changed, m_block))
            {
                error = fault.Describe() + At(m_rate, m_block);
                return -1;
            }
            if (reference)
            {
                // The reference is run during the warm-up too. Skipping it there would leave the
                // two instances at different positions in the noise.
                FillSameNoise(m_referenceBuffers, seed, 0.25f, m_block);
                if (const CTestBuffers::SFault fault = m_referenceBuffers.ProcessAndCheck(*reference, m_block))
                {
                    error = fault.Describe() + At(m_rate, m_block);
                    return -1;
                }
            }
            // Differences before the change are expected, as the reference already has the final
            // values, so they are not counted.
            if (b < warmUp)
                continue;
            for (int32_t c = 0; c < m_buffers.GetOutputCount(); ++c)
            {
                const float* out = m_buffers.GetOutput(c);
                // Against the input, output c must equal input c; an output without an input of
                // the same number is expected to be silent.
                const float* expected = reference                       ? m_referenceBuffers.GetOutput(c)
                                        : c < m_buffers.GetInputCount() ? m_buffers.GetInput(c)
                                                                        : nullptr;
                for (int32_t i = 0; i < m_block; ++i)
                {
                    const float want = expected ? expected[i] : 0.0f;
                    // The tolerance is absolute near zero and relative above it: for a wanted 0.25
                    // it is 0.000001 + 0.0000025 = 0.0000035. Rounding differences between the two
                    // would otherwise count as unsettled.
                    if (std::fabs(out[i] - want) > 1e-6f + 1e-5f * std::fabs(want))
                        lastDifference = static_cast<int64_t>(b - warmUp) * m_block + i;
                }
            }
        }
        // A difference in the last block means that the end was not seen. With blocks of 48
        // samples the limit is 79 * 48 = 3792, of 3840 samples in the window.
        if (lastDifference >= static_cast<int64_t>(window - 1) * m_block)
        {
            error = "still not settled " + Milliseconds(window * m_block / m_rate) + " after the change";
            return -1;
        }
        // The index is turned into a count of samples: a last difference at sample 479 gives 480 /
        // 48000 = 10 ms.
        return static_cast<double>(lastDifference + 1) / m_rate;
    }

    int32_t GetBlock() const { return m_block; }

private:
    IValidatedBundle& m_bundle;
    const double m_rate;
    const int32_t m_block;
    CTestBuffers m_buffers;
    CTestBuffers m_referenceBuffers;
};

// One transition's settle time at every rate that ran.
struct STimes
{
    std::string what;
    std::vector<std::pair<double, double>> atRate; // rate, seconds

    // "" when the times agree across the rates: within 2 ms and a tenth of the longest, more
    // than the blocks of about 1 ms that the measure is made in can move them.
    std::string Disagreement() const
    {
        // With one rate or none there is nothing to compare. This also covers an effect without a
        // bypass, whose list stays empty.
        if (atRate.size() < 2)
            return {};
        const auto [shortest, longest] = std::minmax_element(
            atRate.begin(), atRate.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        // A fade of 480 samples takes 10 ms at 48000 but 2.5 ms at 192000; the gap of 7.5 ms
        // exceeds 2 + 1 = 3 ms and is reported. Times of 10 and 11 ms differ by 1 ms, within 2 +
        // 1.1 ms, and agree.
        if (longest->second - shortest->second <= 0.002 + 0.1 * longest->second)
            return {};
        return what + " takes " + Milliseconds(longest->second) + " at " + Rate(longest->first) + " but " +
               Milliseconds(shortest->second) + " at " + Rate(shortest->first) +
               ": the effect does not follow the sample rate";
    }
    // Gives 0 when nothing was measured, which keeps the final message usable without a bypass or
    // continuous parameters.
    double Longest() const
    {
        double longest = 0;
        for (const auto& [rate, seconds] : atRate)
            longest = std::max(longest, seconds);
        return longest;
    }
};

} // namespace

CCheckResult CheckAudioProcessing(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    CTestBuffers buffers(d.inputChannels, d.outputChannels, kMaxBlock);
    const std::vector<double> rates = GetRates(context.IsQuick());
    const std::vector<int32_t> continuous = ContinuousIndices(d);

    // Every rate in an instance initialised at it: the host reports each instance's own rate.
    // The transitions that take time (the bypass fade, a parameter change) must take the same
    // time at every rate.
    STimes bypassFade{"the bypass fade", {}};
    std::vector<STimes> changes;
    // changes is filled in the order of continuous, so changes[k] belongs to continuous[k] in the
    // loop below.
    for (int32_t index : continuous)
        changes.push_back({"a change of " + Quoted(d.parameters[static_cast<size_t>(index)].id), {}});
    int32_t ran = 0;
    for (double rate : rates)
    {
        std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, rate, kMaxBlock, error);
        if (!instance)
            return CCheckResult::Fail(error);
        const std::string fault = ProcessBlockSizes(*instance, buffers, context, rate);
        if (!fault.empty())
            return CCheckResult::Fail(fault);
        // Gives up the instance before the timer creates its own at the same rate.
        instance.reset();

        CSettleTimer timer(*bundle, rate);
        if (d.bypassIndex >= 0)
        {
            // Away from the defaults, where a gain may leave the input as it is.
            const int32_t bypass = d.bypassIndex;
            // Measured against the input, because a bypassed effect should pass it through. The
            // warm-up runs without bypass, so the time covers the whole fade from processed to
            // plain signal.
            const double seconds = timer.Measure(
                [&continuous](IValidatedInstance& i) {
                    for (int32_t index : continuous)
                        i.SetNormalizedValue(index, 0.25);
                },
                [bypass](IValidatedInstance& i) { i.SetNormalizedValue(bypass, 1.0); }, true, error);
            if (seconds < 0)
                return CCheckResult::Fail("with Bypass On: " + error);
            bypassFade.atRate.push_back({rate, seconds});
        }
        for (size_t k = 0; k < continuous.size(); ++k)
        {
            const int32_t index = continuous[k];
            // The step from 0.25 to 0.75 is made on one parameter at a time, the others keeping
            // their initial values, so that a failure names the one responsible.
            const double seconds =
                timer.Measure([index](IValidatedInstance& i) { i.SetNormalizedValue(index, 0.25); },
                              [index](IValidatedInstance& i) { i.SetNormalizedValue(index, 0.75); }, false, error);
            if (seconds < 0)
                return CCheckResult::Fail(changes[k].what + ": " + error + At(rate, timer.GetBlock()));
            changes[k].atRate.push_back({rate, seconds});
        }
        ++ran;
    }
    // Compared only after the rate loop, since a disagreement needs the times of at least two
    // rates.
    for (const STimes& times : changes)
    {
        const std::string disagreement = times.Disagreement();
        if (!disagreement.empty())
            return CCheckResult::Fail(disagreement);
    }
    const std::string disagreement = bypassFade.Disagreement();
    if (!disagreement.empty())
        return CCheckResult::Fail(disagreement);
    double slowestChange = 0;
    for (const STimes& times : changes)
        slowestChange = std::max(slowestChange, times.Longest());
    // front and the dereferenced max_element need at least one rate, so GetRates must not return
    // an empty list.
    return CCheckResult::Pass(std::to_string(ran) + " rates ran, each in an instance initialised at it (" +
                              Rate(rates.front()) + " to " + Rate(*std::max_element(rates.begin(), rates.end())) +
                              "), " + std::to_string(GetBlockSizes(context.IsQuick()).size()) +
                              " block sizes and random ones; the bypass fade " + Milliseconds(bypassFade.Longest()) +
                              " and parameter changes settled within " + Milliseconds(slowestChange) +
                              " at every rate");
}

// The instance keeps its initial values throughout. The same instance goes on from silence to the
// subnormal blocks, so the second part starts from a state that has had silence for 20 s.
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

    buffers.FillValue(0.0f, block);
    // 20 * 44100 = 882000 samples. The loop runs in whole blocks, so it makes 1723 calls and the
    // last one goes a little past the total.
    const int64_t total = static_cast<int64_t>(20 * rate);
    for (int64_t done = 0; done < total; done += block)
    {
        if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, block))
            return CCheckResult::Fail(fault.Describe() + " with silent input, after " + std::to_string(done) +
                                      " samples");
        // Tested after each block and not once at the end, so a sound that appears and dies away
        // is caught too.
        if (!buffers.IsOutputSilent(block))
            return CCheckResult::Fail("silent input gave sound after " + std::to_string(done) + " samples");
    }
    for (int i = 0; i < 50; ++i)
    {
        buffers.FillSubnormal(context.GetRandom(), block);
        if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, block))
            return CCheckResult::Fail(fault.Describe() + " with subnormal input, block " + std::to_string(i));
    }
    return CCheckResult::Pass("20 s of silence stay silent, 50 subnormal blocks give no subnormal");
}

// Changes parameters between calls whose lengths are cut to fit the change interval. Each
// combination of interval and set gets a new instance, so a fault belongs to the combination that
// the message names.
CCheckResult CheckAutomation(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    const int32_t buffer = 512;
    const int32_t subBlock = 32;
    // The buffers hold one sub-block, although the instance is created for 512 samples. This works
    // because the size computed below cannot exceed 32.
    CTestBuffers buffers(d.inputChannels, d.outputChannels, subBlock);

    std::vector<int32_t> all(d.parameters.size());
    std::iota(all.begin(), all.end(), 0);
    // The small sets leave out the bypass where they can, as a bypassed effect could hide the
    // other changes. If there is nothing else, the full list is used; front below still needs at
    // least one parameter.
    std::vector<int32_t> others = NonBypassIndices(d);
    if (others.empty())
        others = all;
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
            // Scaled by 0.5 because the noise is made at that level; the two numbers have to
            // change together.
            const float bound = GetGainBound(d, *instance) * 0.5f;
            // At least four buffers, or three intervals if that is longer: 2048 samples for the
            // intervals up to 100, and 3000 for 1000.
            const int64_t total = std::max<int64_t>(4 * buffer, 3 * interval);
            int64_t position = 0;
            while (position < total)
            {
                // No call runs past a multiple of interval, so position lands on each of them and
                // no change is skipped.
                if (position % interval == 0)
                    SetRandomValues(*instance, d, indices, context.GetRandom());
                // A call ends at the next change or at the end of the 32-sample sub-block.
                const int64_t nextChange = (position / interval + 1) * interval;
                const int64_t nextSubBlock = (position / subBlock + 1) * subBlock;
                // With an interval of 10 the calls from 0 are 10, 10, 10, 2, 8 samples: the fourth
                // stops at the sub-block end 32, the fifth at the change at 40. The next
                // boundaries lie beyond position, so the size is at least 1 and the loop ends.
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

// One instance takes all the settings in turn, so each starts from the state the previous one
// left, and a fault may depend on that history.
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
    std::vector<int32_t> order(d.parameters.size());
    std::iota(order.begin(), order.end(), 0);

    // Runs five blocks after each setting, 2560 samples or about 53 ms at 48000, so that a fault
    // which builds up after the change can show as well.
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
        std::shuffle(order.begin(), order.end(), context.GetRandom());
        SetRandomValues(*instance, d, order, context.GetRandom());
        const std::string fault = run("after random permutation " + std::to_string(permutation));
        if (!fault.empty())
            return CCheckResult::Fail(fault);
    }
    // order is still shuffled from the last permutation, but it holds each index once, so every
    // parameter reaches the extreme.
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

// Processes on one thread while this one sets values, saves chunks and converts texts on the same
// instance. Nothing paces the two, so either may finish first. The noise is filled before the
// thread starts, and from then until the join the buffers belong to the audio thread.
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
    buffers.FillNoise(context.GetRandom(), 0.5f, block);

    // Quick: a fifth of the calls against a fifth of the rounds.
    const int32_t processCalls = context.IsQuick() ? 2000 : 9999;
    const int rounds = context.IsQuick() ? 100 : 500;
    std::atomic<int32_t> calls{0};
    // A plain object written by the audio thread; reading it is sound only after the join, which
    // orders the two threads.
    CTestBuffers::SFault audioFault;
    std::thread audio([&] {
        for (int32_t i = 0; i < processCalls; ++i)
        {
            audioFault = buffers.ProcessAndCheck(*instance, block, bound);
            // Stored before the fault is tested, so the failing call is counted: a fault in the
            // first call is reported as call 1.
            calls.store(i + 1, std::memory_order_relaxed);
            if (audioFault)
                return;
        }
    });
    std::vector<int32_t> all(d.parameters.size());
    std::iota(all.begin(), all.end(), 0);
    // Failures on this side are kept in a string instead of returned at once, because destroying a
    // thread that has not been joined ends the program.
    std::string mainFault;
    for (int round = 0; round < rounds && mainFault.empty(); ++round)
    {
        SetRandomValues(*instance, d, all, context.GetRandom());
        std::map<uint32_t, std::vector<unsigned char>> chunks;
        if (!SaveChunks(*instance, d, chunks, error))
            mainFault = error + " while processing, round " + std::to_string(round);
        for (int32_t index : all)
        {
            std::string text;
            double value = 0;
            if (instance->ValueToText(index, 0.5, text) != 0 || instance->TextToValue(index, text, value) != 0)
                mainFault = "text conversion of " + Quoted(d.parameters[static_cast<size_t>(index)].id) +
                            " failed while processing";
        }
    }
    // Waits for the remaining process calls even if this side failed early. An audio fault is then
    // reported ahead of one from this thread.
    audio.join();
    if (audioFault)
        return CCheckResult::Fail(audioFault.Describe() + " in process call " + std::to_string(calls.load()) +
                                  " while the main thread set parameters");
    if (!mainFault.empty())
        return CCheckResult::Fail(mainFault);
    return CCheckResult::Pass(std::to_string(processCalls) + " process calls against " + std::to_string(rounds) +
                              " rounds of parameter changes, saves and texts");
}

} // namespace Orvex::Host::Validation
