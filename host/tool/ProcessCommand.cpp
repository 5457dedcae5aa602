// orvex-host process: a WAV file or a test sine through one instance into a WAV file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/tool/Commands.h"
#include "host/tool/ToolSupport.h"

namespace Orvex::Host::Tool {

const char* const kProcessHelp =
    "usage: orvex-host process BUNDLE [--in IN.wav] --out OUT.wav [--set NAME=VALUE]... [--block N]\n"
    "                  [--rate HZ] [--seconds S] [--cc CHANNEL:CONTROLLER:VALUE@SAMPLE]...\n"
    "Processes IN.wav (or a 1 kHz stereo sine at -12 dBFS, --seconds long at --rate, default 1 s\n"
    "at 48000 Hz) in blocks of N samples (default 512) into OUT.wav, one block in memory at a\n"
    "time; an output beyond what a WAV file holds is refused. Values are in the parameter's own\n"
    "units; NAME is a parameter's name or ID. Prints peak and RMS per channel (nan for one that\n"
    "holds a NaN) and the count of NaN and infinite samples of a channel that has any.\n";

namespace {

// A WAV file's sizes are 32-bit fields: the samples it can hold, with room for the header
// chunks libsndfile writes in front of them.
constexpr uint64_t kMaxWavSampleBytes = 0xFFFFFFFFull - 4096;
// The most channels a file may bring.
constexpr int kMaxFileChannels = 8;

// Peak and RMS of each channel; a NaN makes both NaN, and every NaN or infinity is counted.
struct SLevels
{
    std::vector<double> peak, sum;
    std::vector<long> nonFinite;
    explicit SLevels(int channels) : peak(channels, 0.0), sum(channels, 0.0), nonFinite(channels, 0) {}
    void Add(int channel, const float* samples, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            const double v = samples[i];
            // A NaN is left out of the peak; the sum of squares keeps it.
            if (!std::isnan(v))
                peak[channel] = std::max(peak[channel], std::fabs(v));
            if (!std::isfinite(v))
                ++nonFinite[channel];
            sum[channel] += v * v;
        }
    }
    void Print(const char* side, long frames) const
    {
        const auto print = [](const char* side, size_t c, const char* what, double value) {
            if (std::isnan(value))
                std::printf("%s.%zu.%s: nan\n", side, c, what);
            else
                std::printf("%s.%zu.%s: %.9g\n", side, c, what, value);
        };
        for (size_t c = 0; c < peak.size(); ++c)
        {
            // The sum is NaN exactly when a sample was: no square of another sample is, nor any
            // sum of such squares.
            const bool nan = std::isnan(sum[c]);
            print(side, c, "peak", nan ? NAN : peak[c]);
            print(side, c, "rms", frames > 0 ? std::sqrt(sum[c] / frames) : 0.0);
            if (nonFinite[c] > 0)
                std::printf("%s.%zu.non-finite: %ld\n", side, c, nonFinite[c]);
        }
    }
};

struct SControlChange
{
    AAX_CMidiPacket packet;
    long sample;
};

// Interleaved frames, a block at a time: from the input file, or the test sine.
class CSource
{
public:
    /// The sine, stereo.
    CSource(double rate, long frames) : m_channels(2), m_rate(rate), m_frames(frames) {}
    /// The file at path; fails with one line when it cannot be read or has no usable format.
    explicit CSource(const std::string& path)
    {
        // A device or a FIFO would block the read or never end.
        if (!IsRegularFile(path))
            Fail("cannot read " + path + ": not a regular file");
        SF_INFO info{};
        m_file = sf_open(path.c_str(), SFM_READ, &info);
        if (!m_file)
            Fail("cannot read " + path + ": " + sf_strerror(nullptr));
        if (info.channels < 1 || info.channels > kMaxFileChannels || info.frames < 0)
        {
            sf_close(m_file);
            Fail(path + ": unsupported channel count or length");
        }
        if (!IsRateInRange(info.samplerate))
        {
            sf_close(m_file);
            Fail(path + ": sample rate " + std::to_string(info.samplerate) + " Hz out of range (1000 to 768000 Hz)");
        }
        m_channels = info.channels;
        m_rate = info.samplerate;
        m_frames = static_cast<long>(info.frames);
    }
    ~CSource()
    {
        if (m_file)
            sf_close(m_file);
    }
    CSource(const CSource&) = delete;
    CSource& operator=(const CSource&) = delete;

    int Channels() const { return m_channels; }
    double Rate() const { return m_rate; }
    /// The length the file's header gives, or the sine's.
    long Frames() const { return m_frames; }
    /// Up to n frames into frames (n times Channels() samples); fewer at the end, 0 past it.
    long Read(float* frames, long n)
    {
        if (m_file)
            return static_cast<long>(sf_readf_float(m_file, frames, n));
        const long count = std::min(n, m_frames - m_next);
        const double amplitude = std::pow(10.0, -12.0 / 20.0);
        for (long i = 0; i < count; ++i)
        {
            const long k = m_next + i;
            frames[2 * i] = frames[2 * i + 1] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * 1000.0 * k / m_rate));
        }
        m_next += count;
        return count;
    }

private:
    SNDFILE* m_file = nullptr;
    int m_channels = 0;
    double m_rate = 0.0;
    long m_frames = 0;
    long m_next = 0;
};

// The output WAV file, written a block at a time beside the file named and renamed over it by
// Close, so that a failed run leaves neither a shorter file that reads as whole nor loses the file
// that was there. Only a regular file (or none) is replaced, through a link to one where it is.
class CWavOutput
{
public:
    CWavOutput(const std::string& path, double rate, int channels) : m_path(path)
    {
        if (PathExists(path))
        {
            if (!IsRegularFile(path))
                Fail("cannot write " + path + ": not a regular file");
            if (char* resolved = realpath(path.c_str(), nullptr))
            {
                m_target = resolved;
                std::free(resolved);
            }
        }
        if (m_target.empty())
            m_target = path;
        m_partial = m_target + ".tmp";
        // Whatever holds the partial name goes first, so that the write opens a new regular file.
        unlink(m_partial.c_str());
        SF_INFO info{};
        info.samplerate = static_cast<int>(std::lround(rate));
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        m_file = sf_open(m_partial.c_str(), SFM_WRITE, &info);
        if (!m_file)
            Fail("cannot write " + path + ": " + sf_strerror(nullptr));
    }
    ~CWavOutput()
    {
        if (!m_file)
            return;
        sf_close(m_file);
        std::remove(m_partial.c_str());
    }
    CWavOutput(const CWavOutput&) = delete;
    CWavOutput& operator=(const CWavOutput&) = delete;

    void Write(const float* frames, long n)
    {
        if (sf_writef_float(m_file, frames, n) != n)
            Fail("cannot write " + m_path + ": " + sf_strerror(m_file));
    }
    void Close()
    {
        SNDFILE* file = m_file;
        m_file = nullptr;
        if (sf_close(file) != 0 || std::rename(m_partial.c_str(), m_target.c_str()) != 0)
        {
            std::remove(m_partial.c_str());
            Fail("cannot write " + m_path);
        }
    }

private:
    std::string m_path;
    std::string m_target;
    std::string m_partial;
    SNDFILE* m_file = nullptr;
};

// Refuses, before anything is processed, an output that no WAV file can hold.
void CheckOutputSize(long frames, int channels)
{
    const uint64_t frameBytes = static_cast<uint64_t>(channels) * sizeof(float);
    if (frames >= 0 && static_cast<uint64_t>(frames) <= kMaxWavSampleBytes / frameBytes)
        return;
    Fail("the output would be " + std::to_string(frames) + " frames of " + std::to_string(channels) +
         " channel" + (channels > 1 ? "s" : "") + " of 32-bit samples: more than the " +
         std::to_string(kMaxWavSampleBytes) + " bytes a WAV file holds");
}

// Whether a and b name one file.
bool IsSameFile(const std::string& a, const std::string& b)
{
    struct stat x, y;
    return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

} // namespace

int Process(const std::vector<std::string>& args)
{
    std::string bundle, in, out;
    std::vector<std::string> sets;
    std::vector<SControlChange> changes;
    long block = 512;
    double rate = 48000.0, seconds = 1.0;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& { return OptionValue(args, i); };
        if (a == "--in")
            in = value();
        else if (a == "--out")
            out = value();
        else if (a == "--set")
            sets.push_back(value());
        else if (a == "--block")
            block = ParseInteger(value(), "block size", 1, CHostInstance::kMaxBlock);
        else if (a == "--rate")
        {
            rate = ParseNumber(value(), "rate");
            if (!IsRateInRange(rate))
                Fail("bad rate (1000 to 768000 Hz)");
        }
        else if (a == "--seconds")
        {
            seconds = ParseNumber(value(), "duration");
            if (seconds < 0.0 || seconds > 3600.0)
                Fail("bad duration (0 to 3600 s)");
        }
        else if (a == "--cc")
        {
            const std::string text = value();
            unsigned channel, controller, v;
            long sample;
            char tail;
            if (std::sscanf(text.c_str(), "%u:%u:%u@%ld%c", &channel, &controller, &v, &sample, &tail) != 4 ||
                channel < 1 || channel > 16 || controller > 127 || v > 127 || sample < 0)
                Fail("bad --cc '" + text + "' (CHANNEL 1-16:CONTROLLER 0-127:VALUE 0-127@SAMPLE)");
            AAX_CMidiPacket packet{};
            packet.mLength = 3;
            packet.mData[0] = static_cast<unsigned char>(0xB0 | (channel - 1));
            packet.mData[1] = static_cast<unsigned char>(controller);
            packet.mData[2] = static_cast<unsigned char>(v);
            changes.push_back({packet, sample});
        }
        else
            TakeBundle(a, bundle);
    }
    if (bundle.empty())
        Fail("process needs a BUNDLE");
    if (out.empty())
        Fail("process needs --out OUT.wav");

    if (!in.empty() && IsSameFile(in, out))
        Fail("--out " + out + " is the input file, which is read while the output is written");
    // The source: the input file, or the test sine.
    std::unique_ptr<CSource> source =
        in.empty() ? std::make_unique<CSource>(rate, std::lround(seconds * rate)) : std::make_unique<CSource>(in);
    const int sourceChannels = source->Channels();
    rate = source->Rate();
    const long length = source->Frames();

    SLoaded loaded(bundle, static_cast<float>(rate));
    CHostInstance& instance = *loaded.instance;
    ApplySets(instance, sets);
    const int inputs = instance.GetInputChannels();
    const int outputs = instance.GetOutputChannels();
    CheckOutputSize(length, outputs);
    // Said, not silently done: what of the input the effect does not take.
    if (!in.empty() && sourceChannels > inputs)
        Warn(in + " has " + std::to_string(sourceChannels) + " channels and the effect takes " +
             std::to_string(inputs) + ": channel" + (sourceChannels - inputs > 1 ? "s " : " ") +
             std::to_string(inputs + 1) +
             (sourceChannels - inputs > 1 ? " to " + std::to_string(sourceChannels) : std::string()) +
             (sourceChannels - inputs > 1 ? " are" : " is") + " dropped");
    if (!in.empty() && sourceChannels < inputs)
        Warn(in + " has " + std::to_string(sourceChannels) + " channel" + (sourceChannels > 1 ? "s" : "") +
             " and the effect takes " + std::to_string(inputs) + ": channel" +
             (inputs - sourceChannels > 1 ? "s " : " ") + std::to_string(sourceChannels + 1) +
             (inputs - sourceChannels > 1 ? " to " + std::to_string(inputs) : std::string()) +
             (inputs - sourceChannels > 1 ? " are" : " is") + " filled with silence");
    for (const SControlChange& change : changes)
        if (change.sample >= length)
            Warn("--cc at sample " + std::to_string(change.sample) + " is past the end (" + std::to_string(length) +
                 " frames) and is not sent");

    // One block in memory at a time, whatever the length.
    std::vector<float> sourceFrames(static_cast<size_t>(block) * sourceChannels),
        resultFrames(static_cast<size_t>(block) * outputs);
    std::vector<std::vector<float>> inBuffers(inputs, std::vector<float>(block)),
        outBuffers(outputs, std::vector<float>(block));
    std::vector<const float*> inPointers;
    std::vector<float*> outPointers;
    for (auto& b : inBuffers)
        inPointers.push_back(b.data());
    for (auto& b : outBuffers)
        outPointers.push_back(b.data());
    std::vector<AAX_CMidiPacket> midi;
    midi.reserve(changes.size());
    CWavOutput output(out, rate, outputs);
    SLevels levelsIn(inputs), levelsOut(outputs);
    size_t midiOut = 0;
    long frames = 0;
    for (;;)
    {
        const long wanted = std::min<long>(block, length - frames);
        const int n = wanted > 0 ? static_cast<int>(source->Read(sourceFrames.data(), wanted)) : 0;
        if (n <= 0)
            break;
        const long start = frames;
        for (int c = 0; c < inputs; ++c)
        {
            for (int i = 0; i < n; ++i)
                inBuffers[c][i] = c < sourceChannels ? sourceFrames[static_cast<size_t>(i) * sourceChannels + c] : 0.0f;
            levelsIn.Add(c, inBuffers[c].data(), n);
        }
        midi.clear();
        for (const SControlChange& change : changes)
            if (change.sample >= start && change.sample < start + n)
            {
                AAX_CMidiPacket packet = change.packet;
                packet.mTimestamp = static_cast<uint32_t>(change.sample - start);
                midi.push_back(packet);
            }
        if (!instance.Process(inPointers, outPointers, n, midi))
            Fail("the effect did not process the block at frame " + std::to_string(start));
        midiOut += instance.TakeMIDIOutput().size();
        for (int c = 0; c < outputs; ++c)
        {
            levelsOut.Add(c, outBuffers[c].data(), n);
            for (int i = 0; i < n; ++i)
                resultFrames[static_cast<size_t>(i) * outputs + c] = outBuffers[c][i];
        }
        output.Write(resultFrames.data(), n);
        frames += n;
    }
    output.Close();

    std::cout << "module: " << loaded.bundle.GetModulePath() << "\n";
    std::printf("rate: %g\nblock: %ld\nframes: %ld\n", rate, block, frames);
    for (const auto& parameter : instance.GetParameters())
        std::cout << "value." << parameter.id << ": " << instance.GetValueText(parameter.id) << "\n";
    levelsIn.Print("in", frames);
    levelsOut.Print("out", frames);
    std::cout << "midi-out: " << midiOut << "\n";
    std::cout << "out: " << out << "\n";
    return 0;
}

} // namespace Orvex::Host::Tool
