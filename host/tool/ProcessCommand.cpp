// orvex-host process: a WAV file or a test sine through one instance into a WAV file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include <sndfile.h>

#include "host/tool/Commands.h"
#include "host/tool/ToolSupport.h"

namespace Orvex::Host::Tool {

const char* const kProcessHelp =
    "usage: orvex-host process BUNDLE [--in IN.wav] --out OUT.wav [--set NAME=VALUE]... [--block N]\n"
    "                  [--rate HZ] [--seconds S] [--cc CHANNEL:CONTROLLER:VALUE@SAMPLE]...\n"
    "Processes IN.wav (or a 1 kHz stereo sine at -12 dBFS, --seconds long at --rate, default 1 s\n"
    "at 48000 Hz) in blocks of N samples (default 512) into OUT.wav. Values are in the\n"
    "parameter's own units; NAME is a parameter's name or ID. Prints peak and RMS per channel.\n";

namespace {

struct SLevels
{
    std::vector<double> peak, sum;
    explicit SLevels(int channels) : peak(channels, 0.0), sum(channels, 0.0) {}
    void Add(int channel, const float* samples, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            const double v = samples[i];
            peak[channel] = std::max(peak[channel], std::fabs(v));
            sum[channel] += v * v;
        }
    }
    void Print(const char* side, long frames) const
    {
        for (size_t c = 0; c < peak.size(); ++c)
        {
            std::printf("%s.%zu.peak: %.9g\n", side, c, peak[c]);
            std::printf("%s.%zu.rms: %.9g\n", side, c, frames > 0 ? std::sqrt(sum[c] / frames) : 0.0);
        }
    }
};

struct SControlChange
{
    AAX_CMidiPacket packet;
    long sample;
};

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

    // The source: the input file, or the test sine.
    std::vector<float> source;
    int sourceChannels = 2;
    long frames = 0;
    if (!in.empty())
    {
        // A device or a FIFO would block the read or never end.
        if (!IsRegularFile(in))
            Fail("cannot read " + in + ": not a regular file");
        SF_INFO info{};
        SNDFILE* file = sf_open(in.c_str(), SFM_READ, &info);
        if (!file)
            Fail("cannot read " + in + ": " + sf_strerror(nullptr));
        if (info.channels < 1 || info.channels > 8 || info.frames < 0 || info.frames > 768000L * 3600)
        {
            sf_close(file);
            Fail(in + ": unsupported channel count or length");
        }
        if (!IsRateInRange(info.samplerate))
        {
            sf_close(file);
            Fail(in + ": sample rate " + std::to_string(info.samplerate) + " Hz out of range (1000 to 768000 Hz)");
        }
        sourceChannels = info.channels;
        rate = info.samplerate;
        source.resize(static_cast<size_t>(info.frames) * info.channels);
        frames = static_cast<long>(sf_readf_float(file, source.data(), info.frames));
        sf_close(file);
    }
    else
    {
        frames = std::lround(seconds * rate);
        source.resize(static_cast<size_t>(frames) * 2);
        const double amplitude = std::pow(10.0, -12.0 / 20.0);
        for (long i = 0; i < frames; ++i)
        {
            const float v = static_cast<float>(amplitude * std::sin(2.0 * M_PI * 1000.0 * i / rate));
            source[2 * i] = source[2 * i + 1] = v;
        }
    }

    SLoaded loaded(bundle, static_cast<float>(rate));
    CHostInstance& instance = *loaded.instance;
    ApplySets(instance, sets);
    const int inputs = instance.GetInputChannels();
    const int outputs = instance.GetOutputChannels();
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
        if (change.sample >= frames)
            Warn("--cc at sample " + std::to_string(change.sample) + " is past the end (" + std::to_string(frames) +
                 " frames) and is not sent");

    std::vector<std::vector<float>> inBuffers(inputs, std::vector<float>(block)),
        outBuffers(outputs, std::vector<float>(block));
    std::vector<const float*> inPointers;
    std::vector<float*> outPointers;
    for (auto& b : inBuffers)
        inPointers.push_back(b.data());
    for (auto& b : outBuffers)
        outPointers.push_back(b.data());
    std::vector<float> result(static_cast<size_t>(frames) * outputs);
    SLevels levelsIn(inputs), levelsOut(outputs);
    size_t midiOut = 0;
    for (long start = 0; start < frames; start += block)
    {
        const int n = static_cast<int>(std::min<long>(block, frames - start));
        for (int c = 0; c < inputs; ++c)
        {
            for (int i = 0; i < n; ++i)
                inBuffers[c][i] = c < sourceChannels ? source[(start + i) * sourceChannels + c] : 0.0f;
            levelsIn.Add(c, inBuffers[c].data(), n);
        }
        std::vector<AAX_CMidiPacket> midi;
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
                result[(start + i) * outputs + c] = outBuffers[c][i];
        }
    }

    SF_INFO info{};
    info.samplerate = static_cast<int>(std::lround(rate));
    info.channels = outputs;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(out.c_str(), SFM_WRITE, &info);
    if (!file)
        Fail("cannot write " + out + ": " + sf_strerror(nullptr));
    const sf_count_t written = sf_writef_float(file, result.data(), frames);
    sf_close(file);
    if (written != frames)
        Fail("cannot write " + out);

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
