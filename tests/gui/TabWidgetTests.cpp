/*
 * Tests the tab widget by comparing the index it reports with the selection of the native tab view
 * it creates. Pages are added by reference and stay the property of the test or fixture, so local
 * pages must be removed before they go out of scope. Selections come from SelectTab, from adding
 * the first page, or from a helper that acts as the user's pick. The last test renders the window
 * and checks the pixels of the pages and of a text field.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KeyWindowTest.h"
#include "WidgetsSupport.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/osx/CTabWidget.h"
#include "gui/osx/CTextEditBoxBase.h"
#include "datamodel/CCaptureText.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace Orvex::GUI::Widgets;
using namespace NativeViews;
using namespace WidgetsSupport;

namespace {

NSInteger ItemCount(id tabView) { return objc_msgSend<NSInteger>(tabView, S("numberOfTabViewItems")); }

// Gives -1 when nothing is selected, the same value the widget reports, so that both can be
// compared directly.
NSInteger NativeSelection(id tabView)
{
    id selected = objc_msgSend<id>(tabView, S("selectedTabViewItem"));
    return selected ? objc_msgSend<NSInteger>(tabView, S("indexOfTabViewItem:"), selected) : -1;
}

class TabWidgetTest : public KeyWindowTest
{
protected:
    TabWidgetTest() : KeyWindowTest(400, 300) {}

    /// Creates the tab widget and adds count pages titled "Page 0", "Page 1", ...
    id CreateWithPages(int count)
    {
        // EXPECT and not ASSERT, because the fatal form can be used only in functions that return
        // void.
        EXPECT_TRUE(tabs.CreateInWidget(parent));
        for (int i = 0; i < count; ++i)
        {
            pages.push_back(std::make_unique<TestWidget>());
            // A position away from the origin, so that a test can see the tab widget move the page
            // to (0, 0).
            pages.back()->SetPosition(Core::C2DPoint(17, 23));
            std::string const title = "Page " + std::to_string(i);
            tabs.AddTab(*pages.back(), title.c_str());
        }
        return static_cast<id>(tabs.GetNativeView());
    }

    CTabWidget tabs;
    // Keeps the pages alive while they are shown. Being declared after tabs, they are destroyed
    // before it.
    std::vector<std::unique_ptr<TestWidget>> pages;
};

TEST_F(TabWidgetTest, ANewTabWidgetIs200By200WithNothingSelected)
{
    EXPECT_EQ(tabs.GetSize().width, 200);
    EXPECT_EQ(tabs.GetSize().height, 200);
    // The index is -1 both before there is a native view and with a view that has no pages.
    EXPECT_EQ(tabs.GetSelectedIndex(), -1);
    id view = CreateWithPages(0);
    ASSERT_NE(view, nil);
    EXPECT_EQ(tabs.GetSelectedIndex(), -1);
    EXPECT_TRUE(tabs.CanBecomeKeyView());
}

TEST_F(TabWidgetTest, TheFirstPageAddedIsSelectedAndAUserPickIsKept)
{
    id view = CreateWithPages(1);
    EXPECT_EQ(tabs.GetSelectedIndex(), 0) << "the first page is selected";
    // Added by hand and not through CreateWithPages, so that the selection can be checked between
    // the first page and the second.
    tabs.AddTab(*(pages.emplace_back(std::make_unique<TestWidget>())), "Page 1");
    EXPECT_EQ(NativeSelection(view), 0) << "the second is not";
    EXPECT_EQ(tabs.GetSelectedIndex(), 0);

    for (auto& page : pages)
    {
        EXPECT_TRUE(page->IsCreated()) << "created inside the tab widget";
        EXPECT_EQ(page->GetPosition().x, 0);
        EXPECT_EQ(page->GetPosition().y, 0);
    }
    EXPECT_STREQ(objc_msgSend<char const*>(
                     objc_msgSend<id>(objc_msgSend<id>(view, S("tabViewItemAtIndex:"), NSInteger(1)), S("label")),
                     S("UTF8String")),
                 "Page 1");

    // The pick changes the native view, not the widget, so the index of 1 below shows that the
    // widget follows selections it did not make itself.
    OrvexUserPickTab(static_cast<NSTabView*>(view), 1);
    EXPECT_EQ(NativeSelection(view), 1);
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);
}

TEST_F(TabWidgetTest, SelectTabKeepsEveryIndexButSelectsOnlyExistingPages)
{
    id view = CreateWithPages(2);
    struct Row
    {
        int index;
        NSInteger native; // the selection afterwards
    };
    // The rows build on each other, starting with page 0 selected. Index 1 selects the second
    // page; 5 is out of range and leaves 1; 0 selects the first page; -1 leaves it, and so does 2,
    // which equals the page count and is thus one past the last index.
    for (Row const row : {Row{1, 1}, Row{5, 1}, Row{0, 0}, Row{-1, 0}, Row{2, 0}})
    {
        SCOPED_TRACE(row.index);
        tabs.SelectTab(row.index);
        EXPECT_EQ(NativeSelection(view), row.native);
        EXPECT_EQ(tabs.GetSelectedIndex(), row.native) << "the page still selected natively";
    }
}

TEST_F(TabWidgetTest, RemovingAllPagesLeavesNoneAndKeepsTheIndexTheUserPicked)
{
    id view = CreateWithPages(3);
    // Page 2 first and then page 0, so that the 0 expected later comes from a pick and not merely
    // from the first page having been added.
    OrvexUserPickTab(static_cast<NSTabView*>(view), 2);
    OrvexUserPickTab(static_cast<NSTabView*>(view), 0);
    // Removing the selected first page would show the next one.
    tabs.RemoveAllTabs();
    // With no items left the index still reads 0: it is the last selection reported, not a
    // question put to the empty view.
    EXPECT_EQ(ItemCount(view), 0);
    EXPECT_EQ(tabs.GetSelectedIndex(), 0) << "removing pages reports no selection";

    // Still listening afterwards.
    tabs.AddTab(*pages[0], "Again");
    // Both pages have been through a removal already, so RemoveAllTabs must leave the widgets
    // themselves alive and fit to be added again.
    tabs.AddTab(*pages[1], "And again");
    OrvexUserPickTab(static_cast<NSTabView*>(view), 1);
    OrvexUserPickTab(static_cast<NSTabView*>(view), 0);
    tabs.RemoveAllTabs();
    EXPECT_EQ(tabs.GetSelectedIndex(), 0) << "the delegate is back after a removal";

    CTabWidget uncreated;
    uncreated.RemoveAllTabs(); // no tab view: nothing
    EXPECT_EQ(uncreated.GetSelectedIndex(), -1);
}

/// The 32-bit word (0xAARRGGBB) of the picture at (x, y), top row 0.
uint32_t PixelAt(CGContextRef context, int x, int y)
{
    // The stride comes from the context, as rows may be padded; a row number times width times
    // four could miss the row.
    auto const* row = static_cast<unsigned char const*>(CGBitmapContextGetData(context)) +
                      std::size_t(y) * CGBitmapContextGetBytesPerRow(context);
    return reinterpret_cast<uint32_t const*>(row)[x];
}

TEST_F(TabWidgetTest, TheSelectedPageFillsTheContentAreaBelowTheLabelsAndAFieldShowsItsText)
{
    // Two coloured pages and a text field above the tab widget.
    Graphics::CColorDrawer green(Graphics::CColor(0, 160, 0), true);
    // In the picture's words, 160 is A0 and 140 is 8C, so the pages appear as 0xFF00A000 and
    // 0xFFFF8C00.
    Graphics::CColorDrawer orange(Graphics::CColor(255, 140, 0), true);
    DataModel::CCaptureText text("Hello");
    CTextEditBoxBase field(&text);
    field.SetPosition(Core::C2DPoint(10, 10));
    field.SetSize(Core::C2DSize(150, 23));
    ASSERT_TRUE(field.CreateInWidget(parent));
    tabs.SetPosition(Core::C2DPoint(10, 50));
    tabs.SetSize(Core::C2DSize(300, 200));
    // Passing 0 only creates the tab widget; the pages of this test are added by hand because they
    // need colours.
    id view = CreateWithPages(0);
    TestWidget first, second;
    first.graphics = &green;
    second.graphics = &orange;
    first.SetSize(Core::C2DSize(120, 80));
    second.SetSize(Core::C2DSize(120, 80));
    tabs.AddTab(first, "Green");
    tabs.AddTab(second, "Orange");

    char const* folder = std::getenv("ORVEX_GUI_PICTURES");
    // Each page is picked and rendered in turn, so a page that stayed in front after the second
    // pick would show up as the wrong colour.
    for (int pick : {0, 1})
    {
        SCOPED_TRACE(pick);
        OrvexUserPickTab(static_cast<NSTabView*>(view), pick);
        CGContextRef picture = OrvexWindowRender(static_cast<NSWindow*>(window));
        ASSERT_NE(picture, nullptr);
        if (folder)
            OrvexWindowWritePNG(static_cast<NSWindow*>(window),
                                (std::string(folder) + "/tabs-and-field-" + std::to_string(pick) + ".png").c_str());
        NSRect const content = objc_msgSend<NSRect>(view, S("contentRect"));
        // The page's top-left corner at the content area's, in window pixels from the top.
        int const x = 10 + int(content.origin.x) + 2;
        // The content rectangle is taken as counted from the bottom of the 200 high view and
        // turned into rows from the top. With an origin of y 10 and a height of 160, the upper
        // edge lies 200 - 170 = 30 below the top of the view, which gives 50 + 30 + 2 = 82. The
        // extra 2 steps inside the edge.
        int const y = 50 + (200 - int(content.origin.y + content.size.height)) + 2;
        EXPECT_EQ(PixelAt(picture, x, y), pick == 0 ? 0xFF00A000u : 0xFFFF8C00u);
        // The point (12, 52) is two pixels inside the tab widget's own corner at (10, 50), above
        // the page.
        EXPECT_NE(PixelAt(picture, 12, 52), PixelAt(picture, x, y)) << "the label strip is no page";
        // The field: a white background with dark glyphs at its left end.
        EXPECT_EQ(PixelAt(picture, 150, 21), 0xFFFFFFFFu);
        int dark = 0;
        // Scans 48 by 19 pixels at the left of the field, inside its border. The lowest byte is
        // blue, which is enough to tell dark text from a white ground; a count is used because the
        // exact glyph shapes depend on the font rendering.
        for (int fy = 12; fy < 31; ++fy)
            for (int fx = 12; fx < 60; ++fx)
                dark += (PixelAt(picture, fx, fy) & 0xFFu) < 100 ? 1 : 0;
        EXPECT_GT(dark, 20) << "the text is drawn";
    }
    // The pages are locals and the tab widget belongs to the fixture, so they must be taken out
    // before they are destroyed.
    tabs.RemoveAllTabs();
}

} // namespace
