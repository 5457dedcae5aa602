// The four signal paths (mono, linked, dual, mid/side gain) block by block at 48 kHz, each
// beside a plain loop that computes the same samples in the same binary. Every block either
// ramps the gains (two value sets, as the host passes a parameter change) or keeps them
// steady (no value set), and beside a copy of the same buffers (the memory floor). Reports ns
// per sample and, at the end, the ratios to the plain loop and to the copy.
//
//   build/bench/bench/dsp_bench [--benchmark_filter=<regex>] [--benchmark_repetitions=<n>]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/dsp/CAudioStream.h"
#include "audio/dsp/CAudioStreams.h"
#include "audio/dsp/CDynamicParamsVariations.h"
#include "audio/dsp/CFilterBypassManager.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/CParamsValues.h"
#include "audio/dsp/TFullStereoFromMonoFilter.h"
#include "audio/dsp/TMidSideFromStereoFilter.h"
#include "audio/dsp/TStereoFromMonoFilter.h"
#include "math/FunctionsLibrary.h"

#include "MedianReporter.h"
#include "PlainLoops.h"

namespace {

using namespace Orvex::Audio::DSP;
using Orvex::Audio::DSP::Filters::CGain;
using Orvex::Math::FunctionsLibrary::FromdB;
using namespace Orvex::Bench;

const double kSampleRate = 48000.0;
const int kBlockSizes[] = {32, 64, 512, 4096};
const int kMaxBlock = 4096;

enum EPath
{
    kMono,
    kLinked,
    kDual,
    kMidSide
};
const char* const kPathNames[] = {"mono", "linked", "dual", "midside"};

// The parameter values of every block. The ramp moves each gain by 6 dB over the block (the
// host's per-sample change); the mid/side center stays at 30 %.
const float kCenter = 30.0f;
const float kGainL = -6.0f; // also the mono, linked and mid gain
const float kGainR = 3.0f;  // also the side gain
const float kRampdB = 6.0f;

/// Input and output channels as the host adapter hands them over: one stream per channel
/// over the host's buffers, stride 1.
struct CHostChannels
{
    explicit CHostChannels(int channels)
        : samples(channels, std::vector<float>(kMaxBlock)), streams(new CAudioStream[channels]),
          vector(channels, streams, true)
    {
    }
    void Bind(int sampleCount)
    {
        for (int c = 0; c < vector.GetCount(); ++c)
            streams[c].SetBuffer(samples[c].data(), sampleCount);
    }

    std::vector<std::vector<float>> samples;
    CAudioStream* streams;
    CAudioStreams vector;
};

std::unique_ptr<IFilter> MakeFilter(EPath path)
{
    switch (path)
    {
        case kMono:
            return std::make_unique<CGain>();
        case kLinked:
            return std::make_unique<TStereoFromMonoFilter<CGain>>();
        case kDual:
            return std::make_unique<TFullStereoFromMonoFilter<CGain>>();
        case kMidSide:
            return std::make_unique<TMidSideFromStereoFilter<TFullStereoFromMonoFilter<CGain>>>();
    }
    return nullptr;
}

int Channels(EPath path) { return path == kMono ? 1 : 2; }

/// The filter's parameter values (entry 0) in its own order.
std::vector<float> StartValues(EPath path)
{
    switch (path)
    {
        case kMono:
        case kLinked:
            return {kGainL};
        case kDual:
            return {kGainL, kGainR};
        case kMidSide:
            return {kCenter, kGainL, kGainR};
    }
    return {};
}

/// One signal path, set up as the plug-in framework runs it: the filter behind the bypass
/// manager (active, so the filter writes straight into the host's outputs).
struct CFrameworkPath
{
    CFrameworkPath(EPath path, int blockSize, bool ramp)
        : filter(MakeFilter(path)), in(Channels(path)), out(Channels(path)),
          variations(2, int(StartValues(path).size()))
    {
        bool reset = true;
        filter->SetSampleRate(kSampleRate, &reset);
        manager.SetSampleRate(kSampleRate);
        manager.SetFadeTime(10.0f);
        manager.SetMaxBlockSize(*filter, kMaxBlock);
        const std::vector<float> start = StartValues(path);
        filter->SetParamsValues(CParamsValues(int(start.size()), start.data()));
        if (ramp)
        {
            for (int p = 0; p < int(start.size()); ++p)
            {
                variations.GetAtMutable(0).SetValueAt(p, start[p]);
                const bool isCenter = path == kMidSide && p == 0;
                variations.GetAtMutable(1).SetValueAt(p, isCenter ? 0.0f : float(double(kRampdB) / blockSize));
            }
        }
        else
            variations.Resize(0);
        Fill(in);
        in.Bind(blockSize);
        out.Bind(blockSize);
        block = CProcessBlock{&in.vector, &out.vector, blockSize, &variations, nullptr};
    }

    static void Fill(CHostChannels& channels)
    {
        unsigned state = 12345u;
        for (auto& channel : channels.samples)
            for (float& x : channel)
            {
                state = state * 1664525u + 1013904223u;
                x = float(state >> 8) / float(1 << 24) * 2.0f - 1.0f;
            }
    }

    void Run() { manager.Process(*filter, block); }

    std::unique_ptr<IFilter> filter;
    CFilterBypassManager manager;
    CHostChannels in;
    CHostChannels out;
    CDynamicParamsVariations variations;
    CProcessBlock block;
};

/// The same samples written as plain loops over the host's buffers.
struct CPlainPath
{
    CPlainPath(EPath path, int blockSize, bool ramp)
        : path(path), n(blockSize), ramp(ramp), in(Channels(path)), out(Channels(path))
    {
        CFrameworkPath::Fill(in);
        slopedB = float(double(kRampdB) / blockSize);
        gainLdB = kGainL;
        gainRdB = path == kLinked || path == kMono ? kGainL : kGainR;
        gainL = FromdB(gainLdB);
        gainR = FromdB(gainRdB);
        h = kCenter * 0.01f;
    }

    void Run()
    {
        if (ramp)
        {
            // A ramp arrives in dB with every block, as it reaches the filters.
            gainL = FromdB(gainLdB);
            gainR = FromdB(gainRdB);
            stepL = FromdB(slopedB);
            stepR = path == kLinked || path == kMono ? stepL : FromdB(slopedB);
        }
        const float* l = in.samples[0].data();
        float* left = out.samples[0].data();
        if (path == kMono)
        {
            Gain(l, left, gainL, stepL);
            return;
        }
        const float* r = in.samples[1].data();
        float* right = out.samples[1].data();
        if (path != kMidSide)
        {
            Gain(l, left, gainL, stepL);
            Gain(r, right, gainR, stepR);
            return;
        }
        if (ramp)
            PlainMidSideRamp(l, r, left, right, n, h, gainL, gainR, stepL, stepR);
        else
            PlainMidSide(l, r, left, right, n, h, gainL, gainR);
    }

    void Gain(const float* x, float* y, float start, float step) const
    {
#ifdef ORVEX_BENCH_WRONG_PLAIN_LOOP
        // The tolerance test's build: a plain loop that no longer computes the same samples.
        start *= 1.001f;
#endif
        if (ramp)
            PlainGainRamp(x, y, n, start, step);
        else
            PlainGain(x, y, n, start);
    }

    EPath path;
    int n;
    bool ramp;
    CHostChannels in;
    CHostChannels out;
    float gainLdB, gainRdB, slopedB;
    float gainL, gainR, stepL = 1.0f, stepR = 1.0f, h;
};

/// The memory floor: the same input buffers copied to the same output buffers, what any path
/// must at least cost.
struct CMemoryFloor
{
    CMemoryFloor(EPath path, int blockSize, bool) : n(blockSize), in(Channels(path)), out(Channels(path))
    {
        CFrameworkPath::Fill(in);
    }
    void Run()
    {
        for (size_t c = 0; c < in.samples.size(); ++c)
            std::memcpy(out.samples[c].data(), in.samples[c].data(), sizeof(float) * size_t(n));
    }

    int n;
    CHostChannels in;
    CHostChannels out;
};

/// Largest difference between the two outputs of one block: the plain loop must compute
/// the same samples, or the comparison means nothing.
float Difference(EPath path, int blockSize, bool ramp)
{
    CFrameworkPath framework(path, blockSize, ramp);
    CPlainPath plain(path, blockSize, ramp);
    framework.Run();
    plain.Run();
    float worst = 0.0f;
    for (int c = 0; c < Channels(path); ++c)
        for (int i = 0; i < blockSize; ++i)
            worst = std::max(worst, std::fabs(framework.out.samples[c][i] - plain.out.samples[c][i]));
    return worst;
}

std::string Name(EPath path, bool ramp, int blockSize, const char* kind)
{
    return std::string(kPathNames[path]) + (ramp ? "/ramp/" : "/steady/") + std::to_string(blockSize) + "/" + kind;
}

template <class TPath>
void Measure(benchmark::State& state, EPath path, int blockSize, bool ramp)
{
    TPath run(path, blockSize, ramp);
    for (auto _ : state)
    {
        run.Run();
        benchmark::DoNotOptimize(run.out.samples[0].data());
        benchmark::ClobberMemory();
    }
    const double samples = double(state.iterations()) * blockSize;
    state.SetItemsProcessed(int64_t(samples));
    state.counters["ns/sample"] =
        benchmark::Counter(samples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Prints the ratios of the figures that the median reporter kept.
class CRatioReporter : public Orvex::Bench::CMedianReporter
{
public:
    CRatioReporter() : CMedianReporter(&CMedianReporter::NsPerSample) {}

    void PrintRatios(const std::map<std::string, float>& differences) const
    {
        std::printf("\nns per sample (per channel pair for stereo paths), ratio to the plain loop and to memcpy of\n"
                    "the same buffers\n");
        std::printf("%-8s %-7s %6s %12s %12s %8s %12s %10s %12s\n", "path", "params", "block", "framework", "plain",
                    "ratio", "max |diff|", "memcpy", "fw/memcpy");
        for (int p = 0; p < 4; ++p)
            for (int ramp = 0; ramp < 2; ++ramp)
                for (int blockSize : kBlockSizes)
                {
                    const EPath path = EPath(p);
                    const double* framework = Find(Name(path, ramp, blockSize, "framework"));
                    const double* plain = Find(Name(path, ramp, blockSize, "plain"));
                    const double* floor = Find(Name(path, false, blockSize, "memcpy"));
                    if (framework == nullptr || plain == nullptr)
                        continue;
                    std::printf("%-8s %-7s %6d %12.3f %12.3f %8.2f %12.3g", kPathNames[p], ramp ? "ramp" : "steady",
                                blockSize, *framework, *plain, *framework / *plain,
                                differences.at(Name(path, ramp, blockSize, "")));
                    if (floor != nullptr)
                        std::printf(" %10.3f %12.2f", *floor, *framework / *floor);
                    std::printf("\n");
                }
    }
};

} // namespace

// The plain loops compute the same samples as the framework, in the same order of operations:
// any difference means the comparison is void.
const float kTolerance = 0.0f;

int main(int argc, char** argv)
{
    std::map<std::string, float> differences;
    std::string beyond;
    for (int p = 0; p < 4; ++p)
        for (int ramp = 0; ramp < 2; ++ramp)
            for (int blockSize : kBlockSizes)
            {
                const EPath path = EPath(p);
                const float difference = Difference(path, blockSize, ramp);
                differences[Name(path, ramp, blockSize, "")] = difference;
                if (difference > kTolerance && beyond.empty())
                    beyond = Name(path, ramp, blockSize, "") + " differs by " + std::to_string(difference);
                benchmark::RegisterBenchmark(
                    Name(path, ramp, blockSize, "framework").c_str(),
                    [=](benchmark::State& state) { Measure<CFrameworkPath>(state, path, blockSize, ramp); });
                benchmark::RegisterBenchmark(
                    Name(path, ramp, blockSize, "plain").c_str(),
                    [=](benchmark::State& state) { Measure<CPlainPath>(state, path, blockSize, ramp); });
                // The copy does not depend on the parameters: once per path and block size.
                if (!ramp)
                    benchmark::RegisterBenchmark(
                        Name(path, false, blockSize, "memcpy").c_str(),
                        [=](benchmark::State& state) { Measure<CMemoryFloor>(state, path, blockSize, false); });
            }
    if (!beyond.empty())
    {
        std::fprintf(stderr, "dsp_bench: the plain loop of %s from the framework (tolerance %g): no figures\n",
                     beyond.c_str(), static_cast<double>(kTolerance));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(differences);
    benchmark::Shutdown();
    return 0;
}
