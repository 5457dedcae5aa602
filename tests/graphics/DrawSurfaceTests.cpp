/*
 * Drives the drawing surface on two kinds of native context and checks the result pixel by pixel.
 * CViewFixture supplies a y-down view context over a 32-bit backing bitmap; a CDIBBitmap supplies
 * the software surface or a plain bitmap context. A test draws through the surface, then reads
 * words straight from the bitmap memory, so coordinates, clipping, opacity and orientation are
 * judged by what was stored and not by what the surface reports. PatternImage encodes a pixel's
 * position in its colour, which makes a shifted or flipped copy show up as a wrong value. Surfaces
 * and images from the Create functions belong to the caller, and a surface has to go before the
 * bitmap it draws into.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "graphics/BitmapContextFunctions.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CBitmapSurface.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawLayer.h"
#include "graphics/IRGBPixelAccess.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex::Graphics;
using GraphicsTest::Word32;
using Orvex::Core::C2DFloatPoint;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace {

/// A window's backing bitmap and the surface over a view context on it, set up y-down as the
/// GUI toolkit does for a view that is not flipped.
struct CViewFixture
{
    // The backing is created in the initialiser list because the view context, made in the body,
    // is built on it. The surface comes last, over a context whose transform is already y-down.
    explicit CViewFixture(int width = 16, int height = 16) : backing(CreateRawBitmapContext(C2DSize(width, height), 32))
    {
        CGContextRef view = OrvexCGViewContextCreate(backing);
        // The translation has to come before the scale: a point (x, y) then lands at native (x,
        // height - y), so y = 0 maps to the upper edge at 16 for the default height. Scaling first
        // would give -(y + height), which lies wholly below the bitmap.
        CGContextTranslateCTM(view, 0, CGFloat(height));
        CGContextScaleCTM(view, 1, -1);
        surface.reset(CreateDrawSurfaceForContext(view));
    }
    ~CViewFixture()
    {
        // The surface is dropped by hand because its view context draws into the backing, which is
        // handed on in the next statement. The image made there is not wanted and is released at
        // once.
        surface.reset();
        ReleaseNativeObject(CreateImageFromBitmapContext(backing, true, nullptr, nullptr));
    }
    // Takes y-down coordinates like those passed to the surface, so a pixel drawn at (2, 3) is
    // read back at (2, 3). A word of 0 means that nothing was drawn there.
    std::uint32_t At(int x, int y) { return Word32(backing, x, y); }

    CGContextRef backing;
    std::unique_ptr<IDrawSurface> surface;
};

/// A 32-bit image whose pixel (x, y) has red 10 x, green 10 x y... distinct everywhere.
CSharedImage* PatternImage(int width, int height)
{
    // Red is 20 x + 5 and green is 30 y + 5, so pixel (2, 1) holds 45 and 35. The added 5 keeps
    // column 0 and row 0 apart from untouched zero pixels. Neither channel wraps in its 8 bits up
    // to x = 12 and y = 8, where both reach 245; larger images would need smaller steps. The
    // caller owns the returned image.
    CDIBBitmap bitmap(C2DSize(width, height), 32);
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            access->SetPixel(C2DPoint(x, y), CColor(std::uint8_t(20 * x + 5), std::uint8_t(30 * y + 5), 77));
    return bitmap.CreateImage();
}

// The least an IDrawLayer needs: a native layer made to suit the given context, and its size kept
// in whole pixels beside it. The layer comes from a Create function, so the object owns that
// reference and gives it up in its destructor.
class CTestLayer : public IDrawLayer
{
public:
    CTestLayer(CGContextRef context, C2DSize size)
        : m_layer(CGLayerCreateWithContext(context, CGSizeMake(CGFloat(size.width), CGFloat(size.height)), nullptr)),
          m_size(size)
    {
    }
    ~CTestLayer() override { CGLayerRelease(m_layer); }
    CGLayerRef GetNativeLayer() const override { return m_layer; }
    CGLayerRef GetNativeLayer() override { return m_layer; }
    C2DSize GetSize() const override { return m_size; }

private:
    CGLayerRef m_layer;
    C2DSize m_size;
};

} // namespace

TEST(CDrawSurface, StrokesRectangleOutlinesThroughTheInclusiveCorners)
{
    // The first row covers columns 2 to 2 + 4 - 1 = 5 and rows 3 to 3 + 5 - 1 = 7, and the outline
    // runs through those last pixels, not one beyond them. A rectangle with either side 0 has no
    // outline at all, not even a line along the other side.
    struct Row
    {
        const char* name;
        C2DRectangle rectangle;
        bool inks;
    };
    const Row rows[] = {
        {"4 x 5 at (2, 3)", {2, 3, 4, 5}, true},
        {"width 0", {2, 3, 0, 5}, false},
        {"height 0", {2, 3, 4, 0}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CViewFixture f;
        // A view context must not yield the software surface, or the rows below would test the
        // wrong drawing path.
        EXPECT_EQ(nullptr, dynamic_cast<CBitmapSurface*>(f.surface.get()));
        f.surface->SetPenColor(CColor(255, 255, 255));
        f.surface->DrawRectangle(row.rectangle);
        // Counts over the whole bitmap, so that ink in an unexpected place also fails the empty
        // rectangles.
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                inked += f.At(x, y) != 0;
        if (!row.inks)
        {
            EXPECT_EQ(0, inked);
            continue;
        }
        GraphicsTest::SavePicture(f.backing, "rectangle-outline");
        // The four corners come first, then one or more points between them on each side.
        for (const C2DPoint& p : {C2DPoint(2, 3), C2DPoint(5, 3), C2DPoint(5, 7), C2DPoint(2, 7), C2DPoint(4, 3),
                                  C2DPoint(2, 5), C2DPoint(5, 6), C2DPoint(3, 7)})
            EXPECT_NE(0u, f.At(p.x, p.y)) << p.x << ", " << p.y;
        // Columns 3 to 4 and rows 4 to 6 are what the outline encloses; ink here would mean a fill
        // or a pen wider than one pixel.
        for (int y = 4; y <= 6; ++y)
            for (int x = 3; x <= 4; ++x)
                EXPECT_EQ(0u, f.At(x, y)) << "inside at " << x << ", " << y;
        // One column right of the inclusive edge at 5, and below it one row under the edge at 7.
        EXPECT_EQ(0u, f.At(6, 5));
        EXPECT_EQ(0u, f.At(3, 8));
    }
}

// SetOrigin moves relative to the current origin and does not replace it, while GetOrigin reads
// the native transform back with its sign turned.
TEST(CDrawSurface, AddsOriginsAndReportsTheNegatedNativeTranslation)
{
    CViewFixture f;
    const CGAffineTransform start = CGContextGetCTM(f.surface->GetNativeContext());
    // Opposite moves must cancel exactly, leaving the transform equal to the first one and not
    // merely close to it.
    f.surface->SetOrigin(C2DPoint(5, 5));
    f.surface->SetOrigin(C2DPoint(-5, -5));
    EXPECT_TRUE(CGAffineTransformEqualToTransform(start, CGContextGetCTM(f.surface->GetNativeContext())));
    f.surface->SetOrigin(C2DPoint(5, 5));
    f.surface->SetOrigin(C2DPoint(5, 5));
    // Native translation (10, 16 - 10) on the flipped view.
    EXPECT_EQ(C2DPoint(-10, -6), f.surface->GetOrigin());
    f.surface->SetFillColor(CColor(0, 0, 255));
    f.surface->FillRectangle(C2DRectangle(0, 0, 1, 1));
    // Two moves of 5 add up to 10, so the one-pixel rectangle at (0, 0) lands on (10, 10). Had the
    // second call replaced the first, it would be at (5, 5), which the next line rules out.
    EXPECT_EQ(255, GraphicsTest::Blue(f.At(10, 10)));
    EXPECT_EQ(0, GraphicsTest::Blue(f.At(5, 5)));
    // The clip is given in moved coordinates: the view's left edge, 10 pixels before the new
    // origin, reads as -10, while the width stays 16.
    EXPECT_EQ(C2DRectangle(-10, -10, 16, 16).width, f.surface->GetClipRectangle().width);
    EXPECT_EQ(-10, f.surface->GetClipRectangle().x);
}

TEST(CDrawSurface, OriginsAndClipsBeyondTheIntRangeHoldAtTheRange)
{
    // Offsets add up past the int range, or a scale makes the clip wider than it: each value
    // holds at the nearest end of the range, and the software surface reaches no pixel from an
    // origin so far away (the view's drawing is the native context's).
    struct Row
    {
        const char* name;
        bool bitmap; // a software surface over a 16 x 16 bitmap, else a view of 16 x 16
        std::function<void(IDrawSurface&)> move;
        // The two kinds of surface report opposite signs. After two moves by INT_MAX the software
        // surface gives the held sum, INT_MAX on both axes. The view gives the negated
        // translation: x becomes INT_MIN, but y, whose native translation is 16 - 2 x INT_MAX,
        // comes out at INT_MAX.
        C2DPoint origin;
        C2DRectangle clip;
        int inked; // more pixels than these are inked (-1: not drawn), none when 0
    };
    // The offset is captured by value because the returned function is called long after this
    // parameter is gone.
    const auto twice = [](C2DPoint offset) {
        return [offset](IDrawSurface& surface) {
            surface.SetOrigin(offset);
            surface.SetOrigin(offset);
        };
    };
    // Scales the native context behind the surface's back. The 16-pixel clip, seen through the
    // inverse scale, is 16 / 1e-9 = 1.6e10 units wide, well over 2147483647, so its sides hold at
    // INT_MAX.
    const auto scaled = [](IDrawSurface& surface) {
        CGContextScaleCTM(surface.GetNativeContext(), 1e-9f, 1e-9f);
    };
    // In the last row the 9 + 1 stands for the diagonal from (0, 0) to (8, 8) with both ends and
    // the point at (0, 8). More than 10 is required, so the float line or float point must add
    // pixels too, and the drawing cannot have shrunk with the native scale.
    const Row rows[] = {
        {"view, past the int maximum", false, twice(C2DPoint(INT_MAX, INT_MAX)), C2DPoint(INT_MIN, INT_MAX),
         C2DRectangle(INT_MIN, INT_MIN, 16, 16), -1},
        {"view, past the int minimum", false, twice(C2DPoint(INT_MIN, INT_MIN)), C2DPoint(INT_MAX, INT_MIN),
         C2DRectangle(INT_MAX, INT_MAX, 16, 16), -1},
        {"view, a clip wider than the range", false, scaled, C2DPoint(0, -16), C2DRectangle(0, 0, INT_MAX, INT_MAX),
         -1},
        {"bitmap, past the int maximum", true, twice(C2DPoint(INT_MAX, INT_MAX)), C2DPoint(INT_MAX, INT_MAX),
         C2DRectangle(INT_MIN, INT_MIN, 16, 16), 0},
        {"bitmap, past the int minimum", true, twice(C2DPoint(INT_MIN, INT_MIN)), C2DPoint(INT_MIN, INT_MIN),
         C2DRectangle(INT_MAX, INT_MAX, 16, 16), 0},
        {"bitmap, a clip wider than the range", true, scaled, C2DPoint(0, 0), C2DRectangle(0, 0, INT_MAX, INT_MAX),
         9 + 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CDIBBitmap bitmap(C2DSize(16, 16), 32);
        CViewFixture view;
        // Stays empty for the view rows, which use the fixture's surface. It is declared after the
        // bitmap, so it is destroyed before it.
        std::unique_ptr<IDrawSurface> own(row.bitmap ? bitmap.CreateDrawSurface() : nullptr);
        IDrawSurface& surface = row.bitmap ? *own : *view.surface;
        row.move(surface);
        EXPECT_EQ(row.origin, surface.GetOrigin());
        const C2DRectangle clip = surface.GetClipRectangle();
        EXPECT_EQ(row.clip.x, clip.x);
        EXPECT_EQ(row.clip.y, clip.y);
        EXPECT_EQ(row.clip.width, clip.width);
        EXPECT_EQ(row.clip.height, clip.height);
        if (row.inked < 0)
            continue;
        // With the origin held at INT_MAX, the point at INT_MIN + 5 would come to INT_MAX +
        // INT_MIN + 5 = 4 in plain addition, that is pixel (4, 4). The sum has to be judged with
        // the true offset, which is why these rows expect no ink.
        surface.SetPenColor(CColor(255, 255, 255));
        surface.DrawLine(C2DPoint(0, 0), C2DPoint(8, 8));
        surface.DrawPoint(C2DPoint(0, 8));
        // Moved by an origin held at the int maximum, this point would land on the bitmap.
        surface.DrawPoint(C2DPoint(INT_MIN + 5, INT_MIN + 5));
        surface.DrawFloatLine(C2DFloatPoint(0, 0), C2DFloatPoint(8, 0));
        surface.DrawFloatPoint(C2DFloatPoint(4.5f, 4.5f));
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                inked += (row.bitmap ? GraphicsTest::BitmapWord(bitmap, x, y) : view.At(x, y)) != 0;
        if (row.inked == 0)
            EXPECT_EQ(0, inked);
        else
            EXPECT_GT(inked, row.inked);
    }
}

TEST(CDrawSurface, HandsOutOneBitmapAdapterOnlyForBitmapContexts)
{
    CViewFixture view;
    EXPECT_EQ(nullptr, view.surface->GetBitmap());
    EXPECT_EQ(nullptr, view.surface->GetConstBitmap());

    CDIBBitmap bitmap(C2DSize(4, 4), 32);
    // The context still belongs to the bitmap, so the surface is given a reference of its own to
    // hold.
    CDrawSurface surface(CGContextRetain(bitmap.GetNativeContext()));
    IBitmap* adapter = surface.GetBitmap();
    ASSERT_NE(nullptr, adapter);
    // Repeated calls and the const getter must return one and the same adapter, and the adapter
    // must expose the bitmap's own memory, not a copy of it.
    EXPECT_EQ(adapter, surface.GetBitmap());
    EXPECT_EQ(adapter, surface.GetConstBitmap());
    EXPECT_EQ(bitmap.GetData(), adapter->GetData());
}

TEST(CDrawSurface, DrawsImagePartsUprightAndUnscaledAtTheDestination)
{
    std::unique_ptr<CSharedImage> image(PatternImage(6, 5));
    struct Row
    {
        const char* name;
        C2DPoint source;
        C2DSize size;
        C2DPoint destination;
    };
    // In the second row, source pixel (2, 1) goes to (7, 9) and must read red 45 and green 35
    // there. A source offset counted from the bottom would give another green.
    const Row rows[] = {
        {"the whole image", {0, 0}, {6, 5}, {3, 4}},
        {"a part", {2, 1}, {3, 2}, {7, 9}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CViewFixture f;
        f.surface->DrawImage(*image, row.source, row.destination, row.size);
        for (int y = 0; y < row.size.height; ++y)
            for (int x = 0; x < row.size.width; ++x)
            {
                const std::uint32_t got = f.At(row.destination.x + x, row.destination.y + y);
                EXPECT_EQ(20 * (row.source.x + x) + 5, GraphicsTest::Red(got)) << x << ", " << y;
                EXPECT_EQ(30 * (row.source.y + y) + 5, GraphicsTest::Green(got)) << x << ", " << y;
            }
        // The neighbours right of, below and diagonally before the destination stay untouched. For
        // the part, the image has further pixels on those sides, so drawing the whole image behind
        // a loose clip would be caught.
        EXPECT_EQ(0u, f.At(row.destination.x + row.size.width, row.destination.y));
        EXPECT_EQ(0u, f.At(row.destination.x, row.destination.y + row.size.height));
        EXPECT_EQ(0u, f.At(row.destination.x - 1, row.destination.y - 1));
    }
}

TEST(CDrawSurface, DrawsBitmapsWithConstantOpacityAndNothingWithoutPixels)
{
    CDIBBitmap white(C2DSize(4, 4), 32);
    std::unique_ptr<IDrawSurface> paint(white.CreateDrawSurface());
    paint->SetFillColor(CColor(255, 255, 255));
    paint->FillRectangle(C2DRectangle(0, 0, 4, 4));
    paint.reset();

    // An opaque black ground makes the opacity readable: white at 128 of 255 over black gives a
    // red of about 128, and the tolerance of 1 allows for rounding.
    CViewFixture f;
    f.surface->SetFillColor(CColor(0, 0, 0));
    f.surface->FillRectangle(C2DRectangle(0, 0, 16, 16));
    f.surface->DrawBitmapWithAlpha(white, C2DPoint(0, 0), C2DPoint(2, 2), C2DSize(4, 4), 128);
    // Only a 2 x 2 part is asked for, so it covers columns and rows 10 to 11; (12, 12) stays black
    // although the bitmap has more white to offer.
    f.surface->DrawBitmap(white, C2DPoint(1, 1), C2DPoint(10, 10), C2DSize(2, 2));
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            EXPECT_NEAR(128, GraphicsTest::Red(f.At(x, y)), 1) << x << ", " << y;
    EXPECT_EQ(0, GraphicsTest::Red(f.At(6, 2)));
    EXPECT_EQ(255, GraphicsTest::Red(f.At(11, 11)));
    EXPECT_EQ(0, GraphicsTest::Red(f.At(12, 12)));
    // The alpha was restored with the state.
    f.surface->FillRectangle(C2DRectangle(14, 14, 1, 1));
    f.surface->SetFillColor(CColor(255, 255, 255));
    f.surface->FillRectangle(C2DRectangle(14, 14, 1, 1));
    // If the opacity of 128 were still in force, white over black would read about 128 here.
    EXPECT_EQ(255, GraphicsTest::Red(f.At(14, 14)));

    // A bitmap of 0 x 0 has no pixels to draw, and both calls must leave the black at (0, 0) as it
    // is, even with a source size that asks for 4 x 4.
    CDIBBitmap empty(C2DSize(0, 0), 32);
    f.surface->DrawBitmap(empty, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(4, 4));
    f.surface->DrawBitmapStretched(empty, C2DRectangle(0, 0, 4, 4), C2DRectangle(0, 0, 8, 8));
    EXPECT_EQ(0, GraphicsTest::Red(f.At(0, 0)));
}

TEST(CDrawSurface, StretchesTheSourcePartOverTheDestination)
{
    std::unique_ptr<CSharedImage> image(PatternImage(4, 4));
    CViewFixture f;
    // Each of the 2 x 2 source pixels spreads over 4 x 4 destination pixels, in columns and rows 4
    // to 11. Pixel (11, 11) therefore shows source (1, 1), with red 20 + 5 = 25 and green 30 + 5 =
    // 35. Source column 2, whose red is 45, must not bleed in at the edge.
    f.surface->DrawImageStretched(*image, C2DRectangle(0, 0, 2, 2), C2DRectangle(4, 4, 8, 8));
    // Upright: the top-left source pixel is at the top-left, the bottom-right at the bottom-right.
    EXPECT_NEAR(5, GraphicsTest::Red(f.At(4, 4)), 1);
    EXPECT_NEAR(5, GraphicsTest::Green(f.At(4, 4)), 1);
    EXPECT_NEAR(25, GraphicsTest::Red(f.At(11, 11)), 1);
    EXPECT_NEAR(35, GraphicsTest::Green(f.At(11, 11)), 1);
    EXPECT_EQ(0u, f.At(12, 12));
    EXPECT_EQ(0u, f.At(3, 3));
}

TEST(CDrawSurface, DrawsLayersUprightAndStretchesThemUnflipped)
{
    CViewFixture f(16, 16);
    CTestLayer layer(f.surface->GetNativeContext(), C2DSize(4, 4));
    // Red along the layer's top edge (its y-up space: the highest row).
    CGContextRef layerContext = CGLayerGetContext(layer.GetNativeLayer());
    CGContextSetRGBFillColor(layerContext, 1, 0, 0, 1);
    CGContextFillRect(layerContext, CGRectMake(0, 3, 4, 1));
    // The layer covers rows 2 to 5, so upright means red in row 2 and none in row 5.
    f.surface->DrawLayer(layer, C2DPoint(2, 2));
    EXPECT_EQ(255, GraphicsTest::Red(f.At(3, 2)));
    EXPECT_EQ(0, GraphicsTest::Red(f.At(3, 5)));
    // The backing is still empty here, so the stored red is the colour already multiplied by its
    // opacity, about 128.
    f.surface->DrawLayerWithAlpha(layer, C2DPoint(8, 2), 128);
    EXPECT_NEAR(128, GraphicsTest::Red(f.At(9, 2)), 1);
    // Without the flip, in the y-down view the top edge lands at the bottom.
    f.surface->DrawLayerStretched(layer, C2DRectangle(2, 8, 4, 4));
    EXPECT_EQ(0, GraphicsTest::Red(f.At(3, 8)));
    EXPECT_EQ(255, GraphicsTest::Red(f.At(3, 11)));
}

TEST(CDrawSurface, KeepsThePenColourOnAStackBesideTheNativeState)
{
    CViewFixture f;
    auto* surface = dynamic_cast<CDrawSurface*>(f.surface.get());
    // The stack is traced by colour: red is saved, then green, then blue is set without a save.
    // The first restore brings back green and the second red.
    surface->SetPenColor(CColor(255, 0, 0));
    surface->SaveState();
    surface->SetPenColor(CColor(0, 255, 0));
    surface->SaveState();
    surface->SetPenColor(CColor(0, 0, 255));
    surface->RestoreState();
    EXPECT_EQ(255, surface->GetPenColor().g);
    surface->RestoreState();
    EXPECT_EQ(255, surface->GetPenColor().r);
    // One restore more than there were saves: with nothing left on the stack, the pen stays red.
    surface->RestoreState();
    EXPECT_EQ(255, surface->GetPenColor().r);
    // The native stroke colour came back with the state too.
    surface->DrawLine(C2DPoint(1, 1), C2DPoint(8, 1));
    EXPECT_EQ(255, GraphicsTest::Red(f.At(4, 1)));
    EXPECT_EQ(0, GraphicsTest::Green(f.At(4, 1)));
}

// Ownership is checked by counting references. DetachContext hands the surface's reference to the
// caller, after which the surface has no context: its calls draw nothing and its destruction
// releases nothing.
TEST(CreateDrawSurfaceForContext, LeavesADetachedContextToItsOwner)
{
    EXPECT_EQ(nullptr, CreateDrawSurfaceForContext(nullptr));
    CViewFixture f;
    CGContextRef view = f.surface->GetNativeContext();
    // A second reference keeps the context alive for the count at the end, whatever the surface
    // does. The count is taken after it and only compared with itself, since its absolute value
    // means nothing.
    CGContextRetain(view);
    const CFIndex count = CFGetRetainCount(view);
    EXPECT_EQ(view, f.surface->DetachContext());
    EXPECT_EQ(nullptr, f.surface->GetNativeContext());
    f.surface->SetPenColor(CColor(255, 255, 255));
    f.surface->SetFillColor(CColor(255, 255, 255));
    f.surface->DrawLine(C2DPoint(0, 0), C2DPoint(9, 9));
    f.surface->FillRectangle(C2DRectangle(0, 0, 16, 16));
    f.surface.reset();
    EXPECT_EQ(count, CFGetRetainCount(view));
    // Both the line and the filled rectangle would have covered (4, 4).
    EXPECT_EQ(0u, f.At(4, 4));
    // Two references are due: the one retained above and the one the surface gave up when it was
    // detached.
    CGContextRelease(view);
    CGContextRelease(view);
}
