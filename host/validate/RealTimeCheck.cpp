#include <algorithm>
#include <cmath>

#include "host/validate/CTestBuffers.h"
#include "host/validate/CheckSupport.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;

namespace {

// The kinds of buffer a host sends, each probed and counted on its own, so that a fault that
// shows in one kind only (an allocation in ramp blocks, a lock on a control change) names it.
enum EBufferKind
{
    kAfterReset,
    kBlockSize,
    kRamp,
    kBypassFade,
    kSilenceAfterSound,
    kSoundAfterSilence,
    kControlChange,
    kAfterStateLoad,
    kLongRun,
    kKinds
};

const char* const kKindNames[kKinds] = {
    "after a reset",      "sized 1 to 8192",     "with ramps",           "through bypass fades",
    "silent after sound", "sound after silence", "with control changes", "after a state load",
    "in a long run",
};

// The long run's buffers: more than twice 256 in a row, so that a fault that strikes once
// every 256 callbacks of an instance shows whatever the count it starts from.
constexpr int32_t kLongRunBuffers = 600;
constexpr int32_t kLongRunBlock = 32;

struct SKindCounts
{
    int64_t buffers = 0;
    int64_t offending = 0;
    CRealTimeProbe::SCounts counts;
};

class CProbedRun
{
public:
    CProbedRun(CTestBuffers& buffers, std::mt19937& random) : m_buffers(buffers), m_random(random) {}

    // One probed buffer of kind; "" or the buffer's own fault (NaN, a hang, ...).
    std::string Process(IValidatedInstance& instance, EBufferKind kind, int32_t samples, double rate, bool silent)
    {
        if (silent)
            m_buffers.FillValue(0.0f, samples);
        else
            m_buffers.FillNoise(m_random, 0.5f, samples);
        instance.SetProbing(true);
        const CTestBuffers::SFault fault = m_buffers.ProcessAndCheck(instance, samples);
        instance.SetProbing(false);
        if (fault)
            return fault.Describe() + " in a buffer " + kKindNames[kind] + At(rate, samples);
        const CRealTimeProbe::SCounts counts = instance.GetProbeCounts();
        SKindCounts& k = m_kinds[kind];
        ++k.buffers;
        if (counts.AnyForbidden())
        {
            ++k.offending;
            if (m_first.empty())
                m_first = std::string(kKindNames[kind]) + At(rate, samples);
        }
        k.counts += counts;
        return {};
    }

    std::string Failure() const
    {
        CRealTimeProbe::SCounts total;
        int64_t buffers = 0, offending = 0;
        std::string where;
        for (int kind = 0; kind < kKinds; ++kind)
        {
            const SKindCounts& k = m_kinds[kind];
            total += k.counts;
            buffers += k.buffers;
            offending += k.offending;
            if (k.offending > 0)
                where += std::string(where.empty() ? "" : ", ") + kKindNames[kind] + " " + std::to_string(k.offending) +
                         " of " + std::to_string(k.buffers);
        }
        if (offending == 0)
            return {};
        return ForbiddenCalls(total) + ", in " + std::to_string(offending) + " of " + std::to_string(buffers) +
               " buffers (" + where + "), the first " + m_first;
    }

    std::string Summary() const
    {
        int64_t buffers = 0;
        std::string kinds;
        for (int kind = 0; kind < kKinds; ++kind)
        {
            buffers += m_kinds[kind].buffers;
            kinds +=
                std::string(kinds.empty() ? "" : ", ") + std::to_string(m_kinds[kind].buffers) + " " + kKindNames[kind];
        }
        return std::to_string(buffers) + " buffers: " + kinds;
    }

private:
    CTestBuffers& m_buffers;
    std::mt19937& m_random;
    SKindCounts m_kinds[kKinds];
    std::string m_first;
};

} // namespace

CCheckResult CheckRealTimeSafety(CCheckContext& context)
{
    // A probe that does not count would pass everything.
    const std::string probe = CRealTimeProbe::SelfTest();
    if (!probe.empty())
        return CCheckResult::Fail(probe);
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    const std::vector<double> rates = GetRates(context.IsQuick());
    const std::vector<int32_t> others = NonBypassIndices(d);
    CTestBuffers signal(d.inputChannels, d.outputChannels, kMaxBlock);
    CProbedRun run(signal, context.GetRandom());

    // Every buffer is probed and counted by kind: the host's own work on the process thread
    // (its hand-over of each buffer before and after the procedure, and its recording of the
    // automation the plug-in posts, marked as host work) is not counted against the plug-in.
    for (double rate : rates)
    {
        std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, rate, kMaxBlock, error);
        if (!instance)
            return CCheckResult::Fail(error);
        const int32_t mapped = others.empty() ? d.bypassIndex : others.front();
        const int32_t controller = 7;
        if (instance->MapMIDIInput(mapped, 0, controller) != 0)
            return CCheckResult::Fail("mapping controller 7 failed" + At(rate, 0));
        // A state with other values, to load later.
        SetRandomValues(*instance, d, others, context.GetRandom());
        std::map<uint32_t, std::vector<unsigned char>> state;
        if (!SaveChunks(*instance, d, state, error))
            return CCheckResult::Fail(error);
        SetRandomValues(*instance, d, others, context.GetRandom());

        std::string fault;
        auto process = [&](EBufferKind kind, int32_t samples, bool silent = false) {
            if (fault.empty())
                fault = run.Process(*instance, kind, samples, rate, silent);
            return fault.empty();
        };
        for (int i = 0; i < 4; ++i)
            process(kAfterReset, 512);

        std::vector<int32_t> sizes = GetBlockSizes(context.IsQuick());
        std::uniform_int_distribution<int32_t> randomSize(1, kMaxBlock);
        for (int i = 0; i < 4; ++i)
            sizes.push_back(randomSize(context.GetRandom()));
        for (int32_t size : sizes)
            process(kBlockSize, size);

        // Ramps up to the longest buffer the instance was told of.
        for (int32_t size : {1, 32, 512, 4096, kMaxBlock})
            for (int i = 0; i < 3; ++i)
            {
                SetRandomValues(*instance, d, others, context.GetRandom());
                process(kRamp, size);
            }

        if (d.bypassIndex >= 0)
        {
            // Each switch is followed by twice its 10 ms fade and more, so that the fade and
            // the resting state after it are both probed.
            const int32_t block = 256;
            const int32_t fadeBlocks = static_cast<int32_t>(std::ceil(0.02 * rate / block)) + 2;
            for (double value : {1.0, 0.0})
            {
                instance->SetNormalizedValue(d.bypassIndex, value);
                for (int32_t i = 0; i < fadeBlocks; ++i)
                    process(kBypassFade, block, value > 0.5 && i == fadeBlocks - 1);
            }
        }

        for (int i = 0; i < 4; ++i)
            process(kSilenceAfterSound, 512, true);
        for (int i = 0; i < 4; ++i)
            process(kSoundAfterSilence, 512);

        std::uniform_int_distribution<int> value(0, 127);
        for (int32_t size : {1, 64, 512, 512})
        {
            instance->QueueMIDIInput({{0xB0, static_cast<unsigned char>(controller),
                                       static_cast<unsigned char>(value(context.GetRandom()))}});
            process(kControlChange, size);
        }

        for (const auto& [id, record] : state)
            if (instance->LoadChunk(id, record) != 0)
                return CCheckResult::Fail("loading the saved chunk '" + FourCC(id) + "' failed" + At(rate, 0));
        for (int32_t size : {512, 1, 512, 64})
            process(kAfterStateLoad, size);
        for (int32_t i = 0; i < kLongRunBuffers; ++i)
            process(kLongRun, kLongRunBlock);
        if (!fault.empty())
            return CCheckResult::Fail(fault);
    }
    const std::string failure = run.Failure();
    if (!failure.empty())
        return CCheckResult::Fail(failure);
    return CCheckResult::Pass(ForbiddenCalls(CRealTimeProbe::SCounts(), true) + " in " + run.Summary() + ", at " +
                              std::to_string(rates.size()) + " rates");
}

} // namespace Orvex::Host::Validation
