/*
 * Parses one model file with recorded curves, a recorded surface and an animator, and checks that
 * the parameters published beside them really control them. The model needs a timer provider,
 * which the shared fixture does not give it, so log, parser, model and factory are put together by
 * hand. The provider never fires, which keeps the outcome independent of time.
 */
#include <gtest/gtest.h>

#include "ModelFactoryTestSupport.h"
#include "core/ITimerProvider.h"
#include "datamodel/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/CCurveFromParamOverTime.h"

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::DataModel::Objects;
using namespace ModelFactoryTest;

namespace {

// Accepts each timer and drops it, so no command is ever run. RemoveTimer still has to keep the
// ownership rule: when asked to delete, it frees the command and nulls the caller's pointer.
class CIdleTimers : public System::ITimerProvider
{
public:
    bool AddTimer(int, Core::ICommand*) override { return true; }
    void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override
    {
        if (deleteCommand)
        {
            delete command;
            command = nullptr;
        }
    }
};

} // namespace

TEST(ModelHistories, HistoriesAndAnimatorsRecordAndDriveTheirParameters)
{
    // Declared before the model, which keeps a pointer to it, and so destroyed after it.
    CIdleTimers timers;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log);
    CSkinModel model(&timers, nullptr, &log);
    CSkinModelFactory factory(log, parser, model, nullptr, nullptr);
    // The control parameters are requested before Parse; the lookups below rely on them being
    // published.
    for (const char* name : {"trace.paused", "trace.refresh_time_ms", "anim.enabled"})
        model.GetExposure().AddRequestedName(name);
    // Parse is expected to fail here with nothing but the closing error, and the objects checked
    // below have to exist all the same.
    EXPECT_FALSE(factory.Parse((std::string(ORVEX_SKIN_TEST_DATA) + "/model/histories.xml").c_str(), false));
    EXPECT_EQ((std::vector<std::string>{"Fatal error: model parsing failed"}), Messages(log, 0));
    parser.ResetHandlers();

    // The lookup returns the general curve type. The cast gives null if the id is missing or the
    // object is not a recorded curve, and the assertions below catch both.
    auto* trace =
        dynamic_cast<CCurveFromParamOverTime*>(LookupObject<TConstCurveObject>(model.GetAllObjects(), "trace", false));
    auto* recent =
        dynamic_cast<CCurveFromParamOverTime*>(LookupObject<TConstCurveObject>(model.GetAllObjects(), "short", false));
    ASSERT_NE(nullptr, trace);
    ASSERT_NE(nullptr, recent);
    EXPECT_STREQ("Trace", trace->GetInfo().GetName());
    EXPECT_TRUE(trace->IsPaused());
    EXPECT_FALSE(recent->IsPaused());
    // Compares the ratio of the two durations, so the check does not depend on the unit in which a
    // history stores them.
    EXPECT_FLOAT_EQ(5.0f, trace->GetHistory().GetDuration() / recent->GetHistory().GetDuration());
    EXPECT_EQ(20, trace->GetRefreshTime());

    auto* paused = LookupObject<TParamObject>(model.GetAllObjects(), "trace.paused", false);
    ASSERT_NE(nullptr, paused);
    EXPECT_EQ(1.0f, paused->GetValue());
    EXPECT_EQ("paused", Text(*paused->GetInfo().GetValueToText(), 1));
    // Writes to the published parameter and reads the recorder itself, which proves that the two
    // are connected and do not merely start out equal.
    paused->SetValue(0.0f);
    EXPECT_FALSE(trace->IsPaused());
    auto* period = LookupObject<TParamObject>(model.GetAllObjects(), "trace.refresh_time_ms", false);
    ASSERT_NE(nullptr, period);
    // The default of the published parameter is 50 although this trace runs at 20: the default
    // does not follow the value set for the object.
    EXPECT_EQ(50.0f, period->GetInfo().GetDefault());

    auto* waterfall = LookupObject<TConstSurfaceObject>(model.GetAllObjects(), "waterfall", false);
    ASSERT_NE(nullptr, waterfall);
    EXPECT_STREQ("the trace over time", waterfall->GetInfo().GetComment());

    // A disabled animator moves its target at once.
    auto* animator = LookupObject<TParamObject>(model.GetAllObjects(), "anim", false);
    ASSERT_NE(nullptr, animator);
    EXPECT_EQ(0.0f, LookupObject<TParamObject>(model.GetAllObjects(), "anim.enabled", false)->GetValue());
    // As no timer ever fires, "level" can reach 0.8 only if the value is passed on directly.
    animator->SetValue(0.8f);
    EXPECT_FLOAT_EQ(0.8f, LookupObject<TParamObject>(model.GetAllObjects(), "level", false)->GetValue());
}
