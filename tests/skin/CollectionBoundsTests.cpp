#include <gtest/gtest.h>

#include "ModelFactoryTestSupport.h"
#include "SkinEngine/ICollection.h"
#include "SkinEngine/SkinLimits.h"
#include "core/ICommand.h"
#include "core/TIArgCommand.h"
#include "SkinTestSupport.h"
#include "tests/support/WorkCost.h"

#include <vector>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace ModelFactoryTest;
using Orvex::SkinEngine::Testing::TempFolder;

namespace {

// A collection whose every item holds two linked parameters. (Items linked to one shared
// object cost more: each disconnects from that object's listener list.)
std::string LinkedItems(int count)
{
    return "<MODEL><COLLECTION id=\"c\" count=\"" + std::to_string(count) +
           "\" max_count=\"10000\"><PARAM id=\"$item_id$.p\"/><PARAM id=\"$item_id$.q\"/>"
           "<PARAM_LINK from=\"$item_id$.q\" to=\"$item_id$.p\"/></COLLECTION></MODEL>";
}

double SecondsToEmpty(int count)
{
    TempFolder folder;
    const std::string path = folder.Write("model.xml", LinkedItems(count));
    CFactoryFixture fixture;
    EXPECT_TRUE(fixture.factory.Parse(path.c_str(), false));
    auto* collection = fixture.Find<DataModel::ICollection>("c");
    EXPECT_NE(nullptr, collection);
    if (collection == nullptr)
        return 0.0;
    EXPECT_EQ(count, collection->GetCount());
    // This thread's processor time: other processes on the core do not add to it.
    const double start = Orvex::Testing::ThreadCpuSeconds();
    collection->SetCount(0);
    const double seconds = Orvex::Testing::ThreadCpuSeconds() - start;
    EXPECT_EQ(nullptr, fixture.Find<TParamObject>("c[0].p"));
    return seconds;
}

} // namespace

TEST(CollectionBounds, EmptyingACollectionOfLinkedItemsTakesTimeInProportionToItsItems)
{
    // The fastest of three runs each.
    double small = SecondsToEmpty(500);
    double large = SecondsToEmpty(4000);
    for (int again = 0; again < 2; ++again)
    {
        small = std::min(small, SecondsToEmpty(500));
        large = std::min(large, SecondsToEmpty(4000));
    }
    // Eight times the items: a linear removal takes about eight times as long, a quadratic one
    // sixty-four times.
    EXPECT_LT(large, 20.0 * std::max(small, 0.001)) << small << " s for 500, " << large << " s for 4000";
}

TEST(CollectionBounds, ACollectionHoldsAtMostTheBoundWhateverItsElementOrASavedStateAsks)
{
    struct CRow
    {
        const char* what;
        const char* element; // attributes of an item-less COLLECTION "c", persistent
        int count;           // after the link phase
        int maxCount;
        bool warned;
    };
    const CRow rows[] = {
        {"no max_count", "count=\"20000\"", 10000, 10000, false},
        {"a max_count above the bound", "count=\"20000\" max_count=\"2147483647\"", 10000, 10000, true},
        {"a max_count below it", "count=\"20\" max_count=\"12\"", 12, 12, false},
    };
    for (const CRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        const std::string path = folder.Write(
            "model.xml", std::string("<MODEL><COLLECTION id=\"c\" persistent=\"true\" ") + row.element + "/></MODEL>");
        CFactoryFixture fixture;
        fixture.model.GetExposure().AddRequestedName("c.count");
        EXPECT_TRUE(fixture.factory.Parse(path.c_str(), true));
        auto* collection = fixture.Find<DataModel::ICollection>("c");
        ASSERT_NE(nullptr, collection);
        EXPECT_EQ(row.count, collection->GetCount());
        EXPECT_EQ(row.maxCount, collection->GetMaxCount());
        const std::vector<std::string> warnings = Messages(fixture.log, 1);
        EXPECT_EQ(row.warned ? std::vector<std::string>{"c: max_count is above the 10000 items a collection may "
                                                        "hold; 10000 is used."}
                             : std::vector<std::string>{},
                  warnings);
        // The count parameter offers the collection's range.
        auto* count = fixture.Find<TParamObject>("c.count");
        ASSERT_NE(nullptr, count);
        EXPECT_EQ(static_cast<float>(row.maxCount), count->GetInfo().GetMax());

        // A saved state above the bound is refused whole.
        CSkinModel::CState state;
        state.collectionCountStates.emplace_back("c.count", row.maxCount + 1);
        collection->SetCount(1);
        fixture.model.RestoreState(state);
        EXPECT_EQ(1, collection->GetCount());
    }
}

TEST(CollectionBounds, TheCountParameterRangeIsTheOneTheCollectionKeeps)
{
    // min_count above max_count: the collection brings the minimum down to the maximum.
    TempFolder folder;
    const std::string path =
        folder.Write("model.xml", "<MODEL><COLLECTION id=\"c\" count=\"1\" min_count=\"9\" max_count=\"4\"/></MODEL>");
    CFactoryFixture fixture;
    fixture.model.GetExposure().AddRequestedName("c.count");
    EXPECT_TRUE(fixture.factory.Parse(path.c_str(), true));
    auto* count = fixture.Find<TParamObject>("c.count");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(4.0f, count->GetInfo().GetMin());
    EXPECT_EQ(4.0f, count->GetInfo().GetMax());
    EXPECT_EQ(4.0f, count->GetValue());
}

TEST(CollectionBounds, ADestroyedCollectionAnnouncesAndDisconnectsItsItemsFirst)
{
    TempFolder folder;
    const std::string path = folder.Write(
        "model.xml", "<MODEL><COLLECTION id=\"c\" count=\"3\"><PARAM id=\"$item_id$.p\"/></COLLECTION></MODEL>");
    std::vector<int> changing;
    int changed = 0;
    {
        CFactoryFixture fixture;
        EXPECT_TRUE(fixture.factory.Parse(path.c_str(), false));
        auto* collection = fixture.Find<DataModel::ICollection>("c");
        ASSERT_NE(nullptr, collection);
        struct CChanging : Core::TIArgCommand<int>
        {
            std::vector<int>* seen;
            void Execute(int n) override { seen->push_back(n); }
        } onChanging;
        onChanging.seen = &changing;
        struct CChanged : Core::ICommand
        {
            int* seen;
            void Execute() override { ++*seen; }
        } onChanged;
        onChanged.seen = &changed;
        collection->GetCountChangingEvent().ConnectRef(onChanging);
        collection->GetCountChangedEvent().ConnectRef(onChanged);
        ASSERT_NE(nullptr, fixture.Find<TParamObject>("c[2].p"));
        fixture.model.Clear();
        EXPECT_EQ(std::vector<int>{0}, changing);
        EXPECT_EQ(1, changed);
        EXPECT_EQ(nullptr, fixture.Find<TParamObject>("c[2].p"));
    }
}

TEST(CollectionBounds, CollectionsInsideItemsHoldAtMostTheSkinsBoundTogetherAndGiveBackWhatGoes)
{
    // Three items whose inner collection asks for 10000 items each: 30000 without a bound on the
    // skin's items together, and a FOREACH over the outer items asks for more.
    TempFolder folder;
    const std::string path = folder.Write(
        "model.xml", "<MODEL><COLLECTION id=\"a\" count=\"3\"><COLLECTION id=\"$item_id$.b\" count=\"10000\" "
                     "item_name=\"slot\"><PARAM id=\"$slot$.p\"/></COLLECTION></COLLECTION>"
                     "<FOREACH id=\"f\" collection_id=\"a\"><PARAM id=\"$item_id$.q\"/></FOREACH></MODEL>");
    CFactoryFixture fixture;
    EXPECT_TRUE(fixture.factory.Parse(path.c_str(), false));
    auto* outer = fixture.Find<DataModel::ICollection>("a");
    ASSERT_NE(nullptr, outer);
    ASSERT_EQ(3, outer->GetCount());
    const int bound = SkinLimits::kMaxCollectionItemsPerSkin;
    int built = 0;
    for (const char* id : {"a[0].b", "a[1].b", "a[2].b"})
    {
        auto* inner = fixture.Find<DataModel::ICollection>(id);
        ASSERT_NE(nullptr, inner) << id;
        built += inner->GetCount();
    }
    auto* forEach = fixture.Find<DataModel::IConstCollection>("f");
    ASSERT_NE(nullptr, forEach);
    EXPECT_EQ(bound - 3, built + forEach->GetCount()) << "every item counts, the outer ones too";
    EXPECT_EQ(bound, fixture.model.GetCollectionItemBudget().GetUsed());
    EXPECT_EQ(nullptr, fixture.Find<TParamObject>("a[2].b[0].p")) << "the items past the bound are not built";
    const std::vector<std::string> warnings = Messages(fixture.log, 1);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ("a[1].b: 10000 more items are above the 20000 collection items a skin may hold; 9997 are built.",
              warnings.front());

    // What goes is given back: the first inner collection lets 1000 items go, which the last
    // then takes, and no more.
    auto* first = fixture.Find<DataModel::ICollection>("a[0].b");
    auto* last = fixture.Find<DataModel::ICollection>("a[2].b");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, last);
    first->SetCount(9000);
    last->SetCount(10000);
    EXPECT_EQ(1000, last->GetCount());
    EXPECT_NE(nullptr, fixture.Find<TParamObject>("a[2].b[999].p"));
    EXPECT_EQ(nullptr, fixture.Find<TParamObject>("a[2].b[1000].p"));

    // A count raised past the bound again and again is cut every time, logged once.
    const size_t logged = Messages(fixture.log, 1).size();
    for (int round = 0; round < 100; ++round)
    {
        last->SetCount(999);
        last->SetCount(10000);
    }
    EXPECT_EQ(1000, last->GetCount());
    EXPECT_LE(Messages(fixture.log, 1).size(), logged + 1);
    fixture.model.Clear();
    EXPECT_EQ(0, fixture.model.GetCollectionItemBudget().GetUsed()) << "an emptied model holds no item";
}
