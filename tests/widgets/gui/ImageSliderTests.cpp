/*
 * Tests a slider whose track and thumb are pictures, through its mouse control, its size and what
 * it draws. A fixture builds the slider so that a click position turns into a value by simple
 * arithmetic: the track is 120 long, its margins take 20, and the remaining 100 pixels of travel
 * span the values 0 to 1. A press on the track jumps to that point and a drag goes on from there.
 * The travel is also the pixel range of the mouse and keyboard controls and is worked out again
 * when the size changes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "datamodel/CCaptureParam.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/LightWidgetTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CSkinLinearParamSlider.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using Orvex::DataModel::Objects::CCaptureParam;
using WidgetsTest::CMouseEvent;
using WidgetsTest::CodedImage;
using WidgetsTest::CRecordingSurface;
using WidgetsTest::kOption;

namespace {

/// A continuous slider on a parameter from 0 to 1 (value = position), default 0.25, with a
/// 120 x 10 track (margins 10 and 10), and a thumb of 5 x 10 with its hot spot at (2, 4), so the
/// track origin stays at (0, 0). Pictures in all four slots, tagged 10 x slot + kind.
struct SSlider
{
    explicit SSlider(bool horizontal = true, int marginAfter = 10)
    {
        OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.25f});
        slider = std::make_unique<CSkinLinearParamSlider>(param);
        slider->GetControl().SetPositionsCount(-1);
        CSkinParamLinearSliderGraphics& graphics = slider->GetSliderGraphics();
        const C2DSize track = horizontal ? C2DSize(120, 10) : C2DSize(10, 120);
        const C2DSize thumb = horizontal ? C2DSize(5, 10) : C2DSize(10, 5);
        for (int slot = 0; slot < 4; ++slot)
        {
            // The tags make the twelve pictures distinct: slot 2 gets 20 for its normal track, 21
            // for its selected track and 22 for its thumb.
            normal[slot] = CodedImage(track.width, track.height, 10 * slot);
            selected[slot] = CodedImage(track.width, track.height, 10 * slot + 1);
            thumbs[slot] = CodedImage(thumb.width, thumb.height, 10 * slot + 2);
            graphics.GetTrackDrawer().GetNormalSet().SetImage(slot, *normal[slot], nullptr);
            graphics.GetTrackDrawer().GetSelectedSet().SetImage(slot, *selected[slot], nullptr);
            graphics.GetThumbDrawer().GetImages().SetImage(slot, *thumbs[slot], nullptr);
        }
        slider->SetHorizontal(horizontal);
        graphics.GetTrackDrawer().SetMarginBefore(10);
        graphics.GetTrackDrawer().SetMarginAfter(marginAfter);
        graphics.SetThumbCenter(horizontal ? C2DPoint(2, 4) : C2DPoint(4, 2));
        graphics.GetTrackDrawer().FitSizeToImages();
        graphics.GetThumbDrawer().FitSizeToImages();
        // The required size depends on the track and the thumb, so it is asked for only after both
        // have been fitted to their pictures.
        graphics.SetSize(graphics.GetRequiredSize());
    }
    /// A click: press and release at the point.
    void Click(CMouseEvent const& event)
    {
        slider->GetMouseControl().OnLeftButtonDown(event);
        slider->GetMouseControl().OnLeftButtonUp(event);
    }
    CCaptureParam param;
    std::unique_ptr<CSkinLinearParamSlider> slider;
    std::unique_ptr<Graphics::CSharedImage> normal[4], selected[4], thumbs[4];
};

} // namespace

// On a horizontal track the value is (x - 10) / 100, clamped to 0 and 1. At 0.75 the thumb's hot
// spot is at x 85 and the thumb covers 83 to 87, so a click at 84 hits it; a jump would have given
// 0.74. Vertically the value grows upwards: y 11 gives 1 - 1 / 100 = 0.99. With 30 above and 10
// below, the travel is 80, from y 30 down to y 110, so y 90 gives 20 / 80 = 0.25.
TEST(CSkinLinearParamSlider, JumpsToAClickOnTheTrackAndLeavesTheValueOnTheThumb)
{
    const struct
    {
        const char* name;
        bool horizontal;
        float start;
        CMouseEvent click;
        float value;
        int marginAfter = 10;
    } rows[] = {
        {"x 60 is the middle of the travel", true, 0.0f, CMouseEvent(60, 5), 0.5f},
        {"x 5 lies in the margin: clamped to 0", true, 0.5f, CMouseEvent(5, 5), 0.0f},
        {"x 115 is clamped to 1", true, 0.0f, CMouseEvent(115, 5), 1.0f},
        {"on the thumb the value stays", true, 0.75f, CMouseEvent(84, 5), 0.75f},
        {"Option-click resets instead", true, 0.75f, CMouseEvent(20, 5, kOption), 0.25f},
        {"vertical: near the top is near 1", false, 0.0f, CMouseEvent(5, 11), 0.99f},
        {"vertical: y 60 is the middle", false, 0.0f, CMouseEvent(5, 60), 0.5f},
        // The end of the range is at the top: the margin after is the one above the travel.
        {"vertical, 30 above and 10 below: y 30 is the top of the travel", false, 0.0f, CMouseEvent(5, 30), 1.0f, 30},
        {"vertical, 30 above and 10 below: y 70 is the middle", false, 0.0f, CMouseEvent(5, 70), 0.5f, 30},
        {"vertical, 30 above and 10 below: y 90 is a quarter", false, 0.0f, CMouseEvent(5, 90), 0.25f, 30},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SSlider s(row.horizontal, row.marginAfter);
        s.param.SetValue(row.start);
        WidgetsTest::SGestures gestures(s.slider->GetControl());
        s.Click(row.click);
        EXPECT_NEAR(row.value, s.param.GetValue(), 1e-6f);
        // A click that changes nothing, such as the one on the thumb, still makes one complete
        // gesture.
        EXPECT_EQ(1, gestures.begins.Count());
        EXPECT_EQ(1, gestures.ends.Count());
    }
}

TEST(CSkinLinearParamSlider, DragsOnFromTheJumpWithTheTrackTravelAsPixelRange)
{
    SSlider s;
    EXPECT_EQ(100.0f, s.slider->GetMouseControl().GetPixelRange());
    EXPECT_EQ(100.0f, s.slider->GetKeyboardControl().GetPixelRange());
    // The press jumps to (30 - 10) / 100 = 0.2. The drag then adds 40 / 100 from that new value,
    // not from the one before the press, and the change in y has no effect.
    s.slider->GetMouseControl().OnLeftButtonDown(CMouseEvent(30, 5));
    EXPECT_NEAR(0.2f, s.param.GetValue(), 1e-6f);
    EXPECT_TRUE(s.slider->GetPushableState().IsPushed());
    s.slider->GetMouseControl().OnMouseDrag(CMouseEvent(70, 9));
    EXPECT_NEAR(0.6f, s.param.GetValue(), 1e-6f) << "the thumb follows the mouse";
    s.slider->GetMouseControl().OnLeftButtonUp(CMouseEvent(70, 9));
}

TEST(CSkinLinearParamSlider, RecomputesThePixelRangeWhenTheTrackIsResized)
{
    SSlider s;
    // A range set by hand holds only until the next resize, which replaces it with the travel of
    // the new track: 220 - 20 = 200.
    s.slider->SetPixelRange(300);
    EXPECT_EQ(300.0f, s.slider->GetMouseControl().GetPixelRange());
    s.slider->SetSize(C2DSize(220, s.slider->GetSize().height));
    EXPECT_EQ(220, s.slider->GetSliderGraphics().GetTrackDrawer().GetSize().width);
    EXPECT_EQ(200.0f, s.slider->GetMouseControl().GetPixelRange());
    EXPECT_EQ(200.0f, s.slider->GetKeyboardControl().GetPixelRange());
    // The margins need 20 of only 15 pixels. The range stops at 0, since -5 would make drags run
    // backwards.
    s.slider->SetSize(C2DSize(15, s.slider->GetSize().height));
    EXPECT_EQ(0.0f, s.slider->GetMouseControl().GetPixelRange()) << "no travel, not a reversed one";
}

TEST(CSkinLinearParamSlider, DrawsThePicturesOfTheWidgetStateAndPublishesNoPushedImage)
{
    WidgetsTest::CInputManager input; // outlives the slider, which it is asked to forget
    SSlider s;
    s.slider->AttachToHost(nullptr, &input);
    // The slot whose thumb picture is drawn (-1: none).
    auto drawnSlot = [&s] {
        CRecordingSurface surface;
        s.slider->GetGraphics()->Draw(surface, nullptr);
        const auto images = surface.Calls("image");
        // The thumb is expected to be the last image drawn, over the track. If a track picture
        // came last, or nothing was drawn, no slot matches and the result is -1.
        for (int slot = 0; slot < 4 && !images.empty(); ++slot)
            if (images.back().picture == s.thumbs[slot]->GetNativeImage())
                return slot;
        return -1;
    };
    EXPECT_EQ(1, drawnSlot());
    s.slider->SetFocus(true);
    EXPECT_EQ(2, drawnSlot());
    // The focus from the step before is still set, so slot 3 for the mouse wins over slot 2 for
    // the focus.
    s.slider->GetMouseTarget()->OnMouseEnter(CMouseEvent(1, 1));
    EXPECT_EQ(3, drawnSlot());
    // The pushed state is set on the widget, but the picture stays the one for the mouse being
    // over it.
    s.slider->GetMouseControl().OnLeftButtonDown(CMouseEvent(84, 5));
    EXPECT_EQ(PushableWidget::kPushed, s.slider->GetPushableState().GetValue());
    EXPECT_EQ(3, drawnSlot()) << "the drawer does not show pushed";
    s.slider->GetMouseControl().OnLeftButtonUp(CMouseEvent(84, 5));
    // The test doesn't take back the focus or move the mouse away first, so slot 0 must win over
    // both.
    s.slider->SetEnabled(false);
    EXPECT_EQ(0, drawnSlot());
}
