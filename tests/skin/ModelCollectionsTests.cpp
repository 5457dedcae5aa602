#include <gtest/gtest.h>

#include "ModelFactoryTestSupport.h"
#include "SkinEngine/ICollection.h"
#include "SkinTestSupport.h"

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace ModelFactoryTest;

namespace {

std::string Text(CFactoryFixture& fixture, const char* id)
{
    auto* text = fixture.Find<TConstStringObject>(id);
    return text ? text->GetValue() : "<none>";
}

} // namespace

TEST(ModelCollections, ItemsAreBuiltPerIndexAndForEachFollowsTheSmallestSource)
{
    CFactoryFixture fixture;
    fixture.model.GetExposure().AddRequestedName("knobs.count");
    fixture.model.GetExposure().AddRequestedName("rows.count");
    EXPECT_FALSE(fixture.factory.Parse((std::string(ORVEX_SKIN_TEST_DATA) + "/model/collections.xml").c_str(), true));
    EXPECT_EQ((std::vector<std::string>{"Cannot create collection, id field is empty.",
                                        "nowhere: Unknown identifier (object does not exist).",
                                        "Fatal error: model parsing failed"}),
              Messages(fixture.log, 0));

    auto* knobs = fixture.Find<DataModel::ICollection>("knobs");
    auto* labels = fixture.Find<DataModel::ICollection>("labels");
    auto* rows = fixture.Find<DataModel::IConstCollection>("rows");
    ASSERT_NE(nullptr, knobs);
    ASSERT_NE(nullptr, labels);
    ASSERT_NE(nullptr, rows);
    EXPECT_EQ(3, knobs->GetCount());
    EXPECT_EQ(5, labels->GetCount()); // raised to min_count
    EXPECT_EQ(3, rows->GetCount());
    EXPECT_EQ(3, fixture.Find<DataModel::IConstCollection>("broken")->GetCount());

    // The items' objects were requested through "[*]" patterns, built and linked.
    ASSERT_NE(nullptr, fixture.Find<TParamObject>("knobs[2].gain"));
    EXPECT_EQ("0.50 ", Text(fixture, "labels[0].text"));
    EXPECT_EQ("0.10 ", Text(fixture, "labels[2].text")); // knobs[2].gain follows "master"
    EXPECT_EQ("label", Text(fixture, "labels[3].text"));
    fixture.Find<TParamObject>("knobs[1].gain")->SetValue(0.25f);
    EXPECT_EQ("0.25 ", Text(fixture, "labels[1].text"));

    auto* master = fixture.Find<TParamObject>("master");
    auto* loudest = fixture.Find<TParamObject>("loudest");
    ASSERT_NE(nullptr, master);
    ASSERT_NE(nullptr, loudest);
    EXPECT_FLOAT_EQ(0.1f, fixture.Find<TParamObject>("knobs[2].gain")->GetValue());
    EXPECT_FLOAT_EQ(0.1f, loudest->GetValue());

    // Shrinking the knobs shrinks the rows first; their objects leave the model.
    auto* knobCount = fixture.Find<TParamObject>("knobs.count");
    ASSERT_NE(nullptr, knobCount);
    EXPECT_EQ(3.0f, knobCount->GetValue());
    EXPECT_EQ(4.0f, knobCount->GetInfo().GetMax());
    knobCount->SetValue(1.0f);
    EXPECT_EQ(1, knobs->GetCount());
    EXPECT_EQ(1, rows->GetCount());
    EXPECT_EQ(1.0f, fixture.Find<TConstParamObject>("rows.count")->GetValue());
    EXPECT_EQ(nullptr, fixture.Find<TParamObject>("knobs[1].gain"));
    fixture.Find<TParamObject>("knobs[0].gain")->SetValue(0.75f);
    EXPECT_EQ("0.75 ", Text(fixture, "labels[0].text"));
    // The links that referred to the gone item let go of their ends instead of dangling.
    master->SetValue(0.9f);
    EXPECT_FLOAT_EQ(0.1f, loudest->GetValue());

    // Growing is bounded by max_count; new rows link the new knobs.
    knobs->SetCount(10);
    EXPECT_EQ(4, knobs->GetCount());
    EXPECT_EQ(4, rows->GetCount());
    EXPECT_EQ("0.50 ", Text(fixture, "labels[3].text"));
}

TEST(ModelCollections, TheUpperBoundIsAppliedLastAndANestedCollectionIsBuiltPerOuterItem)
{
    for (bool prePass : {true, false})
    {
        SCOPED_TRACE(prePass ? "only what is requested" : "everything");
        CFactoryFixture fixture;
        EXPECT_TRUE(fixture.factory.Parse((std::string(ORVEX_SKIN_TEST_DATA) + "/model/nested-collections.xml").c_str(),
                                          prePass));
        EXPECT_TRUE(Messages(fixture.log, 0).empty());
        auto* clamped = fixture.Find<DataModel::IConstCollection>("clamped");
        ASSERT_NE(nullptr, clamped);
        EXPECT_EQ(3, clamped->GetCount()); // min_count 6, max_count 3

        auto* banks = fixture.Find<DataModel::ICollection>("banks");
        ASSERT_NE(nullptr, banks);
        EXPECT_EQ(2, banks->GetCount());
        for (const char* id : {"banks[0].slots", "banks[1].slots"})
        {
            auto* slots = fixture.Find<DataModel::IConstCollection>(id);
            ASSERT_NE(nullptr, slots) << id;
            EXPECT_EQ(3, slots->GetCount()) << id;
        }
        // The link into the inner item was requested (through the patterns) and wired.
        auto* level = fixture.Find<TParamObject>("banks[1].slots[2].level");
        ASSERT_NE(nullptr, level);
        EXPECT_FLOAT_EQ(0.25f, fixture.Find<TParamObject>("last_level")->GetValue());
        level->SetValue(0.75f);
        EXPECT_FLOAT_EQ(0.75f, fixture.Find<TParamObject>("last_level")->GetValue());
        // Objects nobody refers to exist only when everything is built.
        EXPECT_EQ(!prePass, fixture.Find<TParamObject>("banks[0].slots[1].level") != nullptr);

        // The outer item goes with its inner collection; the link into it lets go first.
        banks->SetCount(1);
        EXPECT_EQ(nullptr, fixture.Find<DataModel::IConstCollection>("banks[1].slots"));
        EXPECT_EQ(nullptr, fixture.Find<TParamObject>("banks[1].slots[2].level"));
        ASSERT_NE(nullptr, fixture.Find<DataModel::IConstCollection>("banks[0].slots"));
        EXPECT_FLOAT_EQ(0.75f, fixture.Find<TParamObject>("last_level")->GetValue());
    }
}

TEST(ModelCollections, RemovingAnItemLeavesAnOuterObjectOfTheSameIdThatRefusedTheItemsOwn)
{
    // The outer "c[0].p" comes first; the item's own "c[0].p" is refused when published, so
    // the item's removal must not take the outer one out of lookup, exposure or persistence.
    Orvex::SkinEngine::Testing::TempFolder folder;
    const std::string path =
        folder.Write("model.xml", "<MODEL><PARAM id=\"c[0].p\" persistent=\"true\" exposed=\"true\"/>"
                                  "<COLLECTION id=\"c\" count=\"2\"><PARAM id=\"$item_id$.p\"/></COLLECTION></MODEL>");
    CFactoryFixture fixture;
    fixture.factory.Parse(path.c_str(), false);
    Runtime::IDynamicObject* outer = fixture.model.GetAllObjects().Find("c[0].p");
    ASSERT_NE(nullptr, outer);
    ASSERT_EQ(outer, fixture.model.GetPersistentObjects().Find("c[0].p"));
    const bool exposed = fixture.model.GetExposedObjects().Find("c[0].p") == outer;
    ASSERT_NE(nullptr, fixture.Find<TParamObject>("c[1].p"));
    auto* collection = fixture.Find<DataModel::ICollection>("c");
    ASSERT_NE(nullptr, collection);

    collection->SetCount(0);
    EXPECT_EQ(outer, fixture.model.GetAllObjects().Find("c[0].p"));
    EXPECT_EQ(outer, fixture.model.GetPersistentObjects().Find("c[0].p"));
    EXPECT_EQ(exposed, fixture.model.GetExposedObjects().Find("c[0].p") == outer);
    // What the items did publish goes with them.
    EXPECT_EQ(nullptr, fixture.Find<TParamObject>("c[1].p"));
}
