/*
 * Draws a text widget and a bitmap widget without a native window and judges them by what they
 * leave behind. Drawing goes into a small in-memory canvas that starts in one known colour, and
 * single pixels are read back at corners and just beyond edges. Redraw requests go to a fake host
 * that keeps the rectangles, so a test empties that list before the step it wants to observe.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LightWidgetsSupport.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "gui/CBitmapLightWidget.h"
#include "gui/CTextLightWidget.h"
#include "gui/NativeServices.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace LightWidgetsTest;

namespace {

// A surface of 80 by 40 filled with magenta, which no widget here draws.
struct Canvas
{
    // The bitmap is declared before the surface, so it exists when the surface is made from it and
    // is still there when the surface is destroyed.
    Canvas() : bitmap(C2DSize(80, 40), 32), surface(bitmap.CreateDrawSurface())
    {
        surface->SetFillColor(magenta);
        surface->FillRectangle(C2DRectangle(0, 0, 80, 40));
    }
    // Counts from the top left corner; size must stay within 80 by 40, because Pixel does no
    // bounds check.
    int CountOtherThan(std::uint32_t word, C2DSize size)
    {
        int count = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                count += Pixel(bitmap, x, y) != word ? 1 : 0;
        return count;
    }
    CColor magenta{255, 0, 255};
    Graphics::CDIBBitmap bitmap;
    std::unique_ptr<Graphics::IDrawSurface> surface;
};

TEST(CTextLightWidget, AnOpaqueOneFillsTheSystemTextBackgroundBehindItsTextAndATransparentOneOnlyDrawsText)
{
    for (bool transparent : {false, true})
    {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        LightWidgets::CTextLightWidget text(transparent);
        text.GetText().SetValue("Hello");
        C2DSize const size = text.GetSize();
        ASSERT_GT(size.width, 10) << "the widget takes the measured size of its text";
        ASSERT_GT(size.height, 5);
        ASSERT_LE(size.width, 80);
        ASSERT_LE(size.height, 40);

        Canvas canvas;
        text.GetRecursiveGraphics()->Draw(*canvas.surface, nullptr);
        SavePicture(canvas.bitmap, transparent ? "text-light-widget-transparent" : "text-light-widget-opaque");

        // A transparent widget must leave the canvas colour in its corners, an opaque one must
        // have covered it. The glyph count below uses the same colour as its reference.
        std::uint32_t const background = transparent ? Opaque(canvas.magenta) : Opaque(GetSystemColor(2));
        EXPECT_EQ(Pixel(canvas.bitmap, 0, 0), background);
        EXPECT_EQ(Pixel(canvas.bitmap, size.width - 1, size.height - 1), background);
        EXPECT_GT(canvas.CountOtherThan(background, size), 10) << "the glyphs are drawn over it";
        EXPECT_EQ(Pixel(canvas.bitmap, size.width, size.height), Opaque(canvas.magenta))
            << "nothing outside the widget";
    }
}

TEST(CTextLightWidget, WritingTheSameTextAgainRedrawsAndARemeasuredTextResizesTheWidget)
{
    FakeHost host;
    LightWidgets::CTextLightWidget text(false);
    text.AttachToHost(&host, nullptr);
    text.GetText().SetValue("ab");
    C2DSize const small = text.GetSize();
    // Attaching and the first text may already have asked for redraws; from here on only the
    // second write counts.
    host.invalidated.clear();

    text.GetText().SetValue("ab");
    EXPECT_FALSE(host.invalidated.empty()) << "the unchanged text still redraws";

    text.GetText().SetValue("a much longer text");
    EXPECT_GT(text.GetSize().width, small.width);
    ASSERT_FALSE(host.invalidated.empty());
    EXPECT_EQ(host.invalidated.back().width, text.GetSize().width) << "the new size is invalidated";
}

TEST(CBitmapLightWidget, ShowsItsImageAtItsPlaceInTheParent)
{
    Graphics::CDIBBitmap pixels(C2DSize(6, 4), 32);
    {
        // The inner scope ends the drawing surface before an image is taken from the bitmap.
        std::unique_ptr<Graphics::IDrawSurface> paint(pixels.CreateDrawSurface());
        paint->SetFillColor(CColor{0, 128, 255});
        paint->FillRectangle(C2DRectangle(0, 0, 6, 4));
    }
    std::unique_ptr<Graphics::CSharedImage> image(pixels.CreateImage());

    FillWidget root(C2DRectangle(0, 0, 80, 40), CColor{0, 0, 0});
    auto* widget = new Graphics::CBitmapLightWidget;
    widget->GetImageGraphics().SetImage(*image, nullptr);
    widget->GetImageGraphics().FitSizeToImage();
    widget->SetPosition(C2DPoint(30, 20));
    // Passing true hands the child to the root, so the delete at the end covers both; the root
    // itself has no parent to own it.
    root.widget->AddChild(widget, true);
    EXPECT_EQ(widget->GetSize().width, 6);
    EXPECT_EQ(widget->GetSize().height, 4);

    Canvas canvas;
    root.widget->GetRecursiveGraphics()->Draw(*canvas.surface, nullptr);
    EXPECT_EQ(Pixel(canvas.bitmap, 30, 20), Opaque(CColor{0, 128, 255}));
    // Six by four pixels at (30, 20) cover x 30 to 35 and y 20 to 23, so this is the last image
    // pixel, and x 29 and 36 fall just outside.
    EXPECT_EQ(Pixel(canvas.bitmap, 35, 23), Opaque(CColor{0, 128, 255}));
    EXPECT_EQ(Pixel(canvas.bitmap, 29, 20), Opaque(CColor{0, 0, 0}));
    EXPECT_EQ(Pixel(canvas.bitmap, 36, 23), Opaque(CColor{0, 0, 0}));
    delete root.widget;
}

} // namespace
