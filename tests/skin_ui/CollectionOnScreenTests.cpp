// Collections whose count changes while their skin is on screen.

#include "OnScreenSkin.h"

#include "SkinEngine/ICollection.h"
#include "gui/CTextLightWidget.h"
#include "gui/osx/CLightWidgetAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsBackground(OrvexTest::CRgbaImage const& image, int x, int y)
{
    const std::uint8_t* p = image.At(x, y);
    return p[0] == 0x10 && p[1] == 0x20 && p[2] == 0x30;
}

TEST(CollectionOnScreen, AWidgetHoldingACollectionStaysWhereTheWindowCentredItWhileTheCountChanges)
{
    // The widget is 160 x 120, centred in the 200 x 150 window at (20, 15).
    struct CRow
    {
        const char* name;
        const char* widget;
    };
    const CRow rows[] = {
        {"group box", "<IMAGE_GROUP_BOX image_center=\"fill.png\" width=\"160\" height=\"120\"><COLLECTION id=\"c\" "
                      "count=\"1\"><ROW/></COLLECTION></IMAGE_GROUP_BOX>"},
        {"3D view", "<VIEW_3D width=\"160\" height=\"120\"><COLLECTION id=\"c\" count=\"1\"><GRID_3D/></COLLECTION>"
                    "</VIEW_3D>"},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SkinUITest::COnScreenSkin screen(200, 150);
        screen.folder.WritePicture("fill.png", 4, 4);
        ASSERT_TRUE(screen.Load(std::string("<SKIN width=\"200\" height=\"150\" background_color=\"#102030\">") +
                                row.widget + "</SKIN>"))
            << screen.Log();
        auto* collection = screen.Find<Orvex::DataModel::ICollection>("c");
        ASSERT_NE(nullptr, collection);
        for (int count : {1, 0, 2, 3, 1})
        {
            SCOPED_TRACE("count " + std::to_string(count));
            collection->SetCount(count);
            std::string picture = std::string("collection-") + row.name + "-" + std::to_string(count) + ".png";
            std::replace(picture.begin(), picture.end(), ' ', '-');
            const OrvexTest::CRgbaImage image = screen.Render(picture);
            ASSERT_EQ(200, image.width);
            EXPECT_TRUE(IsBackground(image, 19, 14)) << "left of and above the widget";
            EXPECT_FALSE(IsBackground(image, 20, 15)) << "its top-left corner";
            EXPECT_FALSE(IsBackground(image, 179, 134)) << "its bottom-right corner";
            EXPECT_TRUE(IsBackground(image, 180, 135)) << "right of and below it";
        }
    }
}

} // namespace

namespace {

using Orvex::SkinEngine::TParamObject;

// A picture of one colour.
void WriteColoured(SkinUITest::COnScreenSkin& screen, std::string const& name, int width, int height, std::uint8_t r,
                   std::uint8_t g, std::uint8_t b)
{
    OrvexTest::CRgbaImage image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    std::string error;
    ASSERT_TRUE(OrvexTest::WritePng(screen.folder.File(name), image, &error)) << error;
}

bool IsColour(OrvexTest::CRgbaImage const& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const std::uint8_t* p = image.At(x, y);
    return p[0] == r && p[1] == g && p[2] == b;
}

TEST(CollectionOnScreen, AnItemPublishesTheRowsTheOuterSkinAsksFor)
{
    // The skin names rows of the second item's knob and graph: the items read the requests of
    // the skin, not of their own empty models.
    SkinUITest::COnScreenSkin screen(200, 100);
    screen.folder.WritePicture("knob.png", 20, 220);
    ASSERT_TRUE(screen.Load(
        "<SKIN width=\"200\" height=\"100\"><MODEL><PARAM id=\"g\" max=\"10\"/><PARAM id=\"sink\" max=\"100\"/>"
        "<PARAM id=\"sink2\" max=\"1000\"/></MODEL>"
        "<PARAM_LINK from=\"c[1].k.value\" to=\"sink\"/><PARAM_LINK from=\"c[1].v.x_extra_pixels\" to=\"sink2\"/>"
        "<ROW><COLLECTION id=\"c\" count=\"2\"><IMAGE_PARAM_KNOB id=\"$item_id$.k\" param_id=\"g\" image=\"knob.png\" "
        "images_count=\"11\"/><CURVE_GRAPH id=\"$item_id$.v\" width=\"20\" height=\"20\"/></COLLECTION></ROW>"
        "</SKIN>"))
        << screen.Log();
    auto* value = screen.Find<TParamObject>("c[1].k.value");
    ASSERT_NE(nullptr, value);
    value->SetValue(0.5f);
    EXPECT_FLOAT_EQ(5.0f, screen.Find<TParamObject>("g")->GetValue());
    EXPECT_FLOAT_EQ(0.5f, screen.Find<TParamObject>("sink")->GetValue());
    EXPECT_NE(nullptr, screen.Find<Orvex::SkinEngine::TConstParamObject>("c[1].v.x_extra_pixels"));
}

TEST(CollectionOnScreen, RemovingAnItemLeavesTheOuterObjectThatRefusedTheItemsOwn)
{
    // The skin's own "c[0].k.value" refuses the item's knob row of the same name; when the
    // item goes, the skin's object stays found, persistent and linked.
    SkinUITest::COnScreenSkin screen(200, 100);
    screen.folder.WritePicture("knob.png", 20, 220);
    ASSERT_TRUE(screen.Load(
        "<SKIN width=\"200\" height=\"100\"><MODEL><PARAM id=\"g\" max=\"10\"/><PARAM id=\"sink\" max=\"100\"/>"
        "<PARAM id=\"c[0].k.value\" max=\"100\" default=\"7\" persistent=\"true\"/></MODEL>"
        "<PARAM_LINK from=\"c[0].k.value\" to=\"sink\"/>"
        "<ROW><COLLECTION id=\"c\" count=\"0\"><IMAGE_PARAM_KNOB id=\"$item_id$.k\" param_id=\"g\" image=\"knob.png\" "
        "images_count=\"11\"/></COLLECTION></ROW></SKIN>"))
        << screen.Log();
    auto& model = screen.skin.GetSkinData().GetModel();
    Orvex::Runtime::IDynamicObject* outer = model.GetAllObjects().Find("c[0].k.value");
    ASSERT_NE(nullptr, outer);
    ASSERT_EQ(outer, model.GetPersistentObjects().Find("c[0].k.value"));
    auto* collection = screen.Find<Orvex::DataModel::ICollection>("c");
    ASSERT_NE(nullptr, collection);

    // The item built now publishes its own row under the taken name, which the skin refuses.
    collection->SetCount(1);
    EXPECT_EQ(outer, model.GetAllObjects().Find("c[0].k.value"));
    collection->SetCount(0);
    EXPECT_EQ(outer, model.GetAllObjects().Find("c[0].k.value"));
    EXPECT_EQ(outer, model.GetPersistentObjects().Find("c[0].k.value"));
    screen.Find<TParamObject>("c[0].k.value")->SetValue(9.0f);
    EXPECT_FLOAT_EQ(9.0f, screen.Find<TParamObject>("sink")->GetValue());
}

TEST(CollectionOnScreen, ItemsKeepTheCollectionsPlaceAmongItsSiblings)
{
    // A red item under a green picture that follows the collection in the document: green
    // covers red, at load and after the count changed, and in a row the items come first.
    SkinUITest::COnScreenSkin screen(120, 60);
    WriteColoured(screen, "red.png", 20, 20, 255, 0, 0);
    WriteColoured(screen, "green.png", 20, 20, 0, 255, 0);
    ASSERT_TRUE(screen.Load("<SKIN width=\"120\" height=\"60\" background_color=\"#102030\"><COLUMN h_align=\"left\" "
                            "v_align=\"top\"><LAYER_STACK><COLLECTION id=\"s\" count=\"1\"><IMAGE image=\"red.png\"/>"
                            "</COLLECTION><IMAGE image=\"green.png\"/></LAYER_STACK>"
                            "<ROW><COLLECTION id=\"r\" count=\"1\"><IMAGE image=\"red.png\"/></COLLECTION>"
                            "<IMAGE image=\"green.png\"/></ROW></COLUMN></SKIN>"))
        << screen.Log();
    auto* stack = screen.Find<Orvex::DataModel::ICollection>("s");
    auto* row = screen.Find<Orvex::DataModel::ICollection>("r");
    ASSERT_NE(nullptr, stack);
    ASSERT_NE(nullptr, row);
    for (int count : {1, 3, 2})
    {
        SCOPED_TRACE("count " + std::to_string(count));
        stack->SetCount(count);
        row->SetCount(count);
        const OrvexTest::CRgbaImage image = screen.Render("collection-order-" + std::to_string(count) + ".png");
        ASSERT_EQ(120, image.width);
        // The column centres the stack over the row: each is found as the first pixel of
        // its band that is not background.
        int top = -1;
        for (int y = 0; y < image.height && top < 0; ++y)
            for (int x = 0; x < image.width && top < 0; ++x)
                if (!IsBackground(image, x, y))
                    top = y;
        ASSERT_GE(top, 0);
        auto leftOf = [&](int y) {
            for (int x = 0; x < image.width; ++x)
                if (!IsBackground(image, x, y))
                    return x;
            return -1;
        };
        const int stackLeft = leftOf(top + 10), left = leftOf(top + 30);
        ASSERT_GE(stackLeft, 0);
        ASSERT_GE(left, 0);
        EXPECT_TRUE(IsColour(image, stackLeft + 10, top + 10, 0, 255, 0)) << "the picture covers the items";
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(IsColour(image, left + 20 * i + 10, top + 30, 255, 0, 0)) << "item " << i;
        EXPECT_TRUE(IsColour(image, left + 20 * count + 10, top + 30, 0, 255, 0)) << "the picture after the items";
    }
}

TEST(CollectionOnScreen, TheButtonAboveTheItemsTakesTheClick)
{
    // Two-frame buttons on top of each other: the one that follows the collection in the
    // document lies above the item's and takes the click, at load and for items built later.
    SkinUITest::COnScreenSkin screen(100, 100);
    WriteColoured(screen, "button.png", 40, 80, 200, 200, 200);
    ASSERT_TRUE(screen.Load("<SKIN width=\"100\" height=\"100\"><MODEL><PARAM id=\"a\" max=\"10\"/>"
                            "<PARAM id=\"b\" max=\"10\"/></MODEL><LAYER_STACK><COLLECTION id=\"s\" count=\"1\">"
                            "<IMAGE_PARAM_BUTTON param_id=\"a\" image=\"button.png\" images_count=\"2\"/>"
                            "</COLLECTION><IMAGE_PARAM_BUTTON param_id=\"b\" image=\"button.png\" "
                            "images_count=\"2\"/></LAYER_STACK></SKIN>"))
        << screen.Log();
    auto* a = screen.Find<TParamObject>("a");
    auto* b = screen.Find<TParamObject>("b");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    screen.ClickAt(50, 50);
    EXPECT_FLOAT_EQ(0.0f, a->GetValue());
    EXPECT_FLOAT_EQ(10.0f, b->GetValue());
    auto* stack = screen.Find<Orvex::DataModel::ICollection>("s");
    ASSERT_NE(nullptr, stack);
    stack->SetCount(2);
    screen.ClickAt(50, 50);
    EXPECT_FLOAT_EQ(0.0f, a->GetValue());
    EXPECT_FLOAT_EQ(0.0f, b->GetValue());
}

namespace GUI = Orvex::GUI;

/// A widget the user sees: a text's value, else "w" and the width of a native widget.
struct CShown
{
    std::string label;
    Orvex::Core::C2DPoint at;
};

void CollectShown(GUI::ILightWidget& widget, std::vector<CShown>& shown)
{
    if (auto* text = dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(&widget))
        shown.push_back({text->GetText().GetValue(), widget.GetPositionInWindow()});
    std::unique_ptr<Orvex::Containers::I2WaysIterator<GUI::ILightWidget>> children(widget.CreateChildrenIterator());
    for (children->First(); !children->IsDone(); children->Next())
        CollectShown(children->GetCurrentMutable(), shown);
}

void CollectShown(GUI::IWidget& widget, std::vector<CShown>& shown)
{
    if (auto* adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(&widget))
    {
        if (GUI::ILightWidget* root = adapter->GetRootLightWidget())
            CollectShown(*root, shown);
    }
    else
        shown.push_back({"w" + std::to_string(widget.GetSize().width), widget.GetPositionInWindow()});
    std::unique_ptr<Orvex::Containers::I2WaysIterator<GUI::IWidget*>> children(widget.CreateChildrenIterator());
    if (children)
        for (children->First(); !children->IsDone(); children->Next())
            CollectShown(*children->GetCurrent(), shown);
}

/// The labels of the skin's widgets as drawn (light children, then the native views in the
/// order they stack, bottom first) and as laid out along the skin's row, or column.
struct COrders
{
    std::string drawn;
    std::string placed;
};

COrders ShownOrders(SkinUITest::COnScreenSkin& screen, bool column = false)
{
    std::vector<CShown> shown;
    std::unique_ptr<Orvex::Containers::I2WaysIterator<GUI::IWidget*>> children(screen.skin.CreateChildrenIterator());
    for (children->First(); !children->IsDone(); children->Next())
        CollectShown(*children->GetCurrent(), shown);
    COrders orders;
    for (CShown const& widget : shown)
        orders.drawn += (orders.drawn.empty() ? "" : " ") + widget.label;
    std::stable_sort(shown.begin(), shown.end(),
                     [column](CShown const& a, CShown const& b) { return column ? a.at.y < b.at.y : a.at.x < b.at.x; });
    for (CShown const& widget : shown)
        orders.placed += (orders.placed.empty() ? "" : " ") + widget.label;
    return orders;
}

TEST(CollectionOnScreen, CollectionsSideBySideStandInTheSkinsOrderInLayoutDrawingAndNativeOrder)
{
    // Collections with nothing between them note the same place: the items of the one
    // written later went before those of the one before it, at load and when it grew.
    struct CStep
    {
        const char* collection;
        int count;
        const char* order;
    };
    struct CCase
    {
        const char* name;
        std::string body;
        const char* order;
        std::vector<CStep> steps;
    };
    const std::string first = "<TEXT value=\"first\"/>";
    const std::string after = "<TEXT value=\"after\"/>";
    const std::string ab = "<COLLECTION id=\"a\" count=\"2\"><TEXT value=\"a\"/></COLLECTION>"
                           "<COLLECTION id=\"b\" count=\"2\"><TEXT value=\"bbbbbb\"/></COLLECTION>";
    const std::vector<CStep> abSteps = {{"b", 0, "first a a after"},
                                        {"a", 3, "first a a a after"},
                                        {"b", 1, "first a a a bbbbbb after"},
                                        {"a", 0, "first bbbbbb after"},
                                        {"a", 1, "first a bbbbbb after"}};
    const CCase cases[] = {
        {"row", "<ROW spacing=\"5\">" + first + ab + after + "</ROW>", "first a a bbbbbb bbbbbb after", abSteps},
        {"column", "<COLUMN>" + first + ab + after + "</COLUMN>", "first a a bbbbbb bbbbbb after", abSteps},
        {"table row", "<TABLE><TABLE_ROW>" + first + ab + after + "</TABLE_ROW></TABLE>",
         "first a a bbbbbb bbbbbb after", abSteps},
        {"cell of a table", "<TABLE><TABLE_ROW><CELL><ROW>" + first + ab + after + "</ROW></CELL></TABLE_ROW></TABLE>",
         "first a a bbbbbb bbbbbb after", abSteps},
        {"two collections and a foreach",
         "<ROW>" + first +
             "<COLLECTION id=\"a\" count=\"2\"><TEXT value=\"a\"/></COLLECTION>"
             "<FOREACH id=\"f\" collection_id=\"a\"><TEXT value=\"f\"/></FOREACH>"
             "<COLLECTION id=\"c\" count=\"1\"><TEXT value=\"c\"/></COLLECTION>" +
             after + "</ROW>",
         "first a a f f c after",
         {{"c", 0, "first a a f f after"},
          {"a", 3, "first a a a f f f after"},
          {"c", 2, "first a a a f f f c c after"}}},
        {"a later collection growing from 0",
         "<ROW>" + first +
             "<COLLECTION id=\"a\" count=\"1\"><TEXT value=\"a\"/></COLLECTION>"
             "<COLLECTION id=\"b\" count=\"0\"><TEXT value=\"b\"/></COLLECTION>"
             "<COLLECTION id=\"c\" count=\"0\"><TEXT value=\"c\"/></COLLECTION>" +
             after + "</ROW>",
         "first a after",
         {{"c", 1, "first a c after"}, {"b", 2, "first a b b c after"}, {"a", 0, "first b b c after"}}},
        {"nested, the outer items holding only a collection",
         "<ROW>" + first +
             "<COLLECTION id=\"o\" count=\"2\" item_name=\"outer\"><COLLECTION id=\"$outer$.i\" count=\"1\">"
             "<TEXT value=\"$item_id$\"/></COLLECTION></COLLECTION>" +
             after + "</ROW>",
         "first o[0].i[0] o[1].i[0] after",
         {{"o[0].i", 2, "first o[0].i[0] o[0].i[1] o[1].i[0] after"},
          {"o", 3, "first o[0].i[0] o[0].i[1] o[1].i[0] o[2].i[0] after"},
          {"o[1].i", 0, "first o[0].i[0] o[0].i[1] o[2].i[0] after"},
          {"o[1].i", 1, "first o[0].i[0] o[0].i[1] o[1].i[0] o[2].i[0] after"}}},
    };
    for (bool const light : {true, false})
        for (CCase const& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (light ? ", light" : ", native"));
            SkinUITest::COnScreenSkin screen(600, 300);
            ASSERT_TRUE(screen.Load(std::string("<SKIN width=\"600\" height=\"300\" light_mode=\"") +
                                    (light ? "true" : "false") + "\">" + c.body + "</SKIN>"))
                << screen.Log();
            const bool column = std::string(c.name) == "column";
            COrders orders = ShownOrders(screen, column);
            EXPECT_EQ(c.order, orders.placed);
            EXPECT_EQ(c.order, orders.drawn);
            for (CStep const& step : c.steps)
            {
                SCOPED_TRACE(std::string(step.collection) + " to " + std::to_string(step.count));
                auto* collection = screen.Find<Orvex::DataModel::ICollection>(step.collection);
                ASSERT_NE(nullptr, collection);
                collection->SetCount(step.count);
                orders = ShownOrders(screen, column);
                EXPECT_EQ(step.order, orders.placed);
                EXPECT_EQ(step.order, orders.drawn);
            }
        }
}

TEST(CollectionOnScreen, NativeItemsInALightParentStandInTheSkinsOrder)
{
    // Text edit boxes are native widgets in the light parent: they stack in the order written,
    // those of the collection written later above the ones before, and below a box after them.
    SkinUITest::COnScreenSkin screen(600, 100);
    ASSERT_TRUE(screen.Load("<SKIN width=\"600\" height=\"100\"><ROW><TEXT value=\"first\"/>"
                            "<COLLECTION id=\"a\" count=\"2\"><TEXT_EDIT_BOX width=\"20\"/></COLLECTION>"
                            "<COLLECTION id=\"b\" count=\"2\"><TEXT_EDIT_BOX width=\"30\"/></COLLECTION>"
                            "<TEXT value=\"after\"/><TEXT_EDIT_BOX width=\"40\"/></ROW></SKIN>"))
        << screen.Log();
    COrders orders = ShownOrders(screen);
    EXPECT_EQ("first w20 w20 w30 w30 after w40", orders.placed);
    EXPECT_EQ("first after w20 w20 w30 w30 w40", orders.drawn);
    screen.Find<Orvex::DataModel::ICollection>("a")->SetCount(0);
    screen.Find<Orvex::DataModel::ICollection>("b")->SetCount(1);
    screen.Find<Orvex::DataModel::ICollection>("a")->SetCount(1);
    orders = ShownOrders(screen);
    EXPECT_EQ("first w20 w30 after w40", orders.placed);
    EXPECT_EQ("first after w20 w30 w40", orders.drawn);
}

TEST(CollectionOnScreen, TheInnerButtonOfTheLastOuterItemTakesTheClick)
{
    // Each outer item holds only an inner collection: the inner items of item 1 stack above
    // those of item 0, at load and when built later.
    SkinUITest::COnScreenSkin screen(100, 100);
    WriteColoured(screen, "button.png", 40, 80, 200, 200, 200);
    ASSERT_TRUE(screen.Load("<SKIN width=\"100\" height=\"100\"><MODEL><PARAM id=\"o[0].p\" max=\"10\"/>"
                            "<PARAM id=\"o[1].p\" max=\"10\"/><PARAM id=\"o[2].p\" max=\"10\"/></MODEL>"
                            "<LAYER_STACK><COLLECTION id=\"o\" count=\"2\" item_name=\"outer\">"
                            "<COLLECTION id=\"$outer$.i\" count=\"1\"><IMAGE_PARAM_BUTTON param_id=\"$outer$.p\" "
                            "image=\"button.png\" images_count=\"2\"/></COLLECTION></COLLECTION></LAYER_STACK>"
                            "</SKIN>"))
        << screen.Log();
    auto const values = [&] {
        std::string text;
        for (const char* id : {"o[0].p", "o[1].p", "o[2].p"})
            text += std::to_string(static_cast<int>(screen.Find<TParamObject>(id)->GetValue())) + " ";
        return text;
    };
    screen.ClickAt(50, 50);
    EXPECT_EQ("0 10 0 ", values());
    screen.Find<Orvex::DataModel::ICollection>("o")->SetCount(3);
    screen.ClickAt(50, 50);
    EXPECT_EQ("0 10 10 ", values());
    screen.Find<Orvex::DataModel::ICollection>("o[2].i")->SetCount(0);
    screen.Find<Orvex::DataModel::ICollection>("o[0].i")->SetCount(2);
    screen.ClickAt(50, 50);
    EXPECT_EQ("0 0 10 ", values());
}

TEST(CollectionOnScreen, AModelInAnItemBuildsItsObjectsOnceAndTheSkinLoads)
{
    // The item's objects went into the skin's model at the end of its MODEL and again at the
    // end of the item: the second time failed as ids taken, and the window dropped the load.
    // An item's own fault (an id the skin's model holds) is reported and loads the skin.
    SkinUITest::COnScreenSkin screen(200, 100);
    screen.folder.WritePicture("knob.png", 20, 220);
    ASSERT_TRUE(screen.Load("<SKIN width=\"200\" height=\"100\"><MODEL><PARAM id=\"k[1].taken\"/></MODEL><ROW>"
                            "<COLLECTION id=\"k\" count=\"2\"><MODEL><PARAM id=\"$item_id$.p\" max=\"1\" "
                            "default=\"0.5\"/><PARAM id=\"$item_id$.taken\"/></MODEL><IMAGE_PARAM_KNOB "
                            "param_id=\"$item_id$.p\" image=\"knob.png\" images_count=\"11\"/></COLLECTION></ROW>"
                            "</SKIN>"))
        << screen.Log();
    EXPECT_EQ(std::string::npos, screen.Log().find("'k[0].p' : this object identifier already exists")) << screen.Log();
    for (const char* id : {"k[0].p", "k[1].p"})
    {
        auto* param = screen.Find<TParamObject>(id);
        ASSERT_NE(nullptr, param) << id;
        EXPECT_FLOAT_EQ(0.5f, param->GetValue()) << id;
    }
    screen.Find<Orvex::DataModel::ICollection>("k")->SetCount(3);
    EXPECT_NE(nullptr, screen.Find<TParamObject>("k[2].p"));
}

} // namespace

TEST(CollectionOnScreen, AnAutoSizedSkinWithUICollectionsClosesAndLoadsAgain)
{
    // The skin has no size of its own: its cells size the window, so a cell that leaves
    // while the skin closes must not lay the window out again.
    struct CRow
    {
        const char* name;
        const char* body;
    };
    const CRow rows[] = {
        {"collection", "<ROW spacing=\"6\"><COLLECTION id=\"dots\" count=\"3\"><TEXT value=\"$item_id$\"/>"
                       "</COLLECTION></ROW>"},
        {"foreach", "<COLUMN><COLLECTION id=\"dots\" count=\"2\"><TEXT value=\"$item_id$\"/></COLLECTION>"
                    "<ROW><FOREACH id=\"rows\" collection_id=\"dots\"><TEXT value=\"$item_id$ $dots_item_id$\"/>"
                    "</FOREACH></ROW></COLUMN>"},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SkinUITest::COnScreenSkin screen(300, 200);
        const std::string text = std::string("<SKIN background_color=\"#102030\">") + row.body + "</SKIN>";
        for (int load = 0; load < 2; ++load)
        {
            SCOPED_TRACE("load " + std::to_string(load));
            ASSERT_TRUE(screen.Load(text)) << screen.Log();
            const Orvex::Core::C2DSize size = screen.skin.GetSize();
            EXPECT_GT(size.width, 20);
            EXPECT_GT(size.height, 5);
            screen.Render(std::string("auto-sized-") + row.name + "-" + std::to_string(load) + ".png");
            screen.skin.Destroy();
            EXPECT_FALSE(screen.skin.IsCreated());
        }
    }
}

TEST(CollectionOnScreen, ASkinLoadedAgainInItsWindowStartsItsCollectionsAfresh)
{
    // A collection that is the root's first child notes no widget before it; the next load's
    // root may reuse the last one's memory, and must not take the last load's (deleted)
    // collection for one beside it.
    const std::string text =
        "<SKIN width=\"100\" height=\"100\"><COLLECTION id=\"c\" count=\"1\"><TEXT value=\"x\"/></COLLECTION></SKIN>";
    for (bool const destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroyed between loads" : "loaded over the last load");
        SkinUITest::COnScreenSkin screen(100, 100);
        for (int load = 0; load < 50; ++load)
        {
            ASSERT_TRUE(screen.Load(text)) << "load " << load << ": " << screen.Log();
            if (destroy)
                screen.skin.Destroy();
        }
    }
}
