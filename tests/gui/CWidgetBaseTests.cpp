/*
 * Checks that a widget and its Cocoa view stay in step whichever side starts a change: size,
 * focus, visibility, enabling, destruction and redraws. Tests create a widget in a fixture window,
 * then either call the widget or send messages straight to its view, and compare notification
 * counts with the message log behind Sent(), which they clear first. Asynchronous redraws are
 * posted to the view's thread and normally wait there until a test runs the loop with Pump.
 * OrvexSetPerformsRunBeforeReturning makes a post finish its work before it returns, so a test
 * that turns it on must turn it off again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "StubWidgetRoot.h"
#include "WidgetsSupport.h"
#include "platform/foundation/FoundationTesting.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace NativeViews;
using GuiStubs::Counter;
using namespace WidgetsSupport;

namespace {

/// Gives the focus up from inside the view's own resign.
class ResigningKeyboard : public LoggingKeyboardTarget
{
public:
    // Calling SetFocus from here re-enters the widget while its resign is still running. If the
    // widget resigned again, a second "lost" would reach the log.
    void OnFocusLost(IEvent const& event) override
    {
        LoggingKeyboardTarget::OnFocusLost(event);
        widget->SetFocus(false);
    }
    // Not owned. It must be set before the focus can be lost, because the handler uses it without
    // a null check.
    CWidget* widget = nullptr;
};

/// Runs the calling thread's loop in the default mode for up to the given time.
void Pump(double seconds)
{
    // A redraw posted to this thread stays pending until its loop runs, so a test decides by this
    // call when the redraw may happen.
    id loop = objc_msgSend<id>(objc_getClass("NSRunLoop"), S("currentRunLoop"));
    id until = objc_msgSend<id>(objc_getClass("NSDate"), S("dateWithTimeIntervalSinceNow:"), seconds);
    objc_msgSend(loop, S("runUntilDate:"), until);
}

/// A 200 by 150 content area with one 100 by 100 widget at (10, 10).
class WidgetBaseTest : public ::testing::Test
{
protected:
    // Position and size are stored first and the creation then applies them. The check is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value.
    std::unique_ptr<TestWidget> Make(bool flipped = false)
    {
        auto widget = std::make_unique<TestWidget>(flipped);
        widget->SetPosition(Core::C2DPoint(10, 10));
        widget->SetSize(Core::C2DSize(100, 100));
        EXPECT_TRUE(widget->CreateIn(content));
        return widget;
    }
    id View(CWidget& widget) { return static_cast<id>(widget.GetNativeView()); }

    Fixture fixture;
    id window = fixture.Window(NSMakeRect(100, 100, 200, 150));
    id content = ContentView(window);
};

TEST_F(WidgetBaseTest, GrowingKeepsTheSubviewsOfANonFlippedViewAtTheirDistanceFromTheTop)
{
    // In a non-flipped view y counts from the bottom, so growing by 50 has to raise the subview by
    // 50 to keep its distance from the top. In a flipped view y already counts from the top and
    // stays at 80.
    const struct
    {
        char const* what;
        bool flipped;
        CGFloat subviewY;
    } cases[] = {{"not flipped", false, 80 + 50}, {"flipped", true, 80}};
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto widget = Make(c.flipped);
        id child = NewView(NSMakeRect(5, 80, 10, 10));
        AddSubview(View(*widget), child);
        // The parent view keeps the child alive from here on, so the pointer stays usable for the
        // frame checks.
        objc_msgSend(child, S("release"));
        Counter sized;
        widget->GetSizeChangedEvent().Connect(&sized);

        widget->SetSize(Core::C2DSize(100, 150));
        EXPECT_EQ(Frame(child).origin.y, c.subviewY);
        EXPECT_EQ(Frame(child).origin.x, 5);
        EXPECT_EQ(sized.count, 1);
        EXPECT_EQ(widget->GetPosition(), Core::C2DPoint(10, 10)) << "the widget keeps its top-left corner";
        widget->SetSize(Core::C2DSize(100, 150));
        EXPECT_EQ(sized.count, 1) << "the same size changes nothing";
    }
}

TEST_F(WidgetBaseTest, TheFocusFlagFollowsTheFirstResponderCallsAndNotifiesOnChanges)
{
    auto widget = Make();
    ResigningKeyboard keyboard;
    keyboard.widget = widget.get();
    widget->keyboard = &keyboard;
    Counter focus;
    widget->GetFocusChangedEvent().Connect(&focus);
    id view = View(*widget);

    // Sent directly to the view, without the window, to show that the flag follows the call itself
    // and that a repeated call still answers YES.
    EXPECT_EQ(objc_msgSend<BOOL>(view, S("becomeFirstResponder")), YES);
    EXPECT_EQ(objc_msgSend<BOOL>(view, S("becomeFirstResponder")), YES);
    EXPECT_TRUE(widget->IsFocused());
    EXPECT_EQ(focus.count, 1) << "answered YES twice, changed once";

    // Now the window really holds the view as its first responder, so there is something to resign
    // below. The widget already counts as focused, which is why the focus count is still 1 before
    // the loss and 2 after it.
    objc_msgSend<BOOL>(window, S("makeFirstResponder:"), view);
    keyboard.log.clear();
    widget->SetFocus(false); // its resign gives the focus up once more
    EXPECT_FALSE(widget->IsFocused());
    EXPECT_EQ(keyboard.log, (std::vector<std::string>{"lost"})) << "the resign is not entered again";
    EXPECT_EQ(focus.count, 2);
    widget->SetFocus(false);
    EXPECT_EQ(keyboard.log.size(), 1u) << "without the focus there is nothing to give up";
}

TEST_F(WidgetBaseTest, HidingAndEnablingFromOutsideTheFrameworkReachTheWidgetsFlags)
{
    // A plain view between the content view and the widget gives the test an ancestor it can hide
    // without touching the widget's own view.
    id holder = NewView(NSMakeRect(0, 0, 200, 150));
    AddSubview(content, holder);
    objc_msgSend(holder, S("release"));
    auto widget = std::make_unique<TestWidget>();
    widget->SetSize(Core::C2DSize(20, 20));
    ASSERT_TRUE(widget->CreateIn(holder));
    id view = View(*widget);
    Counter visible, enabled;
    widget->GetVisibleChangedEvent().Connect(&visible);
    widget->GetEnabledChangedEvent().Connect(&enabled);

    objc_msgSend(view, S("setHidden:"), YES);
    EXPECT_FALSE(widget->IsVisible());
    objc_msgSend(view, S("setHidden:"), NO);
    EXPECT_TRUE(widget->IsVisible());
    EXPECT_EQ(visible.count, 2);
    objc_msgSend(holder, S("setHidden:"), YES);
    EXPECT_TRUE(widget->IsVisible()) << "a hidden ancestor leaves the widget's own flag";
    // IsVisible reports the widget's own flag, while IsShown also takes the ancestors into
    // account.
    EXPECT_FALSE(widget->IsShown());
    EXPECT_EQ(visible.count, 2);
    objc_msgSend(holder, S("setHidden:"), NO);

    objc_msgSend(view, S("setEnabled:"), NO);
    // The repeated call carries the value already held, so the count stays at 1.
    objc_msgSend(view, S("setEnabled:"), NO);
    EXPECT_FALSE(widget->IsEnabled());
    EXPECT_EQ(enabled.count, 1);
    widget->SetEnabled(true);
    EXPECT_EQ(enabled.count, 2) << "the widget's own change notifies once, not again from the view";
}

TEST_F(WidgetBaseTest, DestroyRunsTheDetachPathOnceAndTheCocoaDeallocOnce)
{
    auto widget = Make();
    Counter destroyed;
    widget->GetDestroyEvent().Connect(&destroyed);
    Sent().clear();

    // The superview held the only reference, so removing the view deallocates it at once.
    widget->Destroy();
    EXPECT_FALSE(widget->IsCreated());
    EXPECT_EQ(destroyed.count, 1);
    EXPECT_EQ(SentCount("dealloc"), 1) << "the removal deallocated the view";
    EXPECT_TRUE(Subviews(content).empty());
    widget->Destroy();
    EXPECT_EQ(destroyed.count, 1);

    ASSERT_TRUE(widget->CreateIn(content)) << "a widget outlives its views";
    // The extra reference keeps the view alive through Destroy. The dealloc count therefore stays
    // at 1 until the release below brings it to 2.
    id kept = objc_msgSend<id>(View(*widget), S("retain"));
    widget->Destroy();
    EXPECT_EQ(destroyed.count, 2) << "a view someone else holds is let go without its widget";
    EXPECT_EQ(SentCount("dealloc"), 1);
    objc_msgSend(kept, S("release"));
    EXPECT_EQ(SentCount("dealloc"), 2);
}

TEST_F(WidgetBaseTest, AViewWhoseWidgetIsGoneDropsEventsAndStillEndsInItsCocoaDealloc)
{
    auto widget = Make();
    id view = objc_msgSend<id>(View(*widget), S("retain"));
    // Deletes the widget while the retained view lives on, so the messages below reach a view that
    // has no widget behind it.
    widget.reset();
    Sent().clear();

    id down = NewMouseEvent(view, NSLeftMouseDown, 5, 5);
    objc_msgSend(view, S("mouseDown:"), down);
    objc_msgSend(down, S("release"));
    EXPECT_EQ(SentCount("mouseDown:"), 0) << "dropped";
    EXPECT_EQ(objc_msgSend<id>(view, S("hitTest:"), NSMakePoint(1, 1)), nil);
    EXPECT_EQ(objc_msgSend<BOOL>(view, S("acceptsFirstResponder")), NO);
    // Without a widget the answer is YES, whereas a view with a fresh widget answers NO.
    EXPECT_EQ(objc_msgSend<BOOL>(view, S("mvkExtShouldNotMoveWhileResize")), YES);
    objc_msgSend(view, S("release"));
    EXPECT_EQ(SentCount("dealloc"), 1);
}

TEST_F(WidgetBaseTest, ASetShouldNotMoveCallSetsTheFlagWhateverItPasses)
{
    auto widget = Make();
    id view = View(*widget);
    EXPECT_EQ(objc_msgSend<BOOL>(view, S("mvkExtShouldNotMoveWhileResize")), NO);
    objc_msgSend(view, S("mvkExtSetShouldNotMoveWhileResize:"), char(0));
    EXPECT_EQ(objc_msgSend<BOOL>(view, S("mvkExtShouldNotMoveWhileResize")), YES);
    // The frame starts at y = 150 - 10 - 100 = 40. Keeping the top-left corner at a height of 60
    // would move it to 80, so an unchanged origin shows that the flag took effect.
    NSRect const before = Frame(view);
    widget->SetSize(Core::C2DSize(100, 60));
    EXPECT_EQ(Frame(view).origin.y, before.origin.y) << "only its size is set now";
}

TEST_F(WidgetBaseTest, ARedrawThatRunsBeforeItsPostReturnsLeavesLaterRedrawsPossible)
{
    auto widget = Make();
    widget->SetAsyncRedraw(true);
    Sent().clear();
    // Each post now runs its redraw before it returns. If the claim on the redraw were still
    // marked as taken afterwards, the second invalidation would post nothing and the count would
    // stop at 1.
    OrvexSetPerformsRunBeforeReturning(true);
    widget->Invalidate();
    widget->InvalidateRect(Core::C2DRectangle(0, 0, 5, 5));
    OrvexSetPerformsRunBeforeReturning(false);
    EXPECT_EQ(SentCount("displayIfNeeded"), 2);

    widget->SetAsyncRedraw(false);
    widget->Invalidate();
    // Gives a redraw posted by mistake the time to run, so that the unchanged count means
    // something.
    Pump(0.02);
    EXPECT_EQ(SentCount("displayIfNeeded"), 2) << "without asynchronous redraw nothing is posted";
}

TEST_F(WidgetBaseTest, ARedrawStillPendingWhenTheViewGoesIsDroppedAndANewViewRebindsTheInvoker)
{
    auto widget = Make();
    widget->SetAsyncRedraw(true);
    Sent().clear();
    widget->Invalidate();
    // The redraw is posted but the loop has not run yet, so the view goes while the redraw is
    // still pending.
    widget->Destroy();
    // Serves only as something to post: the return value of Post tells whether the invoker is
    // bound to a view.
    Counter ran;
    EXPECT_FALSE(widget->GetThreadInvoker()->Post(&ran, false)) << "unbound with its view";
    Pump(0.02);
    EXPECT_EQ(SentCount("displayIfNeeded"), 0);

    ASSERT_TRUE(widget->CreateIn(content));
    widget->Invalidate();
    Pump(0.02);
    EXPECT_EQ(SentCount("displayIfNeeded"), 1) << "the claim of the dropped redraw was given back";
}

TEST(WidgetBaseThreads, InvalidationsFromAnotherThreadGiveOneRedrawUntilItRuns)
{
    Fixture fixture;
    id window = fixture.Window(NSMakeRect(100, 100, 200, 150));
    TestWidget widget;
    widget.SetSize(Core::C2DSize(50, 50));
    ASSERT_TRUE(widget.CreateIn(ContentView(window)));
    widget.SetAsyncRedraw(true);
    Sent().clear();

    // The join ends before this thread runs its loop, so all ten invalidations meet the same
    // pending redraw and share it.
    std::thread([&] {
        for (int i = 0; i < 10; ++i)
            widget.Invalidate();
    }).join();
    EXPECT_EQ(SentCount("displayIfNeeded"), 0) << "the view's thread has not run yet";
    Pump(0.05);
    EXPECT_EQ(SentCount("displayIfNeeded"), 1);

    std::thread([&] { widget.InvalidateRect(Core::C2DRectangle(1, 1, 4, 4)); }).join();
    Pump(0.05);
    EXPECT_EQ(SentCount("displayIfNeeded"), 2);

    // Each post now returns only after the view's thread ran it: the claim on the redraw must
    // already be back when the next invalidation comes.
    OrvexSetPerformsRunBeforeReturning(true);
    // Written by the other thread and polled by this one, hence atomic.
    std::atomic<bool> done{false};
    std::thread invalidating([&] {
        widget.Invalidate();
        widget.Invalidate();
        done = true;
    });
    // The other thread waits in its posts until this loop has run them. Joining it straight away
    // would leave both threads waiting for each other.
    for (int i = 0; i < 3000 && !done; ++i) // up to 30 s
        Pump(0.01);
    invalidating.join();
    OrvexSetPerformsRunBeforeReturning(false);
    // Two redraws from the steps above and one for each of the last two invalidations.
    EXPECT_EQ(SentCount("displayIfNeeded"), 4);
}

} // namespace
