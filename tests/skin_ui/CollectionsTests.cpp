// TABLE_ROW, and the UI side of COLLECTION and FOREACH: items built in the state where the
// previous one ended, their widgets queued with the skin's or created by themselves.

#include "SkinUITestSupport.h"
#include "tests/support/WorkCost.h"

#include "SkinEngine/ICollection.h"
#include "SkinEngine/IParsedTemplate.h"
#include "SkinEngine/LookupObject.h"
#include "SkinEngine/SkinLimits.h"
#include "skin_ui/CSkinUICollectionItemFactory.h"
#include "core/CNamedAttributes.h"
#include "core/CharStringFunctions.h"
#include "core/ICommand.h"
#include "gui/CTextLightWidget.h"
#include "gui/layout/CLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CTableLayoutCell.h"
#include "platform/appkit/AppKitTesting.h"

#include <algorithm>
#include <functional>
#include <locale.h>
#include <memory>
#include <pthread.h>

namespace {

using namespace SkinUITest;
using Orvex::SkinEngine::CSkinUIElementsHandler;
namespace Layout = Orvex::Layout;
namespace SkinEngine = Orvex::SkinEngine;
using Attributes = Orvex::Containers::IConstNamedAttributes;

/// A table that counts the times its layout is switched on and off.
class CCountingTable : public Layout::CTableLayoutCell
{
public:
    CCountingTable() : CTableLayoutCell(0, 0, 0, 0, 0, 0) {}
    void EnableLayout(bool enable) override
    {
        ++(enable ? switchedOn : switchedOff);
        CTableLayoutCell::EnableLayout(enable);
    }
    int switchedOn = 0;
    int switchedOff = 0;
};

/// A leaf cell of a fixed size that counts the switches of its layout.
class CLeafCell : public Layout::CLayoutCell
{
public:
    void Clear() override {}
    void UpdateSize() override {}
    void Place(Orvex::Core::C2DPoint const& point) override { StorePosition(point); }
    void EnableLayout(bool enable) override
    {
        ++switches;
        CLayoutCell::EnableLayout(enable);
    }
    int switches = 0;
};

/// A light widget that counts the steps of the walks over its children.
class CCountingLightParent : public GUI::LightWidgets::CTextLightWidget
{
    class CIterator : public virtual Orvex::Containers::I2WaysIterator<GUI::ILightWidget>
    {
    public:
        CIterator(Orvex::Containers::I2WaysIterator<GUI::ILightWidget>* inner, int& steps) : m_inner(inner), m_steps(steps)
        {
        }
        bool IsDone() const override { return m_inner->IsDone(); }
        void Reset() override { m_inner->Reset(); }
        void First() override {
            Step();
            m_inner->First();
        }
        void Next() override {
            Step();
            m_inner->Next();
        }
        void Last() override {
            Step();
            m_inner->Last();
        }
        void Previous() override {
            Step();
            m_inner->Previous();
        }
        GUI::ILightWidget const& GetCurrent() const override { return m_inner->GetCurrent(); }
        GUI::ILightWidget& GetCurrentMutable() override { return m_inner->GetCurrentMutable(); }

    private:
        void Step() { ++m_steps; }
        std::unique_ptr<Orvex::Containers::I2WaysIterator<GUI::ILightWidget>> m_inner;
        int& m_steps;
    };

public:
    CCountingLightParent() : CTextLightWidget(true) {}
    Orvex::Containers::I2WaysIterator<GUI::ILightWidget>* CreateChildrenIterator() override
    {
        return new CIterator(GUI::CLightWidget::CreateChildrenIterator(), steps);
    }
    std::vector<GUI::ILightWidget*> Children()
    {
        std::vector<GUI::ILightWidget*> children;
        std::unique_ptr<Orvex::Containers::I2WaysIterator<GUI::ILightWidget>> it(GUI::CLightWidget::CreateChildrenIterator());
        for (it->First(); !it->IsDone(); it->Next())
            children.push_back(&it->GetCurrentMutable());
        return children;
    }
    int steps = 0;
};

/// What the test elements of a skin saw.
struct CSeen
{
    Journal journal;
    std::vector<CLeafCell*> cells;
    std::vector<std::string> names;
    std::vector<bool> classicLocale;
    CCountingTable* table = nullptr;
    CCountingLightParent* lightParent = nullptr;
};

// T: a table on the container and table stacks (the layout elements' TABLE in small).
bool TableStart(void* context, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
    auto& seen = *static_cast<CSeen*>(context);
    seen.table = new CCountingTable;
    handler.GetSkinUI().AddLayoutCell(seen.table);
    handler.PushFontAndTextColor(attributes);
    handler.PushContainer(seen.table);
    handler.PushTable(seen.table);
    return true;
}

bool TableEnd(void*, CSkinUIElementsHandler& handler)
{
    handler.PopTable();
    handler.PopElementState();
    return true;
}

// W: a widget of "name" with a 5 x 5 cell in the current container, queued for creation.
bool WidgetStart(void* context, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
    auto& seen = *static_cast<CSeen*>(context);
    const char* name = attributes.GetValue("name");
    seen.names.emplace_back(name != nullptr ? name : "");
    seen.classicLocale.push_back(uselocale(static_cast<locale_t>(0)) == Orvex::Core::ClassicLocale());
    auto* cell = new CLeafCell;
    cell->SetSize({5, 5});
    seen.cells.push_back(cell);
    if (Layout::IGroupLayoutCell* container = handler.GetCurrentContainer())
        container->AddCell(cell, Layout::CLayoutOptions(), true);
    else
        handler.GetSkinUI().AddLayoutCell(cell);
    auto* widget = new CRecordingWidget(seen.journal, seen.names.back());
    handler.GetSkinUI().AddWidget(widget);
    handler.QueueWidgetOpen(widget);
    return true;
}

// L: a counting light parent for the light widgets inside it.
bool LightParentStart(void* context, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
    auto& seen = *static_cast<CSeen*>(context);
    seen.lightParent = new CCountingLightParent;
    return handler.PlaceLightWidget(seen.lightParent, attributes, false, {}, true, true, false);
}

bool LightParentEnd(void*, CSkinUIElementsHandler& handler) { return handler.OnWidgetEnd(); }

std::vector<CSkinUIElementsHandler::CExtraElement> TestElements(CSeen& seen)
{
    CSkinUIElementsHandler::CExtraElement table;
    table.name = "T";
    table.start = &TableStart;
    table.end = &TableEnd;
    table.context = &seen;
    CSkinUIElementsHandler::CExtraElement widget;
    widget.name = "W";
    widget.start = &WidgetStart;
    widget.context = &seen;
    CSkinUIElementsHandler::CExtraElement lightParent;
    lightParent.name = "L";
    lightParent.start = &LightParentStart;
    lightParent.end = &LightParentEnd;
    lightParent.context = &seen;
    return {table, widget, lightParent};
}

Orvex::DataModel::ICollection* FindCollection(CProbeSkin& skin, const char* id)
{
    return SkinEngine::LookupObject<Orvex::DataModel::ICollection>(skin.window.skinData.GetModel().GetConstAllObjects(),
                                                                    id, false);
}

/// The texts of the light parent's children in drawing order, each followed by a space.
std::string DrawingOrder(CCountingLightParent& parent)
{
    std::string texts;
    for (GUI::ILightWidget* child : parent.Children())
    {
        auto* text = dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(child);
        texts += std::string(text != nullptr ? text->GetText().GetValue() : "?") + " ";
    }
    return texts;
}

/// Runs work on a thread of a 512 KB stack.
void RunOnSmallStack(std::function<void()> const& work)
{
    pthread_attr_t attributes;
    ASSERT_EQ(0, pthread_attr_init(&attributes));
    ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, 512 * 1024));
    pthread_t thread;
    auto const run = [](void* context) -> void* {
        (*static_cast<std::function<void()> const*>(context))();
        return nullptr;
    };
    const int created = pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work));
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(0, created);
    pthread_join(thread, nullptr);
}

class Collections : public ::testing::Test
{
protected:
    Collections()
    {
        for (auto const& element : TestElements(seen))
            skin.factory.GetElementsHandler().AddExtraElement(element);
    }

    Orvex::DataModel::ICollection* Collection(const char* id) { return FindCollection(skin, id); }

    /// The y of every cell, in the order built.
    std::vector<float> CellRows()
    {
        seen.table->EnableLayout(true);
        seen.table->LayoutAt({0, 0});
        std::vector<float> rows;
        for (CLeafCell* cell : seen.cells)
            rows.push_back(cell->GetPosition().y);
        return rows;
    }

    CSeen seen;
    CProbeSkin skin;
};

TEST_F(Collections, ATableRowOutsideATableFailsTheParseWithItsMessage)
{
    EXPECT_FALSE(skin.Parse("<TABLE_ROW/><W name=\"after\"/>"));
    EXPECT_NE(std::string::npos, skin.Log().find("0:Cannot TABLE_ROW element outside a TABLE element.\n"))
        << skin.Log();
    // The elements after it are still built, but a failed parse creates no widget.
    EXPECT_EQ(std::vector<std::string>{"after"}, seen.names);
    EXPECT_TRUE(seen.journal.empty());
}

TEST_F(Collections, TableRowHeightsArePixelsOrAFractionOfTheTable)
{
    struct CRow
    {
        const char* height;
        float y;    // of the 5-pixel cell centred in the row under test, below a 10-pixel row
        float next; // of the cell in the row after it, as high as its cell
    };
    // Each row: a 10-pixel first row, the row under test holding a cell, a last row with a
    // cell: where the last cell lands shows the tested row's height.
    const CRow rows[] = {
        {"40", 27, 50}, {"40px", 27, 50}, {"25%", 20, 35}, {"", 10, 15}, {"tall", 10, 15},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.height);
        CSeen local;
        CProbeSkin rowSkin;
        for (auto const& element : TestElements(local))
            rowSkin.factory.GetElementsHandler().AddExtraElement(element);
        ASSERT_TRUE(rowSkin.Parse(std::string("<T><TABLE_ROW height=\"10\"/><TABLE_ROW height=\"") + row.height +
                                  "\"><W/></TABLE_ROW><TABLE_ROW><W/></TABLE_ROW></T>"))
            << rowSkin.Log();
        // A fixed table height of 100 gives the relative row its share.
        local.table->SetAutoHeight(false);
        local.table->SetRequestedSize({20, 100});
        local.table->EnableLayout(true);
        local.table->Place({0, 0});
        ASSERT_EQ(2u, local.cells.size());
        EXPECT_EQ(row.y, local.cells[0]->GetPosition().y);
        EXPECT_EQ(row.next, local.cells[1]->GetPosition().y);
    }
}

TEST_F(Collections, ItemsInATableEachContinueInTheRowThePreviousItemLeftCurrent)
{
    ASSERT_TRUE(skin.Parse("<T><TABLE_ROW height=\"10\"/><W name=\"first\"/>"
                           "<COLLECTION id=\"c\" count=\"3\"><TABLE_ROW height=\"10\"/><W name=\"$item_id$\"/>"
                           "<W name=\"$item_id$ again\"/></COLLECTION><W name=\"last\"/></T>"))
        << skin.Log();
    EXPECT_EQ(
        (std::vector<std::string>{"first", "last", "c[0]", "c[0] again", "c[1]", "c[1] again", "c[2]", "c[2] again"}),
        seen.names);
    // Items are built in the link phase, so "last" was added to the row current at the
    // element's end (the first), and each item's row follows the previous one.
    EXPECT_EQ((std::vector<float>{2, 2, 12, 12, 22, 22, 32, 32}), CellRows()); // centred in 10-pixel rows
    // Every widget was created with the skin's, in queue order, in the background's adapter.
    EXPECT_EQ((Journal{"create first in a light widget", "create last in a light widget",
                       "create c[0] in a light widget", "create c[0] again in a light widget",
                       "create c[1] in a light widget", "create c[1] again in a light widget",
                       "create c[2] in a light widget", "create c[2] again in a light widget"}),
              seen.journal);
}

TEST_F(Collections, ACountChangedAfterLoadingBuildsOrRemovesItemsWithOneRelayoutEach)
{
    ASSERT_TRUE(skin.Parse("<T><COLLECTION id=\"c\" count=\"0\"><TABLE_ROW height=\"10\"/><W name=\"$item_id$\"/>"
                           "</COLLECTION></T>"))
        << skin.Log();
    seen.table->EnableLayout(true);
    seen.journal.clear();
    Orvex::DataModel::ICollection* collection = Collection("c");
    ASSERT_NE(nullptr, collection);

    const int relayouts = seen.table->switchedOn;
    collection->SetCount(3);
    EXPECT_EQ(relayouts + 1, seen.table->switchedOn);
    EXPECT_EQ((std::vector<std::string>{"c[0]", "c[1]", "c[2]"}), seen.names);
    // Built after the skin: each item creates its own widgets at its own end.
    EXPECT_EQ(
        (Journal{"create c[0] in a light widget", "create c[1] in a light widget", "create c[2] in a light widget"}),
        seen.journal);
    EXPECT_EQ((std::vector<float>{2, 12, 22}), CellRows());

    seen.cells.resize(1);
    collection->SetCount(1);
    EXPECT_EQ(relayouts + 3, seen.table->switchedOn); // CellRows switched it on once
    EXPECT_EQ(std::vector<float>{2}, CellRows());
    EXPECT_EQ(3u, seen.names.size());
}

TEST_F(Collections, TheGroupOfACollectionIsSwitchedOffAndOnOncePerCountChangeWhateverTheItems)
{
    // Switching a group walks all its cells: once per item made each count change cost the
    // square of the items.
    ASSERT_TRUE(skin.Parse("<T><COLLECTION id=\"c\" count=\"40\"><TABLE_ROW height=\"10\"/><W/>"
                           "</COLLECTION></T>"))
        << skin.Log();
    EXPECT_LE(seen.table->switchedOff, 2);
    int switches = 0;
    for (CLeafCell* cell : seen.cells)
        switches += cell->switches;
    EXPECT_LE(switches, 2 * 40);
    seen.table->EnableLayout(true);
    Orvex::DataModel::ICollection* collection = Collection("c");
    ASSERT_NE(nullptr, collection);

    for (int count : {80, 10, 50})
    {
        SCOPED_TRACE(count);
        seen.table->switchedOn = seen.table->switchedOff = 0;
        for (CLeafCell* cell : seen.cells)
            cell->switches = 0;
        collection->SetCount(count);
        // The removed items' cells are gone with them.
        seen.cells.resize(std::min(seen.cells.size(), static_cast<std::size_t>(count)));
        ASSERT_EQ(static_cast<std::size_t>(count), seen.cells.size());
        EXPECT_EQ(1, seen.table->switchedOff);
        EXPECT_EQ(1, seen.table->switchedOn);
        switches = 0;
        for (CLeafCell* cell : seen.cells)
            switches += cell->switches;
        EXPECT_LE(switches, 2 * count);
    }
    std::vector<float> rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back(2.0f + 10.0f * static_cast<float>(i));
    EXPECT_EQ(rows, CellRows());
}

TEST_F(Collections, ItemsAddedToALightParentFindTheirPlaceWithoutWalkingItsChildren)
{
    // Each item goes just behind the previous one, in front of the siblings that follow the
    // collection; a walk from the first child made every item cost all of them.
    ASSERT_TRUE(skin.Parse("<L><COLLECTION id=\"c\" count=\"1\"><TEXT value=\"x\"/></COLLECTION>"
                           "<TEXT value=\"after\"/></L>"))
        << skin.Log();
    ASSERT_NE(nullptr, seen.lightParent);
    const std::vector<GUI::ILightWidget*> before = seen.lightParent->Children();
    ASSERT_EQ(2u, before.size());
    Orvex::DataModel::ICollection* collection = Collection("c");
    ASSERT_NE(nullptr, collection);

    seen.lightParent->steps = 0;
    collection->SetCount(81);
    EXPECT_LE(seen.lightParent->steps, 4 * 80);
    const std::vector<GUI::ILightWidget*> after = seen.lightParent->Children();
    ASSERT_EQ(82u, after.size());
    EXPECT_EQ(before.front(), after.front());
    EXPECT_EQ(before.back(), after.back());
}

TEST_F(Collections, CollectionsSideBySideInALightParentDrawTheirItemsInTheSkinsOrder)
{
    // Both collections note the same place (nothing stands between them): the second one's
    // items go in front of the first one's, whichever is built or grows first.
    ASSERT_TRUE(skin.Parse("<L><TEXT value=\"first\"/>"
                           "<COLLECTION id=\"a\" count=\"2\"><TEXT value=\"a\"/></COLLECTION>"
                           "<COLLECTION id=\"b\" count=\"2\"><TEXT value=\"b\"/></COLLECTION>"
                           "<COLLECTION id=\"c\" count=\"0\"><TEXT value=\"c\"/></COLLECTION>"
                           "<TEXT value=\"after\"/></L>"))
        << skin.Log();
    ASSERT_NE(nullptr, seen.lightParent);
    auto const order = [&] { return DrawingOrder(*seen.lightParent); };
    EXPECT_EQ("first a a b b after ", order());
    struct
    {
        char const* collection;
        int count;
        char const* order;
    } const steps[] = {
        {"a", 3, "first a a a b b after "},
        {"c", 1, "first a a a b b c after "},
        {"b", 0, "first a a a c after "},
        {"b", 1, "first a a a b c after "},
        {"a", 0, "first b c after "},
        {"a", 1, "first a b c after "},
    };
    for (auto const& step : steps)
    {
        SCOPED_TRACE(std::string(step.collection) + " to " + std::to_string(step.count));
        Orvex::DataModel::ICollection* collection = Collection(step.collection);
        ASSERT_NE(nullptr, collection);
        collection->SetCount(step.count);
        EXPECT_EQ(step.order, order());
    }
}

TEST_F(Collections, ACollectionInAnItemPlacesItsItemsAmongTheItemsWidgets)
{
    // The inner collection notes the item's place, not the light parent's last child: while
    // the outer item goes in mid-list, that child is a widget that follows the outer collection.
    ASSERT_TRUE(skin.Parse("<L><TEXT value=\"first\"/><COLLECTION id=\"o\" count=\"1\"><TEXT value=\"w1\"/>"
                           "<COLLECTION id=\"$item_id$.i\" count=\"1\"><TEXT value=\"in\"/></COLLECTION>"
                           "<TEXT value=\"w2\"/></COLLECTION><TEXT value=\"after\"/></L>"))
        << skin.Log();
    ASSERT_NE(nullptr, seen.lightParent);
    EXPECT_EQ("first w1 in w2 after ", DrawingOrder(*seen.lightParent));
    struct
    {
        char const* collection;
        int count;
        char const* order;
    } const steps[] = {
        {"o[0].i", 3, "first w1 in in in w2 after "},
        {"o", 2, "first w1 in in in w2 w1 in w2 after "},
        {"o[1].i", 2, "first w1 in in in w2 w1 in in w2 after "},
        {"o[0].i", 0, "first w1 w2 w1 in in w2 after "},
        {"o[1].i", 0, "first w1 w2 w1 w2 after "},
        {"o[0].i", 1, "first w1 in w2 w1 w2 after "},
        {"o", 1, "first w1 in w2 after "},
        {"o", 3, "first w1 in w2 w1 in w2 w1 in w2 after "},
        {"o[2].i", 2, "first w1 in w2 w1 in w2 w1 in in w2 after "},
    };
    for (auto const& step : steps)
    {
        SCOPED_TRACE(std::string(step.collection) + " to " + std::to_string(step.count));
        Orvex::DataModel::ICollection* collection = Collection(step.collection);
        ASSERT_NE(nullptr, collection);
        collection->SetCount(step.count);
        EXPECT_EQ(step.order, DrawingOrder(*seen.lightParent));
    }
}

TEST_F(Collections, ACountChangeInALightParentCostsItsItemsPlusTheSiblingsBehindThemNotTheirProduct)
{
    // Every item widget once brought each sibling behind the collection to the front again:
    // a count change walked the items times those siblings, when the skin loads and later.
    struct CCost
    {
        int load = 0;
        int regrow = 0;
    };
    auto const measure = [](int n) {
        CSeen local;
        CProbeSkin nSkin;
        for (auto const& element : TestElements(local))
            nSkin.factory.GetElementsHandler().AddExtraElement(element);
        std::string body = "<L><TEXT value=\"first\"/><COLLECTION id=\"c\" count=\"" + std::to_string(n) +
                           "\"><TEXT value=\"x\"/></COLLECTION>";
        std::string order = "first ";
        for (int i = 0; i < n; ++i)
            order += "x ";
        for (int i = 0; i < n; ++i)
        {
            body += "<TEXT value=\"after\"/>";
            order += "after ";
        }
        CCost cost;
        EXPECT_TRUE(nSkin.Parse(body + "</L>")) << nSkin.Log();
        Orvex::DataModel::ICollection* collection = FindCollection(nSkin, "c");
        EXPECT_NE(nullptr, local.lightParent);
        EXPECT_NE(nullptr, collection);
        if (local.lightParent == nullptr || collection == nullptr)
            return cost;
        cost.load = local.lightParent->steps;
        EXPECT_EQ(order, DrawingOrder(*local.lightParent));
        collection->SetCount(0);
        local.lightParent->steps = 0;
        collection->SetCount(n);
        cost.regrow = local.lightParent->steps;
        EXPECT_EQ(order, DrawingOrder(*local.lightParent));
        return cost;
    };
    const CCost few = measure(25);
    const CCost many = measure(200);
    EXPECT_LT(many.load, Orvex::Testing::kLinearGrowthBound * few.load)
        << "25: " << few.load << " steps, 200: " << many.load;
    EXPECT_LT(many.regrow, Orvex::Testing::kLinearGrowthBound * few.regrow)
        << "25: " << few.regrow << " steps, 200: " << many.regrow;
}

TEST_F(Collections, ManyCollectionsWithAWidgetBetweenThemLoadInTimeLinearInTheirNumber)
{
    // Each collection's items once brought every widget behind them to the front again, and
    // each item's layout cell searched the container's list for its place: a skin of many
    // collections, each followed by a widget, cost the square of their number at load.
    auto const body = [](int n) {
        std::string text = "<L>";
        for (int i = 0; i < n; ++i)
            text += "<COLLECTION id=\"c" + std::to_string(i) + "\" count=\"1\"><TEXT value=\"x\"/></COLLECTION>"
                    "<TEXT value=\"w\"/>";
        return text + "</L>";
    };
    auto const load = [&body](int n, int* steps) {
        CSeen local;
        CProbeSkin nSkin;
        for (auto const& element : TestElements(local))
            nSkin.factory.GetElementsHandler().AddExtraElement(element);
        EXPECT_TRUE(nSkin.Parse(body(n))) << nSkin.Log();
        ASSERT_NE(nullptr, local.lightParent);
        std::string order;
        for (int i = 0; i < n; ++i)
            order += "x w ";
        EXPECT_EQ(order, DrawingOrder(*local.lightParent));
        if (steps != nullptr)
            *steps = local.lightParent->steps;
    };
    int few = 0;
    int many = 0;
    load(100, &few);
    load(800, &many);
    EXPECT_LT(many, Orvex::Testing::kLinearGrowthBound * few) << "100: " << few << " steps, 800: " << many;
    EXPECT_LT(Orvex::Testing::GrowthRatio([&load](int n) { load(n, nullptr); }, 250),
              Orvex::Testing::kLinearGrowthBound);
}

TEST_F(Collections, ALongRunOfEmptyCollectionsSideBySideIsPassedOverWithoutAStackFrameForEach)
{
    // Items of the last collection go behind those of the nearest one before it that has
    // some: a call for each empty one passed over let a skin within its bounds overflow the
    // stack. On a stack of 512 KB, a thread's on the Mac, a few thousand were enough.
    const int kCollections = 5000;
    std::string body = "<L><TEXT value=\"first\"/>";
    for (int i = 0; i < kCollections; ++i)
        body += "<COLLECTION id=\"c" + std::to_string(i) + "\" count=\"0\"><TEXT value=\"x\"/></COLLECTION>";
    body += "<COLLECTION id=\"last\" count=\"1\"><TEXT value=\"last\"/></COLLECTION><TEXT value=\"after\"/></L>";
    std::vector<std::string> orders;
    RunOnSmallStack([&] {
        if (!skin.Parse(body) || seen.lightParent == nullptr)
            return;
        orders.push_back(DrawingOrder(*seen.lightParent));
        Orvex::DataModel::ICollection* last = Collection("last");
        Orvex::DataModel::ICollection* middle = Collection(("c" + std::to_string(kCollections / 2)).c_str());
        if (last == nullptr || middle == nullptr)
            return;
        last->SetCount(2);
        orders.push_back(DrawingOrder(*seen.lightParent));
        middle->SetCount(1);
        orders.push_back(DrawingOrder(*seen.lightParent));
    });
    EXPECT_EQ((std::vector<std::string>{"first last after ", "first last last after ", "first x last last after "}),
              orders)
        << skin.Log();
}

TEST_F(Collections, ACollectionNotesItsPlaceInALightParentWithoutWalkingTheSiblingsBeforeIt)
{
    // Each collection notes the light parent's last child so far; a walk over the children
    // for every collection made a parent of many collections cost the square of them. The
    // collections are empty: no item is placed, only the places are noted.
    const int kCollections = 160;
    std::string body;
    for (int i = 0; i < kCollections; ++i)
        body += "<TEXT value=\"before\"/><COLLECTION id=\"c" + std::to_string(i) +
                "\" count=\"0\"><TEXT value=\"x\"/></COLLECTION>";
    ASSERT_TRUE(skin.Parse("<L>" + body + "</L>")) << skin.Log();
    ASSERT_NE(nullptr, seen.lightParent);
    EXPECT_LE(seen.lightParent->steps, 4 * kCollections);
    EXPECT_EQ(static_cast<std::size_t>(kCollections), seen.lightParent->Children().size());
}

TEST_F(Collections, NestedCollectionsCountTheirElementsOncePerItemBuiltAndFiveHundredLevelsLoad)
{
    // Each level of count 1 holds a text and the next level. The pre-parse replays each
    // level's content in one parser, and every level counted the elements of all deeper
    // levels again: the count grew with the square of the depth, and 500 levels (1,000
    // elements) passed the elements one parse may produce.
    auto const nested = [](int levels) {
        std::string body;
        for (int i = 0; i < levels; ++i)
            body += std::string("<COLLECTION id=\"") + (i == 0 ? "c" : "$item_id$.c") +
                    "\" count=\"1\"><TEXT value=\"x\"/>";
        for (int i = 0; i < levels; ++i)
            body += "</COLLECTION>";
        return body;
    };
    auto const counted = [&](int levels) {
        CProbeSkin probe;
        const std::string path = probe.folder.Write("skin.xml", "<SKIN>" + nested(levels) + "</SKIN>");
        EXPECT_TRUE(probe.factory.PreParse(path.c_str())) << probe.Log();
        return probe.parser.GetWork().elements;
    };
    const std::size_t few = counted(100);
    const std::size_t many = counted(400);
    EXPECT_LT(many, 8 * few) << "100 levels: " << few << " elements counted, 400: " << many;

    const int kLevels = 500;
    ASSERT_TRUE(skin.Parse("<L>" + nested(kLevels) + "</L>")) << skin.Log();
    ASSERT_NE(nullptr, seen.lightParent);
    EXPECT_EQ(static_cast<std::size_t>(kLevels), seen.lightParent->Children().size());
}

TEST_F(Collections, TheCopiesThatNestedCollectionsRecordAgainStopAtTheirBound)
{
    // Each level records all the content below it again, and the copies are not counted as
    // elements produced: 100 levels around 10,100 elements, far below the elements one parse
    // may produce, made a million copies, every level's held until the innermost ended.
    std::string body;
    for (int i = 0; i < 100; ++i)
        body += "<COLLECTION id=\"c" + std::to_string(i) + "\" count=\"1\">";
    for (int i = 0; i < 10100; ++i)
        body += "<K/>";
    for (int i = 0; i < 100; ++i)
        body += "</COLLECTION>";
    CProbeSkin probe;
    const std::string path = probe.folder.Write("skin.xml", "<SKIN>" + body + "</SKIN>");
    EXPECT_FALSE(probe.factory.PreParse(path.c_str()));
    EXPECT_NE(std::string::npos, probe.Log().find("K: more than the 1000000 element copies that nested collections "
                                                  "may record in one parse, the rest is not read"))
        << probe.Log().substr(0, 2000);
    EXPECT_LT(probe.parser.GetWork().elements, Orvex::SkinEngine::SkinLimits::kMaxElementsPerParse);
}

TEST_F(Collections, ItemsAddedAfterThoseOfTheParseContinueWhereTheLastOneEnded)
{
    ASSERT_TRUE(skin.Parse("<T><COLLECTION id=\"c\" count=\"1\"><TABLE_ROW height=\"10\"/><W name=\"$item_id$\"/>"
                           "</COLLECTION></T>"))
        << skin.Log();
    seen.table->EnableLayout(true);
    Orvex::DataModel::ICollection* collection = Collection("c");
    ASSERT_NE(nullptr, collection);
    collection->SetCount(3);
    EXPECT_EQ((std::vector<std::string>{"c[0]", "c[1]", "c[2]"}), seen.names);
    // Each new item's row follows the previous one in the table.
    EXPECT_EQ((std::vector<float>{2, 12, 22}), CellRows());
}

TEST_F(Collections, ItemsBuiltLaterReadNumbersInTheCLocale)
{
    ASSERT_TRUE(skin.Parse("<COLLECTION id=\"c\" count=\"0\"><W/></COLLECTION>")) << skin.Log();
    const locale_t other = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    ASSERT_NE(static_cast<locale_t>(0), other);
    const locale_t previous = uselocale(other);
    Collection("c")->SetCount(1);
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), other);
    uselocale(previous);
    freelocale(other);
    EXPECT_EQ(std::vector<bool>{true}, seen.classicLocale);
}

TEST_F(Collections, ACollectionWithoutIdFailsAndDropsItsContentOnce)
{
    // Under AddressSanitizer a second delete of the item factory fails this test.
    EXPECT_FALSE(skin.Parse("<COLLECTION count=\"2\"><W name=\"item\"/></COLLECTION><W name=\"after\"/>"));
    EXPECT_NE(std::string::npos, skin.Log().find("0:Cannot create collection, id field is empty.\n")) << skin.Log();
    EXPECT_EQ(std::vector<std::string>{"after"}, seen.names);
}

TEST_F(Collections, AnItemsErrorsAreReportedOnTheirOwnAndLeaveTheSkinsParseAlone)
{
    OrvexModalClearRequests();
    OrvexModalAnswer answer;
    answer.request = OrvexRequestAlert;
    answer.response = 1000;
    ASSERT_TRUE(OrvexModalScriptAddAnswer(&answer));
    EXPECT_TRUE(skin.Parse("<COLLECTION id=\"c\" count=\"1\"><TABLE_ROW/></COLLECTION>")) << skin.Log();
    OrvexModalScriptClear();
    ASSERT_EQ(1u, OrvexModalRequestCount());
    OrvexModalRecord record;
    ASSERT_TRUE(OrvexModalRequestAt(0, &record));
    EXPECT_STREQ("Skin Parsing Error", record.headline);
    EXPECT_NE(std::string::npos,
              std::string(record.text).find("- error: Cannot TABLE_ROW element outside a TABLE element."))
        << record.text;
    EXPECT_TRUE(record.answered);
    EXPECT_EQ(std::string::npos, skin.Log().find("Cannot TABLE_ROW")) << skin.Log();
    OrvexModalClearRequests();
}

/// An open list that records what it is given and removed.
class CRecordingOpenList : public virtual SkinEngine::ISkinWidgetOpenList
{
public:
    void AddWidget(GUI::IChildCreate* widget, Core::ICommand* command) override
    {
        open.push_back(widget);
        delete command;
    }
    void RemoveWidget(GUI::IChildCreate* widget) override { removed.push_back(widget); }
    std::vector<GUI::IChildCreate*> open;
    std::vector<GUI::IChildCreate*> removed;
};

TEST_F(Collections, ARemovedItemsWidgetsLeaveTheOpenListTheyWereQueuedIn)
{
    // The content of a PROBE becomes an item factory held by the test.
    std::unique_ptr<SkinEngine::CSkinUICollectionItemFactory> factory;
    skin.probe = [this](CSkinUIElementsHandler&, Attributes const&) {
        skin.parser.BeginContentRecording(nullptr);
        return true;
    };
    skin.probeEnd = [this, &factory](CSkinUIElementsHandler& handler) {
        factory = std::make_unique<SkinEngine::CSkinUICollectionItemFactory>(
            handler.GetSkinUI(), skin.parser.EndContentRecording(), &skin.resources, handler.CaptureState(),
            skin.parser.GetPublicState(), TestElements(seen));
        return true;
    };
    ASSERT_TRUE(skin.Parse("<PROBE><W name=\"$item_id$\"/><W name=\"$item_id$ b\"/></PROBE>")) << skin.Log();
    ASSERT_NE(nullptr, factory);
    CRecordingOpenList list;
    factory->SetElementsHandler(&list);
    factory->AddSlots(2);
    for (int i = 0; i < 2; ++i)
    {
        Orvex::Containers::CNamedAttributes attributes;
        attributes.SetValue("item_id", ("i" + std::to_string(i)).c_str());
        factory->CreateItem(i, attributes);
    }
    ASSERT_EQ(4u, list.open.size());
    EXPECT_TRUE(seen.journal.empty()); // the list's owner creates them
    factory->DestroyItem(1);
    EXPECT_EQ((std::vector<GUI::IChildCreate*>{list.open[2], list.open[3]}), list.removed);
    EXPECT_EQ(nullptr, factory->GetItem(1));
    EXPECT_NE(nullptr, factory->GetItem(0));
    factory->RemoveSlots(-1);
    EXPECT_EQ(1, factory->GetCount());
    factory.reset();
}

} // namespace
