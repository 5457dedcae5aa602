/*
 * Tests what the factory does at the start and end of the model element, mostly without a file:
 * objects are put into the model by hand, attributes are passed straight to the factory, and
 * OnModelElementEnd runs the link phase. Reading a link or a persistence attribute only records
 * work; the link phase looks the ids up, reports those that fail and empties the lists. Some tests
 * add a nested model to show which dictionary is searched.
 */
#include <gtest/gtest.h>

#include "ModelFactoryTestSupport.h"
#include "SkinEngine/TConnectCommand.h"
#include "core/ITimerProvider.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CMultipleCaptureParamLink.h"
#include "datamodel/CCaptureParamTimerProxy.h"

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::DataModel::Objects;
using namespace ModelFactoryTest;

namespace {

// Lets timer proxies be built without any timer ever firing. A command is deleted, and the
// caller's pointer nulled, only when RemoveTimer is asked to do so.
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

// The progress messages of one link phase in the order they are logged. The comparison is exact,
// so adding, renaming or moving a phase means changing this list.
const char* const kPhase[] = {"Pre-Linking objects (managing dynamic collections)...",
                              "Setting up collections count...", "Linking objects...", "Storing objects information...",
                              "Cleaning..."};

} // namespace

TEST(ModelLinkPhase, ListedIdsBecomePersistentAndExposedAndUnknownOnesOnlyWarn)
{
    CFactoryFixture fixture;
    fixture.model.AddParam("gain", new CCaptureParam, 1, true);
    fixture.factory.RecordPersistenceAttributes("gain", Attributes({{"persistent", "true"}, {"exposed", "true"}}));
    // The value is compared exactly: "True" with a capital does not count as true. The id is not
    // even recorded, since no warning about the unknown "skipped" follows.
    fixture.factory.RecordPersistenceAttributes("skipped", Attributes({{"persistent", "True"}}));
    fixture.factory.AddPersistentId("ghost");
    // Returns true although "ghost" is unknown; a listed id that cannot be found is a warning and
    // not an error.
    EXPECT_TRUE(fixture.factory.OnModelElementEnd());
    EXPECT_NE(nullptr, fixture.model.GetPersistentObjects().Find("gain"));
    EXPECT_NE(nullptr, fixture.model.GetExposedObjects().Find("gain"));
    EXPECT_EQ(nullptr, fixture.model.GetPersistentObjects().Find("skipped"));
    EXPECT_EQ(
        (std::vector<std::string>{"ghost: cannot make object persistent (already persistent or unknown object)."}),
        Messages(fixture.log, 1));
    EXPECT_EQ(std::vector<std::string>(std::begin(kPhase), std::end(kPhase)), Messages(fixture.log, 2));
    EXPECT_TRUE(fixture.model.IsEnabled());

    // The lists were cleaned: a second phase repeats nothing.
    fixture.log.Clear();
    EXPECT_TRUE(fixture.factory.OnModelElementEnd());
    EXPECT_TRUE(Messages(fixture.log, 1).empty());
}

// The ends "a" and "b" do not exist, so running the queued commands would log an error for each.
// An empty error list after Clean shows that they were dropped.
TEST(ModelLinkPhase, CleanDropsQueuedCommandsWithoutRunningThem)
{
    CFactoryFixture fixture;
    auto* link = new CMultipleCaptureParamLink;
    fixture.model.AddLink(link, true);
    EXPECT_TRUE(fixture.factory.ReadMultipleLink(Attributes({{"from", "a"}, {"to", "b"}}), *link));
    fixture.factory.Clean();
    EXPECT_TRUE(fixture.factory.OnModelElementEnd());
    EXPECT_TRUE(Messages(fixture.log, 0).empty());
}

// The "alive" parameter needs two things: a request for its name and a model without an outer one.
// It reads 0, "asleep", once the model element starts and 1 after the link phase has finished.
TEST(ModelLinkPhase, AliveExistsOnlyWhenRequestedInATopLevelModelAndFollowsTheModel)
{
    CFactoryFixture fixture;
    fixture.model.GetExposure().AddRequestedName("alive");
    EXPECT_TRUE(fixture.factory.OnModelElementStart(Attributes({{"id", "main"}})));
    EXPECT_STREQ("main", fixture.model.GetName());
    auto* alive = fixture.Find<TConstParamObject>("alive");
    ASSERT_NE(nullptr, alive);
    EXPECT_EQ(0.0f, alive->GetValue());
    EXPECT_EQ("asleep", Text(*alive->GetInfo().GetValueToText(), 0));
    EXPECT_TRUE(fixture.factory.OnModelElementEnd());
    EXPECT_EQ(1.0f, alive->GetValue());

    // Without a request the parameter is not created, even in a top-level model.
    CFactoryFixture unasked;
    unasked.factory.OnModelElementStart(Attributes({}));
    EXPECT_EQ(nullptr, unasked.Find<TConstParamObject>("alive"));

    CFactoryFixture outer;
    outer.model.GetExposure().AddRequestedName("alive");
    CSkinModel nested(nullptr, nullptr, &outer.log);
    // Passing an outer model is what makes this factory a nested one. The name is requested on the
    // outer model, and still no "alive" appears in the nested one.
    CSkinModelFactory nestedFactory(outer.log, outer.parser, nested, &outer.model, nullptr);
    nestedFactory.OnModelElementStart(Attributes({}));
    EXPECT_EQ(nullptr, LookupObject<TConstParamObject>(nested.GetAllObjects(), "alive", false));
}

// The refresh times are applied when the model element starts, and only to objects present by
// then. A time given for one id wins over the general one: "dsp.output1" gets 100, "dsp.output2"
// falls back to 20, and "late", added afterwards, keeps its 70.
TEST(ModelLinkPhase, ObjectsAlreadyInTheModelTakeTheModelsRefreshTimes)
{
    CIdleTimers timers;
    // Source and timers are declared before the fixture, so they outlive the proxies that its
    // model holds and that point to them.
    CCaptureParam source;
    CFactoryFixture fixture;
    auto* first = new CCaptureParamTimerProxy(&source, &timers);
    auto* second = new CCaptureParamTimerProxy(&source, &timers);
    auto* untouched = new CCaptureParamTimerProxy(&source, &timers);
    untouched->SetRefreshTime(70);
    fixture.model.AddParam("dsp.output1", first, 1, true);
    fixture.model.AddParam("dsp.output2", second, 1, true);
    fixture.factory.OnModelElementStart(Attributes({{"refresh_time_ms", "20"}, {"dsp.output1_refresh_time", "100"}}));
    fixture.model.AddParam("late", untouched, 1, true);
    EXPECT_EQ(100, first->GetRefreshTime());
    EXPECT_EQ(20, second->GetRefreshTime());
    EXPECT_EQ(70, untouched->GetRefreshTime());
}

TEST(ModelLinkPhase, ANestedModelsObjectsAreReachableThroughTheOuterDictionary)
{
    CFactoryFixture outer;
    outer.model.AddParam("taken", new CCaptureParam, 1, true);
    CSkinModel nested(nullptr, nullptr, &outer.log);
    CSkinModelFactory nestedFactory(outer.log, outer.parser, nested, nullptr, nullptr);
    // Once the outer model is set, the nested factory's link phase also enters the nested objects
    // into the outer dictionary, and its link commands search there.
    nestedFactory.SetOuterModel(&outer.model);
    nested.AddParam("item.gain", new CCaptureParam, 1, true);
    nested.AddParam("taken", new CCaptureParam, 1, true);
    // A command made by the nested factory, looking up in the outer dictionary.
    auto* link = new CMultipleCaptureParamLink;
    nested.AddLink(link, true);
    EXPECT_TRUE(nestedFactory.ReadMultipleLink(Attributes({{"from", "item.gain"}, {"to", "taken"}}), *link));
    // Fails only because "taken" is already an id in the outer model. The link adds no error of
    // its own, so both of its ends were found.
    EXPECT_FALSE(nestedFactory.OnModelElementEnd());
    EXPECT_EQ((std::vector<std::string>{"'taken' : this object identifier already exists, use another identifier."}),
              Messages(outer.log, 0));
    EXPECT_NE(nullptr, outer.Find<TParamObject>("item.gain"));
    // The outer dictionary refers to an object of the nested model, which is destroyed first
    // because it is declared later. Removing the entry while the object still exists avoids
    // leaving a dangling one behind.
    outer.model.RemoveObject("item.gain");
}
