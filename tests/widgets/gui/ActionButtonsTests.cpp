/*
 * Drives push buttons and an empty drawer with hand-made mouse and key events, and checks what
 * they run, show and hit. Two templates hold the shared expectations: one plays a table of
 * gestures, the other follows a button through disabling and rebinding of its action, and both run
 * on the image button and on the invisible one. Events go straight to the button's targets, so a
 * test sends the enter and leave events itself around a press. The later tests swap the action for
 * a parameter and check the values that clicks and holds give it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "datamodel/CAction.h"
#include "datamodel/CCaptureParam.h"
#include "graphics/CDIBBitmap.h"
#include "tests/support/CountingListener.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/LightWidgetTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/C2DEmptyGraphics.h"
#include "widgets/gui/CGUIImageActionButton.h"
#include "widgets/gui/CGUIInvisibleActionButton.h"
#include "widgets/gui/CGUIInvisibleParamButton.h"
#include "widgets/gui/CGUIInvisibleParamToggleSwitch.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using Orvex::DataModel::Objects::CAction;
using Orvex::DataModel::Objects::CCaptureParam;
using WidgetsTest::CKeyEvent;
using WidgetsTest::CMouseEvent;
using WidgetsTest::CPlainEvent;

namespace {

/// An action that counts its runs, and a button of type W on it, hosted by an input manager.
template <class W>
struct SActionButton
{
    // Each action reports to a counter of its own, so a test can tell which of the two ran. The
    // button starts on `action`; `other` stays unbound until a test connects it.
    SActionButton() : action(&runs, false), other(&otherRuns, false)
    {
        button = std::make_unique<W>(&action);
        button->AttachToHost(nullptr, &input);
    }
    GUI::IMouseTarget& Mouse() { return *button->GetMouseTarget(); }
    GUI::IKeyboardTarget& Keys() { return *button->GetKeyboardTarget(); }
    int State() { return button->GetPushableState().GetValue(); }

    WidgetsTest::CInputManager input; // outlives the button
    OrvexTest::CCounter runs;
    OrvexTest::CCounter otherRuns;
    CAction action;
    CAction other;
    // Declared last, so it is destroyed first, while the actions and counters it works with still
    // exist.
    std::unique_ptr<W> button;
};

/// Gestures through the light widget's own targets, so that mouse over and focus follow.
template <class W>
struct SGestureRow
{
    char const* name;
    // May hold checks of its own for states in mid-gesture; `runs` and `finalState` are compared
    // after it returns.
    std::function<void(SActionButton<W>&)> gesture;
    int runs;
    int finalState;
};

// Builds a new button for each row, so no focus, hover or held press carries over from one gesture
// to the next.
template <class W>
void RunGestureTable()
{
    using B = SActionButton<W>;
    CMouseEvent const inside(2, 2);
    SGestureRow<W> const rows[] = {
        {"a click over the button",
         [&](B& b) {
             b.Mouse().OnMouseEnter(inside);
             // The press leaves the button focused as well, yet the row ends in kMouseOver: with
             // the mouse inside, hovering ranks above focus.
             WidgetsTest::LeftClick(b.Mouse(), inside);
         },
         1, PushableWidget::kMouseOver},
        {"press, leave, release outside",
         [&](B& b) {
             b.Mouse().OnMouseEnter(inside);
             b.Mouse().OnLeftButtonDown(inside);
             EXPECT_EQ(b.State(), PushableWidget::kPushed);
             b.Mouse().OnMouseLeave(CPlainEvent());
             EXPECT_EQ(b.State(), PushableWidget::kFocused) << "back to unpushed on leaving (the press focused it)";
             b.Mouse().OnLeftButtonUp(CMouseEvent(50, 50));
             // The click event is sent too, to show that neither it nor the release runs anything
             // once the mouse has left.
             b.Mouse().OnLeftClick(CMouseEvent(50, 50));
         },
         0, PushableWidget::kFocused},
        {"press, leave, re-enter, release",
         [&](B& b) {
             b.Mouse().OnMouseEnter(inside);
             b.Mouse().OnLeftButtonDown(inside);
             b.Mouse().OnMouseLeave(CPlainEvent());
             b.Mouse().OnMouseEnter(inside);
             EXPECT_EQ(b.State(), PushableWidget::kPushed) << "pushed again on re-entering";
             // The release does the run. The click event after it must not add another, so the
             // total stays 1.
             b.Mouse().OnLeftButtonUp(inside);
             b.Mouse().OnLeftClick(inside);
         },
         1, PushableWidget::kMouseOver},
        {"leaving and re-entering without a press pushes nothing",
         [&](B& b) {
             b.Mouse().OnMouseEnter(inside);
             b.Mouse().OnMouseLeave(CPlainEvent());
             b.Mouse().OnMouseEnter(inside);
             EXPECT_EQ(b.State(), PushableWidget::kMouseOver);
             // Entering alone does not arm the button, so a release with no press before it runs
             // nothing.
             b.Mouse().OnLeftButtonUp(inside);
         },
         0, PushableWidget::kMouseOver},
        {"a double click",
         [&](B& b) {
             b.Mouse().OnMouseEnter(inside);
             // Both presses of a double click count, so the total is 2.
             WidgetsTest::LeftDoubleClick(b.Mouse(), inside);
         },
         2, PushableWidget::kMouseOver},
        {"Return down and up with the focus, the mouse elsewhere",
         [&](B& b) {
             // No enter event is sent, so the button falls back to kFocused after the key goes up,
             // where a click with the mouse inside ends in kMouseOver.
             b.button->SetFocus(true);
             b.Keys().OnKeyDown(CKeyEvent(GUI::kKeyReturn));
             EXPECT_EQ(b.State(), PushableWidget::kPushed);
             b.Keys().OnKeyUp(CKeyEvent(GUI::kKeyReturn));
         },
         1, PushableWidget::kFocused},
        {"Return held, a left release elsewhere",
         [&](B& b) {
             b.button->SetFocus(true);
             b.Keys().OnKeyDown(CKeyEvent(GUI::kKeyReturn));
             // A left release with the mouse outside also ends the press begun by the key, but
             // runs nothing.
             b.Mouse().OnLeftButtonUp(CMouseEvent(50, 50));
         },
         0, PushableWidget::kFocused},
        {"a held press and a Return release the button never saw pressed",
         [&](B& b) {
             b.Mouse().OnMouseEnter(inside);
             b.Mouse().OnLeftButtonDown(inside);
             // No key-down came first, so this key-up must leave the mouse's press as it is; the
             // later release then gives the single run.
             b.Keys().OnKeyUp(CKeyEvent(GUI::kKeyReturn));
             EXPECT_EQ(b.runs.count, 0) << "the key-up alone runs nothing";
             EXPECT_EQ(b.State(), PushableWidget::kPushed) << "still held by the mouse";
             b.Mouse().OnLeftButtonUp(inside);
             b.Mouse().OnLeftClick(inside);
         },
         1, PushableWidget::kMouseOver},
        {"other keys only pass",
         [&](B& b) {
             b.button->SetFocus(true);
             b.Keys().OnKeyDown(CKeyEvent(GUI::kKeyOther, ' '));
             b.Keys().OnKeyUp(CKeyEvent(GUI::kKeyOther, ' '));
         },
         0, PushableWidget::kFocused},
        {"a right click does nothing",
         [&](B& b) {
             b.Mouse().OnMouseEnter(inside);
             WidgetsTest::RightClick(b.Mouse(), inside);
         },
         0, PushableWidget::kMouseOver},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        B b;
        row.gesture(b);
        EXPECT_EQ(b.runs.count, row.runs);
        EXPECT_EQ(b.State(), row.finalState);
        // The flag is checked apart from the state value, because a disabled button shows
        // kDisabled while its pushed flag can still be set.
        EXPECT_FALSE(b.button->GetPushableState().IsPushed());
    }
}

// Works through one button in a fixed order, each step resting on the one before: disable and
// enable, rebind to `other`, click, disable while held, then destroy the button before its
// actions.
template <class W>
void RunEnabledFollowing()
{
    SActionButton<W> b;
    EXPECT_TRUE(b.button->IsEnabled());
    b.action.SetEnabled(false);
    EXPECT_FALSE(b.button->IsEnabled()) << "the action's enabled-changed event disables the widget at once";
    EXPECT_EQ(b.button->GetPushableState().GetValue(), PushableWidget::kDisabled);
    b.action.SetEnabled(true);
    EXPECT_TRUE(b.button->IsEnabled());

    // `other` is disabled before it is connected, so no enabled-changed event can explain the
    // result: Connect itself has to take over the state.
    b.other.SetEnabled(false);
    b.button->GetActionHolder().Connect(b.other);
    EXPECT_FALSE(b.button->IsEnabled()) << "rebinding takes the new action's state";
    // The old action ends up enabled. A button still listening to it would be enabled too, and the
    // check below would fail.
    b.action.SetEnabled(false);
    b.action.SetEnabled(true);
    EXPECT_FALSE(b.button->IsEnabled()) << "the old action's changes are ignored";
    b.other.SetEnabled(true);
    EXPECT_TRUE(b.button->IsEnabled());

    CMouseEvent const inside(2, 2);
    b.Mouse().OnMouseEnter(inside);
    WidgetsTest::LeftClick(b.Mouse(), inside);
    EXPECT_EQ(b.runs.count, 0);
    EXPECT_EQ(b.otherRuns.count, 1) << "the click runs the action bound now";

    // Disabled while held: the pushed look stays until the next release.
    b.Mouse().OnLeftButtonDown(inside);
    b.other.SetEnabled(false);
    // This release neither runs the action nor clears the pushed flag.
    b.Mouse().OnLeftButtonUp(inside);
    EXPECT_EQ(b.otherRuns.count, 1) << "no run while disabled";
    EXPECT_TRUE(b.button->GetPushableState().IsPushed()) << "the flag stays set";
    // Enabling brings the kept press back into view, so the next release, with no new press, runs
    // the action and takes the count from 1 to 2.
    b.other.SetEnabled(true);
    EXPECT_EQ(b.button->GetPushableState().GetValue(), PushableWidget::kPushed);
    b.Mouse().OnLeftButtonUp(inside);
    EXPECT_EQ(b.otherRuns.count, 2);
    EXPECT_FALSE(b.button->GetPushableState().IsPushed());

    // Nothing listens to the old action any more: it may outlive the button.
    b.button.reset();
    // A connection left behind by the destroyed button would make one of these changes call into
    // freed memory.
    b.action.SetEnabled(false);
    b.other.SetEnabled(false);
}

} // namespace

TEST(CGUIImageActionButton, RunsItsActionOnAReleaseOverItOrOnReturnAndOnceMoreOnADoubleClick)
{
    RunGestureTable<CGUIImageActionButton>();
}

TEST(CGUIImageActionButton, IsEnabledExactlyWhenItsCurrentActionIs) { RunEnabledFollowing<CGUIImageActionButton>(); }

TEST(CGUIImageActionButton, ShowsTheImageOfItsStateAndTakesTheSizeOfTheLargest)
{
    SActionButton<CGUIImageActionButton> b;
    std::unique_ptr<Graphics::CSharedImage> images[5];
    for (int slot = 0; slot < 5; ++slot)
    {
        // The widths run from 10 to 14, so a fitted width of 14 can only come from the largest
        // image. The slot number also goes into the pixels, which lets the last loop recognise
        // image 0.
        images[slot] = WidgetsTest::CodedImage(10 + slot, 8, slot);
        b.button->GetButtonGraphics().SetStateImage(slot, *images[slot], nullptr);
    }
    b.button->GetButtonGraphics().FitSizeToImages();
    EXPECT_EQ(b.button->GetSize().width, 14);
    // Draws once and returns the slot whose native image was painted last, or -1 when no image or
    // an unknown one was drawn.
    auto drawn = [&] {
        WidgetsTest::CRecordingSurface surface;
        b.button->GetGraphics()->Draw(surface, nullptr);
        auto const calls = surface.Calls("image");
        for (int slot = 0; slot < 5; ++slot)
            if (!calls.empty() && calls.back().picture == images[slot]->GetNativeImage())
                return slot;
        return -1;
    };
    // Slots are numbered by state value: 1 at rest, 3 under the mouse, 4 pushed and 0 disabled.
    EXPECT_EQ(drawn(), 1);
    b.Mouse().OnMouseEnter(CMouseEvent(1, 1));
    EXPECT_EQ(drawn(), 3);
    b.Mouse().OnLeftButtonDown(CMouseEvent(1, 1));
    EXPECT_EQ(drawn(), 4);
    // The press is still held here, so image 0 shows that disabled outranks pushed.
    b.action.SetEnabled(false);
    EXPECT_EQ(drawn(), 0);

    // The disabled image, exactly, in a bitmap.
    Graphics::CDIBBitmap target(C2DSize(14, 8), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface());
    b.button->GetGraphics()->Draw(*surface, nullptr);
    // The drawing surface is released before the bitmap is saved and its pixels are read.
    surface.reset();
    WidgetsTest::SavePicture(target, "action-button-disabled");
    // The disabled image is 10 pixels wide, while the button took 14 from the widest, so columns
    // 10 to 13 are left out of the comparison.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(WidgetsTest::Word(target, x, y), WidgetsTest::Coded(x, y, 0)) << "at " << x << ", " << y;
}

TEST(CGUIInvisibleActionButton, BehavesAsTheImageButtonWithoutDrawing)
{
    RunGestureTable<CGUIInvisibleActionButton>();
    RunEnabledFollowing<CGUIInvisibleActionButton>();
    SActionButton<CGUIInvisibleActionButton> b;
    b.button->SetSize(C2DSize(30, 20));
    WidgetsTest::CRecordingSurface surface;
    // One button goes through the three states in turn, so the order matters: nothing is sent for
    // 1, the enter event gives 3, and the press on top of it gives 4.
    for (int state : {1, 3, 4})
    {
        if (state == 3)
            b.Mouse().OnMouseEnter(CMouseEvent(1, 1));
        if (state == 4)
            b.Mouse().OnLeftButtonDown(CMouseEvent(1, 1));
        EXPECT_EQ(b.State(), state);
        // The same surface takes the three draws, so one check after the loop covers them.
        b.button->GetGraphics()->Draw(surface, nullptr);
    }
    EXPECT_TRUE(surface.calls.empty()) << "nothing is painted in any state";
    EXPECT_TRUE(b.button->GetGraphics()->IsTransparent());
}

TEST(C2DEmptyGraphics, IsHitInsideItsSizeOnlyAndOnlyWhenHitTestable)
{
    // The right and bottom edges lie outside: with a width of 30, x = 29 hits and x = 30 misses. A
    // width of 0 therefore leaves no x that hits, not even 0.
    struct
    {
        char const* name;
        C2DSize size;
        bool hitTestable;
        C2DPoint point;
        bool hit;
    } const rows[] = {
        {"the origin", {30, 20}, true, {0, 0}, true},         {"the last pixel", {30, 20}, true, {29, 19}, true},
        {"the right edge", {30, 20}, true, {30, 5}, false},   {"the bottom edge", {30, 20}, true, {5, 20}, false},
        {"left of it", {30, 20}, true, {-1, 5}, false},       {"above it", {30, 20}, true, {5, -1}, false},
        {"a zero size", {0, 0}, true, {0, 0}, false},         {"a zero width", {0, 20}, true, {0, 5}, false},
        {"not hit-testable", {30, 20}, false, {5, 5}, false},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        Graphics::C2DEmptyGraphics drawer(false, row.hitTestable);
        drawer.SetSize(row.size);
        EXPECT_EQ(drawer.HitTest(row.point), row.hit);
        EXPECT_FALSE(drawer.IsTransparent());
    }
}

TEST(CGUIInvisibleParamButton, StepsItsPositionsAndStopsAtTheLastWithoutLoop)
{
    for (bool loop : {true, false})
    {
        SCOPED_TRACE(loop ? "looping" : "not looping");
        CCaptureParam param;
        OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.0f});
        CGUIInvisibleParamButton button(param);
        // Three positions over 0 to 1 lie 0.5 apart, so two clicks reach the maximum and the third
        // either wraps to 0 or stays at 1.
        button.GetControl().SetPositionsCount(3);
        button.SetLoop(loop);
        button.SetSize(C2DSize(20, 20));
        button.GetMouseTarget()->OnMouseEnter(CMouseEvent(1, 1));
        std::vector<float> seen;
        for (int i = 0; i < 3; ++i)
        {
            WidgetsTest::LeftClick(*button.GetMouseTarget(), CMouseEvent(1, 1));
            seen.push_back(param.GetValue());
        }
        // 0, 0.5 and 1 are exact in single precision, so the vectors can be compared for equality.
        EXPECT_EQ(seen, (loop ? std::vector<float>{0.5f, 1.0f, 0.0f} : std::vector<float>{0.5f, 1.0f, 1.0f}));
        // The hit area follows the button's size of 20 by 20: x = 0 is inside and x = 20 is the
        // first column outside.
        EXPECT_TRUE(button.GetGraphics()->HitTest(C2DPoint(0, 0)));
        EXPECT_FALSE(button.GetGraphics()->HitTest(C2DPoint(20, 0)));
    }
}

TEST(CGUIInvisibleParamToggleSwitch, HoldsTheMaximumWhileHeldInsideOneGesture)
{
    CCaptureParam param;
    OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.0f});
    CGUIInvisibleParamToggleSwitch toggle(param);
    toggle.SetSize(C2DSize(20, 20));
    // Set up before the press, so that the begin of the gesture is counted.
    WidgetsTest::SGestures gestures(toggle.GetControl());
    toggle.GetMouseTarget()->OnMouseEnter(CMouseEvent(1, 1));
    toggle.GetMouseTarget()->OnLeftButtonDown(CMouseEvent(1, 1));
    EXPECT_EQ(param.GetValue(), 1.0f);
    // The two value changes, up to 1 and back to 0, share one begin and one end.
    toggle.GetMouseTarget()->OnLeftButtonUp(CMouseEvent(1, 1));
    EXPECT_EQ(param.GetValue(), 0.0f);
    EXPECT_EQ(gestures.begins.Count(), 1);
    EXPECT_EQ(gestures.ends.Count(), 1);
    EXPECT_TRUE(toggle.GetGraphics()->IsTransparent());
}
