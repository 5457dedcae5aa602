/*
 * Tests a joystick that moves a thumb picture over a plane, with one parameter each for x, y and
 * z. The margins bound the thumb's centre, so a size of 100 and margins of 10 leave 80 pixels of
 * travel, and that travel is also the range that turns a drag into a value. Changing a parameter
 * moves the thumb, and dragging changes the parameters, so the tests go both ways. Recorded draw
 * calls, redraw rectangles and rendered pixels show that nothing but the thumb is painted and that
 * a move redraws no more than it must.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "core/TIArgCommand.h"
#include "datamodel/CCaptureParam.h"
#include "graphics/CDIBBitmap.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIImageParamJoystick.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;
using Orvex::DataModel::Objects::CCaptureParam;
using WidgetsTest::Box;
using WidgetsTest::CKeyEvent;
using WidgetsTest::CMouseEvent;
using WidgetsTest::CWheelEvent;

namespace {

/// Records the rectangles a drawer asks to redraw.
struct SRedraws : Core::TIArgCommand<C2DRectangle const&>
{
    // Keeps the rectangle as a plain tuple of x, y, width and height, which the tests can compare
    // as a list.
    void Execute(C2DRectangle const& r) override { seen.push_back(Box(r)); }
    std::vector<std::tuple<int, int, int, int>> seen;
};

/// A 100 x 100 joystick with margins 10 and a 20 x 20 thumb (a disc on a transparent ground
/// whose mask is the disc), x and y continuous from 0 to 1 at 0.
struct SJoystick
{
    SJoystick()
    {
        for (CCaptureParam* p : {&x, &y, &z})
        {
            OrvexTest::Describe(*p, {2, 0.0f, 1.0f, 0.5f});
            // Starts at the minimum and not at the default of 0.5, so the thumb begins at the
            // bottom left.
            p->SetValue(0.0f);
        }
        thumb.reset(WidgetsTest::MakeImage(20, 20, [](int px, int py) {
            int const dx = px - 10, dy = py - 10;
            // Pixels less than 9 from (10, 10) belong to the disc. The picture's corner at (0, 0)
            // has 100 + 100 = 200, well over 81, so it stays transparent and outside the mask.
            return dx * dx + dy * dy < 81 ? 0xFFE0A020u : 0u;
        }));
        mask = WidgetsTest::MakeMask(20, 20, [](int px, int py) {
            int const dx = px - 10, dy = py - 10;
            return dx * dx + dy * dy < 81 ? 0xFFFFFFFFu : 0xFF000000u;
        });
        joystick = std::make_unique<CGUIImageParamJoystick>(x, y, z);
        // The same picture goes into all five states, so the tests don't depend on which state is
        // drawn.
        for (int state = 0; state < 5; ++state)
            Graphics().SetStateAlphaImage(state, *thumb, mask.get(), 255);
        Graphics().SetHMargin(10);
        Graphics().SetVMargin(10);
        joystick->SetSize(C2DSize(100, 100));
    }
    CImageJoystickGraphics& Graphics() { return joystick->GetJoystickGraphics(); }
    void Drag(C2DPoint from, C2DPoint to)
    {
        auto& mouse = *joystick->GetMouseTarget();
        mouse.OnLeftButtonDown(CMouseEvent(from.x, from.y));
        mouse.OnMouseDrag(CMouseEvent(to.x, to.y));
        mouse.OnLeftButtonUp(CMouseEvent(to.x, to.y));
    }

    CCaptureParam x, y, z;
    std::unique_ptr<Graphics::CSharedImage> thumb;
    std::unique_ptr<Graphics::CDIBBitmap> mask;
    std::unique_ptr<CGUIImageParamJoystick> joystick;
};

} // namespace

// The centre lies at x = 10 + 80 * value and y = 90 - 80 * value, since y grows upwards on the
// joystick but downwards in pixels. For (0.5, 0.25) that is (50, 70), and half the thumb's size
// less gives the top left corner (40, 60).
TEST(CGUIImageParamJoystick, PlacesTheThumbCentredOnThePositionsInsideTheMargins)
{
    struct
    {
        char const* name;
        float x, y;
        C2DPoint topLeft;
    } const rows[] = {
        {"at (0, 0): centre (hm, H - vm)", 0.0f, 0.0f, {0, 80}},
        {"at (1, 1): centre (W - hm, vm)", 1.0f, 1.0f, {80, 0}},
        {"at (0.5, 0.25)", 0.5f, 0.25f, {40, 60}},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SJoystick j;
        j.x.SetValue(row.x);
        j.y.SetValue(row.y);
        EXPECT_EQ(j.Graphics().GetThumbPosition(), row.topLeft);
        WidgetsTest::CRecordingSurface surface;
        j.Graphics().Draw(surface, nullptr);
        auto const images = surface.Calls("alpha image");
        ASSERT_EQ(images.size(), 1u) << "only the thumb is painted";
        EXPECT_EQ(Box(images[0].destination), Box(C2DRectangle(row.topLeft, C2DSize(20, 20))));
        C2DPoint centre = row.topLeft;
        centre += C2DPoint(10, 10);
        EXPECT_TRUE(j.joystick->GetGraphics()->HitTest(centre)) << "the thumb's disc is hit";
        C2DPoint corner = row.topLeft;
        EXPECT_FALSE(j.joystick->GetGraphics()->HitTest(corner)) << "outside the disc's mask";
        // A point away from the thumb in each row: (50, 19), (50, 99) and (50, 39). The joystick
        // has no ground of its own to be hit there.
        EXPECT_FALSE(j.joystick->GetGraphics()->HitTest(C2DPoint(50, 99 - row.topLeft.y)));
    }
}

// Each drag starts at the thumb's current centre and ends where the centre should arrive, so a
// wrong scale would show as a wrong value.
TEST(CGUIImageParamJoystick, DragsPixelForPixelWithTheThumbsTravelAsPixelRange)
{
    SJoystick j;
    j.Drag(C2DPoint(10, 90), C2DPoint(90, 90));
    EXPECT_FLOAT_EQ(j.x.GetValue(), 1.0f) << "80 pixels right take x from 0 to 1";
    j.Drag(C2DPoint(90, 90), C2DPoint(90, 50));
    EXPECT_FLOAT_EQ(j.y.GetValue(), 0.5f) << "40 pixels up";
    EXPECT_NE(j.joystick->GetPushableState().GetValue(), PushableWidget::kPushed) << "never pushed";

    // The horizontal travel shrinks to 100 - 2 * 20 = 60. At x = 1 the thumb's centre is now at
    // 80, which is where the next drag starts; 30 pixels to the left are half the travel.
    j.Graphics().SetHMargin(20);
    EXPECT_EQ(j.joystick->GetMouseControl().GetXPixelRange(), 60.0f) << "the margin changes the scale at once";
    EXPECT_EQ(j.joystick->GetKeyboardControl().GetXPixelRange(), 60.0f);
    j.Drag(C2DPoint(80, 50), C2DPoint(50, 50));
    EXPECT_FLOAT_EQ(j.x.GetValue(), 0.5f) << "30 of 60 pixels left";
    EXPECT_EQ(j.Graphics().GetThumbPosition(), C2DPoint(40, 40));

    // The new width less both margins of 20 gives 100. The z range doesn't come from the thumb's
    // travel, so it isn't touched.
    j.joystick->SetSize(C2DSize(140, 100));
    EXPECT_EQ(j.joystick->GetMouseControl().GetXPixelRange(), 100.0f) << "resizing rescales the drag";
    EXPECT_EQ(j.joystick->GetMouseControl().GetZPixelRange(), 40.0f) << "z keeps its range";
}

TEST(CGUIImageParamJoystick, AMoveFromElsewhereRedrawsTheOldAndTheNewThumbOnly)
{
    SJoystick j;
    SRedraws redraws;
    j.Graphics().GetRedrawEvent().Connect(&redraws);
    // Set on the parameter and not through the mouse, as another control or a preset might do it.
    // The old place must be redrawn as well, or a copy of the thumb would remain there.
    j.x.SetValue(0.5f);
    EXPECT_EQ(redraws.seen, (std::vector<std::tuple<int, int, int, int>>{{0, 80, 20, 20}, {40, 80, 20, 20}}));
    redraws.seen.clear();
    j.Graphics().SetVMargin(0);
    EXPECT_EQ(redraws.seen.back(), Box(C2DRectangle(0, 0, 100, 100))) << "a margin redraws everything";
    // The recorder is declared after the joystick and destroyed before it, so it must leave the
    // event while both still exist.
    j.Graphics().GetRedrawEvent().Disconnect(&redraws);
}

TEST(CGUIImageParamJoystick, WithOnlyAnXParameterAVerticalDragAndZChangeNothing)
{
    SJoystick j;
    j.joystick->GetYControl().SetEnabled(false);
    j.joystick->GetZControl().SetEnabled(false);
    j.joystick->SetZEnabled(false);
    // The drag goes 40 pixels right and 40 up. Only x may follow, by 40 / 80 = 0.5.
    j.Drag(C2DPoint(10, 90), C2DPoint(50, 50));
    EXPECT_FLOAT_EQ(j.x.GetValue(), 0.5f);
    EXPECT_EQ(j.y.GetValue(), 0.0f);
    // The wheel and '+' are tried as inputs for z. It starts at its minimum, so a step upwards
    // would be seen.
    j.joystick->GetMouseTarget()->OnMouseWheel(CWheelEvent(3));
    j.joystick->GetKeyboardTarget()->OnKeyDown(CKeyEvent::Character('+'));
    j.joystick->GetKeyboardTarget()->OnKeyUp(CKeyEvent::Character('+'));
    EXPECT_EQ(j.z.GetValue(), 0.0f);
}

// At (0.5, 0.5) the thumb covers 40 to 59 in both directions. Pixel (50, 50) is the middle of the
// disc; (41, 41) is (1, 1) in the thumb, outside the disc, so the ground of 30, 30, 60, or
// 0x1E1E3C, must show through. The top byte is masked off, as only the colours matter here.
TEST(CGUIImageParamJoystick, DrawsItsThumbOverWhatLiesBehind)
{
    SJoystick j;
    j.x.SetValue(0.5f);
    j.y.SetValue(0.5f);
    Graphics::CDIBBitmap target(C2DSize(100, 100), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface());
    surface->SetFillColor(Graphics::CColor(30, 30, 60));
    surface->FillRectangle(C2DRectangle(0, 0, 100, 100));
    j.joystick->GetGraphics()->Draw(*surface, nullptr);
    surface.reset();
    WidgetsTest::SavePicture(target, "joystick-centre");
    EXPECT_EQ(WidgetsTest::Word(target, 50, 50) & 0xFFFFFFu, 0xE0A020u) << "the disc's centre";
    EXPECT_EQ(WidgetsTest::Word(target, 41, 41) & 0xFFFFFFu, 0x1E1E3Cu) << "the thumb's transparent corner";
    EXPECT_EQ(WidgetsTest::Word(target, 5, 5) & 0xFFFFFFu, 0x1E1E3Cu) << "nothing painted elsewhere";
}
