/*
 * Checks a group box drawn from nine images, numbered 0 to 3 for the corners, 4 to 7 for the edges
 * and 8 for the centre. Images go into the box first and the size second, because the layout is
 * worked out when the size is set. The first two tests ask the graphics object directly for
 * positions, areas, opacity and hits. The last puts the widget in a native window and compares the
 * pixels with the areas the box itself reports. One solid colour per part tells which part painted
 * a pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "tests/widgets/support/NativeWidgetsSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "tests/widgets/support/WindowPictures.h"
#include "widgets/gui/CGUIImageGroupBox.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;
using WidgetsTest::Box;

namespace {

std::pair<int, int> Dims(C2DSize const& s) { return {s.width, s.height}; }

/// A solid colour per part, as 0xRRGGBB.
std::uint32_t PartColour(int part) { return 0x102030u + std::uint32_t(part) * 0x1A0C00u + std::uint32_t(part * 20); }

/// Nine solid images of w x h, part i of PartColour(i); parts listed in skip stay empty.
struct SNineImages
{
    SNineImages(int w, int h)
    {
        for (int i = 0; i < 9; ++i)
        {
            // The steps between parts never carry from one colour byte into the next: part 1 gives
            // 0x2A2C44 and part 8 gives 0xE080D0. The top byte makes the image opaque, while the
            // window comparison further down uses the colour without it.
            std::uint32_t const colour = 0xFF000000u | PartColour(i);
            images[i].reset(WidgetsTest::MakeImage(w, h, [colour](int, int) { return colour; }));
        }
    }
    void SetOn(CImageGroupBoxGraphics& box, std::initializer_list<int> parts)
    {
        for (int i : parts)
            box.SetPartImage(i, *images[i], nullptr);
    }
    std::unique_ptr<Graphics::CSharedImage> images[9];
};

} // namespace

// With 10 x 10 images the edges take what the corners leave: in a 100 x 60 box the top edge is 100
// - 10 - 10 = 80 wide. In a 15 x 15 box the far corner starts at 15 - 10 = 5 and overlaps the near
// one, and the edge width stops at 0 instead of becoming -5.
TEST(CImageGroupBoxGraphics, LaysTheNinePartsOutOnEverySetSize)
{
    struct
    {
        char const* name;
        C2DSize box;
        int part;
        C2DPoint position;
        C2DSize area;
    } const rows[] = {
        {"top-left corner", {100, 60}, 0, {0, 0}, {10, 10}},
        {"top-right corner", {100, 60}, 1, {90, 0}, {10, 10}},
        {"bottom-left corner", {100, 60}, 2, {0, 50}, {10, 10}},
        {"bottom-right corner", {100, 60}, 3, {90, 50}, {10, 10}},
        {"top edge", {100, 60}, 4, {10, 0}, {80, 10}},
        {"left edge", {100, 60}, 5, {0, 10}, {10, 40}},
        {"right edge", {100, 60}, 6, {90, 10}, {10, 40}},
        {"bottom edge", {100, 60}, 7, {10, 50}, {80, 10}},
        {"centre", {100, 60}, 8, {10, 10}, {80, 40}},
        {"a box smaller than two corners: overlapping corners", {15, 15}, 3, {5, 5}, {10, 10}},
        {"a box smaller than two corners: no top edge", {15, 15}, 4, {10, 0}, {0, 10}},
        {"a box smaller than two corners: no centre", {15, 15}, 8, {10, 10}, {0, 0}},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        CImageGroupBoxGraphics box;
        SNineImages images(10, 10);
        images.SetOn(box, {0, 1, 2, 3, 4, 5, 6, 7, 8});
        box.SetSize(row.box);
        EXPECT_EQ(box.GetPartPosition(row.part), row.position);
        EXPECT_EQ(Dims(box.GetPartArea(row.part)), Dims(row.area));
    }

    CImageGroupBoxGraphics box;
    SNineImages images(10, 10);
    images.SetOn(box, {8});
    box.SetSize(C2DSize(100, 60));
    EXPECT_EQ(Dims(box.GetPartArea(8)), Dims(C2DSize(100, 60))) << "the centre alone tiles the whole box";
    images.SetOn(box, {0, 4});
    EXPECT_EQ(box.GetPartPosition(8), C2DPoint(0, 0)) << "images set after the size wait for the next one";
    box.SetSize(C2DSize(100, 60));
    // The top row now pushes the centre down by 10. Its x stays 0 although corner 0 is 10 wide, as
    // no left edge image (part 5) is set.
    EXPECT_EQ(box.GetPartPosition(8), C2DPoint(0, 10)) << "the same size lays out again";
}

TEST(CImageGroupBoxGraphics, IsOpaqueOnlyWithNineOpaqueImagesAndHitOnlyOnTheirPixels)
{
    SNineImages images(10, 10);
    CImageGroupBoxGraphics all;
    images.SetOn(all, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    all.SetSize(C2DSize(100, 60));
    EXPECT_FALSE(all.IsTransparent());
    // The corner starts at (90, 0), so the point becomes (5, 5) in its image; untranslated, x 95
    // would lie outside the 10 pixels.
    EXPECT_TRUE(all.HitTest(C2DPoint(95, 5))) << "the top-right corner, in its own coordinates";

    CImageGroupBoxGraphics centre;
    images.SetOn(centre, {8});
    centre.SetSize(C2DSize(100, 60));
    // The centre alone covers the full 100 x 60 with opaque pixels, yet the box still counts as
    // transparent: the answer depends on the set of images, not on the covered area.
    EXPECT_TRUE(centre.IsTransparent());

    CImageGroupBoxGraphics corners;
    images.SetOn(corners, {0, 1, 2, 3});
    corners.SetSize(C2DSize(100, 60));
    // The last pixel of the box: corner 3 starts at (90, 50), which makes this (9, 9) in its
    // image.
    EXPECT_TRUE(corners.HitTest(C2DPoint(99, 59)));
    EXPECT_FALSE(corners.HitTest(C2DPoint(50, 30))) << "no centre image";
    EXPECT_FALSE(corners.HitTest(C2DPoint(100, 30))) << "outside the box";
}

TEST(CGUIImageGroupBox, RendersEachPartsColourExactlyOverItsAreaInAWindow)
{
    WidgetsTest::CNativeWindowFixture fixture(120, 80);
    SNineImages images(10, 10);
    auto* ground = new Graphics::CColorDrawer(Graphics::CColor(0, 0, 0), false);
    ground->SetSize(C2DSize(120, 80));
    auto* root = new GUI::LightWidgets::CGraphicsLightWidget(ground, true);
    auto* box = new CGUIImageGroupBox;
    images.SetOn(box->GetGroupBoxGraphics(), {0, 1, 2, 3, 4, 5, 6, 7, 8});
    box->SetSize(C2DSize(100, 60));
    box->SetPosition(C2DPoint(10, 10));
    root->AddChild(box, true);
    EXPECT_FALSE(box->AcceptsMouse()) << "passive unless asked";
    GUI::CLightWidgetAdapter adapter(root, true);
    ASSERT_TRUE(adapter.CreateInWidget(fixture.container));

    WidgetsTest::SaveWindowPicture(fixture.NativeWindow(), "group-box");
    WidgetsTest::SWindowPixels const window(fixture.NativeWindow());
    // The picture may be larger than the content; these bounds keep the reads below inside it.
    ASSERT_GE(window.width, 120);
    ASSERT_GE(window.height, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
        {
            // Outside the box the black ground shows, hence 0. Inside, the nine areas cover 6000 =
            // 100 x 60 pixels without overlap, so the order of the parts doesn't matter. The 10
            // added below is the widget's position.
            std::uint32_t expected = 0;
            for (int part = 0; part < 9; ++part)
            {
                C2DPoint p = box->GetGroupBoxGraphics().GetPartPosition(part);
                C2DSize a = box->GetGroupBoxGraphics().GetPartArea(part);
                if (x >= 10 + p.x && x < 10 + p.x + a.width && y >= 10 + p.y && y < 10 + p.y + a.height)
                    expected = PartColour(part);
            }
            ASSERT_EQ(window.At(x, y), expected) << "at " << x << ", " << y;
        }
}
