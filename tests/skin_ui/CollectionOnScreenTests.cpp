// Collections whose count changes while their skin is on screen.

#include "OnScreenSkin.h"

#include "SkinEngine/ICollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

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
