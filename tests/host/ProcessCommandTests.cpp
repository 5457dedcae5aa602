// orvex-host process over the deliverables: memory that does not grow with the length, outputs
// no WAV file can hold refused before anything runs, and levels that show NaN and infinities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/RunTool.h"
#include "tests/support/TemporaryHome.h"

using OrvexTest::OutputValue;

namespace {

std::string Bundle(const std::string& name) { return std::string(ORVEX_TEST_BUNDLES_DIR) + "/" + name + ".aaxplugin"; }

OrvexTest::CToolResult Process(const std::string& bundle, const std::vector<std::string>& options)
{
    std::vector<std::string> argv{ORVEX_HOST_TOOL, "process", Bundle(bundle)};
    argv.insert(argv.end(), options.begin(), options.end());
    return OrvexTest::RunTool(argv);
}

void PutLE(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A WAV header of one channel at 48000 Hz for dataBytes of samples (format 3: 32-bit float, or
// 1: 16-bit PCM).
void PutWavHeader(std::ofstream& out, int format, uint32_t dataBytes)
{
    const int bits = format == 3 ? 32 : 16;
    out.write("RIFF", 4);
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLE(out, 16, 4);
    PutLE(out, format, 2);
    PutLE(out, 1, 2);
    PutLE(out, 48000, 4);
    PutLE(out, 48000 * bits / 8, 4);
    PutLE(out, bits / 8, 2);
    PutLE(out, bits, 2);
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
}

void WriteFloatWav(const std::string& path, const std::vector<float>& samples)
{
    std::ofstream out(path, std::ios::binary);
    PutWavHeader(out, 3, static_cast<uint32_t>(samples.size() * sizeof(float)));
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
}

// Adds an option to a sanitizer's options variable while it lives, for the tools the test runs.
class CSanitizerOption
{
public:
    CSanitizerOption(const char* variable, const std::string& option) : m_variable(variable)
    {
        const char* old = std::getenv(variable);
        m_had = old != nullptr;
        m_old = old ? old : "";
        setenv(variable, (m_old.empty() ? option : m_old + ":" + option).c_str(), 1);
    }
    ~CSanitizerOption()
    {
        if (m_had)
            setenv(m_variable, m_old.c_str(), 1);
        else
            unsetenv(m_variable);
    }

private:
    const char* m_variable;
    bool m_had;
    std::string m_old;
};

} // namespace

// Ten minutes take no more memory than one: the sine and a file are read, processed and written
// a block at a time. (Held whole, ten minutes of the stereo sine and its mono output are 345 MB.)
TEST(ProcessCommand, TenMinutesTakeTheMemoryOfOneForTheSineAndForAFile)
{
    OrvexTest::CTemporaryHome home;
    const std::string dir = home.Home();
    // Within a few MB: what the tool itself holds does not depend on the length.
    const long kBoundKilobytes = 6 * 1024;
    struct SRun
    {
        std::string what;
        std::vector<std::string> options;
        const char* frames;
    };
    const SRun shortRuns[] = {{"the sine", {"--seconds", "60", "--out", dir + "/one.wav"}, "2880000"},
                              {"a file", {"--in", dir + "/one.wav", "--out", dir + "/one-again.wav"}, "2880000"}};
    const SRun longRuns[] = {{"the sine", {"--seconds", "600", "--out", dir + "/ten.wav"}, "28800000"},
                             {"a file", {"--in", dir + "/ten.wav", "--out", dir + "/ten-again.wav"}, "28800000"}};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(shortRuns[i].what);
        std::vector<std::string> options = shortRuns[i].options;
        options.insert(options.end(), {"--block", "4096"});
        const OrvexTest::CToolResult one = Process("Festor", options);
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(OutputValue(one.out, "frames"), shortRuns[i].frames);
        options = longRuns[i].options;
        options.insert(options.end(), {"--block", "4096"});
        const OrvexTest::CToolResult ten = Process("Festor", options);
        ASSERT_EQ(ten.status, 0) << ten.err;
        EXPECT_EQ(OutputValue(ten.out, "frames"), longRuns[i].frames);
        EXPECT_EQ(OutputValue(ten.out, "in.0.peak"), OutputValue(one.out, "in.0.peak"));
        ASSERT_GT(one.peakKilobytes, 0);
        EXPECT_LT(ten.peakKilobytes - one.peakKilobytes, kBoundKilobytes)
            << "peak resident memory " << one.peakKilobytes << " kB for one minute, " << ten.peakKilobytes
            << " kB for ten";
    }
    // Ten minutes of mono 32-bit samples and the header.
    EXPECT_EQ(std::filesystem::file_size(dir + "/ten-again.wav"), std::filesystem::file_size(dir + "/ten.wav"));
    EXPECT_GT(std::filesystem::file_size(dir + "/ten-again.wav"), 28800000u * 4);
}

// An output beyond what a WAV file holds is one line naming the cap, before anything is
// processed or written: no output file is left.
TEST(ProcessCommand, AnOutputNoWavFileHoldsIsRefusedAtOnceNamingTheCap)
{
    OrvexTest::CTemporaryHome home;
    const std::string dir = home.Home();
    // 2^31 - 4 frames of 16-bit mono (sparse: the file takes no disk), 8 GiB as 32-bit output.
    const std::string huge = dir + "/huge.wav";
    {
        std::ofstream out(huge, std::ios::binary);
        PutWavHeader(out, 1, 0xFFFFFFF8u);
    }
    std::filesystem::resize_file(huge, 44 + 0xFFFFFFF8ull);
    struct SCase
    {
        const char* what;
        const char* bundle;
        std::vector<std::string> options;
        const char* frames;
    };
    const SCase cases[] = {
        {"a stereo hour at 768000 Hz", "Ambrel", {"--seconds", "3600", "--rate", "768000"}, "2764800000 frames of 2 channels of 32-bit samples"},
        {"a mono hour at 300000 Hz", "Festor", {"--seconds", "3600", "--rate", "300000"}, "1080000000 frames of 1 channel of 32-bit samples"},
        {"a file of 2^31 frames", "Festor", {"--in", huge}, "2147483644 frames of 1 channel of 32-bit samples"},
    };
    // Should a regression hold the samples whole again, the sanitizer's allocator refuses them
    // at once instead of the machine running out of memory.
    CSanitizerOption limit("ASAN_OPTIONS", "max_allocation_size_mb=1024");
    // One line on stderr: no suppression statistics after it.
    CSanitizerOption quiet("LSAN_OPTIONS", "print_suppressions=0");
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--out", dir + "/out.wav"});
        const OrvexTest::CToolResult result = Process(c.bundle, options);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        ASSERT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find(c.frames), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("more than the 4294963199 bytes a WAV file holds"), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir + "/out.wav"));
    }
}

// A NaN makes the peak and the RMS NaN, and every NaN or infinity is counted; a signal without
// them prints no count.
TEST(ProcessCommand, PeakAndRmsShowNanAndTheNonFiniteSamplesAreCounted)
{
    OrvexTest::CTemporaryHome home;
    const std::string dir = home.Home();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase
    {
        const char* what;
        std::vector<float> samples;
        const char* peak;
        const char* rms;
        const char* nonFinite; // "" for no count line
    };
    const SCase cases[] = {
        {"all NaN", std::vector<float>(480, nan), "nan", "nan", "480"},
        {"one NaN among numbers", {0.5f, -0.25f, nan, 0.125f}, "nan", "nan", "1"},
        {"a negative NaN", {0.5f, -nan}, "nan", "nan", "1"},
        {"an infinity and a NaN", {-inf, 0.5f, nan}, "nan", "nan", "2"},
        {"an infinity", {0.5f, -inf, 0.25f}, "inf", "inf", "1"},
        {"numbers", {0.5f, -0.75f, 0.25f, 0.0f}, "0.75", "0.467707173", ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFloatWav(dir + "/in.wav", c.samples);
        const OrvexTest::CToolResult result =
            Process("Festor", {"--in", dir + "/in.wav", "--out", dir + "/out.wav", "--set", "Gain=0"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(OutputValue(result.out, "in.0.peak"), c.peak);
        EXPECT_EQ(OutputValue(result.out, "in.0.rms"), c.rms);
        EXPECT_EQ(OutputValue(result.out, "in.0.non-finite"), c.nonFinite);
        EXPECT_EQ(OutputValue(result.out, "out.0.peak"), c.peak);
        EXPECT_EQ(OutputValue(result.out, "out.0.non-finite"), c.nonFinite);
    }
}
