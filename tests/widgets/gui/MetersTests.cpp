/*
 * Checks that two meters which ignore the mouse switch pictures when enabled or disabled while
 * still showing the parameter's value. Both tests fill slot 0 with the disabled pictures and slot
 * 1 with the enabled ones and fit the sizes, then switch the meter and read from a recording
 * surface which pictures were copied.
 */
#include <gtest/gtest.h>

#include <memory>

#include "datamodel/CCaptureParam.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIImageParamLinearMeter.h"
#include "widgets/gui/CGUIImageParamMeter.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DSize;
using Orvex::DataModel::Objects::CCaptureParam;
using WidgetsTest::Box;
using WidgetsTest::CodedImage;
using WidgetsTest::CRecordingSurface;

TEST(CGUIImageParamLinearMeter, SwitchesTrackAndThumbToTheDisabledPicturesAndIgnoresTheMouse)
{
    CCaptureParam param;
    OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.0f});
    param.SetValue(0.5f);
    CGUIImageParamLinearMeter meter(param);
    EXPECT_FALSE(meter.AcceptsMouse());
    CGUIImageParamLinearMeterGraphics& graphics = meter.GetMeterGraphics();
    // The first index is the slot, the second the set: normal, selected, thumb. Separate pictures
    // for all six let a copy be traced to exactly one slot and set.
    std::unique_ptr<Graphics::CSharedImage> pictures[2][3];
    for (int slot = 0; slot < 2; ++slot)
    {
        for (int set = 0; set < 3; ++set)
            pictures[slot][set] = CodedImage(set == 2 ? 9 : 80, set == 2 ? 12 : 8, 10 * slot + set);
        graphics.GetTrackDrawer().GetNormalSet().SetImage(slot, *pictures[slot][0], nullptr);
        graphics.GetTrackDrawer().GetSelectedSet().SetImage(slot, *pictures[slot][1], nullptr);
        graphics.GetThumbDrawer().GetImages().SetImage(slot, *pictures[slot][2], nullptr);
    }
    graphics.GetTrackDrawer().SetHorizontal(true);
    graphics.GetTrackDrawer().FitSizeToImages();
    graphics.GetThumbDrawer().FitSizeToImages();
    graphics.SetSize(graphics.GetRequiredSize());
    // The 9-pixel thumb sticks out by 4 at both ends of the 80-pixel track: 80 + 4 + 4 = 88.
    EXPECT_EQ(88, meter.GetSize().width);
    EXPECT_EQ(0.5f, graphics.GetTrackDrawer().GetPosition()) << "built on the parameter's position";

    // Ends on disabled again, so that the switch is checked in both directions.
    for (bool enabled : {false, true, false})
    {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        meter.SetEnabled(enabled);
        const int slot = enabled ? 1 : 0;
        CRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        const auto images = surface.Calls("image");
        // At 0.5 both parts of the track have a width, so two track pieces and the thumb are
        // drawn; at 0 or 1 one piece would drop out.
        ASSERT_EQ(3u, images.size()) << "selected, normal, thumb";
        EXPECT_EQ(pictures[slot][1]->GetNativeImage(), images[0].picture);
        EXPECT_EQ(pictures[slot][0]->GetNativeImage(), images[1].picture);
        EXPECT_EQ(pictures[slot][2]->GetNativeImage(), images[2].picture);
    }
    param.SetValue(1.0f);
    EXPECT_EQ(1.0f, graphics.GetTrackDrawer().GetPosition());
}

TEST(CGUIImageParamMeter, ShowsTheDisabledStripAtTheSameFrameAndIgnoresTheMouse)
{
    CCaptureParam param;
    OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.0f});
    CGUIImageParamMeter meter(param);
    EXPECT_FALSE(meter.AcceptsMouse());
    std::unique_ptr<Graphics::CSharedImage> disabled = CodedImage(10, 30, 0), normal = CodedImage(10, 30, 1);
    CGUIImageParamMeterGraphics& graphics = meter.GetMeterGraphics();
    // Three frames in a strip 30 high make a frame 10 high, so the count is set before fitting.
    graphics.SetImagesCount(3);
    graphics.SetStateImage(0, *disabled, nullptr);
    graphics.SetStateImage(1, *normal, nullptr);
    graphics.FitSizeToImages();
    EXPECT_EQ(10, meter.GetSize().height);
    // Three frames are two steps apart from first to last: 0.26 x 2 = 0.52 rounds to frame 1,
    // which starts at y = 10 in the strip.
    param.SetValue(0.26f);
    for (bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        meter.SetEnabled(enabled);
        CRecordingSurface surface;
        meter.GetGraphics()->Draw(surface, nullptr);
        ASSERT_EQ(1u, surface.calls.size());
        EXPECT_EQ((enabled ? normal : disabled)->GetNativeImage(), surface.calls[0].picture);
        EXPECT_EQ(Box(surface.calls[0].source), std::make_tuple(0, 10, 10, 10));
    }
}
