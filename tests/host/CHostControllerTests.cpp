/*
 * Checks the host side that an effect instance talks to: the controller, which queues posted
 * packets and copies them into field blocks on delivery, and the services object, which hands out
 * the controller and, if offered, the automation delegate. A field has to be declared with its
 * size before a packet for it is accepted.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/aax/AAX_UIDs.h"
#include "platform/aax/AAX_IACFAutomationDelegate.h"
#include "host/lib/CHostController.h"
#include "host/lib/CHostInstanceServices.h"

using Orvex::Host::CHostController;
using Orvex::Host::CHostInstanceServices;

TEST(CHostController, PostedPacketsReachTheirFieldBlockOnDelivery)
{
    // The input and output formats differ, so that the getters below would show a mix-up of the
    // two.
    CHostController controller(44100.0f, 0x00000001, 0x00010002, 256);
    controller.DeclarePrivateField(0, 4);
    const float on = 1.0f;
    EXPECT_EQ(controller.PostPacket(0, &on, sizeof on), AAX_SUCCESS);
    // Starts at -1 so that the 0 read next is known to come from the block, which is still zero
    // because posting alone does not touch it.
    float seen = -1.0f;
    std::memcpy(&seen, controller.GetFieldBlock(0), sizeof seen);
    EXPECT_EQ(seen, 0.0f);
    EXPECT_EQ(controller.DeliverPostedPackets(), 1);
    std::memcpy(&seen, controller.GetFieldBlock(0), sizeof seen);
    EXPECT_EQ(seen, 1.0f);
    // Delivery empties the queue, but the record of posts remains for inspection.
    EXPECT_EQ(controller.DeliverPostedPackets(), 0);
    ASSERT_EQ(controller.GetPosts().size(), 1u);
    EXPECT_EQ(controller.GetPosts()[0].field, 0u);
    EXPECT_EQ(controller.GetPosts()[0].data.size(), 4u);

    float rate = 0.0f;
    AAX_EStemFormat in = 0;
    AAX_EStemFormat out = 0;
    controller.GetSampleRate(&rate);
    controller.GetInputStemFormat(&in);
    controller.GetOutputStemFormat(&out);
    EXPECT_EQ(rate, 44100.0f);
    EXPECT_EQ(in, 0x00000001u);
    EXPECT_EQ(out, 0x00010002u);
    int32_t longest = 0;
    EXPECT_EQ(controller.GetMaxBufferLength(&longest), AAX_SUCCESS);
    EXPECT_EQ(longest, 256);
    EXPECT_EQ(controller.GetMaxBufferLength(nullptr), AAX_ERROR_NULL_OBJECT);
    controller.SetSignalLatency(64);
    EXPECT_EQ(controller.GetSignalLatency(), 64);
}

TEST(CHostController, RefusesPacketsThatDoNotFitADeclaredField)
{
    CHostController controller(48000.0f, 0x00010002, 0x00010002, 8192);
    controller.DeclarePrivateField(0, 4);
    const double wide = 1.0;
    const unsigned char bytes[4] = {1, 2, 3, 4};
    // Three refusals with one error: a field never declared, 8 bytes for a 4-byte field, and null
    // data. None of them is queued or recorded.
    EXPECT_EQ(controller.PostPacket(1, bytes, 4), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(controller.PostPacket(0, &wide, sizeof wide), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(controller.PostPacket(0, nullptr, 4), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(controller.DeliverPostedPackets(), 0);
    EXPECT_TRUE(controller.GetPosts().empty());
    EXPECT_EQ(controller.GetFieldBlock(1), nullptr);
}

TEST(CHostInstanceServices, HandsOutControllerAndAutomationUnlessAutomationIsOff)
{
    for (bool automation : {true, false})
    {
        SCOPED_TRACE(automation ? "with automation" : "without automation");
        CHostInstanceServices::SSetup setup;
        setup.offerAutomation = automation;
        CHostInstanceServices host(setup);
        // Both start null, so the delegate still being null after a refused query shows that none
        // was handed out.
        void* controller = nullptr;
        void* delegate = nullptr;
        EXPECT_EQ(host.QueryInterface(IID_IAAXControllerV1, &controller), ACF_OK);
        EXPECT_EQ(controller, static_cast<AAX_IACFController*>(&host.GetController()));
        EXPECT_EQ(host.QueryInterface(IID_IAAXAutomationDelegateV1, &delegate),
                  automation ? ACF_OK : ACF_E_NOINTERFACE);
        EXPECT_EQ(delegate != nullptr, automation);
        EXPECT_EQ(host.GetAutomation() != nullptr, automation);
        // Each successful query holds one reference, counted over controller and delegate
        // together: two with automation, one without. The releases below have to bring the sum
        // back to zero.
        EXPECT_EQ(host.GetOutstandingReferences(), automation ? 2u : 1u);
        static_cast<IACFUnknown*>(controller)->Release();
        if (delegate)
            static_cast<IACFUnknown*>(delegate)->Release();
        EXPECT_EQ(host.GetOutstandingReferences(), 0u);
    }
}
