// The whole process callback of each bundle, as the host runs it (MIDI input, ramps, bypass,
// silence test, the filter, output pacing), on blocks of 32, 64, 512 and 4096 samples at
// 48 kHz with steady parameters, each beside a plain loop in this binary that computes the
// same samples. The callback is timed on the host's audio thread around the process
// procedure alone (the clock's own cost taken off); the plain loop as usual, and once more the
// way the host runs the callback (on a thread of its own, woken through the same hand-off,
// timed there around the loop alone). Reports ns per sample and, at the end, the ratios
// callback / plain loop and callback / handed-off loop, and the nanoseconds per callback that
// the framework adds to the handed-off loop.
//
//   build/bench/bench/host_bench [--bundles DIR] [--benchmark_repetitions=<n>]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/aax/AAX_IEffectParameters.h"
#include "host/lib/CHostBundle.h"
#include "host/lib/CHostInstance.h"

#include "MedianReporter.h"
#include "PlainLoops.h"

namespace {

using namespace Orvex::Host;

const float kSampleRate = 48000.0f;
const int kBlockSizes[] = {32, 64, 512, 4096};
const int kMaxBlock = 4096;
const char* const kBundles[] = {"Ambrel", "Corvane", "Dessip", "Festor"};

// The parameter values: every gain steady, the first at -6 dB and the second at +3 dB; the
// mid/side center at 30 %.
const float kFirstGain = -6.0f;
const float kSecondGain = 3.0f;
const float kCenter = 30.0f;

enum EPath
{
    kMono,
    kLinked,
    kDual,
    kMidSide
};

EPath PathOf(const std::string& bundle)
{
    if (bundle == "Ambrel")
        return kMidSide;
    if (bundle == "Corvane")
        return kDual;
    if (bundle == "Dessip")
        return kLinked;
    return kMono;
}

float FromdB(float dB) { return static_cast<float>(std::pow(10.0, dB / 20.0)); }

int64_t Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

/// The cost of one pair of clock reads, taken off every timed callback.
int64_t ClockCost()
{
    int64_t best = INT64_MAX;
    for (int i = 0; i < 10000; ++i)
    {
        const int64_t a = Now();
        const int64_t b = Now();
        best = std::min(best, b - a);
    }
    return best;
}

std::vector<std::vector<float>> Noise(int channels)
{
    std::vector<std::vector<float>> samples(channels, std::vector<float>(kMaxBlock));
    unsigned state = 12345u;
    for (auto& channel : samples)
        for (float& x : channel)
        {
            state = state * 1664525u + 1013904223u;
            x = float(state >> 8) / float(1 << 24) * 2.0f - 1.0f;
        }
    return samples;
}

/// One bundle loaded and one instance running in the host, its callback timed on the audio
/// thread.
struct CCallback
{
    CCallback(const std::string& directory, const std::string& name)
    {
        std::string error;
        if (!bundle.Load(directory + "/" + name + ".aaxplugin", error))
        {
            std::fprintf(stderr, "host_bench: %s\n", error.c_str());
            std::exit(1);
        }
        instance = std::make_unique<CHostInstance>(bundle.GetEffect(), bundle.GetComponent());
        CHostInstance::SSetup setup;
        setup.sampleRate = kSampleRate;
        if (!instance->Create(setup, error))
        {
            std::fprintf(stderr, "host_bench: %s: %s\n", name.c_str(), error.c_str());
            std::exit(1);
        }
        int gains = 0;
        for (const auto& parameter : instance->GetParameters())
        {
            std::string value;
            if (parameter.name.find("Gain") != std::string::npos)
                value = std::to_string(gains++ == 0 ? kFirstGain : kSecondGain);
            else if (parameter.name.find("Center") != std::string::npos)
                value = std::to_string(kCenter);
            if (!value.empty() && !instance->SetParameterFromText(parameter.id, value, error))
            {
                std::fprintf(stderr, "host_bench: %s: %s\n", name.c_str(), error.c_str());
                std::exit(1);
            }
        }
        in = Noise(instance->GetInputChannels());
        out.assign(instance->GetOutputChannels(), std::vector<float>(kMaxBlock));
        for (auto& channel : in)
            inPointers.push_back(channel.data());
        for (auto& channel : out)
            outPointers.push_back(channel.data());
        instance->SetProcessHooks(&CCallback::Before, &CCallback::After, this);
        // Past the ramps and the bypass fade.
        for (int i = 0; i < 64; ++i)
            Run(kMaxBlock);
    }

    ~CCallback()
    {
        instance->SetProcessHooks(nullptr, nullptr, nullptr);
        instance.reset();
        bundle.Unload();
    }

    void Run(int n) { instance->Process(inPointers, outPointers, n, {}); }

    static void Before(void* user) { static_cast<CCallback*>(user)->start = Now(); }
    static void After(void* user)
    {
        CCallback& self = *static_cast<CCallback*>(user);
        self.elapsed = Now() - self.start;
    }

    CHostBundle bundle;
    std::unique_ptr<CHostInstance> instance;
    std::vector<std::vector<float>> in, out;
    std::vector<const float*> inPointers;
    std::vector<float*> outPointers;
    int64_t start = 0;
    int64_t elapsed = 0;
};

/// The same samples as plain loops over buffers of the same size.
struct CPlain
{
    CPlain(EPath path, int channels) : path(path), in(Noise(channels)), out(channels, std::vector<float>(kMaxBlock))
    {
        first = FromdB(kFirstGain);
        second = path == kDual || path == kMidSide ? FromdB(kSecondGain) : first;
        h = kCenter * 0.01f;
    }

    void Run(int n)
    {
        const float* l = in[0].data();
        float* left = out[0].data();
#ifdef ORVEX_BENCH_WRONG_PLAIN_LOOP
        // The tolerance test's build: a plain loop that no longer computes the same samples.
        first *= 1.001f;
#endif
        if (path == kMono)
        {
            Orvex::Bench::PlainGain(l, left, n, first);
            return;
        }
        const float* r = in[1].data();
        float* right = out[1].data();
        if (path != kMidSide)
        {
            Orvex::Bench::PlainGain(l, left, n, first);
            Orvex::Bench::PlainGain(r, right, n, second);
            return;
        }
        Orvex::Bench::PlainMidSide(l, r, left, right, n, h, first, second);
    }

    EPath path;
    std::vector<std::vector<float>> in, out;
    float first, second, h;
};

/// The plain loop run as the host runs a callback: on a thread of its own, woken for every block
/// through a mutex and a condition variable as CHostInstance hands a buffer to its audio
/// thread, and timed there around the loop alone.
struct CHandedOffPlain
{
    CHandedOffPlain(EPath path, int channels) : plain(path, channels), thread([this] { Serve(); }) {}
    ~CHandedOffPlain()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            quit = true;
        }
        wake.notify_all();
        thread.join();
    }

    void Run(int samples)
    {
        std::unique_lock<std::mutex> hold(lock);
        n = samples;
        work = true;
        wake.notify_all();
        wake.wait(hold, [this] { return !work; });
    }

    void Serve()
    {
        std::unique_lock<std::mutex> hold(lock);
        for (;;)
        {
            wake.wait(hold, [this] { return work || quit; });
            if (quit)
                return;
            hold.unlock();
            const int64_t begin = Now();
            plain.Run(n);
            elapsed = Now() - begin;
            benchmark::DoNotOptimize(plain.out[0].data());
            hold.lock();
            work = false;
            wake.notify_all();
        }
    }

    CPlain plain;
    std::mutex lock;
    std::condition_variable wake;
    bool work = false;
    bool quit = false;
    int n = 0;
    int64_t elapsed = 0;
    std::thread thread;
};

// The plain loops compute the same samples as the callback, in the same order of operations:
// any difference means the comparison is void.
const float kTolerance = 0.0f;

std::string g_directory = ORVEX_BUNDLES_DIR;
int64_t g_clockCost = 0;
std::map<std::string, std::unique_ptr<CCallback>> g_callbacks;

CCallback& CallbackOf(const std::string& name)
{
    std::unique_ptr<CCallback>& callback = g_callbacks[name];
    if (!callback)
        callback = std::make_unique<CCallback>(g_directory, name);
    return *callback;
}

std::string Name(const std::string& bundle, int blockSize, const char* kind)
{
    return bundle + "/" + std::to_string(blockSize) + "/" + kind;
}

void PerSample(benchmark::State& state, int blockSize)
{
    const double samples = double(state.iterations()) * blockSize;
    state.SetItemsProcessed(int64_t(samples));
    state.counters["ns/sample"] =
        benchmark::Counter(samples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MeasureCallback(benchmark::State& state, const std::string& bundle, int blockSize)
{
    CCallback& callback = CallbackOf(bundle);
    for (auto _ : state)
    {
        callback.Run(blockSize);
        state.SetIterationTime(double(std::max<int64_t>(callback.elapsed - g_clockCost, 1)) * 1e-9);
    }
    PerSample(state, blockSize);
}

void MeasurePlain(benchmark::State& state, const std::string& bundle, int blockSize)
{
    CPlain plain(PathOf(bundle), PathOf(bundle) == kMono ? 1 : 2);
    for (auto _ : state)
    {
        plain.Run(blockSize);
        benchmark::DoNotOptimize(plain.out[0].data());
        benchmark::ClobberMemory();
    }
    PerSample(state, blockSize);
}

void MeasureHandedOff(benchmark::State& state, const std::string& bundle, int blockSize)
{
    CHandedOffPlain handedOff(PathOf(bundle), PathOf(bundle) == kMono ? 1 : 2);
    for (auto _ : state)
    {
        handedOff.Run(blockSize);
        state.SetIterationTime(double(std::max<int64_t>(handedOff.elapsed - g_clockCost, 1)) * 1e-9);
    }
    PerSample(state, blockSize);
}

/// Largest difference between the callback's and the plain loop's output of one block: the
/// plain loop must compute the same samples, or the comparison means nothing.
float Difference(const std::string& bundle, int blockSize)
{
    CCallback& callback = CallbackOf(bundle);
    CPlain plain(PathOf(bundle), int(callback.out.size()));
    callback.Run(blockSize);
    plain.Run(blockSize);
    float worst = 0.0f;
    for (size_t c = 0; c < callback.out.size(); ++c)
        for (int i = 0; i < blockSize; ++i)
            worst = std::max(worst, std::fabs(callback.out[c][i] - plain.out[c][i]));
    return worst;
}

/// Prints the ratios of the figures that the median reporter kept.
class CRatioReporter : public Orvex::Bench::CMedianReporter
{
public:
    CRatioReporter() : CMedianReporter(&CMedianReporter::NsPerSample) {}

    void PrintRatios(const std::map<std::string, float>& differences) const
    {
        std::printf("\nns per sample (per channel pair for stereo bundles), ratio callback / plain loop, the plain\n"
                    "loop handed off as the host hands off a callback, ratio callback / handed-off loop and the ns\n"
                    "per callback that the framework adds to it\n");
        std::printf("%-8s %6s %12s %12s %8s %12s %12s %10s %12s\n", "bundle", "block", "callback", "plain", "ratio",
                    "max |diff|", "handed-off", "ratio", "added ns");
        for (const char* bundle : kBundles)
            for (int blockSize : kBlockSizes)
            {
                const double* callback = Find(Name(bundle, blockSize, "callback"));
                const double* plain = Find(Name(bundle, blockSize, "plain"));
                const double* handedOff = Find(Name(bundle, blockSize, "handed-off"));
                if (callback == nullptr || plain == nullptr)
                    continue;
                std::printf("%-8s %6d %12.3f %12.3f %8.2f %12.3g", bundle, blockSize, *callback, *plain,
                            *callback / *plain, differences.at(Name(bundle, blockSize, "")));
                if (handedOff != nullptr)
                    std::printf(" %12.3f %10.2f %12.1f", *handedOff, *callback / *handedOff,
                                (*callback - *handedOff) * blockSize);
                std::printf("\n");
            }
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Our own option first; Google Benchmark sees the rest.
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--bundles") == 0 && i + 1 < argc)
            g_directory = argv[++i];
        else
            arguments.push_back(argv[i]);
    }
    int count = int(arguments.size());
    g_clockCost = ClockCost();

    std::map<std::string, float> differences;
    std::string beyond;
    for (const char* bundle : kBundles)
        for (int blockSize : kBlockSizes)
        {
            const std::string name = bundle;
            const float difference = Difference(name, blockSize);
            differences[Name(name, blockSize, "")] = difference;
            if (difference > kTolerance && beyond.empty())
                beyond = Name(name, blockSize, "") + " differs by " + std::to_string(difference);
            benchmark::RegisterBenchmark(Name(name, blockSize, "callback").c_str(), [=](benchmark::State& state) {
                MeasureCallback(state, name, blockSize);
            })->UseManualTime();
            benchmark::RegisterBenchmark(Name(name, blockSize, "plain").c_str(),
                                         [=](benchmark::State& state) { MeasurePlain(state, name, blockSize); });
            benchmark::RegisterBenchmark(Name(name, blockSize, "handed-off").c_str(), [=](benchmark::State& state) {
                MeasureHandedOff(state, name, blockSize);
            })->UseManualTime();
        }
    if (!beyond.empty())
    {
        std::fprintf(stderr, "host_bench: the plain loop of %s from the callback (tolerance %g): no figures\n",
                     beyond.c_str(), static_cast<double>(kTolerance));
        g_callbacks.clear();
        return 1;
    }
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(differences);
    std::printf("(clock cost taken off each timed callback: %lld ns)\n", static_cast<long long>(g_clockCost));
    g_callbacks.clear();
    benchmark::Shutdown();
    return 0;
}
