/*
 * Tests the scrolling pane against the native scroll view it creates, reading its state back by
 * messages and its picture pixel by pixel. The fixture supplies a window and a pane that is not
 * yet created; a test creates it in the parent, gives it a content widget and asks the native view
 * for the outcome. Content is either owned by the pane or borrowed, and a borrowed one must be
 * detached, or the pane destroyed, before the content goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "KeyWindowTest.h"
#include "WidgetsSupport.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/osx/CScrollablePane.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace Orvex::GUI::Widgets;
using namespace NativeViews;
using namespace WidgetsSupport;

namespace {

/// A widget that counts its destruction.
class MortalWidget : public TestWidget
{
public:
    explicit MortalWidget(int* deaths) : deaths(deaths) {}
    ~MortalWidget() override { ++*deaths; }
    // Points at a counter of the test, which must outlive the widget because the destructor writes
    // to it.
    int* deaths;
};

/// The 32-bit word (0xAARRGGBB) of the picture at (x, y), top row 0.
uint32_t PixelAt(CGContextRef context, int x, int y)
{
    // Rows are stepped by the context's own byte count, since a bitmap row may be padded beyond
    // four bytes per pixel.
    auto const* row = static_cast<unsigned char const*>(CGBitmapContextGetData(context)) +
                      std::size_t(y) * CGBitmapContextGetBytesPerRow(context);
    return reinterpret_cast<uint32_t const*>(row)[x];
}

class ScrollablePaneTest : public KeyWindowTest
{
protected:
    // The pane covers x from 10 to 209 and y from 10 to 109 of the window's content; the pixel
    // checks below rely on these numbers.
    ScrollablePaneTest() : KeyWindowTest(300, 200)
    {
        pane->SetPosition(Core::C2DPoint(10, 10));
        pane->SetSize(Core::C2DSize(200, 100));
    }

    // Asks the current pane every time, because a test may replace the pane and with it the native
    // view.
    id Scroll() const { return static_cast<id>(pane->GetNativeView()); }

    std::unique_ptr<CScrollablePane> pane = std::make_unique<CScrollablePane>();
};

TEST_F(ScrollablePaneTest, LineScrollsKeptBeforeCreationAreTheScrollViewsSteps)
{
    struct Row
    {
        char const* name;
        int vertical; // 0: not set
        bool before;
        CGFloat nativeVertical;
    };
    // A vertical of 0 means the setter is not called, so the first row sees the native default of
    // 1. The 20 is set while there is no native view and must be carried over at creation; the 7
    // must reach a view that already exists.
    Row const rows[] = {
        {"the default", 0, true, 1},
        {"set before creation", 20, true, 20},
        {"set after creation", 7, false, 7},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A fresh pane for each row, so that no step set by the row before is left over.
        pane = std::make_unique<CScrollablePane>();
        if (row.vertical && row.before)
            pane->SetVerticalLineScroll(row.vertical);
        ASSERT_TRUE(pane->CreateInWidget(parent));
        if (row.vertical && !row.before)
            pane->SetVerticalLineScroll(row.vertical);
        EXPECT_EQ(objc_msgSend<CGFloat>(Scroll(), S("verticalLineScroll")), row.nativeVertical);
        EXPECT_EQ(objc_msgSend<CGFloat>(Scroll(), S("horizontalLineScroll")), 1.0f);
    }
    // Goes on with the pane of the last row.
    pane->ShowVerticalScroller(true);
    pane->ShowHorizontalScroller(false);
    EXPECT_TRUE(objc_msgSend<BOOL>(Scroll(), S("hasVerticalScroller")));
    EXPECT_FALSE(objc_msgSend<BOOL>(Scroll(), S("hasHorizontalScroller")));
    // A flipped clip view counts y downwards from its top edge, which is what puts the start of a
    // content at the top.
    EXPECT_TRUE(objc_msgSend<BOOL>(objc_msgSend<id>(Scroll(), S("contentView")), S("isFlipped")));
}

TEST_F(ScrollablePaneTest, AnOwnedContentIsDeletedOnceReplacedAndABorrowedOneNever)
{
    ASSERT_TRUE(pane->CreateInWidget(parent));
    int ownedDeaths = 0, borrowedDeaths = 0, lastDeaths = 0;
    // Allocated with new because the pane is to delete it: passing true below hands over
    // ownership.
    auto* owned = new MortalWidget(&ownedDeaths);
    MortalWidget borrowed(&borrowedDeaths);
    ASSERT_TRUE(owned->CreateIn(ContentView(window)));
    ASSERT_TRUE(borrowed.CreateIn(ContentView(window)));

    pane->SetContent(owned, true);
    // Treating this as a replacement would delete the widget that is being set.
    pane->SetContent(owned, true); // the same content again is kept
    EXPECT_EQ(ownedDeaths, 0);
    EXPECT_EQ(objc_msgSend<id>(Scroll(), S("documentView")), static_cast<id>(owned->GetNativeView()));

    pane->SetContent(&borrowed, false);
    EXPECT_EQ(ownedDeaths, 1) << "the owned content it replaced";
    EXPECT_EQ(objc_msgSend<id>(Scroll(), S("documentView")), static_cast<id>(borrowed.GetNativeView()));
    pane->SetContent(nullptr, false);
    EXPECT_EQ(borrowedDeaths, 0);
    EXPECT_EQ(objc_msgSend<id>(Scroll(), S("documentView")), nil);

    pane->SetContent(&borrowed, false);
    auto* later = new MortalWidget(&lastDeaths);
    ASSERT_TRUE(later->CreateIn(ContentView(window)));
    // Replaces a borrowed content with another borrowed one, so neither is deleted, and later
    // still belongs to the test.
    pane->SetContent(later, false);
    EXPECT_EQ(borrowedDeaths, 0);
    pane->SetContent(later, true); // the same content, now owned: it goes with the pane
    EXPECT_EQ(lastDeaths, 0);
    // The pane is destroyed while borrowed is still alive: it deletes later, which it has owned
    // since the call above, and leaves alone the borrowed widget it let go of earlier.
    pane.reset();
    EXPECT_EQ(lastDeaths, 1);
    EXPECT_EQ(borrowedDeaths, 0);
}

TEST_F(ScrollablePaneTest, TheContentShowsItsTopLeftCornerAtTheTopLeftOfTheVisibleArea)
{
    ASSERT_TRUE(pane->CreateInWidget(parent));
    // A tall blue content with a red band along its top edge.
    Graphics::CColorDrawer blue(Graphics::CColor(0, 0, 255), true);
    // The drawers are declared ahead of the widgets that point at them, so they are destroyed
    // after them.
    Graphics::CColorDrawer red(Graphics::CColor(255, 0, 0), true);
    TestWidget content, band;
    content.graphics = &blue;
    band.graphics = &red;
    // At 400 high the content is much taller than the 100 of the pane, so only part of it can show
    // and it matters which end does.
    content.SetSize(Core::C2DSize(180, 400));
    ASSERT_TRUE(content.CreateIn(ContentView(window)));
    band.SetSize(Core::C2DSize(180, 20));
    ASSERT_TRUE(band.CreateInWidget(content));
    pane->SetContent(&content, false);

    NSRect const visible = objc_msgSend<NSRect>(Scroll(), S("documentVisibleRect"));
    EXPECT_EQ(visible.origin.x, 0.0f);
    EXPECT_EQ(visible.origin.y, 0.0f);
    CGContextRef picture = OrvexWindowRender(static_cast<NSWindow*>(window));
    ASSERT_NE(picture, nullptr);
    if (char const* folder = std::getenv("ORVEX_GUI_PICTURES"))
        OrvexWindowWritePNG(static_cast<NSWindow*>(window), (std::string(folder) + "/scrollable-pane.png").c_str());
    // The pane is at (10, 10) of the window's content.
    EXPECT_EQ(PixelAt(picture, 12, 12), 0xFFFF0000u) << "the top band at the top-left";
    // The band is 20 high and starts at window row 10, so it covers rows 10 to 29. Row 29 is its
    // last red one, 31 is already blue, and 105 is still inside the pane, which ends at 109.
    EXPECT_EQ(PixelAt(picture, 12, 29), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(picture, 12, 31), 0xFF0000FFu) << "the rest below it";
    EXPECT_EQ(PixelAt(picture, 12, 105), 0xFF0000FFu);
    // The pane belongs to the fixture and outlives the local content, so it has to let go of it
    // here.
    pane->SetContent(nullptr, false);
}

} // namespace
