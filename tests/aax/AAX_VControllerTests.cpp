#include <gtest/gtest.h>

#include "platform/aax/AAX_CMidiPacket.h"
#include "platform/aax/AAX_VController.h"
#include "host/lib/CHostInstanceServices.h"

using Orvex::Host::CHostInstanceServices;

TEST(AAX_VController, ForwardsToTheHostControllerAndReleasesIt)
{
    CHostInstanceServices::SSetup setup;
    setup.sampleRate = 96000.0f;
    setup.input = 0x00000001;
    CHostInstanceServices host(setup);
    // The packet posted to field 0 below is an int32_t, matching the four bytes declared here.
    host.GetController().DeclarePrivateField(0, 4);
    {
        // The inner block ends the wrapper's life before the host's, so the reference count can be
        // read after the release.
        AAX_VController controller(&host);
        EXPECT_TRUE(controller.IsValid());
        EXPECT_EQ(host.GetOutstandingReferences(), 1u);
        float rate = 0.0f;
        AAX_EStemFormat in = 0;
        AAX_EStemFormat out = 0;
        EXPECT_EQ(controller.GetSampleRate(&rate), AAX_SUCCESS);
        EXPECT_EQ(controller.GetInputStemFormat(&in), AAX_SUCCESS);
        EXPECT_EQ(controller.GetOutputStemFormat(&out), AAX_SUCCESS);
        EXPECT_EQ(rate, 96000.0f);
        EXPECT_EQ(in, 0x00000001u);
        EXPECT_EQ(out, 0x00010002u);
        const int32_t value = 1;
        EXPECT_EQ(controller.PostPacket(0, &value, sizeof value), AAX_SUCCESS);
        EXPECT_EQ(controller.SetSignalLatency(32), AAX_SUCCESS);
        AAX_CFieldIndex field = 0;
        AAX_CMidiPacket packet{};
        EXPECT_NE(controller.GetNextMIDIPacket(&field, &packet), AAX_SUCCESS);
    }
    EXPECT_EQ(host.GetOutstandingReferences(), 0u);
    EXPECT_EQ(host.GetController().GetSignalLatency(), 32);
    EXPECT_EQ(host.GetController().GetPosts().size(), 1u);
}

TEST(AAX_VController, WithoutAHostEveryCallFails)
{
    AAX_VController controller(nullptr);
    EXPECT_FALSE(controller.IsValid());
    // A start value other than zero shows that a failing getter does not write its output.
    float rate = 1.0f;
    EXPECT_EQ(controller.GetSampleRate(&rate), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(controller.PostPacket(0, &rate, sizeof rate), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(controller.SetSignalLatency(0), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(rate, 1.0f);
}
