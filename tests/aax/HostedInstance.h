#pragma once
// The test definition described into a host collection and run as one instance, and a gain with
// one output parameter "Level" for the tests that watch outputs.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "aaxplugin/AAXPluginDescription.h"
#include "aaxplugin/CAAXPluginParameters.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/CParamsValues.h"
#include "datamodel/CParamInfo.h"
#include "host/lib/CHostCollection.h"
#include "host/lib/CHostInstance.h"
#include "tests/support/TemporaryHome.h"

namespace AAXTest {

/// A gain with one output parameter "Level" from 0 to max, its value in m_levels.
class CLevelOutputGain : public Orvex::Audio::DSP::Filters::CGain
{
public:
    explicit CLevelOutputGain(float max) : m_levels(1)
    {
        m_OutputParamsInfo.GetElements().Resize(1, true);
        Orvex::DataModel::Objects::CParamInfo& info = m_OutputParamsInfo.GetElements().GetData()[0];
        info.SetName("Level");
        info.SetType(2);
        info.SetMin(0.0f);
        info.SetMax(max);
        info.SetDefault(0.0f);
    }
    Orvex::Containers::IValueVector<float>& GetOutputParamsValues() override { return m_levels; }

    Orvex::Audio::DSP::CParamsValues m_levels;
};

/// The test definition described into a host collection, and one instance of it created with
/// the default setup.
struct SHostedInstance
{
    Orvex::Host::CHostCollection collection;
    std::unique_ptr<Orvex::Host::CHostInstance> host;

    SHostedInstance()
    {
        // No instance reads or writes the user's preferences.
        static const OrvexTest::CTemporaryHome home;
        (void)home;
        EXPECT_EQ(OrvexExt::AAXPlugin::DescribeEffectCollection(&collection), AAX_SUCCESS);
        const auto* effect = collection.GetEffects().front().second;
        host = std::make_unique<Orvex::Host::CHostInstance>(*effect, *effect->GetComponents().front());
        std::string error;
        EXPECT_TRUE(host->Create(Orvex::Host::CHostInstance::SSetup(), error)) << error;
    }
    OrvexExt::AAXPlugin::CAAXPluginParameters& Effect()
    {
        return *static_cast<OrvexExt::AAXPlugin::CAAXPluginParameters*>(host->GetEffect());
    }
};

} // namespace AAXTest
