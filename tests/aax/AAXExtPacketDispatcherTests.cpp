/*
 * Runs the packet dispatcher against a host controller that records posts, and checks which
 * packets go out and with what value. A test registers parameter IDs on fields, changes values or
 * dirty marks, calls GenerateCoefficients and takes the posts collected since the last look.
 * Failing handlers, refused posts and a dispatcher without Initialize are covered too. A separate
 * test exercises the mutex across threads.
 */
#include <cstring>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "AAXTestSupport.h"
#include "CTestEffect.h"
#include "aaxplugin/AAXExtMutex.h"
#include "aaxplugin/AAXExtParameter.h"
#include "aaxplugin/CAAXPluginDisplayDelegate.h"
#include "platform/aax/AAX_CLinearTaperDelegate.h"
#include "platform/aax/AAX_CPacketHandler.h"
#include "platform/aax/AAX_VController.h"
#include "host/lib/CHostInstanceServices.h"

using namespace OrvexExt::AAXPlugin;
using Orvex::Host::CHostController;
using Orvex::Host::CHostInstanceServices;

namespace {

using THandler = AAX_CPacketHandler<AAXExtPacketDispatcher>;

/// An effect with float parameters "MasterBypassID", "A" and "B", its dispatcher wired to a host
/// controller whose field 0 holds 4 bytes and field 1 holds 8.
class CDispatcherTest : public ::testing::Test
{
protected:
    CDispatcherTest() : controller(&host)
    {
        // Field 0 is exactly the size of one float; field 1 leaves room to spare.
        host.GetController().DeclarePrivateField(0, 4);
        host.GetController().DeclarePrivateField(1, 8);
        for (const char* id : {"MasterBypassID", "A", "B"})
            effect.manager.AddParameter(new AAXExtParameter<float>(id, AAXExtString(id), 0.0f,
                                                                   AAX_CLinearTaperDelegate<float, -1>(0, 1),
                                                                   CAAXPluginDisplayDelegate(nullptr), true));
        // Comes before any Register call, as the dispatcher needs the controller to post and the
        // effect to reach the parameters.
        effect.dispatcher.Initialize(&controller, &effect);
    }

    void Register(const char* id, AAX_CFieldIndex field)
    {
        effect.dispatcher.RegisterPacket(
            id, field, THandler(&effect.dispatcher, &AAXExtPacketDispatcher::GenerateSingleValuePacket));
    }

    // The ID must belong to one of the fixture's parameters, since the lookup result is used
    // without a test.
    void SetValue(const char* id, float value) { effect.manager.GetParameterByID(id)->SetValueWithFloat(value); }

    // Copies the posts before clearing them, so each check sees just those made since the previous
    // call.
    std::vector<CHostController::SPost> TakePosts()
    {
        auto posts = host.GetController().GetPosts();
        host.GetController().ClearPosts();
        return posts;
    }

    static float FloatOf(const CHostController::SPost& post)
    {
        float value = -1.0f;
        EXPECT_EQ(post.data.size(), sizeof value);
        std::memcpy(&value, post.data.data(), sizeof value);
        return value;
    }

    // The order of these members matters: the controller is built from the host, and the
    // dispatcher inside the effect is given the controller. Destruction runs in reverse, so the
    // effect goes first.
    CHostInstanceServices host;
    AAX_VController controller;
    AAXTest::CTestEffect effect;
};

} // namespace

TEST_F(CDispatcherTest, TheFirstDispatchPostsTheBypassPacketAndTheSecondNothing)
{
    Register("MasterBypassID", 0);
    // Nothing was marked dirty, yet one packet goes out: a newly registered packet counts as dirty
    // until it has been posted.
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    auto posts = TakePosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].field, 0u);
    EXPECT_EQ(FloatOf(posts[0]), 0.0f);
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_TRUE(TakePosts().empty());

    SetValue("MasterBypassID", 1.0f);
    // Reports the change to the effect after the parameter itself has been set; the next
    // generation then posts the new value.
    effect.UpdateParameterNormalizedValue("MasterBypassID", 1.0, AAX_eUpdateSource_Parameter);
    effect.GenerateCoefficients();
    posts = TakePosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(FloatOf(posts[0]), 1.0f);
    // A post does not reach the field's block by itself. Delivery has to run before the block is
    // read.
    host.GetController().DeliverPostedPackets();
    float block = 0.0f;
    std::memcpy(&block, host.GetController().GetFieldBlock(0), sizeof block);
    EXPECT_EQ(block, 1.0f);
}

TEST_F(CDispatcherTest, DirtyMarksDecideWhatIsPosted)
{
    Register("A", 0);
    effect.GenerateCoefficients();
    // Drains the post made for the fresh registration, so the cases below count just what their
    // own marks cause.
    TakePosts();
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, bool>> marks;
        size_t posts;
    };
    // Marks do not add up: two of them give one post, and a later false cancels an earlier true.
    // An unknown ID is accepted with success and posts nothing.
    const Case cases[] = {
        {"marked twice", {{"A", true}, {"A", true}}, 1},
        {"marked and cleared", {{"A", true}, {"A", false}}, 0},
        {"an unknown ID", {{"Z", true}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const auto& mark : c.marks)
            EXPECT_EQ(effect.dispatcher.SetDirty(mark.first, mark.second), AAX_SUCCESS);
        effect.GenerateCoefficients();
        EXPECT_EQ(TakePosts().size(), c.posts);
    }
}

TEST_F(CDispatcherTest, IDsOnOneFieldShareOnePacketFilledByTheFirstID)
{
    // B is registered first, yet the packet carries A's 0.25. The first ID is therefore not the
    // one registered first.
    Register("B", 1);
    Register("A", 1);
    SetValue("A", 0.25f);
    SetValue("B", 0.75f);
    effect.GenerateCoefficients();
    auto posts = TakePosts();
    ASSERT_EQ(posts.size(), 1u);
    // FloatOf also checks the length: the post holds 4 bytes although field 1 has 8.
    EXPECT_EQ(FloatOf(posts[0]), 0.25f);
}

TEST_F(CDispatcherTest, AFailingHandlerLeavesItsPacketCleanAndUnposted)
{
    // The two IDs fail in different ways: one has no parameter behind it, the other has a null
    // handler member. Neither turns the overall result into an error.
    Register("Missing", 0);
    effect.dispatcher.RegisterPacket("Unbound", 1, THandler(&effect.dispatcher, THandler::TPacketMember(nullptr)));
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_TRUE(TakePosts().empty());
    effect.dispatcher.SetDirty("Missing", true);
    Register("A", 1);
    effect.dispatcher.SetDirty("A", true);
    effect.GenerateCoefficients();
    // The single post belongs to A; the packet for "Missing" is dirty again but its handler still
    // fails.
    EXPECT_EQ(TakePosts().size(), 1u);
}

TEST_F(CDispatcherTest, APostTheHostRefusesIsTheResultWhenItIsTheLast)
{
    // Declares field 0 anew with 2 bytes, so the 4 bytes of a float no longer fit and the host
    // refuses the post.
    host.GetController().DeclarePrivateField(0, 2);
    Register("A", 0);
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_ERROR_NULL_OBJECT);
    AAXExtPacketDispatcher uninitialised;
    EXPECT_EQ(uninitialised.Dispatch(), AAX_ERROR_NULL_OBJECT);
}

TEST(AAXExtMutexThreads, TheOwnerPassesAndAnotherThreadWaitsForTheOuterUnlock)
{
    std::unique_ptr<AAXExtMutex> mutex(AAXExtMutex::Create());
    ASSERT_TRUE(mutex);
    EXPECT_TRUE(mutex->Lock());
    // False means that the calling thread already holds the mutex, not that locking failed. Such a
    // call adds no level, so the single Unlock below releases it for the other thread.
    EXPECT_FALSE(mutex->Lock());
    mutex->Unlock();
    bool taken = false;
    std::thread other([&] {
        taken = mutex->Lock();
        mutex->Unlock();
    });
    // Joining first makes it certain that the other thread has finished with the flag before it is
    // read.
    other.join();
    EXPECT_TRUE(taken);

    // Unlock by a thread that does not hold it changes nothing.
    EXPECT_TRUE(mutex->Lock());
    std::thread stranger([&] { mutex->Unlock(); });
    stranger.join();
    // False again shows that this thread is still the owner after the stranger's Unlock.
    EXPECT_FALSE(mutex->Lock());
    mutex->Unlock();
}
