/*
 * Runs a knob, a button and a slider inside a real AppKit window and checks both directions of the
 * path: pixels from the widgets to the window's backing bitmap, and user input from the screen to
 * the parameters. The fixture builds the window, puts the three light widgets under one root and
 * hosts that root in the content view through an adapter. Tests address points in the adapter's
 * view, which At() turns into screen points for the simulated mouse. Screens and modifier keys are
 * set outside the fixture object, so its destructor puts them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <string>

#include "datamodel/CCaptureParam.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "gui/osx/CWidgetAdapter.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIImageParamButton.h"
#include "widgets/gui/CGUIImageParamKnob.h"
#include "widgets/gui/CSkinLinearParamSlider.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using Orvex::DataModel::Objects::CCaptureParam;

namespace {

SEL S(char const* name) { return sel_registerName(name); }

/// A 160 x 100 key window at (100, 100) whose content view holds a light widget adapter over a
/// grey root that the mouse does not hit, with a knob at (25, 17) showing frame 2 of a 5-frame
/// 30 x 100 strip, a three-position button at (100, 10) and a horizontal slider at (10, 70).
class WidgetsInWindow : public ::testing::Test
{
public:
    WidgetsInWindow()
    {
        // NSApplicationLoad readies AppKit in a process that was not started as a Cocoa
        // application. The pool comes before the other objects, so that whatever they autorelease
        // has somewhere to go until the destructor releases it.
        NSApplicationLoad();
        pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
        NSRect const screen = NSMakeRect(0, 0, 1280, 800);
        OrvexSetScreens(&screen, 1);
        window = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc")),
                                  S("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(100, 100, 160, 100),
                                  NSUInteger(NSTitledWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
        objc_msgSend(window, S("makeKeyAndOrderFront:"), static_cast<id>(nil));

        for (CCaptureParam* param : {&knobParam, &buttonParam, &sliderParam})
            OrvexTest::Describe(*param, {2, 0.0f, 1.0f, 0.0f});
        // Of five frames, value 0.5 selects frame 0.5 * 4 = 2, the one the picture test looks for.
        knobParam.SetValue(0.5f);
        // The third component, y / 20 * 50 in integer arithmetic, is constant within a frame and
        // differs between frames: 0, 50, 100, 150, 200. A wrong frame therefore shows even where
        // the other components match.
        strip.reset(
            WidgetsTest::MakeImage(30, 100, [](int x, int y) { return WidgetsTest::Coded(x * 8, y, y / 20 * 50); }));
        auto* knob = new CGUIImageParamKnob(knobParam);
        knob->GetKnobGraphics().SetImagesCount(5);
        // Slots 1 to 4 share one strip, so a change among these states does not alter the picture.
        knob->GetKnobGraphics().SetStateImage(1, *strip, nullptr);
        knob->GetKnobGraphics().SetStateImage(2, *strip, nullptr);
        knob->GetKnobGraphics().SetStateImage(3, *strip, nullptr);
        knob->GetKnobGraphics().SetStateImage(4, *strip, nullptr);
        // With the image count set first, fitting gives 30 x 20: the strip's width by a fifth of
        // its 100 rows.
        knob->GetKnobGraphics().FitSizeToImages();
        knob->SetPosition(C2DPoint(25, 17));
        this->knob = knob;

        buttonStrip = WidgetsTest::CodedImage(20, 60, 7);
        auto* button = new CGUIImageParamButton(buttonParam);
        // Three images in 60 rows make the button 20 x 20, so at (100, 10) it covers x 100 to 119
        // and y 10 to 29.
        button->GetButtonGraphics().SetImagesCount(3);
        for (int slot = 0; slot < 5; ++slot)
            button->GetButtonGraphics().SetStateImage(slot, *buttonStrip, nullptr);
        button->GetButtonGraphics().FitSizeToImages();
        button->SetPosition(C2DPoint(100, 10));
        this->button = button;

        track = WidgetsTest::CodedImage(120, 10, 9);
        thumb = WidgetsTest::CodedImage(5, 10, 11);
        auto* slider = new CSkinLinearParamSlider(sliderParam);
        // With -1 the slider can rest between the ends of its range, as the 0.5 expected from a
        // click needs.
        slider->GetControl().SetPositionsCount(-1);
        CSkinParamLinearSliderGraphics& graphics = slider->GetSliderGraphics();
        for (int slot = 0; slot < 4; ++slot)
        {
            graphics.GetTrackDrawer().GetNormalSet().SetImage(slot, *track, nullptr);
            graphics.GetTrackDrawer().GetSelectedSet().SetImage(slot, *track, nullptr);
            graphics.GetThumbDrawer().GetImages().SetImage(slot, *thumb, nullptr);
        }
        slider->SetHorizontal(true);
        // Margins of 10 at each end leave 100 of the track's 120 pixels for the value, from x 10
        // to x 110 of the slider.
        graphics.GetTrackDrawer().SetMarginBefore(10);
        graphics.GetTrackDrawer().SetMarginAfter(10);
        graphics.SetThumbCenter(C2DPoint(2, 4));
        graphics.GetTrackDrawer().FitSizeToImages();
        graphics.GetThumbDrawer().FitSizeToImages();
        // The required size is asked for last, once both drawers have their images, margins and
        // sizes.
        graphics.SetSize(graphics.GetRequiredSize());
        slider->SetPosition(C2DPoint(10, 70));
        this->slider = slider;

        auto* ground = new Graphics::CColorDrawer(Graphics::CColor(20, 20, 20), false);
        ground->SetSize(C2DSize(160, 100));
        root = new GUI::LightWidgets::CGraphicsLightWidget(ground, true);
        root->AddChild(knob, true);
        root->AddChild(button, true);
        root->AddChild(slider, true);
        adapter = std::make_unique<GUI::CLightWidgetAdapter>(root, true);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(adapter->CreateInWidget(*GUI::GetOrAdaptWidget(objc_msgSend<id>(window, S("contentView")))));
        view = static_cast<id>(adapter->GetNativeView());
    }
    ~WidgetsInWindow() override
    {
        // The adapter goes first, while the window, the parameters and the images are still there.
        // The raw widget pointers are not deleted here and must not be used after this.
        adapter.reset();
        objc_msgSend(window, S("close"));
        objc_msgSend(pool, S("release"));
        OrvexSetScreens(nullptr, 0);
        // The drag test ends with Option still held, which would turn the next test's clicks into
        // Option-clicks.
        OrvexUserSetModifiers(0);
    }

    /// The screen point of a point of the adapter's view (top-left coordinates).
    NSPoint At(int x, int y)
    {
        NSRect const bounds = objc_msgSend<NSRect>(view, S("bounds"));
        bool const flipped = objc_msgSend<BOOL>(view, S("isFlipped")) == YES;
        // Half a pixel is added to hit the pixel's centre. In an unflipped view y counts from the
        // bottom: with a height of 100, row 17 becomes 82.5.
        NSPoint const local =
            NSMakePoint(CGFloat(x) + 0.5f, flipped ? CGFloat(y) + 0.5f : bounds.size.height - CGFloat(y) - 0.5f);
        // A nil target view converts to window coordinates, the base from which the window then
        // converts to the screen.
        NSPoint const inWindow = objc_msgSend<NSPoint>(view, S("convertPoint:toView:"), local, static_cast<id>(nil));
        return objc_msgSend<NSPoint>(window, S("convertBaseToScreen:"), inWindow);
    }

    id pool = nil;
    id window = nil;
    id view = nil;
    CCaptureParam knobParam, buttonParam, sliderParam;
    std::unique_ptr<Graphics::CSharedImage> strip, buttonStrip, track, thumb;
    CGUIImageParamKnob* knob = nullptr;
    CGUIImageParamButton* button = nullptr;
    CSkinLinearParamSlider* slider = nullptr;
    GUI::LightWidgets::CGraphicsLightWidget* root = nullptr;
    std::unique_ptr<GUI::CLightWidgetAdapter> adapter;
};

} // namespace

TEST_F(WidgetsInWindow, TheWindowShowsExactlyTheKnobFramesRowsAtItsPlace)
{
    CGContextRef backing = OrvexWindowRender(reinterpret_cast<NSWindow*>(window));
    ASSERT_NE(nullptr, backing);
    if (char const* folder = std::getenv("ORVEX_WIDGETS_PICTURES"))
        OrvexWindowWritePNG(reinterpret_cast<NSWindow*>(window),
                            (std::string(folder) + "/widgets-in-window.png").c_str());
    auto const* bytes = static_cast<std::uint8_t const*>(CGBitmapContextGetData(backing));
    ASSERT_NE(nullptr, bytes);
    const std::size_t stride = CGBitmapContextGetBytesPerRow(backing);
    // Rows 40 to 59 of the strip, unscaled and opaque, at (25, 17); the ground around them.
    for (int y = 12; y < 42; ++y)
        for (int x = 20; x < 60; ++x)
        {
            std::uint32_t word;
            // memcpy reads the four bytes as one word without assuming alignment.
            std::memcpy(&word, bytes + std::size_t(y) * stride + 4 * std::size_t(x), 4);
            const bool inside = x >= 25 && x < 55 && y >= 17 && y < 37;
            // Pixel (25, 17) must be column 0 and row 40 of the strip, with frame 2's third
            // component 2 * 50 = 100. The ground's grey 20 is 0x14 in each channel.
            const std::uint32_t expected = inside ? WidgetsTest::Coded((x - 25) * 8, y - 17 + 40, 100) : 0xFF141414u;
            // The top byte is masked off, so only colour is compared. The assertion stops at the
            // first wrong pixel instead of reporting up to 1,200.
            ASSERT_EQ(expected & 0xFFFFFFu, word & 0xFFFFFFu) << "at " << x << ", " << y;
        }
}

TEST_F(WidgetsInWindow, TheUsersDragsClicksAndWheelReachTheWidgetsThroughTheAdapter)
{
    // Continuous positions let the knob take the 0.5 and 0.6 expected below.
    knob->GetControl().SetPositionsCount(-1);
    knobParam.SetValue(0.0f);
    OrvexUserMoveMouse(At(40, 35));
    OrvexUserPress(At(40, 35), OrvexLeftButton, 1);
    EXPECT_EQ(PushableWidget::kPushed, knob->GetPushableState().GetValue());
    OrvexUserDrag(At(40, 20));
    // The pointer has left the knob, yet the captured drag goes on. Only the height counts: 35 - 5
    // = 30 pixels of the 60 for the full range; the 30 pixels sideways add nothing.
    OrvexUserDrag(At(70, 5));
    OrvexUserRelease(At(70, 5));
    EXPECT_NEAR(0.5f, knobParam.GetValue(), 1e-6f) << "30 pixels up of 60, wherever the mouse went after";
    EXPECT_FALSE(knob->GetControl().IsCaptured());
    EXPECT_TRUE(knob->IsFocused()) << "the press gave it the focus";
    // The same scale as the drag: 6 / 60 = 0.1 on top of 0.5.
    OrvexUserScroll(At(40, 30), 6.0f);
    EXPECT_NEAR(0.6f, knobParam.GetValue(), 1e-6f) << "six pixels' worth";

    OrvexUserMoveMouse(At(105, 15));
    OrvexUserClick(At(105, 15), OrvexLeftButton, 1);
    EXPECT_FLOAT_EQ(0.5f, buttonParam.GetValue());
    OrvexUserPress(At(105, 15), OrvexLeftButton, 1);
    // (150, 90) lies outside all three widgets, so the button sees the pointer leave and gets no
    // neighbour to hand it to.
    OrvexUserDrag(At(150, 90));
    EXPECT_FALSE(button->GetControl().IsCaptured()) << "leaving cancels the press";
    OrvexUserRelease(At(150, 90));
    EXPECT_FLOAT_EQ(0.5f, buttonParam.GetValue()) << "released outside: no step";
    OrvexUserMoveMouse(At(105, 15));
    OrvexUserPress(At(105, 15), OrvexLeftButton, 1);
    OrvexUserDrag(At(150, 90));
    OrvexUserDrag(At(110, 20));
    OrvexUserRelease(At(110, 20));
    EXPECT_FLOAT_EQ(1.0f, buttonParam.GetValue()) << "out, back in and released: one step";

    // View x 70 is slider x 60, so (60 - 10) / 100 = 0.5.
    OrvexUserClick(At(70, 75), OrvexLeftButton, 1);
    EXPECT_NEAR(0.5f, sliderParam.GetValue(), 1e-6f) << "x 60 of the slider's track";
    OrvexUserSetModifiers(NSAlternateKeyMask);
    OrvexUserClick(At(40, 30), OrvexLeftButton, 1);
    // Compared exactly, because the reset writes the described default of 0 instead of computing a
    // value from pixels.
    EXPECT_EQ(0.0f, knobParam.GetValue()) << "Option-click resets";
}
