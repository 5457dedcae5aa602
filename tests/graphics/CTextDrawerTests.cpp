/*
 * Checks a drawer that shows a text value and keeps its own size and redraw announcements in step
 * with it. Changes go in through the value, the font, the format, the colours or the automatic
 * sides, and come out as a new size, a redraw notification or pixels in a bitmap. Expected sizes
 * come from the drawer's own MeasureText, so the cases hold for whatever default font is
 * installed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/TValue.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"
#include "graphics/CTextDrawer.h"
#include "graphics/FontFunctions.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex::Graphics;
using GraphicsTest::CRedraws;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace {

/// A text value, a drawer on it and a redraw counter.
struct CDrawerFixture
{
    // The comma expression sets the text before the drawer is built on the value, so the drawer
    // starts out sized to it. The counter is connected afterwards and starts at 0.
    explicit CDrawerFixture(const char* text = "Level") : drawer((value.SetValue(text), value))
    {
        drawer.GetRedrawEvent().ConnectRef(redraws);
    }
    // The counter is the last member and is destroyed first, so it has to leave the event while
    // the drawer still lives.
    ~CDrawerFixture() { drawer.GetRedrawEvent().Disconnect(&redraws); }

    // A maximum width of 0 means no limit.
    C2DSize Measured(int maximumWidth) { return drawer.MeasureText(maximumWidth, nullptr); }

    // Must stay above the drawer: members are initialised in this order, and the drawer's
    // initialiser already uses the value.
    Orvex::Core::TValue<char const*> value;
    CTextDrawer drawer;
    CRedraws redraws;
};

} // namespace

TEST(CTextDrawer, StartsBlackOnBlackCentredAndSizedToItsText)
{
    CDrawerFixture f;
    EXPECT_STREQ(GetDefaultFont().GetFaceName(), f.drawer.GetFont().GetFaceName());
    EXPECT_EQ(GetDefaultFont().GetHeight(), f.drawer.GetFont().GetHeight());
    // Same face and height but another object: the drawer holds a font of its own, so changing it
    // leaves the shared default alone.
    EXPECT_NE(static_cast<IFont*>(&GetDefaultFont()), &f.drawer.GetFont());
    EXPECT_EQ(0, f.drawer.GetTextColor().r + f.drawer.GetTextColor().g + f.drawer.GetTextColor().b);
    EXPECT_FALSE(f.drawer.IsTransparent());
    EXPECT_EQ(CTextFormat::kSingleLine, f.drawer.GetTextFormat().flags);
    EXPECT_EQ(1u, f.drawer.GetTextFormat().verticalAlignment);
    EXPECT_EQ(1u, f.drawer.GetTextFormat().horizontalAlignment);
    // A point far outside the text still hits; the drawer does not test against its size.
    EXPECT_TRUE(f.drawer.HitTest(Orvex::Core::C2DPoint(-100, 100)));
    const C2DSize measured = f.Measured(0);
    EXPECT_GT(measured.width, 10);
    EXPECT_EQ(measured.width, f.drawer.GetSize().width);
    EXPECT_EQ(measured.height, f.drawer.GetSize().height);

    // Drawn opaque: the whole rectangle takes the background colour, the text the pen.
    f.drawer.SetBackgroundColor(CColor(0, 0, 200));
    f.drawer.SetTextColor(CColor(255, 255, 0));
    // Four pixels larger each way, so the test can see that the background stops at the drawer's
    // edge.
    CDIBBitmap bitmap(C2DSize(measured.width + 4, measured.height + 4), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
    f.drawer.Draw(*surface, nullptr);
    GraphicsTest::SavePicture(bitmap.GetNativeContext(), "text-drawer");
    EXPECT_EQ(200, GraphicsTest::Blue(GraphicsTest::Word32(bitmap.GetNativeContext(), 0, 0)));
    EXPECT_EQ(200, GraphicsTest::Blue(
                       GraphicsTest::Word32(bitmap.GetNativeContext(), measured.width - 1, measured.height - 1)));
    // The first column to the right of the drawer must be untouched.
    EXPECT_EQ(0u, GraphicsTest::Word32(bitmap.GetNativeContext(), measured.width, 0));
    int yellow = 0;
    for (int y = 0; y < measured.height; ++y)
        for (int x = 0; x < measured.width; ++x)
            yellow += GraphicsTest::Red(GraphicsTest::Word32(bitmap.GetNativeContext(), x, y)) > 128;
    EXPECT_GT(yellow, 10);

    // Transparent: nothing but the text.
    f.drawer.SetTransparent(true);
    EXPECT_TRUE(f.drawer.IsTransparent());
    // Wipes the opaque drawing; its background would otherwise still be there and fail the check
    // below.
    bitmap.Clear();
    f.drawer.Draw(*surface, nullptr);
    EXPECT_EQ(0u, GraphicsTest::Word32(bitmap.GetNativeContext(), 0, 0));
}

TEST(CTextDrawer, RedrawsOnEffectiveColourChangesAndOnEveryFontOrFormat)
{
    CDrawerFixture f;
    const C2DSize size = f.drawer.GetSize();
    f.drawer.SetTextColor(CColor(1, 2, 3));
    // The same colour again is silent, so the count stays at 1.
    f.drawer.SetTextColor(CColor(1, 2, 3));
    EXPECT_EQ(1, f.redraws.count);
    EXPECT_EQ(size.width, f.redraws.last.width);
    EXPECT_EQ(size.height, f.redraws.last.height);
    // Black and opaque are already the starting state, so neither call announces anything.
    f.drawer.SetBackgroundColor(CColor(0, 0, 0));
    f.drawer.SetTransparent(false);
    EXPECT_EQ(1, f.redraws.count);
    f.drawer.SetBackgroundColor(CColor(0, 0, 1));
    f.drawer.SetTransparent(true);
    EXPECT_EQ(3, f.redraws.count);
    // Font and format are not compared.
    f.drawer.SetFont(f.drawer.GetFont());
    f.drawer.SetTextFormat(f.drawer.GetTextFormat());
    EXPECT_EQ(5, f.redraws.count);
}

TEST(CTextDrawer, FollowsItsTextValueAndFontWithItsSize)
{
    CDrawerFixture f("ab");
    const int shortWidth = f.drawer.GetSize().width;
    f.value.SetValue("a much longer text");
    // One redraw, although the text and the size both changed.
    EXPECT_EQ(1, f.redraws.count);
    EXPECT_GT(f.drawer.GetSize().width, shortWidth);
    EXPECT_EQ(f.Measured(0).width, f.drawer.GetSize().width);

    CFont big(f.drawer.GetFont());
    big.SetHeight(40);
    const int height = f.drawer.GetSize().height;
    f.drawer.SetFont(big);
    EXPECT_GT(f.drawer.GetSize().height, height);
    EXPECT_EQ(40, f.drawer.GetFont().GetHeight());

    // Without the single-line flag the text is measured in lines: unlimited, one line; with
    // the width fixed below the text's, the words wrap and the height grows.
    const C2DSize oneLine = f.drawer.GetSize();
    CTextFormat wordBreak;
    wordBreak.flags = CTextFormat::kWordBreak;
    f.drawer.SetTextFormat(wordBreak);
    EXPECT_EQ(oneLine.width, f.drawer.GetSize().width);
    EXPECT_EQ(oneLine.height, f.drawer.GetSize().height);
    f.drawer.SetAutoSize(false, true);
    f.drawer.SetSize(C2DSize(oneLine.width / 2, oneLine.height));
    // Automatic height goes off and on again so that the height is measured against the halved
    // width.
    f.drawer.SetAutoSize(false, false);
    f.drawer.SetAutoSize(false, true);
    EXPECT_EQ(oneLine.width / 2, f.drawer.GetSize().width);
    EXPECT_GE(f.drawer.GetSize().height, 2 * oneLine.height);
    // A wrapped text takes whole lines, so its height is a multiple of the single line's.
    EXPECT_EQ(0, f.drawer.GetSize().height % oneLine.height);
}

// SetAutoSize takes the width first and the height second. A side that is not automatic keeps what
// SetSize gave it, even when the text changes.
TEST(CTextDrawer, SizesOnlyTheAutomaticSides)
{
    CDrawerFixture f;
    f.drawer.SetAutoSize(false, false);
    f.drawer.SetSize(C2DSize(5, 3));
    f.value.SetValue("Another text");
    EXPECT_EQ(5, f.drawer.GetSize().width);
    EXPECT_EQ(3, f.drawer.GetSize().height);

    f.drawer.SetAutoSize(false, true);
    EXPECT_EQ(5, f.drawer.GetSize().width);
    // The fixed width of 5 is the limit for measuring the automatic height.
    EXPECT_EQ(f.Measured(5).height, f.drawer.GetSize().height);
    EXPECT_GT(f.drawer.GetSize().height, 3);

    f.drawer.SetAutoSize(true, false);
    // Puts in a wrong height that the fixed side keeps, so the next call has something to correct.
    f.drawer.SetSize(C2DSize(f.drawer.GetSize().width, 2));
    f.drawer.SetAutoSizeBoth(true);
    EXPECT_EQ(f.Measured(0).width, f.drawer.GetSize().width);
    EXPECT_EQ(f.Measured(0).height, f.drawer.GetSize().height);
}
