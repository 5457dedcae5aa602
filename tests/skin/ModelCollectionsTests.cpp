#include <gtest/gtest.h>

#include "ModelFactoryTestSupport.h"
#include "SkinEngine/ICollection.h"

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
