#pragma once

#include "aaxplugin/AAXPluginDescription.h"
#include "aaxplugin/CAAXPluginParameters.h"
#include "platform/aax/AAX_CMidiPacket.h"
#include "host/lib/CHostCollection.h"
#include "host/lib/CHostInstance.h"
#include "host/lib/CHostInstanceServices.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace Fuzz {

/// The test plug-in definition (a gain) described into a host collection, and one live
/// instance of it, created by the host library as a host creates it. The user's preferences
/// are pointed at a scratch folder first.
struct SInstance
{
    Orvex::Host::CHostCollection collection;
    std::unique_ptr<Orvex::Host::CHostInstance> host;

    SInstance()
    {
        static const bool preferences = [] {
            char pattern[] = "/tmp/orvex-fuzz-instance-XXXXXX";
            if (const char* folder = mkdtemp(pattern))
            {
                setenv("HOME", folder, 1);
                setenv("XDG_CONFIG_HOME", (std::string(folder) + "/config").c_str(), 1);
            }
            return true;
        }();
        (void)preferences;
        if (OrvexExt::AAXPlugin::DescribeEffectCollection(&collection) != AAX_SUCCESS)
            std::abort();
        const auto* effect = collection.GetEffects().front().second;
        host = std::make_unique<Orvex::Host::CHostInstance>(*effect, *effect->GetComponents().front());
        std::string error;
        Orvex::Host::CHostInstance::SSetup setup;
        if (!host->Create(setup, error))
            std::abort();
    }

    OrvexExt::AAXPlugin::CAAXPluginParameters& Effect()
    {
        return *static_cast<OrvexExt::AAXPlugin::CAAXPluginParameters*>(host->GetEffect());
    }

    /// Empties the host's journals of automation events and packet posts, which grow with every
    /// run and which no target reads: without this a long fuzzing run grows by about a
    /// kilobyte per input.
    void ForgetJournals()
    {
        host->GetServices().GetController().ClearPosts();
        if (Orvex::Host::CHostAutomation* automation = host->GetServices().GetAutomation())
            automation->ClearEvents();
    }

    std::vector<Orvex::Host::CHostInstance::SChunk> Chunks()
    {
        std::vector<Orvex::Host::CHostInstance::SChunk> chunks;
        std::string error;
        if (!host->SaveChunks(chunks, error))
            std::abort();
        return chunks;
    }
};

} // namespace Fuzz
} // namespace Orvex
