/*
 * Exercises a text control tied to a gain parameter: the colour of its text in each state, the
 * drag that changes the value, the size it shares with its text drawer, and what it paints when
 * opaque. The first four tests use a fixture holding the parameter, the control and its input
 * manager; they send mouse calls straight to the control's mouse target and read the colour back
 * from the text drawer. The state builds up from call to call, so their order matters. The last
 * test hosts a control in a native window and checks pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>

#include "datamodel/CCaptureParam.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/NativeServices.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/LightWidgetTestSupport.h"
#include "tests/widgets/support/NativeWidgetsSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "tests/widgets/support/WindowPictures.h"
#include "widgets/gui/CGUIParamTextControl.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using Orvex::DataModel::Objects::CCaptureParam;
using Orvex::Graphics::CColor;
using WidgetsTest::CMouseEvent;
using WidgetsTest::CPlainEvent;

namespace {

std::tuple<int, int, int> Rgb(CColor const& c) { return {c.r, c.g, c.b}; }

/// A text control on a gain from -60 to 60 dB, hosted by an input manager.
struct STextControl
{
    explicit STextControl(bool transparent = true)
    {
        OrvexTest::DescribeGain(param);
        control = std::make_unique<CGUIParamTextControl>(param, transparent);
        control->AttachToHost(nullptr, &input);
        control->GetControl().SetPositionsCount(-1);
    }
    /// The state colours as the element handler fills them: normal the inherited colour,
    /// disabled and hover their attribute or the inherited one, focus the hover colour chosen,
    /// pushed the focus colour chosen.
    void FillColours(CColor inherited, CColor const* hover)
    {
        CTextControlGraphics& g = control->GetTextControlGraphics();
        CColor const mouseOver = hover != nullptr ? *hover : inherited;
        g.SetStateTextColor(PushableWidget::kNormal, inherited);
        // No disabled colour is passed in, so this state takes the inherited one, as it would
        // without an attribute.
        g.SetStateTextColor(PushableWidget::kDisabled, inherited);
        g.SetStateTextColor(PushableWidget::kMouseOver, mouseOver);
        g.SetStateTextColor(PushableWidget::kFocused, mouseOver);
        g.SetStateTextColor(PushableWidget::kPushed, mouseOver);
    }
    std::tuple<int, int, int> Ink() { return Rgb(control->GetTextControlGraphics().GetTextDrawer().GetTextColor()); }

    WidgetsTest::CInputManager input; // outlives the control
    // Like the input manager, declared before the control so that it is destroyed after it.
    CCaptureParam param;
    std::unique_ptr<CGUIParamTextControl> control;
};

} // namespace

TEST(CGUIParamTextControl, TakesTheTextColourOfEachState)
{
    CColor const red(255, 0, 0), green(0, 255, 0);
    struct
    {
        char const* name;
        CColor const* hover;
        CColor normal, over, focused, pushed, disabled;
    } const rows[] = {
        {"only the normal colour", nullptr, red, red, red, red, red},
        {"with a hover colour", &green, red, green, green, green, red},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        STextControl t;
        t.FillColours(red, row.hover);
        EXPECT_EQ(t.Ink(), Rgb(row.normal));
        t.control->SetFocus(true);
        EXPECT_EQ(t.Ink(), Rgb(row.focused));
        // Focus stays while the pointer enters, and the pointer stays while the button goes down,
        // so the hover colour is expected over the focus colour and the pushed one over both.
        t.control->GetMouseTarget()->OnMouseEnter(CMouseEvent(1, 1));
        EXPECT_EQ(t.Ink(), Rgb(row.over));
        t.control->GetMouseTarget()->OnLeftButtonDown(CMouseEvent(1, 1));
        EXPECT_EQ(t.Ink(), Rgb(row.pushed));
        t.control->GetMouseTarget()->OnLeftButtonUp(CMouseEvent(1, 1));
        // Disabled while still focused and under the pointer, and yet the disabled colour is
        // expected.
        t.control->SetEnabled(false);
        EXPECT_EQ(t.Ink(), Rgb(row.disabled));
    }
}

TEST(CGUIParamTextControl, StartsInTheSystemColourAndTurnsBlackOnAStateChangeUntilColoursAreSet)
{
    STextControl t;
    EXPECT_EQ(t.Ink(), Rgb(GUI::GetSystemColor(0)));
    // The system text colour may itself be black: a colour given straight to the drawer
    // shows the change.
    t.control->GetTextControlGraphics().GetTextDrawer().SetTextColor(CColor(9, 9, 9));
    // Entering changes the state, and the drawer then takes that state's colour, replacing the 9,
    // 9, 9 put in by hand.
    t.control->GetMouseTarget()->OnMouseEnter(CMouseEvent(1, 1));
    EXPECT_EQ(t.Ink(), Rgb(CColor(0, 0, 0))) << "the five state colours start black";
    t.control->GetTextControlGraphics().SetStateTextColor(PushableWidget::kMouseOver, CColor(1, 2, 3));
    EXPECT_EQ(t.Ink(), Rgb(CColor(1, 2, 3))) << "the current state's colour is taken at once";
}

TEST(CGUIParamTextControl, ASixtyPixelDragUpCoversTheRangeWithThePushedColourWhileHeld)
{
    STextControl t;
    t.FillColours(CColor(255, 0, 0), nullptr);
    t.control->GetTextControlGraphics().SetStateTextColor(PushableWidget::kPushed, CColor(0, 0, 255));
    t.param.SetValue(-60.0f);
    // A copy of the text, so that the viewer's later changes do not reach it.
    std::string const before = t.control->GetTextViewer().GetValue();
    auto& mouse = *t.control->GetMouseTarget();
    mouse.OnMouseEnter(CMouseEvent(5, 70));
    mouse.OnLeftButtonDown(CMouseEvent(5, 70));
    // y grows downwards, so going from 70 to 40 is 30 pixels up. With 120 dB over 60 pixels that
    // is 60 dB, from -60 to 0; the next drag ends 60 pixels up, at 60.
    mouse.OnMouseDrag(CMouseEvent(5, 40));
    EXPECT_NEAR(t.param.GetValue(), 0.0f, 1e-4f) << "half way after 30 pixels";
    EXPECT_NE(t.control->GetTextViewer().GetValue(), before) << "the text follows every step";
    mouse.OnMouseDrag(CMouseEvent(5, 10));
    EXPECT_FLOAT_EQ(t.param.GetValue(), 60.0f);
    EXPECT_EQ(t.Ink(), Rgb(CColor(0, 0, 255))) << "pushed while held";
    mouse.OnLeftButtonUp(CMouseEvent(5, 10));
    // The pointer is still over the control, so the hover colour, red here, takes the place of
    // blue.
    EXPECT_NE(t.Ink(), Rgb(CColor(0, 0, 255)));
}

TEST(CGUIParamTextControl, FollowsTheSizeOfItsTextDrawer)
{
    STextControl t;
    Graphics::CTextDrawer& drawer = t.control->GetTextControlGraphics().GetTextDrawer();
    // With automatic sizing on, the text would decide the size and hide the coupling tested here.
    drawer.SetAutoSize(false, false);
    t.control->SetSize(C2DSize(70, 14));
    EXPECT_EQ(drawer.GetSize().width, 70) << "the widget's size reaches the drawer";
    drawer.SetSize(C2DSize(90, 20));
    EXPECT_EQ(t.control->GetSize().width, 90) << "and the drawer's size comes back to the widget";
    EXPECT_EQ(t.control->GetSize().height, 20);
    t.control->SetSize(C2DSize(-5, 12));
    EXPECT_EQ(t.control->GetSize().width, 0) << "negative sides as 0";
    // The widget is 0 x 12 by now, so the point lies far outside it.
    EXPECT_TRUE(t.control->GetGraphics()->HitTest(C2DPoint(500, 500))) << "always hit";
}

TEST(CGUIParamTextControl, BuiltOpaqueItFillsItsRectangleWithTheSystemTextBackground)
{
    WidgetsTest::CNativeWindowFixture fixture(120, 60);
    CCaptureParam param;
    OrvexTest::DescribeGain(param);
    auto* ground = new Graphics::CColorDrawer(CColor(200, 30, 30), false);
    ground->SetSize(C2DSize(120, 60));
    // Nothing here deletes the three objects made with new: ground and control go to root and root
    // goes to the adapter, with true passed each time. The adapter is declared after param, so it
    // is destroyed before the parameter its control shows.
    auto* root = new GUI::LightWidgets::CGraphicsLightWidget(ground, true);
    auto* control = new CGUIParamTextControl(param, false);
    control->GetTextControlGraphics().GetTextDrawer().SetAutoSize(false, false);
    control->SetSize(C2DSize(70, 14));
    control->SetPosition(C2DPoint(20, 20));
    root->AddChild(control, true);
    GUI::CLightWidgetAdapter adapter(root, true);
    ASSERT_TRUE(adapter.CreateInWidget(fixture.container));

    WidgetsTest::SaveWindowPicture(fixture.NativeWindow(), "text-control-opaque");
    WidgetsTest::SWindowPixels const window(fixture.NativeWindow());
    CColor const background = GUI::GetSystemColor(2);
    std::uint32_t const fill = std::uint32_t(background.r) << 16 | std::uint32_t(background.g) << 8 | background.b;
    int ink = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
        {
            // The control's rectangle with exclusive ends: 20 + 70 = 90 and 20 + 14 = 34, so the
            // last pixel inside is (89, 33).
            bool const inside = x >= 20 && x < 90 && y >= 20 && y < 34;
            std::uint32_t const pixel = window.At(x, y);
            // ASSERT ends the test at the first wrong ground pixel, where EXPECT could report
            // thousands. 0xC81E1E is the ground's 200, 30, 30.
            if (!inside)
                ASSERT_EQ(pixel, 0xC81E1Eu) << "the ground at " << x << ", " << y;
            else if (pixel != fill)
                ++ink;
        }
    EXPECT_EQ(window.At(20, 20), fill) << "the corners are the solid fill";
    EXPECT_EQ(window.At(89, 33), fill);
    EXPECT_GT(ink, 20) << "the text is drawn on it";
}
