/*
 * Acts as a loaded stereo effect inside the test process: the bundle holds the description, and
 * the instances it creates hold parameter values and process audio with them. Parameter calls,
 * mapped MIDI controllers and restored chunks all write the same two normalized values, which the
 * next process call turns into a gain. The fault chosen at construction is copied into the
 * instances and switches on one deviation at a fixed point along that path; with None the plain
 * gain remains.
 */
#pragma once

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/probe/CRealTimeProbe.h"
#include "host/validate/IValidatedBundle.h"

namespace Orvex::Host::Validation::Testing {

/// An in-process stand-in for a bundle: a stereo gain ("MasterBypassID", "P1" in dB from -60
/// to +12) with two chunks, and one deliberately built-in fault, so that the checks can be
/// seen to pass a sound effect and to catch each fault.
class CFakeGainBundle : public IValidatedBundle
{
public:
    // One value is held for the life of a bundle and of an instance, so two faults are never
    // active together. ChangeReachesLate and RunsAwayOnFastChanges rely on this when they share
    // m_heard.
    enum class EFault
    {
        None,
        AllocatesInProcess,
        LosesGainOnRestore,
        WritesNaN,
        CrashesInProcess,
        HangsInProcess,
        /// Fades to the input over 441 samples when bypassed, whatever the rate.
        BypassFadesAtAFixedRate,
        /// Applies a gain change three process calls after it was set.
        ChangeReachesLate,
        /// Each change that comes within 16 samples of the one before doubles the output.
        RunsAwayOnFastChanges,
        /// Writes NaN while every parameter is at its maximum.
        NaNAtAllMaximum,
        /// Writes NaN while another fake bundle of the same kind is loaded.
        BreaksWhenLoadedTwice,
        /// Fails the first state save made from a thread of the host's other than the main one.
        FailsFirstSaveFromAThread,
    };

    explicit CFakeGainBundle(EFault fault = EFault::None) : m_fault(fault)
    {
        // Counted under the same condition as in the destructor, so the count falls back as these
        // bundles go, and bundles with other faults never disturb it.
        if (fault == EFault::BreaksWhenLoadedTwice)
            ++s_loaded;
        m_description.names = {"Fake Gain", "FkGn"};
        m_description.inputChannels = m_description.outputChannels = 2;
        m_description.inputStemChannels = m_description.outputStemChannels = 2;
        // The order fixes the indexes: instances keep bypass in m_values[0] and gain in
        // m_values[1]. The gain's 60 / 72 is 0 dB on the normalized scale, (0 + 60) / 72, and has
        // to agree with the starting value in CInstance.
        m_description.parameters = {{"MasterBypassID", "Master Bypass", 0, 1, 0, 0, 2, true},
                                    {"P1", "Gain", -60, 12, 0, 60.0 / 72.0, 0, false}};
        m_description.bypassIndex = 0;
        m_description.chunkIDs = {kValues, kOwn};
    }

    /// A loader that makes this fake for every path.
    static BundleLoader MakeLoader(EFault fault)
    {
        // The path is ignored and the error text left alone. Each call makes a new bundle, so
        // loading twice with BreaksWhenLoadedTwice raises s_loaded to 2.
        return [fault](const std::string&, std::string&) -> std::unique_ptr<IValidatedBundle> {
            return std::make_unique<CFakeGainBundle>(fault);
        };
    }

    ~CFakeGainBundle() override
    {
        if (m_fault == EFault::BreaksWhenLoadedTwice)
            --s_loaded;
    }

    const CEffectDescription& GetDescription() const override { return m_description; }
    std::unique_ptr<IValidatedInstance> CreateInstance(std::string&) override
    {
        return std::make_unique<CInstance>(m_fault);
    }

    static constexpr uint32_t kValues = 0x656C636B; // 'elck'
    static constexpr uint32_t kOwn = 0x6D72766B;    // 'mrvk'

private:
    class CInstance : public IValidatedInstance
    {
    public:
        explicit CInstance(EFault fault) : m_fault(fault)
        {
            m_values[0] = 0;
            m_values[1] = 60.0 / 72.0;
            // ProcessAudio empties this queue with clear(), which keeps the capacity, so up to 64
            // messages fit without the vector growing.
            m_midiIn.reserve(64);
        }

        int32_t Initialize(double, int32_t) override { return 0; }

        void SetProbing(bool on) override
        {
            // Only switching on resets the counts, so they can still be read after probing is
            // switched off.
            if (on)
                m_counts = {};
            m_probing = on;
        }
        SProbeCounts GetProbeCounts() override { return m_counts; }

        bool Process(const float* const* inputs, float* const* outputs, int32_t samples) override
        {
            // The probe is armed around ProcessAudio alone, which keeps the adding up of counts
            // outside the watched stretch. The counts sum over the calls made while probing.
            if (m_probing)
                CRealTimeProbe::Arm();
            ProcessAudio(inputs, outputs, samples);
            if (m_probing)
            {
                CRealTimeProbe::Disarm();
                m_counts += CRealTimeProbe::GetCounts();
            }
            return true;
        }

        void ProcessAudio(const float* const* inputs, float* const* outputs, int32_t samples)
        {
            // Messages take effect before the first sample of the block, and the last matching one
            // wins. The mask drops the channel, so a control change on any channel matches. Data
            // 127 gives exactly 1.0; for bypass, 64 / 127 = 0.504 is on and 63 / 127 = 0.496 is
            // off.
            for (const SMIDIMessage& m : m_midiIn)
                if ((m.status & 0xF0) == 0xB0 && m_mappedController >= 0 && m.data1 == m_mappedController)
                    m_values[m_mappedIndex] = m.data2 / 127.0;
            m_midiIn.clear();
            const bool bypass = m_values[0].load() > 0.5;
            double value = m_values[1].load();
            if (m_fault == EFault::ChangeReachesLate)
            {
                // A new value restarts the wait. Set before call 5, it is noted at m_calls 5,
                // calls 5 to 7 still use the old gain, and call 8 is the first with 8 - 5 >= 3.
                if (value != m_heard)
                {
                    m_heard = value;
                    m_heardAt = m_calls;
                }
                if (m_calls - m_heardAt >= 3)
                    m_late = m_heard;
                value = m_late;
            }
            if (m_fault == EFault::RunsAwayOnFastChanges)
            {
                if (value != m_heard)
                {
                    // The distance is counted in whole blocks between the calls that saw a change.
                    // With blocks of 8, changes in two successive calls are 8 samples apart and
                    // double the output; with blocks of 16 they do not. The doubling is never
                    // undone in this instance.
                    if (m_sinceChange < 16)
                        m_runaway *= 2;
                    m_heard = value;
                    m_sinceChange = 0;
                }
                m_sinceChange += samples;
            }
            // Normalized to dB to linear: 60 / 72 gives 0 dB and factor 1, and 1.0 gives 12 dB and
            // a factor of about 3.98.
            const float processed = static_cast<float>(std::pow(10.0, (value * 72 - 60) / 20)) * m_runaway;
            // Counting samples instead of time makes the fade depend on the rate: 441 samples last
            // 10 ms at 44100 Hz but 5 ms at 88200 Hz.
            if (m_fault == EFault::BypassFadesAtAFixedRate && bypass != m_bypassed)
                m_fadeLeft = 441;
            m_bypassed = bypass;
            for (int32_t i = 0; i < samples; ++i)
            {
                float gain = bypass ? 1.0f : processed;
                if (m_fadeLeft > 0)
                {
                    // The decrement comes first, so the wet share runs from 440 / 441 down to 0
                    // and the last step lands exactly on the input. Leaving bypass also counts
                    // down, but takes the processed gain at once.
                    const float wet = static_cast<float>(--m_fadeLeft) / 441;
                    gain = bypass ? processed * wet + (1 - wet) : processed;
                }
                // The channels are the inner loop so that one step of the fade serves both of
                // them.
                for (int c = 0; c < 2; ++c)
                {
                    const float v = inputs[c][i] * gain;
                    // Flush what would be subnormal, as a real gain stage does.
                    outputs[c][i] = std::fabs(v) < std::numeric_limits<float>::min() ? 0.0f : v;
                }
            }
            ++m_calls;
            // The exact comparison can succeed because clamping yields 1.0 itself. This and the
            // NaN faults below come after the audio loop, which would otherwise overwrite their
            // sample.
            if (m_fault == EFault::NaNAtAllMaximum && m_values[0].load() == 1.0 && m_values[1].load() == 1.0)
                outputs[0][0] = std::numeric_limits<float>::quiet_NaN();
            if (m_fault == EFault::BreaksWhenLoadedTwice && s_loaded > 1)
                outputs[0][0] = std::numeric_limits<float>::quiet_NaN();
            if (m_fault == EFault::AllocatesInProcess)
            {
                // Storing the pointer in a volatile keeps the compiler from dropping the malloc
                // and free pair as unused.
                s_sink = std::malloc(16);
                std::free(s_sink);
            }
            // m_calls has already been raised for this call, so the first ten calls are good and
            // the eleventh is the first to end in NaN.
            if (m_fault == EFault::WritesNaN && m_calls > 10)
                outputs[0][samples - 1] = std::numeric_limits<float>::quiet_NaN();
            if (m_fault == EFault::CrashesInProcess)
                std::abort();
            // The volatile write keeps this an endless loop: C++ lets a compiler assume that a
            // loop without side effects ends.
            while (m_fault == EFault::HangsInProcess)
                s_sink = nullptr;
        }

        void QueueMIDIInput(const std::vector<SMIDIMessage>& messages) override
        {
            m_midiIn.insert(m_midiIn.end(), messages.begin(), messages.end());
        }
        std::vector<SMIDIMessage> TakeMIDIOutput() override { return {}; }
        int32_t MapMIDIInput(int32_t index, int32_t, int32_t controller) override
        {
            if (index < 0 || index > 1)
                return -20001;
            // There is one mapping for the whole instance, so a later call replaces the earlier
            // one.
            m_mappedIndex = index;
            m_mappedController = controller;
            return 0;
        }

        int32_t SetNormalizedValue(int32_t index, double value) override
        {
            if (index < 0 || index > 1)
                return -20001;
            // The inner fmax also turns NaN into 0, since it returns the operand that is a number.
            // Bypass is then rounded to a full 0 or 1: 0.4 becomes 0 and 0.5 becomes 1.
            value = std::fmin(1.0, std::fmax(0.0, value));
            m_values[index] = index == 0 ? std::round(value) : value;
            return 0;
        }
        int32_t GetNormalizedValue(int32_t index, double& value) override
        {
            if (index < 0 || index > 1)
                return -20001;
            value = m_values[index];
            return 0;
        }
        int32_t ValueToText(int32_t index, double normalized, std::string& text) override
        {
            if (index == 0)
            {
                text = normalized > 0.5 ? "On" : "Off";
                return 0;
            }
            char buffer[32];
            // to_chars ignores the locale, so the decimal sign is always a point: 0.5 gives
            // "-24.00 dB".
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, normalized * 72 - 60, std::chars_format::fixed, 2);
            text = std::string(buffer, result.ptr) + " dB";
            return 0;
        }
        int32_t TextToValue(int32_t index, const std::string& text, double& normalized) override
        {
            if (index == 0)
            {
                if (text != "On" && text != "Off")
                    return -20002;
                normalized = text == "On" ? 1 : 0;
                return 0;
            }
            double dB = 0;
            // Parsing stops at the first character that is no part of the number, so the unit may
            // follow: "-24.00 dB" gives (-24 + 60) / 72 = 0.5. The result is not clamped here;
            // SetNormalizedValue does that.
            const auto result = std::from_chars(text.data(), text.data() + text.size(), dB);
            if (result.ec != std::errc())
                return -20002;
            normalized = (dB + 60) / 72;
            return 0;
        }

        int32_t SaveChunk(uint32_t id, std::vector<unsigned char>& record) override
        {
            std::vector<unsigned char> data;
            if (id == kValues)
            {
                // Four marker bytes, which LoadChunk checks, then bypass and gain as raw doubles:
                // 4 + 2 * 8 = 20 bytes.
                data = {1, 1, 1, 1};
                for (int i = 0; i < 2; ++i)
                {
                    const double v = m_values[i];
                    unsigned char bytes[8];
                    std::memcpy(bytes, &v, 8);
                    data.insert(data.end(), bytes, bytes + 8);
                }
            }
            else if (id == kOwn)
            {
                const std::string text = Text(m_values[0], m_values[1]);
                data.assign(text.begin(), text.end());
                data.push_back(0);
            }
            else
            {
                return -20007;
            }
            // A record is a 56-byte header, zero but for the data size in its first four bytes,
            // and then the data. A kValues record is therefore 76 bytes long.
            record.assign(56, 0);
            const int32_t size = static_cast<int32_t>(data.size());
            std::memcpy(record.data(), &size, 4);
            record.insert(record.end(), data.begin(), data.end());
            return 0;
        }
        int32_t SaveChunkFromThread(uint32_t id, std::vector<unsigned char>& record) override
        {
            // The exchange lets exactly one call see false, even when two threads save at once.
            // That call fails, and later ones on this instance go through to SaveChunk.
            if (m_fault == EFault::FailsFirstSaveFromAThread && !m_savedFromAThread.exchange(true))
                return -20007;
            return SaveChunk(id, record);
        }
        int32_t LoadChunkDirect(uint32_t id, const std::vector<unsigned char>& record) override
        {
            return LoadChunk(id, record);
        }
        int32_t LoadChunk(uint32_t id, const std::vector<unsigned char>& record) override
        {
            // Starting from -1 makes a record too short for a header fail the same test as a bad
            // size. The negative check has to come before the cast to size_t.
            int32_t size = -1;
            if (record.size() >= 56)
                std::memcpy(&size, record.data(), 4);
            if (size < 0 || record.size() != 56 + static_cast<size_t>(size))
                return -20008;
            const unsigned char* data = record.data() + 56;
            double values[2];
            if (id == kValues)
            {
                if (size != 20 || std::memcmp(data, "\1\1\1\1", 4) != 0)
                    return -20002;
                std::memcpy(values, data + 4, 16);
            }
            else if (id == kOwn)
            {
                // The closing zero has to be there before the bytes are read as a C string, or the
                // read could run past the record.
                if (size == 0 || data[size - 1] != 0)
                    return -20002;
                const std::string text(reinterpret_cast<const char*>(data));
                bool found = false;
                for (int bypass = 0; bypass < 2 && !found; ++bypass)
                {
                    // The expected opening is cut from Text itself, just after the quote that
                    // starts the gain, so reading follows any change in how the text is written.
                    // The two candidates differ in the bypass digit, so at most one matches.
                    const std::string full = Text(bypass, 0);
                    const std::string prefix = full.substr(0, full.find("gain=\"") + 6);
                    if (text.compare(0, prefix.size(), prefix) == 0)
                    {
                        values[0] = bypass;
                        const auto result =
                            std::from_chars(text.data() + prefix.size(), text.data() + text.size(), values[1]);
                        found = result.ec == std::errc() && std::string(result.ptr) == "\"/>";
                    }
                }
                if (!found)
                    return -20002;
            }
            else
            {
                return -20007;
            }
            // Reached only once the whole record has been accepted, so a refused chunk leaves both
            // values as they were. LosesGainOnRestore skips the gain yet still reports success.
            m_values[0] = values[0];
            if (m_fault != EFault::LosesGainOnRestore)
                m_values[1] = values[1];
            return 0;
        }

    private:
        static std::string Text(double bypass, double gain)
        {
            char buffer[32];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double, so a save and restore through kOwn loses nothing.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, gain);
            return std::string("<Preset bypass=\"") + (bypass > 0.5 ? "1" : "0") + "\" gain=\"" +
                   std::string(buffer, result.ptr) + "\"/>";
        }

        static inline void* volatile s_sink = nullptr;
        const EFault m_fault;
        // Each value is atomic by itself, not the pair: a process call that runs during a restore
        // may see the new bypass with the old gain.
        std::atomic<double> m_values[2];
        std::vector<SMIDIMessage> m_midiIn;
        int32_t m_mappedIndex = 0;
        int32_t m_mappedController = -1;
        int64_t m_calls = 0;
        double m_heard = 60.0 / 72.0;
        double m_late = 60.0 / 72.0;
        int64_t m_heardAt = 0;
        // Starts far above 16 so that the first change does not count as a fast one.
        int64_t m_sinceChange = 1 << 20;
        float m_runaway = 1;
        bool m_bypassed = false;
        int32_t m_fadeLeft = 0;
        bool m_probing = false;
        SProbeCounts m_counts;
        std::atomic<bool> m_savedFromAThread{false};
    };

    // Shared by all bundles in the process, which is how an instance learns of a second one
    // without a pointer to any bundle.
    static inline int s_loaded = 0;

    const EFault m_fault;
    CEffectDescription m_description;
};

} // namespace Orvex::Host::Validation::Testing
