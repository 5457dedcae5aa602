// The output of every bundle over a fixed script of blocks, byte for byte, against a stored
// reference. Any change to the process callback, the bypass manager or the filters must keep
// every sample (the order of floating-point operations included).
//
// To write the reference anew (only when the output is meant to change):
//   ORVEX_WRITE_CALLBACK_REFERENCE=$PWD/tests/data/host/callback-output.txt
//     build/test/tests/host/host_tests --gtest_filter='CallbackOutput.*'

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/BundleTestSupport.h"

using HostTest::SPlugin;

namespace {

/// A parameter by what it does; a bundle without it skips the setting but runs the block.
enum ERole
{
    kNone,
    kFirstGain,
    kSecondGain,
    kCenter,
    kBypass
};

struct SBlock
{
    int n;
    bool silent;
    ERole role;
    const char* value;
};

// Gain and center moves (at block starts, in blocks of every size, before a block of 0 and
// during silence), bypass switches into and out of a block, and steady runs.
const SBlock kScript[] = {
    {333, false, kNone, nullptr},     {32, false, kFirstGain, "-6"},  {1, false, kFirstGain, "12"},
    {17, false, kSecondGain, "3"},    {0, false, kFirstGain, "0"},    {4096, false, kCenter, "30"},
    {333, true, kNone, nullptr},      {333, true, kFirstGain, "-20"}, {17, false, kNone, nullptr},
    {512, false, kBypass, "On"},      {17, false, kFirstGain, "6"},   {4096, false, kNone, nullptr},
    {1, false, kBypass, "Off"},       {333, false, kCenter, "-40"},   {0, false, kNone, nullptr},
    {4096, true, kSecondGain, "-60"}, {333, false, kFirstGain, "60"}, {32, false, kNone, nullptr},
    {32, false, kNone, nullptr},      {17, false, kCenter, "100"},    {4096, false, kSecondGain, "-3"},
    {1, false, kFirstGain, "-1"},     {333, false, kBypass, "On"},    {0, false, kBypass, "Off"},
    {4096, false, kNone, nullptr},    {333, true, kNone, nullptr},    {32, false, kCenter, "0"},
    {512, false, kFirstGain, "-59"},  {512, false, kNone, nullptr},   {4096, false, kNone, nullptr},
};

const char* const kBundles[] = {"Festor", "Dessip", "Corvane", "Ambrel"};

/// The parameter ID of each role in this bundle ("" when it has none).
std::map<ERole, std::string> Roles(Orvex::Host::CHostInstance& instance)
{
    std::map<ERole, std::string> roles;
    for (const auto& parameter : instance.GetParameters())
    {
        if (parameter.name == "Bypass")
            roles[kBypass] = parameter.id;
        else if (parameter.name == "Center")
            roles[kCenter] = parameter.id;
        else if (parameter.name.rfind("Gain", 0) == 0)
            roles[roles.count(kFirstGain) ? kSecondGain : kFirstGain] = parameter.id;
    }
    return roles;
}

uint64_t Hash(uint64_t hash, const void* bytes, size_t size)
{
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

/// One line per block: bundle, block index, hash of every output channel's bytes.
std::string RunScript(const std::string& bundle)
{
    SPlugin plugin(bundle);
    if (!plugin.instance)
        return "";
    Orvex::Host::CHostInstance& instance = *plugin.instance;
    const std::map<ERole, std::string> roles = Roles(instance);
    std::vector<std::vector<float>> in(instance.GetInputChannels(), std::vector<float>(4096));
    std::vector<std::vector<float>> out(instance.GetOutputChannels(), std::vector<float>(4096));
    std::vector<const float*> inPointers;
    std::vector<float*> outPointers;
    for (auto& channel : in)
        inPointers.push_back(channel.data());
    for (auto& channel : out)
        outPointers.push_back(channel.data());
    unsigned state = 2026u;
    std::ostringstream lines;
    int index = 0;
    for (const SBlock& block : kScript)
    {
        const auto role = roles.find(block.role);
        if (role != roles.end())
        {
            std::string error;
            EXPECT_TRUE(instance.SetParameterFromText(role->second, block.value, error)) << error;
        }
        for (auto& channel : in)
            for (int i = 0; i < block.n; ++i)
            {
                state = state * 1664525u + 1013904223u;
                channel[i] = block.silent ? 0.0f : float(state >> 8) / float(1 << 24) * 2.0f - 1.0f;
            }
        for (auto& channel : out)
            channel.assign(channel.size(), 7.0f);
        EXPECT_TRUE(instance.Process(inPointers, outPointers, block.n, {}));
        uint64_t hash = 14695981039346656037ull;
        for (const auto& channel : out)
            hash = Hash(hash, channel.data(), sizeof(float) * channel.size());
        char line[96];
        std::snprintf(line, sizeof line, "%s %d %016llx\n", bundle.c_str(), index++,
                      static_cast<unsigned long long>(hash));
        lines << line;
    }
    return lines.str();
}

std::string ReferencePath() { return std::string(ORVEX_HOST_TEST_DATA) + "/callback-output.txt"; }

} // namespace

TEST(CallbackOutput, EveryBundleWritesTheStoredBytesForEachBlockOfTheFixedScript)
{
    std::string produced;
    for (const char* bundle : kBundles)
        produced += RunScript(bundle);
    if (const char* target = std::getenv("ORVEX_WRITE_CALLBACK_REFERENCE"))
    {
        std::ofstream(target) << produced;
        GTEST_SKIP() << "wrote the reference to " << target;
    }
    std::ifstream file(ReferencePath());
    ASSERT_TRUE(file) << ReferencePath();
    std::map<std::string, std::string> expected;
    std::string bundle, index, hash;
    while (file >> bundle >> index >> hash)
        expected[bundle + " " + index] = hash;
    std::istringstream lines(produced);
    size_t compared = 0;
    while (lines >> bundle >> index >> hash)
    {
        SCOPED_TRACE(bundle + " block " + index + " (n = " + std::to_string(kScript[std::stoi(index)].n) + ")");
        EXPECT_EQ(hash, expected[bundle + " " + index]);
        ++compared;
    }
    EXPECT_EQ(compared, expected.size());
    EXPECT_EQ(compared, std::size(kBundles) * std::size(kScript));
}
