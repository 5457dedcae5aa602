// Runs one bundle's process callback in the host a given number of times on blocks of a given
// size with steady parameters (the gains at -6 dB and +3 dB, the mid/side center at 30 %),
// after a warm-up past the ramps and the bypass fade. Made for callback_instructions.sh, which
// runs it under callgrind twice with different counts, the counts zeroed at the first measured
// callback, and takes the difference.
//
//   callback_driver BUNDLES_DIR BUNDLE BLOCK_SIZE CALLBACKS

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/lib/CHostBundle.h"
#include "host/lib/CHostInstance.h"

// Called once between the warm-up and the measured callbacks: callgrind zeroes its counts when
// it is entered (--zero-before), so that a single run counts the measured callbacks alone.
extern "C" __attribute__((noinline)) void MeasuredCallbacksStart() { asm volatile(""); }

int main(int argc, char** argv)
{
    using namespace Orvex::Host;
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: callback_driver BUNDLES_DIR BUNDLE BLOCK_SIZE CALLBACKS\n");
        return 2;
    }
    const std::string name = argv[2];
    const int n = std::atoi(argv[3]);
    const int callbacks = std::atoi(argv[4]);
    if (n < 1 || n > CHostInstance::kMaxBlock || callbacks < 0)
    {
        std::fprintf(stderr, "callback_driver: block size 1 to %d and a count of 0 or more\n",
                     CHostInstance::kMaxBlock);
        return 2;
    }
    CHostBundle bundle;
    std::string error;
    if (!bundle.Load(std::string(argv[1]) + "/" + name + ".aaxplugin", error))
    {
        std::fprintf(stderr, "callback_driver: %s\n", error.c_str());
        return 1;
    }
    {
        CHostInstance instance(bundle.GetEffect(), bundle.GetComponent());
        CHostInstance::SSetup setup;
        if (!instance.Create(setup, error))
        {
            std::fprintf(stderr, "callback_driver: %s: %s\n", name.c_str(), error.c_str());
            return 1;
        }
        int gains = 0;
        for (const auto& parameter : instance.GetParameters())
        {
            std::string value;
            if (parameter.name.find("Gain") != std::string::npos)
                value = gains++ == 0 ? "-6" : "3";
            else if (parameter.name.find("Center") != std::string::npos)
                value = "30";
            if (!value.empty() && !instance.SetParameterFromText(parameter.id, value, error))
            {
                std::fprintf(stderr, "callback_driver: %s: %s\n", name.c_str(), error.c_str());
                return 1;
            }
        }
        std::vector<std::vector<float>> in(instance.GetInputChannels(), std::vector<float>(n));
        std::vector<std::vector<float>> out(instance.GetOutputChannels(), std::vector<float>(n));
        unsigned state = 12345u;
        for (auto& channel : in)
            for (float& x : channel)
            {
                state = state * 1664525u + 1013904223u;
                x = float(state >> 8) / float(1 << 24) * 2.0f - 1.0f;
            }
        std::vector<const float*> inPointers;
        std::vector<float*> outPointers;
        for (auto& channel : in)
            inPointers.push_back(channel.data());
        for (auto& channel : out)
            outPointers.push_back(channel.data());
        // Past the ramps and the bypass fade (10 ms), and every output refresh paced once.
        for (int i = 0; i < 64 + 48000 / n; ++i)
            instance.Process(inPointers, outPointers, n, {});
        MeasuredCallbacksStart();
        for (int i = 0; i < callbacks; ++i)
            instance.Process(inPointers, outPointers, n, {});
    }
    bundle.Unload();
    return 0;
}
