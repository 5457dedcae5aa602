// SKIN: the window's information, its background and requested size, the root cell, the
// window opacity and the window objects it publishes.

#include "SkinUITestSupport.h"

#include "SkinEngine/LookupObject.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/layout/CWidgetLayoutCell.h"

namespace {

using namespace SkinUITest;
using Orvex::SkinEngine::CSkinUIElementsHandler;
namespace SkinEngine = Orvex::SkinEngine;
using Attributes = Orvex::Containers::IConstNamedAttributes;

// The tests parse small skins, with the second argument of Parse giving the attributes of the root
// element, and then read the window, its cells and the published objects. A PROBE element calls
// skin.probe in the middle of parsing, the only moment at which the handler's current container
// can be looked at.
class SkinRoot : public ::testing::Test
{
protected:
    // Null when the state's container is not a widget cell, so a null check belongs before the
    // first use.
    GUI::CWidgetLayoutCell* Root()
    {
        return dynamic_cast<GUI::CWidgetLayoutCell*>(skin.factory.GetElementsHandler().GetState().container);
    }

    template <class T>
    T* Find(const char* id)
    {
        return SkinEngine::LookupObject<T>(skin.window.skinData.GetModel().GetConstAllObjects(), id, false);
    }

    CProbeSkin skin;
};

TEST_F(SkinRoot, TheWindowCellRequestsTheSkinsSizeAndIsLaidOutOnceAtTheEnd)
{
    // Starts as true so that the check below fails if the probe never ran.
    bool enabledWhileParsing = true;
    Orvex::Layout::CBaseGroupLayoutCell* background = nullptr;
    // The probe captures locals by reference but is stored in the fixture, so nothing may be
    // parsed with it once these locals are gone.
    skin.probe = [&](CSkinUIElementsHandler& handler, Attributes const&) {
        enabledWhileParsing = handler.GetState().container->IsLayoutEnabled();
        background = dynamic_cast<Orvex::Layout::CBaseGroupLayoutCell*>(handler.GetCurrentContainer());
        return true;
    };
    ASSERT_TRUE(skin.Parse("<PROBE/>", "width=\"300\" height=\"200\" background_color=\"#102030\"")) << skin.Log();
    GUI::CWidgetLayoutCell* root = Root();
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, background);
    EXPECT_FALSE(enabledWhileParsing);
    EXPECT_TRUE(root->IsLayoutEnabled());
    // The background's cell asks for the size; the window's cell, and the window, follow it.
    EXPECT_EQ(300, background->GetRequestedSize().width);
    EXPECT_EQ(200, background->GetRequestedSize().height);
    EXPECT_FALSE(background->IsAutoWidth());
    EXPECT_FALSE(background->IsAutoHeight());
    EXPECT_EQ(300, root->GetSize().width);
    EXPECT_EQ(200, root->GetSize().height);
}

TEST_F(SkinRoot, TheRequestedSizeComesFromTheSizeAttributesOrAnUntiledImage)
{
    skin.folder.WritePicture("back.png", 40, 30);
    // The window (120 x 90) and the picture (40 x 30) share no number, so each expected side tells
    // where it came from.
    skin.window.SetSize({120, 90});
    // The cell of the skin's background: the container of the skin's content (the adapter's in
    // light mode, else the window's own).
    Orvex::Layout::CBaseGroupLayoutCell* background = nullptr;
    skin.probe = [&](CSkinUIElementsHandler& handler, Attributes const&) {
        background = dynamic_cast<Orvex::Layout::CBaseGroupLayoutCell*>(handler.GetCurrentContainer());
        return true;
    };
    struct CRow
    {
        const char* attributes;
        bool autoWidth, autoHeight;
        int width, height; // requested, when not automatic
    };
    // A picture sets the size unless it is repeated or a size attribute is given: height="70" with
    // the picture asks for 120 x 70, taking the width from the window and not the picture's 40.
    // With width="50" and a color the height stays automatic, and its 90 is again the window's.
    const CRow rows[] = {
        {"background_image=\"back.png\"", false, false, 40, 30},
        {"background_image=\"back.png\" stretch=\"true\"", false, false, 40, 30},
        {"background_image=\"back.png\" repeat=\"true\"", true, true, 0, 0},
        {"background_color=\"#102030\"", true, true, 0, 0},
        {"background_color=\"#102030\" width=\"50\"", false, true, 50, 90},
        {"background_image=\"back.png\" height=\"70\"", false, false, 120, 70},
        {"light_mode=\"false\" width=\"50\"", false, true, 50, 90},
        {"system_widget=\"true\" background_image=\"back.png\"", false, false, 40, 30},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        // Cleared for each row, so a probe that did not run is caught instead of checking the
        // previous row's cell.
        background = nullptr;
        // Parsing can resize the window, and the rows that expect 90 or 120 need the starting size
        // back.
        skin.window.SetSize({120, 90});
        ASSERT_TRUE(skin.Parse("<PROBE/>", row.attributes)) << skin.Log();
        ASSERT_NE(nullptr, background);
        // The mode is read from the row's text: a new row with any attribute set to "false" would
        // count as not being in light mode.
        const bool lightMode = std::string(row.attributes).find("=\"false\"") == std::string::npos &&
                               std::string(row.attributes).find("system_widget") == std::string::npos;
        // In light mode the window's own cell only sizes to the background's adapter.
        EXPECT_EQ(lightMode, background != Root());
        if (lightMode)
        {
            EXPECT_TRUE(Root()->IsAutoWidth());
            EXPECT_TRUE(Root()->IsAutoHeight());
        }
        EXPECT_EQ(row.autoWidth, background->IsAutoWidth());
        EXPECT_EQ(row.autoHeight, background->IsAutoHeight());
        // One fixed side is enough for both numbers to be compared, so such a row must also give
        // the number of its automatic side.
        if (!row.autoWidth || !row.autoHeight)
        {
            EXPECT_EQ(row.width, background->GetRequestedSize().width);
            EXPECT_EQ(row.height, background->GetRequestedSize().height);
        }
        EXPECT_EQ(!lightMode, skin.window.background != nullptr) << "the window draws the background itself";
        // A background left here would make the next light mode row fail its null check.
        skin.window.background.reset();
    }
}

TEST_F(SkinRoot, TheWindowTakesTheSkinsInformationAndOpacity)
{
    struct CRow
    {
        const char* attributes;
        bool showInfo, showWarnings;
        int refreshMode;
        float opacity;
    };
    // The first row gives the defaults. "TRUE" and "no" are not recognised and leave those
    // defaults in place, so the spelling and case matter. The priorities low, normal and high
    // become 0, 1 and 2. Opacity takes a fraction or a percentage and is limited to 0 to 1: "2"
    // gives 1 and "-0.5" gives 0.
    const CRow rows[] = {
        {"", false, true, 0, 1},
        {"show_info=\"true\" show_warnings=\"false\" refresh_priority=\"high\"", true, false, 2, 1},
        {"show_info=\"TRUE\" show_warnings=\"no\" refresh_priority=\"normal\"", false, true, 1, 1},
        {"refresh_priority=\"low\" window.opacity=\"50%\"", false, true, 0, 0.5f},
        {"window.opacity=\"2\"", false, true, 0, 1},
        {"window.opacity=\"-0.5\"", false, true, 0, 0},
        {"window.opacity=\"0.3\"", false, true, 0, 0.3f},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        // Rows that name neither attribute expect 0 and 1, so values set by an earlier row must
        // not reach them.
        skin.window.SetRefreshMode(0);
        skin.window.SetOpacity(1);
        ASSERT_TRUE(skin.Parse("", std::string("name=\"n\" author=\"a\" ") + row.attributes)) << skin.Log();
        EXPECT_EQ(row.showInfo, skin.window.showInfo);
        EXPECT_EQ(row.showWarnings, skin.window.showWarnings);
        EXPECT_EQ(row.refreshMode, skin.window.skinData.GetRefreshMode());
        EXPECT_EQ(row.opacity, skin.window.GetOpacity());
        EXPECT_EQ("n", skin.window.name);
        EXPECT_EQ("a", skin.window.author);
        // The skin has no comment attribute; the window records the missing text as "(null)".
        EXPECT_EQ("(null)", skin.window.comment);
        EXPECT_EQ("1.8", skin.window.engineVersion);
    }
}

TEST_F(SkinRoot, TheWindowObjectsArePublishedWhenTheSkinAsksForThem)
{
    // 0.7 differs from both 0 and the default of 1, so an empty value read as either one would
    // show.
    skin.window.SetOpacity(0.7f);
    ASSERT_TRUE(skin.Parse("<MODEL><EXPOSED_OBJECTS object_ids=\"window.opacity;window.loaded\"/></MODEL>",
                           "window.opacity=\"\""))
        << skin.Log();
    EXPECT_EQ(0.7f, skin.window.GetOpacity()) << "an empty value changes nothing";
    auto* opacity = Find<SkinEngine::TParamObject>("window.opacity");
    auto* loaded = Find<SkinEngine::TConstParamObject>("window.loaded");
    ASSERT_NE(nullptr, opacity);
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ("Window Opacity", opacity->GetInfo().GetName());
    EXPECT_EQ(2, opacity->GetInfo().GetType());
    EXPECT_EQ(1.0f, opacity->GetInfo().GetDefault());
    EXPECT_STREQ("Window Loaded", loaded->GetInfo().GetName());
    EXPECT_EQ(0, loaded->GetInfo().GetType());
    // The published object is tied to the window: setting it changes the window's opacity at once.
    opacity->SetValue(0.25f);
    EXPECT_EQ(0.25f, skin.window.GetOpacity());
    EXPECT_EQ(0.0f, loaded->GetValue());
}

} // namespace
