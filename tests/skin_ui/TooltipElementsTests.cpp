// TOOLTIP and PARAM_TOOLTIP: the tip the user sees over the enclosing widget, the text it
// follows, its font, and what the elements leave on the handler's stacks.

#include "OnScreenSkin.h"
#include "SkinUITestSupport.h"

#include "SkinEngine/ICollection.h"
#include "graphics/FontFunctions.h"
#include "graphics/IFont.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "gui/osx/CTooltip.h"
#include "widgets/gui/CGUISysParamTooltip.h"
#include "widgets/gui/CGUISysStringTooltip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using GUI::Widgets::CTooltipBase;

/// The tool tips a skin registered, in order.
std::vector<CTooltipBase*> Tooltips(CGUISkinData const& data)
{
    // Keeps the order of registration, so the tests can match a tip to its place in the skin by
    // index. Other widgets are skipped by the cast.
    std::vector<CTooltipBase*> tips;
    for (GUI::IChildCreate* widget : data.GetWidgets())
        if (auto* tip = dynamic_cast<CTooltipBase*>(widget))
            tips.push_back(tip);
    return tips;
}

// Three 40 x 20 pictures in a row, centred in a 300 x 200 skin: x 90 to 210, y 90 to 110.
const char kThreeTips[] = "<SKIN width=\"300\" height=\"200\">"
                          "<MODEL><PARAM id=\"g\" min=\"0\" max=\"10\" default=\"2.5\"/><STRING id=\"s\" "
                          "default=\"from the string\"/></MODEL>"
                          "<ROW><IMAGE image=\"a.png\" mouse_sensitive=\"true\"><TOOLTIP text=\"fixed\"/></IMAGE>"
                          "<IMAGE image=\"a.png\" mouse_sensitive=\"true\"><TOOLTIP string_id=\"s\" text=\"ignored\" "
                          "tip_style=\"balloon\"/></IMAGE>"
                          "<IMAGE image=\"a.png\" mouse_sensitive=\"true\"><PARAM_TOOLTIP param_id=\"g\" "
                          "value_format=\".1\" content=\"{value} dB\" tip_style=\"balloon\"/></IMAGE>"
                          "</ROW></SKIN>";

TEST(TooltipElements, EachTipShowsOverItsWidgetItsTextTheStringOrTheParametersValueAndFollowsThem)
{
    SkinUITest::COnScreenSkin screen(300, 200);
    screen.folder.WritePicture("a.png", 40, 20);
    ASSERT_TRUE(screen.Load(kThreeTips)) << screen.Log();

    // The three points are the centres of the pictures, which cover x 90 to 130, 130 to 170 and
    // 170 to 210.
    EXPECT_STREQ("fixed", screen.TipAt(110, 100));
    EXPECT_STREQ("from the string", screen.TipAt(150, 100)) << "the string wins over \"text\"";
    EXPECT_STREQ("2.5 dB", screen.TipAt(190, 100)) << "written with the value format";
    EXPECT_EQ(nullptr, screen.TipAt(20, 20)) << "no tip outside the widgets";
    EXPECT_EQ(nullptr, screen.TipAt(190, 120)) << "below the third picture";

    // Nothing is loaded again after these writes, so the tips have to pick up the new values by
    // themselves. 7.5 passes through the same format and content and becomes "7.5 dB".
    screen.Find<TStringObject>("s")->SetValue("changed");
    screen.Find<TParamObject>("g")->SetValue(7.5f);
    EXPECT_STREQ("changed", screen.TipAt(150, 100));
    EXPECT_STREQ("7.5 dB", screen.TipAt(190, 100));

    const std::vector<CTooltipBase*> tips = Tooltips(screen.skin.GetSkinData());
    ASSERT_EQ(3u, tips.size());
    // The source of the text decides the class: a fixed text makes the plain tip, a string or a
    // parameter makes one bound to that object.
    EXPECT_NE(nullptr, dynamic_cast<GUI::Widgets::CTooltip*>(tips[0]));
    EXPECT_NE(nullptr, dynamic_cast<DataModel::GUIWidgets::CGUISysStringTooltip*>(tips[1]));
    EXPECT_NE(nullptr, dynamic_cast<DataModel::GUIWidgets::CGUISysParamTooltip*>(tips[2]));
}

TEST(TooltipElements, ATipDirectlyInTheSkinCoversTheWholeWindowInEitherMode)
{
    for (const char* mode : {"", " light_mode=\"false\""})
    {
        SCOPED_TRACE(*mode == '\0' ? "light mode" : "without light mode");
        SkinUITest::COnScreenSkin screen(300, 200);
        ASSERT_TRUE(screen.Load(std::string("<SKIN width=\"300\" height=\"200\" mouse_sensitive=\"true\"") + mode +
                                "><TOOLTIP text=\"the window\"/></SKIN>"))
            << screen.Log();
        // Two points near opposite corners show that the tip covers the window and not just a part
        // of it.
        EXPECT_STREQ("the window", screen.TipAt(5, 5));
        EXPECT_STREQ("the window", screen.TipAt(290, 190));
    }
}

TEST(TooltipElements, ATipOverAWidgetWithAnAdapterOfItsOwnShowsAndIsTakenDownBeforeIt)
{
    // Each piece finishes the opened SKIN tag and begins the IMAGE one, so the shared rest below
    // fits both. The first turns light mode off for the whole skin, the second asks for a system
    // widget for the picture alone.
    for (const char* attributes : {" light_mode=\"false\"><IMAGE", "><IMAGE system_widget=\"true\""})
    {
        SCOPED_TRACE(attributes);
        SkinUITest::COnScreenSkin screen(300, 200);
        screen.folder.WritePicture("a.png", 40, 20);
        ASSERT_TRUE(screen.Load(std::string("<SKIN width=\"300\" height=\"200\"") + attributes +
                                " image=\"a.png\" mouse_sensitive=\"true\"><TOOLTIP text=\"adapted\"/></IMAGE></SKIN>"))
            << screen.Log();
        EXPECT_STREQ("adapted", screen.TipAt(150, 100));
        EXPECT_EQ(nullptr, screen.TipAt(20, 20));
        // The tip detaches from the picture its adapter owns: it must go first.
        screen.skin.Destroy();
        EXPECT_FALSE(screen.skin.IsCreated());
    }
}

TEST(TooltipElements, ARemovedCollectionItemsTipGoesWithIt)
{
    SkinUITest::COnScreenSkin screen(300, 200);
    screen.folder.WritePicture("a.png", 40, 20);
    screen.folder.WritePicture("back.png", 300, 200);
    // $item_id$ is replaced for each item, so the two tips differ and show which item answered.
    // The large picture behind is sensitive to the mouse but has no tip of its own.
    ASSERT_TRUE(screen.Load("<SKIN width=\"300\" height=\"200\"><IMAGE image=\"back.png\" mouse_sensitive=\"true\">"
                            "<ROW><COLLECTION id=\"c\" count=\"2\">"
                            "<IMAGE image=\"a.png\" mouse_sensitive=\"true\"><TOOLTIP text=\"item $item_id$\"/>"
                            "</IMAGE></COLLECTION></ROW></IMAGE></SKIN>"))
        << screen.Log();
    // Two items of 40 pixels centred in 300 cover x 110 to 150 and 150 to 190; the points are
    // their middles.
    EXPECT_STREQ("item c[0]", screen.TipAt(130, 100));
    EXPECT_STREQ("item c[1]", screen.TipAt(170, 100));
    auto* collection = screen.Find<DataModel::ICollection>("c");
    ASSERT_NE(nullptr, collection);
    // The removed item's rectangle must go with it: the picture behind still takes the mouse.
    collection->SetCount(1);
    // The test leaves open where the remaining item is placed once the row shrinks, so at each
    // point either no tip or that of item 0 is accepted. What must not appear is "item c[1]".
    for (int x : {130, 150, 170})
    {
        const char* tip = screen.TipAt(x, 100);
        // The message is put together only when the check fails, and then tip is not null, so
        // printing it is possible.
        EXPECT_TRUE(tip == nullptr || std::string(tip) == "item c[0]") << x << ": " << tip;
    }
}

TEST(TooltipElements, OverlappingWidgetsShowTheTipOfTheOneOnTop)
{
    // Pictures stacked in the centre of a 100 x 100 skin. The rectangles of light widgets
    // overlap in their host: the last registered answered, a collection item's built after
    // the picture above it.
    struct CCase
    {
        const char* name;
        const char* stack;
        const char* tip;
    };
    const CCase cases[] = {
        {"an item under a later picture",
         "<COLLECTION id=\"c\" count=\"1\"><IMAGE image=\"a.png\" mouse_sensitive=\"true\"><TOOLTIP "
         "text=\"item\"/></IMAGE></COLLECTION>"
         "<IMAGE image=\"a.png\" mouse_sensitive=\"true\"><TOOLTIP text=\"top\"/></IMAGE>",
         "top"},
        {"the item on top",
         "<IMAGE image=\"a.png\" mouse_sensitive=\"true\"><TOOLTIP text=\"under\"/></IMAGE><COLLECTION id=\"c\" "
         "count=\"1\">"
         "<IMAGE image=\"a.png\" mouse_sensitive=\"true\"><TOOLTIP text=\"item\"/></IMAGE></COLLECTION>",
         "item"},
    };
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        SkinUITest::COnScreenSkin screen(100, 100);
        screen.folder.WritePicture("a.png", 40, 40);
        ASSERT_TRUE(screen.Load(std::string("<SKIN width=\"100\" height=\"100\"><LAYER_STACK>") + c.stack +
                                "</LAYER_STACK></SKIN>"))
            << screen.Log();
        // A count of 1 is what the skin starts with. Raising it to 3 builds items later than the
        // picture, so in the first case the newest rectangles lie underneath and still must not
        // answer.
        for (int count : {1, 3})
        {
            SCOPED_TRACE("count " + std::to_string(count));
            if (auto* collection = screen.Find<DataModel::ICollection>("c"))
                collection->SetCount(count);
            // A 40 x 40 picture centred in 100 x 100 covers 30 to 70 in both directions: 50 lies
            // within it and 10 outside.
            EXPECT_STREQ(c.tip, screen.TipAt(50, 50));
            EXPECT_EQ(nullptr, screen.TipAt(10, 10)) << "outside the pictures";
        }
    }
}

TEST(TooltipElements, ATipsFontIsTheDefaultToolTipFontWithItsOwnAttributesAndABadValueFormatOnlyWarns)
{
    SkinUITest::CProbeSkin skin;
    std::vector<CSkinUIElementsHandler::CWidgetPair> openAfterTips;
    // The probe notes the open parents each time its element is parsed, once before the three tips
    // and once after them, for the comparison at the end.
    skin.probe = [&](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const&) {
        openAfterTips.push_back({handler.GetCurrentNativeParent(), handler.GetCurrentLightParent()});
        return true;
    };
    ASSERT_TRUE(
        skin.Parse("<MODEL><PARAM id=\"g\"/><STRING id=\"s\"/></MODEL>"
                   "<CELL font_size=\"30\" font_weight=\"bold\" font_face=\"Serif\"><IMAGE><PROBE/>"
                   "<TOOLTIP text=\"a\" font_style=\"italic\"/>"
                   "<TOOLTIP string_id=\"s\" font_size=\"+4\"/>"
                   "<PARAM_TOOLTIP param_id=\"g\" font_height=\"50\" value_format=\"x\"/><PROBE/></IMAGE></CELL>",
                   "font_size=\"20\""))
        << skin.Log();
    // 'x' is not a usable format, but the parse above succeeded all the same: the problem is
    // logged and the default format is used.
    EXPECT_NE(std::string::npos, skin.Log().find("1:PARAM_TOOLTIP, 'x' : Invalid value format. Using default.\n"))
        << skin.Log();
    // The expected fonts start from this description, although the skin sets size 20 and the cell
    // size 30, bold and Serif around the tips.
    const Graphics::IFontDescription& base = Graphics::GetDefaultFontDescription();
    const std::vector<CTooltipBase*> tips = Tooltips(skin.window.skinData);
    ASSERT_EQ(3u, tips.size());
    struct CRow
    {
        const char* name;
        int height;
        bool italic;
    };
    // "+4" counts from the default height. Taken from the cell it would give 34, and the italic of
    // the first tip must not carry over to the second. An absolute font_height of 50 replaces the
    // height outright.
    const CRow rows[] = {
        {"its own style", base.GetHeight(), true},
        {"a relative size on the default height, nothing of the tip before", base.GetHeight() + 4, base.IsItalic()},
        {"a parameter's tip", 50, base.IsItalic()},
    };
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(rows[i].name);
        Graphics::IFont const& font = tips[i]->GetFont();
        EXPECT_EQ(rows[i].height, font.GetHeight());
        EXPECT_EQ(rows[i].italic, font.IsItalic());
        EXPECT_EQ(base.GetWeight(), font.GetWeight()) << "not the enclosing element's bold";
        EXPECT_STREQ(base.GetFaceName(), font.GetFaceName());
    }
    // The tips push and pop nothing: the picture is still the open widget after them.
    ASSERT_EQ(2u, openAfterTips.size());
    // Without this check the comparison below would also pass if both probes had found no open
    // widget at all.
    EXPECT_NE(nullptr, openAfterTips[0].light);
    EXPECT_EQ(openAfterTips[0].light, openAfterTips[1].light);
    EXPECT_EQ(openAfterTips[0].native, openAfterTips[1].native);
}

} // namespace
} // namespace Orvex::SkinEngine
