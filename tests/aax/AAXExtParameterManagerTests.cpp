/*
 * Checks how the parameter manager looks up, refuses and removes parameters, with logging
 * delegates standing in for the host. Initialize sets the delegate that later additions register
 * with, so the order of Initialize and AddParameter decides what a log holds. In each test the
 * delegates are declared before the manager, so they are destroyed after it.
 */
#include <memory>

#include <gtest/gtest.h>

#include "AAXTestSupport.h"
#include "aaxplugin/AAXExtParameter.h"
#include "aaxplugin/AAXExtParameterManager.h"
#include "aaxplugin/CAAXPluginDisplayDelegate.h"
#include "platform/aax/AAX_CLinearTaperDelegate.h"

using namespace OrvexExt::AAXPlugin;
using AAXTest::CLoggingDelegate;

namespace {

using TStrings = std::vector<std::string>;

// Returns a raw pointer because AddParameter takes one. An accepted parameter belongs to the
// manager, a refused one stays with the caller. The ID doubles as the name.
AAXExtParameter<float>* NewParameter(const char* id, float defaultValue = 0.0f)
{
    return new AAXExtParameter<float>(id, AAXExtString(id), defaultValue, AAX_CLinearTaperDelegate<float, -1>(0, 1),
                                      CAAXPluginDisplayDelegate(nullptr), true);
}

} // namespace

TEST(AAXExtParameterManager, FindsParametersByIndexAndExactID)
{
    CLoggingDelegate host;
    AAXExtParameterManager manager;
    manager.Initialize(&host);
    EXPECT_TRUE(manager.AddParameter(NewParameter("MasterBypassID")));
    EXPECT_TRUE(manager.AddParameter(NewParameter("P1")));
    EXPECT_FALSE(manager.AddParameter(nullptr));
    EXPECT_EQ(manager.NumParameters(), 2);
    EXPECT_EQ(manager.GetParameterIndex("MasterBypassID"), 0);
    EXPECT_EQ(manager.GetParameterIndex("P1"), 1);
    // The comparison is case-sensitive, so "p1" does not find "P1".
    EXPECT_EQ(manager.GetParameterIndex("p1"), -1);
    EXPECT_EQ(manager.GetParameterIndex(nullptr), -1);
    EXPECT_EQ(manager.GetParameterByID(nullptr), nullptr);
    EXPECT_EQ(manager.GetParameter(-1), nullptr);
    EXPECT_EQ(manager.GetParameter(2), nullptr);
    const AAXExtParameterManager& constant = manager;
    EXPECT_STREQ(constant.GetParameter(1)->Identifier(), "P1");
    EXPECT_EQ(constant.GetParameterByID("P1"), manager.GetParameter(1));
    EXPECT_EQ(host.log, (TStrings{"register MasterBypassID", "register P1"}));
}

TEST(AAXExtParameterManager, RefusesADuplicateIDAndLeavesItWithTheCaller)
{
    CLoggingDelegate host;
    AAXExtParameterManager manager;
    manager.Initialize(&host);
    manager.AddParameter(NewParameter("P1", 0.25f));
    // The unique_ptr frees the refused parameter. Had the manager kept the pointer as well, it
    // would be deleted twice.
    std::unique_ptr<AAXExtParameter<float>> duplicate(NewParameter("P1", 0.75f));
    EXPECT_FALSE(manager.AddParameter(duplicate.get()));
    EXPECT_EQ(manager.NumParameters(), 1);
    float value = 0.0f;
    manager.GetParameterByID("P1")->GetValueAsFloat(&value);
    EXPECT_EQ(value, 0.25f);
    EXPECT_EQ(host.log, (TStrings{"register P1"}));
}

TEST(AAXExtParameterManager, RemovingAllUnregistersEveryParameterFromItsOwnDelegate)
{
    CLoggingDelegate first;
    CLoggingDelegate second;
    AAXExtParameterManager manager;
    // P0 is added before there is a delegate, so it appears in neither log. P1 stays with the
    // first delegate although Initialize runs again before the removal.
    manager.AddParameter(NewParameter("P0"));
    manager.Initialize(&first);
    manager.AddParameter(NewParameter("P1"));
    manager.Initialize(&second);
    manager.AddParameter(NewParameter("P2"));
    manager.RemoveAllParameters();
    EXPECT_EQ(manager.NumParameters(), 0);
    EXPECT_EQ(first.log, (TStrings{"register P1", "unregister P1"}));
    EXPECT_EQ(second.log, (TStrings{"register P2", "unregister P2"}));
}
