#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetsSupport.h"
#include "gui/osx/CTabWidget.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace Orvex::GUI::Widgets;
using namespace NativeViews;
using namespace WidgetsSupport;

namespace {

NSInteger ItemCount(id tabView) { return objc_msgSend<NSInteger>(tabView, S("numberOfTabViewItems")); }

NSInteger NativeSelection(id tabView)
{
    id selected = objc_msgSend<id>(tabView, S("selectedTabViewItem"));
    return selected ? objc_msgSend<NSInteger>(tabView, S("indexOfTabViewItem:"), selected) : -1;
}

class TabWidgetTest : public ::testing::Test
{
protected:
    TabWidgetTest()
    {
        window = fixture.Window(NSMakeRect(100, 100, 400, 300));
        objc_msgSend(window, S("makeKeyAndOrderFront:"), nil);
        EXPECT_TRUE(parent.CreateIn(ContentView(window)));
        parent.SetSize(Core::C2DSize(400, 300));
    }

    /// Creates the tab widget and adds count pages titled "Page 0", "Page 1", ...
    id CreateWithPages(int count)
    {
        EXPECT_TRUE(tabs.CreateInWidget(parent));
        for (int i = 0; i < count; ++i)
        {
            pages.push_back(std::make_unique<TestWidget>());
            pages.back()->SetPosition(Core::C2DPoint(17, 23));
            std::string const title = "Page " + std::to_string(i);
            tabs.AddTab(*pages.back(), title.c_str());
        }
        return static_cast<id>(tabs.GetNativeView());
    }

    Fixture fixture;
    id window = nil;
    TestWidget parent;
    CTabWidget tabs;
    std::vector<std::unique_ptr<TestWidget>> pages;
};

TEST_F(TabWidgetTest, ANewTabWidgetIs200By200WithNothingSelected)
{
    EXPECT_EQ(tabs.GetSize().width, 200);
    EXPECT_EQ(tabs.GetSize().height, 200);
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
    OrvexUserPickTab(static_cast<NSTabView*>(view), 2);
    OrvexUserPickTab(static_cast<NSTabView*>(view), 0);
    // Removing the selected first page would show the next one.
    tabs.RemoveAllTabs();
    EXPECT_EQ(ItemCount(view), 0);
    EXPECT_EQ(tabs.GetSelectedIndex(), 0) << "removing pages reports no selection";

    // Still listening afterwards.
    tabs.AddTab(*pages[0], "Again");
    tabs.AddTab(*pages[1], "And again");
    OrvexUserPickTab(static_cast<NSTabView*>(view), 1);
    OrvexUserPickTab(static_cast<NSTabView*>(view), 0);
    tabs.RemoveAllTabs();
    EXPECT_EQ(tabs.GetSelectedIndex(), 0) << "the delegate is back after a removal";

    CTabWidget uncreated;
    uncreated.RemoveAllTabs(); // no tab view: nothing
    EXPECT_EQ(uncreated.GetSelectedIndex(), -1);
}

} // namespace
