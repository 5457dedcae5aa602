/*
 * Checks drawers that show part of an image: the widget's state picks the image slot, and for the
 * knob and the meter the parameter's position picks the frame in that strip. A test changes the
 * parameter or the state value, draws onto a recording surface and compares the source rectangle
 * and the native picture of the one recorded call. Images, strip direction and images count are
 * set before FitSizeToImages, because the size comes from them. Redraw and size events are counted
 * by listeners, and the last test compares real pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/TValue.h"
#include "datamodel/CCaptureParam.h"
#include "tests/support/CountingListener.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/controls/CParamViewer.h"
#include "widgets/gui/CGUIImageParamMeterGraphics.h"
#include "widgets/gui/CParamKnobGraphics.h"
#include "widgets/gui/CPushableImageWidgetGraphics.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using Orvex::DataModel::Controls::CParamControl;
using Orvex::DataModel::Controls::CParamViewer;
using Orvex::DataModel::Objects::CCaptureParam;
using WidgetsTest::Box;
using WidgetsTest::CodedImage;
using WidgetsTest::CRecordingSurface;

namespace {

/// A float parameter from 0 to 1, so that value and position agree.
struct SUnitParam
{
    SUnitParam() { OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.0f}); }
    CCaptureParam param;
};

/// Counts the redraw areas a drawer announces.
struct CRedrawCount : Core::TIArgCommand<Core::C2DRectangle const&>
{
    // Counting starts at construction, so changes made while setting up a drawer stay out if the
    // counter is created after them. It must also be declared after the drawer, whose event it
    // still uses when it is destroyed.
    explicit CRedrawCount(Graphics::I2DGraphics& drawer) : drawer(drawer) { drawer.GetRedrawEvent().Connect(this); }
    ~CRedrawCount() override { drawer.GetRedrawEvent().Disconnect(this); }
    void Execute(Core::C2DRectangle const&) override { ++count; }
    Graphics::I2DGraphics& drawer;
    int count = 0;
};

/// The one image part a drawer copied: its source rectangle and the picture it came from.
WidgetsTest::SDrawCall OnlyImage(CRecordingSurface const& surface)
{
    // A failed expectation does not leave the function, as the fatal form needs a void return
    // type; an empty recording therefore yields a default call instead of reading the front of an
    // empty list.
    EXPECT_EQ(1u, surface.calls.size());
    return surface.calls.empty() ? WidgetsTest::SDrawCall() : surface.calls.front();
}

} // namespace

TEST(CParamKnobGraphics, CopiesTheFrameOfThePositionFromTheStripOfTheState)
{
    SUnitParam unit;
    CParamControl control(unit.param);
    Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
    CParamKnobGraphics graphics(control, state);
    std::unique_ptr<Graphics::CSharedImage> strips[5];
    for (int slot = 0; slot < 5; ++slot)
    {
        // Every slot gets an image of its own, so the native picture in the recorded call tells
        // which slot was used.
        strips[slot] = CodedImage(30, 100, slot);
        graphics.SetStateImage(slot, *strips[slot], nullptr);
    }
    graphics.SetImagesCount(5);
    // The strip is 100 rows high and holds 5 frames, so the fitted height is 20; the source
    // rectangles below are multiples of it.
    graphics.FitSizeToImages();
    ASSERT_EQ(30, graphics.GetSize().width);
    ASSERT_EQ(20, graphics.GetSize().height);

    const struct
    {
        float position;
        PushableWidget::EStateValue state;
        int frame;
    } rows[] = {
        {0.0f, PushableWidget::kNormal, 0},   {0.12f, PushableWidget::kNormal, 0},
        {0.13f, PushableWidget::kNormal, 1},  {0.5f, PushableWidget::kNormal, 2},
        {1.0f, PushableWidget::kNormal, 4},   {0.5f, PushableWidget::kPushed, 2},
        {0.5f, PushableWidget::kDisabled, 2}, {0.75f, PushableWidget::kMouseOver, 3},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "position " << row.position << ", state " << row.state);
        // The drawer is not told about either change; it has to follow the state value and the
        // parameter by itself.
        state.SetValue(row.state);
        unit.param.SetValue(row.position);
        CRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        const WidgetsTest::SDrawCall call = OnlyImage(surface);
        EXPECT_EQ(Box(call.source), std::make_tuple(0, 20 * row.frame, 30, 20));
        // Only the source moves along the strip, the destination stays at the origin.
        EXPECT_EQ(Box(call.destination), std::make_tuple(0, 0, 30, 20));
        EXPECT_EQ(call.picture, strips[row.state]->GetNativeImage());
    }
}

TEST(CParamKnobGraphics, RedrawsOnlyWhenTheFrameOrTheStripChanges)
{
    SUnitParam unit;
    CParamControl control(unit.param);
    Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
    CParamKnobGraphics graphics(control, state);
    std::unique_ptr<Graphics::CSharedImage> normal = CodedImage(10, 50, 1), pushed = CodedImage(10, 50, 4);
    graphics.SetStateImage(1, *normal, nullptr);
    graphics.SetStateImage(4, *pushed, nullptr);
    graphics.SetImagesCount(5);
    graphics.FitSizeToImages();
    // Attached after the images, the count and the size are set, so the totals below start from 0.
    CRedrawCount redraws(graphics);

    unit.param.SetValue(0.05f); // still frame 0
    EXPECT_EQ(0, redraws.count);
    unit.param.SetValue(0.3f);
    EXPECT_EQ(1, redraws.count);
    state.SetValue(PushableWidget::kPushed);
    EXPECT_EQ(2, redraws.count);
    state.SetValue(PushableWidget::kPushed);
    EXPECT_EQ(2, redraws.count) << "the same state again";
    state.SetValue(PushableWidget::kFocused);
    EXPECT_EQ(3, redraws.count) << "an empty slot is another picture";
}

// Counts below 1 are raised to 1, and the control gets the raised count as its number of
// positions, so knob and control agree on the steps.
TEST(CParamKnobGraphics, KeepsAtLeastOneFrameAndGivesTheCountToTheControl)
{
    const struct
    {
        int count;
        int frames;
        int positions;
    } rows[] = {{2, 2, 2}, {7, 7, 7}, {1, 1, 1}, {0, 1, 1}, {-3, 1, 1}};
    for (auto const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "images count " << row.count);
        SUnitParam unit;
        // The value is at its maximum before the count is set; the last frame can only appear
        // below if the frame takes the new count into account.
        unit.param.SetValue(1.0f);
        CParamControl control(unit.param);
        Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
        CParamKnobGraphics graphics(control, state);
        // The height 84 divides evenly by 2, 7 and 1, so no row of the strip is left over.
        std::unique_ptr<Graphics::CSharedImage> strip = CodedImage(8, 84, 1);
        graphics.SetStateImage(1, *strip, nullptr);
        graphics.SetImagesCount(row.count);
        graphics.FitSizeToImages();
        EXPECT_EQ(row.frames, graphics.GetImagesCount());
        EXPECT_EQ(row.positions, control.GetTotalPositionsCount());
        EXPECT_EQ(84 / row.frames, graphics.GetSize().height);
        CRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        const WidgetsTest::SDrawCall call = OnlyImage(surface);
        // For 7 frames the height is 84 / 7 = 12 and the last frame starts at row 12 x 6 = 72.
        EXPECT_EQ(Box(call.source), std::make_tuple(0, 84 / row.frames * (row.frames - 1), 8, 84 / row.frames))
            << "the maximum shows the last frame";
    }
}

// The float nearest to 2147483646 is 2147483648, one more than the largest int, so the product has
// to be limited before it becomes an int. No strip is set: the frame is read from the strip drawer
// and nothing is drawn.
TEST(CParamKnobGraphics, AHugeImagesCountStillPicksAFrameOfTheStrip)
{
    // position x (frames - 1) leaves the int range in float arithmetic for such counts.
    const struct
    {
        int count;
        float position;
        int frame;
    } rows[] = {{2147483647, 1.0f, 2147483646}, {2147483647, 0.0f, 0}, {2147483647, 0.5f, 1073741823},
                {2000000001, 1.0f, 2000000000}};
    for (auto const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "images count " << row.count << ", position " << row.position);
        SUnitParam unit;
        CParamControl control(unit.param);
        Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
        CParamKnobGraphics graphics(control, state);
        graphics.SetImagesCount(row.count);
        unit.param.SetValue(row.position);
        const int frame = graphics.GetStripDrawer().GetFrame();
        EXPECT_GE(frame, 0);
        EXPECT_LT(frame, row.count);
        // Floats near this size lie 128 or more apart, so an exact frame cannot be asked for. The
        // comparison is made in double, where the difference cannot overflow.
        EXPECT_NEAR(double(row.frame), double(frame), 256.0) << "float precision, no more";
    }
}

// A size set on the knob reaches its strip drawer too, and each of them announces it once.
TEST(CParamKnobGraphics, SizesTheStripDrawerFirstAndClampsNegativeSides)
{
    SUnitParam unit;
    CParamViewer viewer(unit.param);
    Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
    CParamKnobGraphics graphics(viewer, state);
    OrvexTest::CListening outer(graphics.GetSizeChangedEvent());
    OrvexTest::CListening inner(graphics.GetStripDrawer().GetSizeChangedEvent());
    graphics.SetSize(C2DSize(-4, 12));
    EXPECT_EQ(0, graphics.GetSize().width);
    EXPECT_EQ(12, graphics.GetStripDrawer().GetSize().height);
    EXPECT_EQ(1, outer.Count());
    EXPECT_EQ(1, inner.Count());
    // The width -4 was stored as 0, so this call asks for the size the knob already has and must
    // stay silent.
    graphics.SetSize(C2DSize(0, 12));
    EXPECT_EQ(1, outer.Count()) << "unchanged";
}

// The meter rounds as the knob does: with 3 frames 0.24 x 2 = 0.48 stays at frame 0 and 0.26 x 2 =
// 0.52 gives frame 1. Changing only the state, as between the second and third row, switches the
// picture and keeps the frame.
TEST(CGUIImageParamMeterGraphics, ChoosesTheFrameAsTheKnobAndTheStripFromTheInactiveState)
{
    SUnitParam unit;
    CParamViewer viewer(unit.param);
    Core::TValue<InactiveWidget::EStateValue> state(InactiveWidget::kNormal);
    CGUIImageParamMeterGraphics graphics(viewer, state);
    std::unique_ptr<Graphics::CSharedImage> disabled = CodedImage(12, 36, 0), normal = CodedImage(12, 36, 1);
    graphics.SetStateImage(0, *disabled, nullptr);
    graphics.SetStateImage(1, *normal, nullptr);
    graphics.SetImagesCount(3);
    graphics.FitSizeToImages();
    const struct
    {
        float position;
        InactiveWidget::EStateValue state;
        int frame;
    } rows[] = {{0.24f, InactiveWidget::kNormal, 0},
                {0.26f, InactiveWidget::kNormal, 1},
                {0.26f, InactiveWidget::kDisabled, 1},
                {1.0f, InactiveWidget::kDisabled, 2}};
    for (auto const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "position " << row.position << ", state " << row.state);
        unit.param.SetValue(row.position);
        state.SetValue(row.state);
        CRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        const WidgetsTest::SDrawCall call = OnlyImage(surface);
        EXPECT_EQ(Box(call.source), std::make_tuple(0, 12 * row.frame, 12, 12));
        // State 0 is the disabled one and reads slot 0; the other state used here reads slot 1.
        EXPECT_EQ(call.picture, (row.state == 0 ? disabled : normal)->GetNativeImage());
    }
}

TEST(CGUIImageParamMeterGraphics, ReadsHorizontalStripsColumnByColumn)
{
    SUnitParam unit;
    unit.param.SetValue(1.0f);
    CParamViewer viewer(unit.param);
    Core::TValue<InactiveWidget::EStateValue> state(InactiveWidget::kNormal);
    CGUIImageParamMeterGraphics graphics(viewer, state);
    // Set before the fit, which now divides the width: 40 / 4 = 10 columns per frame at the full
    // height of 9.
    graphics.SetVerticalStrip(false);
    std::unique_ptr<Graphics::CSharedImage> normal = CodedImage(40, 9, 1);
    graphics.SetStateImage(1, *normal, nullptr);
    graphics.SetImagesCount(4);
    graphics.FitSizeToImages();
    EXPECT_EQ(10, graphics.GetSize().width);
    EXPECT_EQ(9, graphics.GetSize().height);
    CRecordingSurface surface;
    graphics.Draw(surface, nullptr);
    // The maximum picks frame 3 of 0 .. 3, which starts at column 3 x 10 = 30.
    EXPECT_EQ(Box(OnlyImage(surface).source), std::make_tuple(30, 0, 10, 9));
}

TEST(CPushableImageWidgetGraphics, ShowsTheImageOfTheStateAndNothingForAnEmptySlot)
{
    Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kDisabled);
    CPushableImageWidgetGraphics graphics(state);
    std::unique_ptr<Graphics::CSharedImage> disabled = CodedImage(16, 10, 0), normal = CodedImage(20, 8, 1),
                                            pushed = CodedImage(18, 12, 4);
    graphics.SetStateImage(0, *disabled, nullptr);
    graphics.SetStateImage(1, *normal, nullptr);
    // Even at full opacity this slot is drawn as an alpha image and makes the drawer transparent,
    // unlike the two plain slots.
    graphics.SetStateAlphaImage(4, *pushed, nullptr, 255);
    graphics.FitSizeToImages();
    // The fit takes the largest width and the largest height separately: 20 comes from the normal
    // image and 12 from the pushed one, so no single image has this size.
    EXPECT_EQ(20, graphics.GetSize().width);
    EXPECT_EQ(12, graphics.GetSize().height);
    CRedrawCount redraws(graphics);

    const struct
    {
        PushableWidget::EStateValue state;
        Graphics::CSharedImage const* image;
        const char* kind;
        bool transparent;
        // A running total since the counter was attached, not a number per row. The first row
        // repeats the initial state and the fourth repeats the third, so neither adds to it.
        int redraws;
    } rows[] = {
        {PushableWidget::kDisabled, disabled.get(), "image", false, 0},
        {PushableWidget::kNormal, normal.get(), "image", false, 1},
        {PushableWidget::kPushed, pushed.get(), "alpha image", true, 2},
        {PushableWidget::kPushed, pushed.get(), "alpha image", true, 2},
        {PushableWidget::kMouseOver, nullptr, nullptr, true, 3},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "state " << row.state);
        state.SetValue(row.state);
        EXPECT_EQ(row.redraws, redraws.count);
        EXPECT_EQ(row.transparent, graphics.IsTransparent());
        CRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        // An empty slot draws nothing and cannot be hit. Leaving here also keeps the null image of
        // this row from being used below.
        if (row.image == nullptr)
        {
            EXPECT_TRUE(surface.calls.empty());
            EXPECT_FALSE(graphics.HitTest(C2DPoint(1, 1)));
            continue;
        }
        const WidgetsTest::SDrawCall call = OnlyImage(surface);
        EXPECT_EQ(row.kind, call.kind);
        EXPECT_EQ(call.picture, row.image->GetNativeImage());
        // Hits end at the edge of the current image and not at that of the drawer: the disabled
        // image is 16 wide, so column 15 hits and column 16 misses although the drawer is 20 wide.
        EXPECT_TRUE(graphics.HitTest(C2DPoint(row.image->GetSize().width - 1, 0)));
        EXPECT_FALSE(graphics.HitTest(C2DPoint(row.image->GetSize().width, 0)));
    }
}

// The drawer reads the state when it is constructed, without waiting for a change. With no image
// in any slot the fit gives 0 x 0.
TEST(CPushableImageWidgetGraphics, StartsAtTheStateValueAndLeavesAnEmptyDrawerAtZeroSize)
{
    Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kPushed);
    CPushableImageWidgetGraphics graphics(state);
    EXPECT_EQ(4, graphics.GetImageDrawer().GetCurrentImage());
    graphics.FitSizeToImages();
    EXPECT_EQ(0, graphics.GetSize().width);
    EXPECT_EQ(0, graphics.GetSize().height);
    EXPECT_TRUE(graphics.IsTransparent());
}

TEST(CParamKnobGraphics, BlitsExactlyTheRowsOfItsFrameOntoASoftwareSurface)
{
    SUnitParam unit;
    unit.param.SetValue(0.5f);
    CParamControl control(unit.param);
    Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
    CParamKnobGraphics graphics(control, state);
    // Five frames of 30 x 20, each a disc of its own colour on a row-coded ground.
    auto pixel = [](int x, int y) {
        // The disc is centred at (15, 10) of its frame with a radius just under 8. Its red part
        // grows by 50 per frame, from 40 to 240, so it fits in a byte and differs between frames.
        const int frame = y / 20, dx = x - 15, dy = y % 20 - 10;
        return dx * dx + dy * dy < 64 ? 0xFF000000u | std::uint32_t(50 * frame + 40) << 16 | 0x3000u
                                      : WidgetsTest::Coded(x, y, 200);
    };
    // The same function builds the strip and gives the expected pixels, so the two cannot drift
    // apart.
    std::unique_ptr<Graphics::CSharedImage> strip(WidgetsTest::MakeImage(30, 100, pixel));
    graphics.SetStateImage(1, *strip, nullptr);
    graphics.SetImagesCount(5);
    graphics.FitSizeToImages();

    Graphics::CDIBBitmap target(C2DSize(30, 20), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface());
    graphics.Draw(*surface, nullptr);
    WidgetsTest::SavePicture(target, "knob-frame-2-of-5");
    // Position 0.5 of 5 frames is frame 2, which starts at row 2 x 20 = 40. Whole words are
    // compared, top byte included, and the first mismatch ends the test instead of reporting up to
    // 600 pixels.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(pixel(x, y + 40), WidgetsTest::Word(target, x, y)) << "at " << x << ", " << y;
}
