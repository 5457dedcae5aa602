#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/lib/CHostBundle.h"
#include "host/lib/CHostInstance.h"
#include "tests/support/TemporaryHome.h"

namespace HostTest {

/// The bundle folder of a deliverable in this build tree.
inline std::string BundlePath(const std::string& name)
{
    return std::string(ORVEX_TEST_BUNDLES_DIR) + "/" + name + ".aaxplugin";
}

/// Points the preferences folder at a fresh temporary folder for the whole test program, so
/// that no instance reads or writes the user's settings.
inline void UseTemporaryPreferences()
{
    static const OrvexTest::CTemporaryHome home;
    (void)home;
}

/// A loaded bundle with one instance.
struct SPlugin
{
    Orvex::Host::CHostBundle bundle;
    std::unique_ptr<Orvex::Host::CHostInstance> instance;

    explicit SPlugin(const std::string& name, float rate = 48000.0f)
    {
        UseTemporaryPreferences();
        std::string error;
        if (!bundle.Load(BundlePath(name), error))
        {
            ADD_FAILURE() << error;
            return;
        }
        instance = std::make_unique<Orvex::Host::CHostInstance>(bundle.GetEffect(), bundle.GetComponent());
        Orvex::Host::CHostInstance::SSetup setup;
        setup.sampleRate = rate;
        if (!instance->Create(setup, error))
        {
            ADD_FAILURE() << error;
            instance.reset();
        }
    }

    void Set(const std::string& name, const std::string& value)
    {
        std::string error;
        EXPECT_TRUE(instance->SetParameterFromText(name, value, error)) << error;
    }

    /// Every chunk the instance saves now.
    std::vector<Orvex::Host::CHostInstance::SChunk> Chunks()
    {
        std::vector<Orvex::Host::CHostInstance::SChunk> chunks;
        std::string error;
        EXPECT_TRUE(instance->SaveChunks(chunks, error)) << error;
        return chunks;
    }

    /// Processes `blocks` blocks of n samples, every input channel holding its constant
    /// value; returns the output channels of the last block.
    std::vector<std::vector<float>> Steady(const std::vector<float>& values, int n, int blocks)
    {
        std::vector<std::vector<float>> in(instance->GetInputChannels(), std::vector<float>(n, 0.0f));
        for (size_t c = 0; c < in.size() && c < values.size(); ++c)
            in[c].assign(n, values[c]);
        std::vector<std::vector<float>> out(instance->GetOutputChannels(), std::vector<float>(n, 0.0f));
        std::vector<const float*> inPointers;
        std::vector<float*> outPointers;
        for (auto& channel : in)
            inPointers.push_back(channel.data());
        for (auto& channel : out)
            outPointers.push_back(channel.data());
        for (int b = 0; b < blocks; ++b)
            instance->Process(inPointers, outPointers, n, {});
        return out;
    }
};

} // namespace HostTest
