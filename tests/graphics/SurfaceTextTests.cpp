#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "graphics/CDIBBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"
#include "graphics/FontFunctions.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex::Graphics;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace {

CTextFormat SingleLine(std::uint32_t vertical, std::uint32_t horizontal)
{
    CTextFormat format;
    format.flags = CTextFormat::kSingleLine;
    format.verticalAlignment = vertical;
    format.horizontalAlignment = horizontal;
    return format;
}

/// A black 32-bit bitmap with a surface, a white pen and a DejaVu Sans font of the given height.
struct CTextFixture
{
    explicit CTextFixture(C2DSize size = C2DSize(120, 60), int height = 20, float escapement = 0.0f)
        : bitmap(size, 32), surface(bitmap.CreateDrawSurface()), font(GetDefaultFont())
    {
        font.SetHeight(height);
        font.SetEscapement(escapement);
        surface->SetFont(font);
        surface->SetPenColor(CColor(255, 255, 255));
    }

    std::uint32_t At(int x, int y) { return GraphicsTest::Word32(bitmap.GetNativeContext(), x, y); }

    /// The bounding box of every pixel whose red differs from 0; width 0 when there is none.
    C2DRectangle InkBox(int minimumRed = 1)
    {
        const C2DSize size = bitmap.GetSize();
        int x0 = size.width, y0 = size.height, x1 = -1, y1 = -1;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (GraphicsTest::Red(At(x, y)) >= minimumRed)
                {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        return x1 < 0 ? C2DRectangle() : C2DRectangle(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    }

    CDIBBitmap bitmap;
    std::unique_ptr<IDrawSurface> surface;
    CFont font;
};

bool Inside(C2DRectangle const& inner, C2DRectangle const& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

} // namespace

TEST(CDrawSurface, MeasuresTextAndTurnsTheSizeWithTheEscapement)
{
    CTextFixture level;
    const C2DSize line = level.surface->GetTextSize("Wide text");
    EXPECT_GT(line.width, line.height);
    EXPECT_EQ(line.width, level.surface->GetTextLineSize("Wide text").width);
    EXPECT_GT(line.width, level.surface->GetTextSize("Wide").width);
    EXPECT_EQ(0, level.surface->GetTextSize(nullptr).width);
    EXPECT_EQ(0, level.surface->GetTextSize("\xff bad UTF-8").width);

    CTextFixture upright(C2DSize(60, 120), 20, 90.0f);
    const C2DSize turned = upright.surface->GetTextSize("Wide text");
    EXPECT_EQ(line.width, turned.height);
    EXPECT_EQ(line.height, turned.width);
    // The line itself is not turned.
    EXPECT_EQ(line.width, upright.surface->GetTextLineSize("Wide text").width);

    CTextFormat multiLine = SingleLine(1, 1);
    multiLine.flags = CTextFormat::kWordBreak;
    EXPECT_EQ(0, level.surface->GetFormattedTextSize("Wide text", multiLine, 1000).width);
    EXPECT_EQ(0, level.surface->GetFormattedTextSize("Wide text", multiLine, 1000).height);
    EXPECT_EQ(line.width, level.surface->GetFormattedTextSize("Wide text", SingleLine(0, 0), 5).width);

    // Without a surface the same size comes from a temporary one; without a font, nothing.
    EXPECT_EQ(line.width, MeasureText("Wide text", SingleLine(1, 1), 0, &level.font, nullptr).width);
    EXPECT_EQ(0, MeasureText("Wide text", SingleLine(1, 1), 0, nullptr, nullptr).width);
}

TEST(CDrawSurface, TheSizeOfTextBeyondTheIntRangeHoldsAtTheRange)
{
    // A skin may ask for any font height: the measured size stops at the int range.
    for (const float escapement : {0.0f, 30.0f, 90.0f})
    {
        SCOPED_TRACE(escapement);
        CTextFixture huge(C2DSize(8, 8), 2147483647, escapement);
        const C2DSize line = huge.surface->GetTextLineSize("WWWWWWWW");
        EXPECT_EQ(2147483647, line.width);
        EXPECT_GT(line.height, 1000000000);
        const C2DSize turned = huge.surface->GetTextSize("WWWWWWWW");
        EXPECT_GT(turned.width, 1000000000);
        EXPECT_GT(turned.height, 1000000000);
    }
}

TEST(CDrawSurface, FillsTheTextBoxFirstOnlyWhenNotTransparent)
{
    for (bool transparent : {true, false})
    {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        CTextFixture f;
        f.surface->SetFillColor(CColor(0, 0, 255));
        f.surface->SetTransparentMode(transparent);
        const C2DPoint topLeft(7, 9);
        const C2DSize box = f.surface->GetTextLineSize("Hq");
        f.surface->DrawText("Hq", topLeft);
        GraphicsTest::SavePicture(f.bitmap.GetNativeContext(), transparent ? "text-transparent" : "text-opaque");
        const C2DRectangle filled(topLeft, box);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
            {
                const bool inBox = C2DPoint(x, y).IsInside(filled);
                const int blue = GraphicsTest::Blue(f.At(x, y));
                if (!inBox)
                {
                    ASSERT_EQ(0u, f.At(x, y)) << x << ", " << y;
                }
                else if (!transparent)
                {
                    ASSERT_EQ(255, blue) << x << ", " << y;
                }
            }
        const C2DRectangle ink = f.InkBox(128);
        ASSERT_GT(ink.width, 0);
        EXPECT_TRUE(Inside(ink, filled));
        // The baseline lies one ascent below the top: the capital starts near the top.
        EXPECT_LT(ink.y - topLeft.y, box.height / 3);
    }
}

TEST(CDrawSurface, AlignsTheLineInsideTheRectangle)
{
    struct Row
    {
        const char* name;
        std::uint32_t vertical, horizontal;
        float escapement;
    };
    const Row rows[] = {
        {"bottom right", 2, 2, 0.0f},
        {"top left", 0, 0, 0.0f},
        {"centred", 1, 1, 0.0f},
        {"bottom right turned by 90", 2, 2, 90.0f},
        {"centred turned by 30", 1, 1, 30.0f},
    };
    const C2DRectangle rectangle(10, 8, 100, 44);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CTextFixture f(C2DSize(120, 60), 14, row.escapement);
        f.surface->DrawTextInRectangle("Ag", rectangle, SingleLine(row.vertical, row.horizontal));
        // Ink of at least a quarter: a glyph edge on a fractional row sheds a faint fringe.
        const C2DRectangle ink = f.InkBox(64);
        ASSERT_GT(ink.width, 0);
        EXPECT_TRUE(Inside(ink, rectangle)) << ink.x << ", " << ink.y << ", " << ink.width << ", " << ink.height;
        const int right = rectangle.x + rectangle.width, bottom = rectangle.y + rectangle.height;
        if (row.escapement == 90.0f)
        {
            // Turned counter-clockwise: the line runs upward and is taller than wide.
            EXPECT_GT(ink.height, ink.width);
        }
        if (row.vertical == 2 && row.escapement == 0.0f)
        {
            EXPECT_GE(ink.x + ink.width, right - 3);
            EXPECT_GE(ink.y + ink.height, bottom - 2);
        }
        if (row.vertical == 0)
        {
            EXPECT_LE(ink.x, rectangle.x + 2);
            EXPECT_LE(ink.y, rectangle.y + 4);
        }
        if (row.vertical == 1)
        {
            const int centreX = ink.x + ink.width / 2, centreY = ink.y + ink.height / 2;
            EXPECT_NEAR(rectangle.x + rectangle.width / 2, centreX, 3);
            EXPECT_NEAR(rectangle.y + rectangle.height / 2, centreY, 4);
        }
    }

    CTextFixture none;
    CTextFormat wordBreak = SingleLine(1, 1);
    wordBreak.flags = CTextFormat::kWordBreak;
    none.surface->SetTransparentMode(false);
    none.surface->SetFillColor(CColor(255, 0, 0));
    none.surface->DrawTextInRectangle("Ag", rectangle, wordBreak);
    EXPECT_EQ(0, none.InkBox().width);
}

TEST(CDrawSurface, DrawsTextInThePenColourOfItsOwnStack)
{
    CTextFixture f;
    f.surface->SetPenColor(CColor(255, 0, 0));
    f.surface->SaveState();
    f.surface->SetPenColor(CColor(0, 255, 0));
    f.surface->RestoreState();
    f.surface->DrawText("Hello", C2DPoint(2, 2));
    int red = 0, green = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
        {
            red += GraphicsTest::Red(f.At(x, y));
            green += GraphicsTest::Green(f.At(x, y));
        }
    EXPECT_GT(red, 255 * 10);
    EXPECT_EQ(0, green);
}

TEST(CDrawSurface, TurnsAntiAliasingOffForQualityThreeOnly)
{
    struct Row
    {
        int quality;
        bool greys;
    };
    for (const Row& row : {Row{2, true}, Row{3, false}})
    {
        SCOPED_TRACE(row.quality);
        CTextFixture f;
        f.font.SetQuality(row.quality);
        f.surface->SetFont(f.font);
        f.surface->DrawText("Quality", C2DPoint(2, 2));
        int greys = 0, full = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
            {
                const int red = GraphicsTest::Red(f.At(x, y));
                greys += red > 0 && red < 255;
                full += red == 255;
            }
        EXPECT_GT(full, 20);
        EXPECT_EQ(row.greys, greys > 0) << greys;
    }
}

TEST(CDrawSurface, DrawsNoTextWithoutAFont)
{
    CDIBBitmap bitmap(C2DSize(40, 20), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
    surface->SetPenColor(CColor(255, 255, 255));
    surface->SetTransparentMode(false);
    surface->SetFillColor(CColor(255, 255, 255));
    surface->DrawText("Hello", C2DPoint(0, 0));
    surface->DrawTextInRectangle("Hello", C2DRectangle(0, 0, 40, 20), SingleLine(1, 1));
    EXPECT_EQ(0, surface->GetTextSize("Hello").width);
    const auto* bytes = static_cast<const unsigned char*>(bitmap.GetConstData());
    EXPECT_TRUE(std::all_of(bytes, bytes + 40 * 20 * 4, [](unsigned char b) { return b == 0; }));
}

TEST(CDrawSurface, RendersAPageOfTextToLookAt)
{
    CTextFixture f(C2DSize(200, 140), 15);
    f.surface->SetFillColor(CColor(40, 40, 60));
    f.surface->FillRectangle(C2DRectangle(0, 0, 200, 140));
    f.surface->SetTransparentMode(false);
    f.surface->SetFillColor(CColor(0, 80, 160));
    f.surface->DrawText("Gain -6.0 dB", C2DPoint(4, 4));
    f.surface->SetTransparentMode(true);
    const C2DRectangle box(100, 30, 90, 100);
    f.surface->SetPenColor(CColor(120, 120, 120));
    f.surface->DrawRectangle(box);
    for (std::uint32_t v = 0; v < 3; ++v)
        for (std::uint32_t h = 0; h < 3; ++h)
        {
            f.surface->SetPenColor(CColor(std::uint8_t(255 - 60 * v), 200, std::uint8_t(100 + 70 * h)));
            f.surface->DrawTextInRectangle("ok", box, SingleLine(v, h));
        }
    CFont turned(f.font);
    turned.SetEscapement(90.0f);
    turned.SetUnderline(true);
    f.surface->SetFont(turned);
    f.surface->SetPenColor(CColor(255, 220, 0));
    f.surface->DrawTextInRectangle("Center", C2DRectangle(4, 30, 30, 100), SingleLine(1, 1));
    GraphicsTest::SavePicture(f.bitmap.GetNativeContext(), "text-page");
    // Every pixel is opaque: text and fills cover the page.
    EXPECT_EQ(255, GraphicsTest::Alpha(f.At(150, 80)));
    EXPECT_GT(GraphicsTest::Red(f.At(0, 0)), 0);
}
