// orvex-host: loads plug-in bundles and runs them as a host does. Subcommands describe,
// process, state and validate; errors are one line on stderr and exit status 1.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <sndfile.h>

#include "platform/aax/AAX_IEffectParameters.h"
#include "platform/host/lib/CHostBundle.h"
#include "platform/host/lib/CHostInstance.h"
#include "platform/host/lib/CHostString.h"
#include "platform/host/validate/CHostValidatedBundle.h"
#include "platform/host/validate/ValidateCommand.h"

using namespace Orvex::Host;

namespace {

// Carries the message without program name or newline; main's handler adds both and returns 1. It
// does not derive from std::exception, so main needs a separate catch for it.
struct SFailure
{
    std::string message;
};

// The throw unwinds the subcommand, so local objects such as SLoaded are destroyed before main
// prints the message. A raw handle has to be closed before this is called.
[[noreturn]] void Fail(const std::string& message) { throw SFailure{message}; }

// The value after the option at args[i], stepping i onto it; fails when there is none.
const std::string& OptionValue(const std::vector<std::string>& args, size_t& i)
{
    // i must already index an argument, since the message quotes args[i]. The next argument is
    // taken whatever it looks like, so --in --out makes --out the input name.
    if (i + 1 >= args.size())
        Fail("missing value after " + args[i]);
    return args[++i];
}

// The options are spelled out here, in the help texts below and in the parsing loops of Process
// and State, so a change to one has to be carried to the others.
const char* kUsage = "usage: orvex-host describe BUNDLE\n"
                     "       orvex-host process BUNDLE [--in IN.wav] --out OUT.wav [--set NAME=VALUE]... [--block N]\n"
                     "                  [--rate HZ] [--seconds S] [--cc CHANNEL:CONTROLLER:VALUE@SAMPLE]...\n"
                     "       orvex-host state BUNDLE [--set NAME=VALUE]... --save FILE\n"
                     "       orvex-host state BUNDLE --load FILE [--print]\n"
                     "       orvex-host validate [--seed N] [--quick] BUNDLE...\n";

const char* kDescribeHelp =
    "usage: orvex-host describe BUNDLE\n"
    "Loads the bundle and prints its recorded description and every parameter as key: value lines.\n";
// The defaults quoted here are the starting values of block, rate and seconds in Process, which
// also generates the sine.
const char* kProcessHelp =
    "usage: orvex-host process BUNDLE [--in IN.wav] --out OUT.wav [--set NAME=VALUE]... [--block N]\n"
    "                  [--rate HZ] [--seconds S] [--cc CHANNEL:CONTROLLER:VALUE@SAMPLE]...\n"
    "Processes IN.wav (or a 1 kHz stereo sine at -12 dBFS, --seconds long at --rate, default 1 s\n"
    "at 48000 Hz) in blocks of N samples (default 512) into OUT.wav. Values are in the\n"
    "parameter's own units; NAME is a parameter's name or ID. Prints peak and RMS per channel.\n";
const char* kStateHelp = "usage: orvex-host state BUNDLE [--set NAME=VALUE]... --save FILE\n"
                         "       orvex-host state BUNDLE --load FILE [--print]\n"
                         "Saves every chunk of a fresh instance (after the --set values) into FILE, or restores FILE\n"
                         "into a fresh instance; --print lists the parameter values afterwards.\n";

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string FourCC(uint32_t value)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const char c = static_cast<char>((value >> shift) & 0xFF);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

double ParseNumber(const std::string& text, const char* what)
{
    // strtod reports a range error through errno but does not clear it on success, so a value left
    // by an earlier call would make good input fail.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, because strtod then leaves end on the terminator, just as
    // after a full parse. Trailing characters fail, as in 48k, and isfinite refuses inf and nan,
    // which strtod accepts.
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value))
        Fail(std::string("bad ") + what + " '" + text + "'");
    return value;
}

// Both limits are included. Base 10 makes 0x10 stop at the x and fail, while 010 means ten. A
// number too large for long is caught through errno even where the clamped result would lie within
// the limits.
long ParseInteger(const std::string& text, const char* what, long minimum, long maximum)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < minimum || value > maximum)
        Fail(std::string("bad ") + what + " '" + text + "'");
    return value;
}

/// The bundle and one created instance.
struct SLoaded
{
    // Declared before instance, because members are destroyed in reverse order: when the
    // constructor throws, the destructor body does not run and the instance still goes first.
    CHostBundle bundle;
    std::unique_ptr<CHostInstance> instance;

    // Failed loading or creation throws, so a constructed SLoaded holds a created instance and its
    // users dereference the pointer without a null test.
    SLoaded(const std::string& path, float rate)
    {
        std::string error;
        if (!bundle.Load(path, error))
            Fail(error);
        instance = std::make_unique<CHostInstance>(bundle.GetEffect(), bundle.GetComponent());
        CHostInstance::SSetup setup;
        setup.sampleRate = rate;
        if (!instance->Create(setup, error))
            Fail(bundle.GetModulePath() + ": " + error);
    }
    // The instance works from the bundle's effect and component, so it has to be gone before
    // Unload.
    ~SLoaded()
    {
        instance.reset();
        bundle.Unload();
    }
};

// Applies the settings in command-line order and stops at the first that fails; those before it
// have already taken effect.
void ApplySets(CHostInstance& instance, const std::vector<std::string>& sets)
{
    for (const std::string& set : sets)
    {
        // Splits at the first =, so Mode=a=b gives the name Mode and the value a=b. An empty name
        // is refused here, while an empty value is left to SetParameterFromText.
        const size_t equals = set.find('=');
        if (equals == std::string::npos || equals == 0)
            Fail("bad --set '" + set + "' (NAME=VALUE)");
        std::string error;
        if (!instance.SetParameterFromText(set.substr(0, equals), set.substr(equals + 1), error))
            Fail(error);
    }
}

const char* FieldKind(CHostComponentDescriptor::EFieldKind kind)
{
    switch (kind)
    {
        case CHostComponentDescriptor::ePrivateData:
            return "private data";
        case CHostComponentDescriptor::eAudioIn:
            return "audio input";
        case CHostComponentDescriptor::eAudioOut:
            return "audio output";
        case CHostComponentDescriptor::eBufferLength:
            return "buffer length";
        case CHostComponentDescriptor::eMIDINode:
            return "MIDI node";
    }
    // Reached for a value outside the listed kinds, so that describe still prints a line for the
    // field.
    return "?";
}

int Describe(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        Fail("describe takes one BUNDLE");
    // The descriptors alone would not give the parameter lists and texts printed further down;
    // those are asked of a live instance.
    SLoaded loaded(args[0], 48000.0f);
    const CHostCollection& collection = loaded.bundle.GetCollection();
    std::cout << "module: " << loaded.bundle.GetModulePath() << "\n";
    std::cout << "effect-id: " << loaded.bundle.GetEffectID() << "\n";
    std::cout << "manufacturer: " << collection.GetManufacturerName() << "\n";
    for (const std::string& name : collection.GetPackageNames())
        std::cout << "package-name: " << name << "\n";
    std::cout << "package-version: " << collection.GetPackageVersion() << "\n";
    const CHostEffectDescriptor& effect = loaded.bundle.GetEffect();
    for (const std::string& name : effect.GetNames())
        std::cout << "name: " << name << "\n";
    std::cout << "editor: " << (effect.GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI) ? "yes" : "none") << "\n";
    std::cout << "components: " << effect.GetComponents().size() << "\n";
    int index = 0;
    for (const CHostComponentDescriptor* component : effect.GetComponents())
    {
        // The number is the component's position counted from 0. It advances once per component,
        // so the field, property and process lines of one component share it.
        const std::string prefix = "component." + std::to_string(index++) + ".";
        for (const auto& field : component->GetFields())
        {
            std::cout << prefix << "field." << field.index << ": " << FieldKind(field.kind);
            if (field.kind == CHostComponentDescriptor::ePrivateData)
                std::cout << ", " << field.size << " bytes, options " << field.options;
            // The details are added to the line begun above, which ends only after both tests. A
            // node type other than local input is shown as output.
            if (field.kind == CHostComponentDescriptor::eMIDINode)
                std::cout << ", " << (field.nodeType == AAX_eMIDINodeType_LocalInput ? "input" : "output") << " \""
                          << field.name << "\", mask " << Hex(field.channelMask);
            std::cout << "\n";
        }
        // The map can be null, and the component then has no property lines. The cast shows the
        // bit pattern, so a value of -1 prints as 0xFFFFFFFF.
        if (const CHostPropertyMap* properties = component->GetProperties())
            for (const auto& property : properties->GetProperties())
                std::cout << prefix << "property." << property.first << ": "
                          << Hex(static_cast<uint32_t>(property.second)) << "\n";
        std::cout << prefix << "process: " << (component->GetProcessProc() ? "native" : "none") << "\n";
    }
    CHostInstance& instance = *loaded.instance;
    AAX_IEffectParameters* parameters = instance.GetEffect();
    CHostString bypass;
    parameters->GetMasterBypassParameter(&bypass);
    std::cout << "master-bypass: " << bypass.Text() << "\n";
    const auto list = instance.GetParameters();
    std::cout << "parameters: " << list.size() << "\n";
    index = 0;
    for (const auto& parameter : list)
    {
        const std::string prefix = "parameter." + std::to_string(index++) + ".";
        const char* id = parameter.id.c_str();
        std::cout << prefix << "id: " << parameter.id << "\n";
        std::cout << prefix << "name: " << parameter.name << "\n";
        for (int length : {31, 16, 8, 4})
        {
            // A new string for each length, so a call that writes nothing cannot show the previous
            // name.
            CHostString name;
            parameters->GetParameterNameOfLength(id, &name, length);
            std::cout << prefix << "name." << length << ": " << name.Text() << "\n";
        }
        double normalized = 0.0;
        CHostString text;
        // The default arrives as a normalized number and needs the same conversion to text as the
        // ends of the range, 0.0 and 1.0. All three share one string, so each is printed before
        // the next call.
        parameters->GetParameterDefaultNormalizedValue(id, &normalized);
        parameters->GetParameterStringFromValue(id, normalized, &text, 64);
        std::cout << prefix << "default: " << text.Text() << "\n";
        parameters->GetParameterStringFromValue(id, 0.0, &text, 64);
        std::cout << prefix << "min: " << text.Text() << "\n";
        parameters->GetParameterStringFromValue(id, 1.0, &text, 64);
        std::cout << prefix << "max: " << text.Text() << "\n";
        int32_t steps = 0;
        parameters->GetParameterNumberOfSteps(id, &steps);
        // Printed as unsigned, so a count with the top bit set appears as a large number instead
        // of a negative one.
        std::cout << prefix << "steps: " << static_cast<uint32_t>(steps) << "\n";
        // Return codes are not examined here, so this starting value, like the one of automatable,
        // is what gets printed if the call leaves it alone.
        AAX_EParameterType type = AAX_eParameterType_Discrete;
        parameters->GetParameterType(id, &type);
        std::cout << prefix << "type: " << (type == AAX_eParameterType_Continuous ? "continuous" : "discrete") << "\n";
        bool automatable = false;
        parameters->GetParameterIsAutomatable(id, &automatable);
        std::cout << prefix << "automatable: " << (automatable ? "yes" : "no") << "\n";
    }
    return 0;
}

// Gathers peak and sum of squares over successive blocks. Channel numbers must lie below the count
// given to the constructor, and Print must get the total number of frames that were added per
// channel.
struct SLevels
{
    std::vector<double> peak, sum;
    explicit SLevels(int channels) : peak(channels, 0.0), sum(channels, 0.0) {}
    void Add(int channel, const float* samples, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // Squares are summed in double, so small samples still count against the large total
            // of a long run. A NaN sample leaves the peak as it was but turns the sum, and with it
            // the RMS, into NaN.
            const double v = samples[i];
            peak[channel] = std::max(peak[channel], std::fabs(v));
            sum[channel] += v * v;
        }
    }
    void Print(const char* side, long frames) const
    {
        for (size_t c = 0; c < peak.size(); ++c)
        {
            // Nine significant digits are enough to tell any two float values apart.
            std::printf("%s.%zu.peak: %.9g\n", side, c, peak[c]);
            // Four frames of 0.5 give a sum of 1.0 and sqrt(1.0 / 4) = 0.5. The test avoids 0 / 0
            // when no frames were processed.
            std::printf("%s.%zu.rms: %.9g\n", side, c, frames > 0 ? std::sqrt(sum[c] / frames) : 0.0);
        }
    }
};

struct SControlChange
{
    AAX_CMidiPacket packet;
    // Counted from the start of the whole run; the packet gets its timestamp only when Process
    // knows the block it falls in.
    long sample;
};

// Checks the arguments, builds the whole source in memory, runs it through the instance block by
// block and writes the collected result at the end. A failure before the writing leaves an
// existing output file as it was.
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
        // Each call moves i onto the option's value, so it may run only once per option. The
        // reference a stays on the option name.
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
            if (rate < 1000.0 || rate > 768000.0)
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
            // Exactly four conversions means that nothing follows the sample number: 1:7:100@0
            // gives 4, but 1:7:100@0x also fills tail and gives 5.
            if (std::sscanf(text.c_str(), "%u:%u:%u@%ld%c", &channel, &controller, &v, &sample, &tail) != 4 ||
                channel < 1 || channel > 16 || controller > 127 || v > 127 || sample < 0)
                Fail("bad --cc '" + text + "' (CHANNEL 1-16:CONTROLLER 0-127:VALUE 0-127@SAMPLE)");
            AAX_CMidiPacket packet{};
            packet.mLength = 3;
            // 0xB0 is the MIDI control change status, with the channel counted from 0 in the low
            // four bits: channel 3 gives 0xB2.
            packet.mData[0] = static_cast<unsigned char>(0xB0 | (channel - 1));
            packet.mData[1] = static_cast<unsigned char>(controller);
            packet.mData[2] = static_cast<unsigned char>(v);
            changes.push_back({packet, sample});
        }
        else if (!a.empty() && a[0] == '-')
            Fail("unknown option " + a);
        else if (bundle.empty())
            bundle = a;
        else
            Fail("unexpected argument " + a);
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
        // libsndfile wants the format field zero when it opens a file for reading, which the
        // braces ensure.
        SF_INFO info{};
        SNDFILE* file = sf_open(in.c_str(), SFM_READ, &info);
        if (!file)
            Fail("cannot read " + in + ": " + sf_strerror(nullptr));
        if (info.channels < 1 || info.channels > 8 || info.frames < 0 || info.frames > 768000L * 3600)
        {
            // The handle is a plain pointer that unwinding would not close, so this comes before
            // Fail.
            sf_close(file);
            Fail(in + ": unsupported channel count or length");
        }
        sourceChannels = info.channels;
        // The file's own rate replaces --rate, and its length makes --seconds irrelevant.
        rate = info.samplerate;
        source.resize(static_cast<size_t>(info.frames) * info.channels);
        // The count really read governs the rest of the run, in case it is below the header's
        // count; the tail of source then stays unused.
        frames = static_cast<long>(sf_readf_float(file, source.data(), info.frames));
        sf_close(file);
    }
    else
    {
        // Zero seconds gives zero frames: the block loop is skipped and an output file without
        // samples is written.
        frames = std::lround(seconds * rate);
        source.resize(static_cast<size_t>(frames) * 2);
        // 10^(-0.6) is about 0.2512, so the sine's RMS comes to about 0.1776.
        const double amplitude = std::pow(10.0, -12.0 / 20.0);
        for (long i = 0; i < frames; ++i)
        {
            // At 48000 Hz one period takes 48 frames. The phase is computed from i each time, so
            // no rounding error builds up as it would with a running sum.
            const float v = static_cast<float>(amplitude * std::sin(2.0 * M_PI * 1000.0 * i / rate));
            source[2 * i] = source[2 * i + 1] = v;
        }
    }

    // Created only now, because the rate may have come from the input file.
    SLoaded loaded(bundle, static_cast<float>(rate));
    CHostInstance& instance = *loaded.instance;
    ApplySets(instance, sets);
    const int inputs = instance.GetInputChannels();
    const int outputs = instance.GetOutputChannels();

    std::vector<std::vector<float>> inBuffers(inputs, std::vector<float>(block)),
        outBuffers(outputs, std::vector<float>(block));
    // The pointers are collected once and reused for each block, so the buffers must not be
    // resized after this.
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
        // The last block may be shorter: 48000 frames in blocks of 512 make 93 full blocks and one
        // of 384.
        const int n = static_cast<int>(std::min<long>(block, frames - start));
        for (int c = 0; c < inputs; ++c)
        {
            for (int i = 0; i < n; ++i)
                inBuffers[c][i] = c < sourceChannels ? source[(start + i) * sourceChannels + c] : 0.0f;
            levelsIn.Add(c, inBuffers[c].data(), n);
        }
        std::vector<AAX_CMidiPacket> midi;
        // The whole list is searched for each block, so --cc options need not be in time order;
        // within a block they keep command-line order. A sample number at or past the end is never
        // sent.
        for (const SControlChange& change : changes)
            if (change.sample >= start && change.sample < start + n)
            {
                AAX_CMidiPacket packet = change.packet;
                // The timestamp is the offset within the block: with blocks of 512, sample 1000
                // falls in the block starting at 512 and gets 488.
                packet.mTimestamp = static_cast<uint32_t>(change.sample - start);
                midi.push_back(packet);
            }
        instance.Process(inPointers, outPointers, n, midi);
        // Taken after each block; only the number of packets is kept.
        midiOut += instance.TakeMIDIOutput().size();
        for (int c = 0; c < outputs; ++c)
        {
            levelsOut.Add(c, outBuffers[c].data(), n);
            // Interleaves the channels as libsndfile expects: with two outputs, frame 3 of channel
            // 1 goes to index 7.
            for (int i = 0; i < n; ++i)
                result[(start + i) * outputs + c] = outBuffers[c][i];
        }
    }

    SF_INFO info{};
    info.samplerate = static_cast<int>(std::lround(rate));
    info.channels = outputs;
    // Float samples keep values beyond full scale, which an integer format could not hold.
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(out.c_str(), SFM_WRITE, &info);
    if (!file)
        Fail("cannot write " + out + ": " + sf_strerror(nullptr));
    const sf_count_t written = sf_writef_float(file, result.data(), frames);
    sf_close(file);
    // A short write, for instance on a full disk, shows up only in this count, since opening the
    // file has already succeeded.
    if (written != frames)
        Fail("cannot write " + out);

    std::cout << "module: " << loaded.bundle.GetModulePath() << "\n";
    // printf and cout share the output here. Their lines stay in order because iostreams are
    // synchronized with stdio by default, so that setting must not be turned off.
    std::printf("rate: %g\nblock: %ld\nframes: %ld\n", rate, block, frames);
    // Read after the last block, so the texts show the state at the end of the run and not just
    // the --set values.
    for (const auto& parameter : instance.GetParameters())
        std::cout << "value." << parameter.id << ": " << instance.GetValueText(parameter.id) << "\n";
    levelsIn.Print("in", frames);
    levelsOut.Print("out", frames);
    std::cout << "midi-out: " << midiOut << "\n";
    std::cout << "out: " << out << "\n";
    return 0;
}

// State files: "ORVXCHK1", a 32-bit chunk count, then per chunk its ID, its byte length and
// its bytes (56-byte header and data), integers little-endian.
const char kStateMagic[8] = {'O', 'R', 'V', 'X', 'C', 'H', 'K', '1'};

// Writes the lowest byte first whatever the machine's byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads what PutU32 wrote and moves at past it. On failure both at and v keep their values.
bool GetU32(const std::string& in, size_t& at, uint32_t& v)
{
    // The size is tested first because in.size() - 4 would wrap around for shorter input. With 12
    // bytes, at = 8 is the last position that works.
    if (in.size() < 4 || at > in.size() - 4)
        return false;
    v = 0;
    // The step through unsigned char prevents sign extension: where char is signed, a byte 0xFF
    // would otherwise become 0xFFFFFFFF and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    return true;
}

void PrintChunks(const std::vector<CHostInstance::SChunk>& chunks)
{
    for (const auto& chunk : chunks)
    {
        int32_t size = 0;
        std::memcpy(&size, chunk.bytes.data(), 4);
        // The name takes the last 32 bytes of the 56-byte header, from 24 to 55. The copy has a
        // fixed length, and the next line cuts it at the first zero byte.
        std::string name(reinterpret_cast<const char*>(chunk.bytes.data()) + 24, 32);
        name = name.c_str();
        std::cout << "chunk." << FourCC(chunk.id) << ".size: " << size << "\n";
        std::cout << "chunk." << FourCC(chunk.id) << ".name: " << name << "\n";
    }
}

int State(const std::vector<std::string>& args)
{
    std::string bundle, save, load;
    std::vector<std::string> sets;
    bool print = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& { return OptionValue(args, i); };
        if (a == "--save")
            save = value();
        else if (a == "--load")
            load = value();
        else if (a == "--set")
            sets.push_back(value());
        else if (a == "--print")
            print = true;
        else if (!a.empty() && a[0] == '-')
            Fail("unknown option " + a);
        else if (bundle.empty())
            bundle = a;
        else
            Fail("unexpected argument " + a);
    }
    if (bundle.empty())
        Fail("state needs a BUNDLE");
    // Equal means both given or both missing, and either is refused. Below this, a non-empty save
    // selects saving and anything else means loading.
    if (save.empty() == load.empty())
        Fail("state needs exactly one of --save FILE and --load FILE");
    SLoaded loaded(bundle, 48000.0f);
    CHostInstance& instance = *loaded.instance;
    std::string error;
    if (!save.empty())
    {
        // The settings go in before SaveChunks, so that the saved chunks reflect them.
        ApplySets(instance, sets);
        std::vector<CHostInstance::SChunk> chunks;
        if (!instance.SaveChunks(chunks, error))
            Fail(error);
        // The magic has no terminating zero, so its length of 8 is passed explicitly.
        std::string data(kStateMagic, sizeof kStateMagic);
        PutU32(data, static_cast<uint32_t>(chunks.size()));
        for (const auto& chunk : chunks)
        {
            PutU32(data, chunk.id);
            PutU32(data, static_cast<uint32_t>(chunk.bytes.size()));
            data.append(reinterpret_cast<const char*>(chunk.bytes.data()), chunk.bytes.size());
        }
        std::ofstream file(save, std::ios::binary);
        file.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Closing flushes the buffer, so the test comes after it. That one test covers a failed
        // open, write or flush.
        file.close();
        if (!file)
            Fail("cannot write " + save);
        PrintChunks(chunks);
        std::cout << "saved: " << save << "\n";
        return 0;
    }
    if (!sets.empty())
        Fail("--set goes with --save");
    std::ifstream file(load, std::ios::binary);
    if (!file)
        Fail("cannot read " + load);
    std::ostringstream buffer;
    buffer << file.rdbuf();
    const std::string data = buffer.str();
    // 12 bytes are the magic and the count. The size test runs first, so memcmp has its 8 bytes
    // and the GetU32 below cannot fail.
    if (data.size() < 12 || std::memcmp(data.data(), kStateMagic, sizeof kStateMagic) != 0)
        Fail(load + " is no state file");
    size_t at = sizeof kStateMagic;
    uint32_t count = 0;
    GetU32(data, at, count);
    // Bounds the loop before any chunk is read; 64 itself is accepted.
    if (count > 64)
        Fail(load + ": too many chunks");
    std::vector<CHostInstance::SChunk> chunks;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t id = 0, length = 0;
        // After two successful reads at is no larger than data.size(), so the subtraction cannot
        // wrap. In a file of 20 bytes, a first chunk with length 5 leaves at = 20 and fails, as 5
        // > 0.
        if (!GetU32(data, at, id) || !GetU32(data, at, length) || length > data.size() - at)
            Fail(load + " is truncated");
        CHostInstance::SChunk chunk{id, std::vector<unsigned char>(data.begin() + at, data.begin() + at + length)};
        at += length;
        chunks.push_back(std::move(chunk));
    }
    // The chunks must fill the file exactly. The instance is given nothing until the whole file
    // has been parsed, so a malformed one does not change it.
    if (at != data.size())
        Fail(load + " has trailing bytes");
    if (!instance.LoadChunks(chunks, error))
        Fail(load + ": " + error);
    PrintChunks(chunks);
    std::cout << "loaded: " << load << "\n";
    if (print)
        for (const auto& parameter : instance.GetParameters())
            std::cout << "value." << parameter.id << ": " << instance.GetValueText(parameter.id) << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // The usage text goes to standard output in both cases, but only a request for help counts as
    // success; no arguments at all gives status 1.
    if (args.empty() || args[0] == "--help" || args[0] == "-h")
    {
        std::cout << kUsage;
        return args.empty() ? 1 : 0;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    // Help is recognized only directly after the subcommand; further on, Process and State would
    // refuse it as an unknown option.
    const bool help = !args.empty() && (args[0] == "--help" || args[0] == "-h");
    try
    {
        // The comma expression prints the text and yields 0 as the exit status, so help works
        // without loading a bundle.
        if (command == "describe")
            return help ? (std::cout << kDescribeHelp, 0) : Describe(args);
        if (command == "process")
            return help ? (std::cout << kProcessHelp, 0) : Process(args);
        if (command == "state")
            return help ? (std::cout << kStateHelp, 0) : State(args);
        if (command == "validate")
        {
            // The subcommand name takes the place of the program name at index 0. The other
            // pointers refer into args, which must stay unchanged until the call returns. The help
            // flag is not used here, so --help is passed on like other arguments.
            std::vector<const char*> argv{"validate"};
            for (const std::string& arg : args)
                argv.push_back(arg.c_str());
            return Orvex::Host::Validation::RunValidateCommand(static_cast<int>(argv.size()), argv.data(),
                                                               Orvex::Host::Validation::CHostValidatedBundle::Load,
                                                               std::cout, std::cerr);
        }
        Fail("unknown subcommand '" + command + "' (describe, process, state, validate)");
    }
    catch (const SFailure& failure)
    {
        std::cerr << "orvex-host: " << failure.message << "\n";
        return 1;
    }
    catch (const std::exception& exception)
    {
        std::cerr << "orvex-host: " << exception.what() << "\n";
        return 1;
    }
}
