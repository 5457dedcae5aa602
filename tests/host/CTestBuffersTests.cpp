// The checks' buffers over a bundle's instance run through the host: a block the host refuses
// is told apart from a hung one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/validate/CHostValidatedBundle.h"
#include "host/validate/CTestBuffers.h"
#include "tests/host/BundleTestSupport.h"

using namespace Orvex::Host::Validation;

// Two causes of refusal are run through the same check, which has to name the cause and give its
// full text, and not just report that no audio came back.
TEST(CTestBuffers, ABlockTheHostRefusesIsARefusalWithItsReasonAndTheInstanceProcessesOn)
{
    HostTest::UseTemporaryPreferences();
    std::string error;
    std::unique_ptr<IValidatedBundle> bundle = CHostValidatedBundle::Load(HostTest::BundlePath("Festor"), error);
    ASSERT_TRUE(bundle) << error;
    const CEffectDescription& d = bundle->GetDescription();
    // Sized for the longest case, 1024 samples, so that the limit met there is the instance's 256
    // and not the buffers' own.
    CTestBuffers buffers(d.inputChannels, d.outputChannels, 1024);
    using ENotProcessed = IValidatedInstance::ENotProcessed;
    struct SCase
    {
        const char* name;
        bool initialise; // for blocks of up to 256
        int32_t samples;
        ENotProcessed refusal;
        const char* reason;
    };
    const SCase cases[] = {
        {"never initialised", false, 64, ENotProcessed::NoInstance,
         "the host refused the process call of a block of 64 samples: it made no instance"},
        {"longer than its largest block", true, 1024, ENotProcessed::LengthRefused,
         "the host refused the process call of a block of 1024 samples: longer than the largest block the "
         "instance was initialised for"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new instance for each case, so that the uninitialised one has no earlier Initialize
        // behind it and no case inherits state from another.
        std::unique_ptr<IValidatedInstance> instance = bundle->CreateInstance(error);
        ASSERT_TRUE(instance) << error;
        if (c.initialise)
        {
            ASSERT_EQ(instance->Initialize(48000, 256), 0);
        }
        buffers.FillValue(0.25f, c.samples);
        const CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, c.samples);
        // The kind separates a refusal from other faults; the refusal value and the text then pin
        // down which refusal it was.
        EXPECT_EQ(fault.kind, CTestBuffers::SFault::Refused);
        EXPECT_EQ(fault.refusal, c.refusal);
        EXPECT_EQ(fault.Describe(), c.reason);
        // Refused, not hung: a block it takes still runs.
        if (c.initialise)
        {
            // 256 is exactly the length given to Initialize, so this also shows that the limit
            // itself is accepted. A fault that converts to false means none was found.
            const CTestBuffers::SFault next = buffers.ProcessAndCheck(*instance, 256);
            EXPECT_FALSE(next) << next.Describe();
        }
    }
}
