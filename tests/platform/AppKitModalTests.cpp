/*
 * Plays scripted modal runs of the application and scripted answers to alerts, panels and menus,
 * and checks what comes back. A test queues its steps or answers first and then calls RunModal,
 * which plays the queue and returns a result code, so everything a run needs has to be in place
 * before it starts. What happened is read from the shared Log(), from the modal messages and from
 * the count of steps or answers left. Key handlers reach back into a run through gOnKey, to stop
 * it or to start another inside it. The script, the messages and gOnKey are global, so the
 * AppKitModal fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppKitTestSupport.h"

using namespace AppKitRecorders;

namespace {


id App() { return objc_msgSend<id>(objc_getClass("NSApplication"), S("sharedApplication")); }

id Center() { return objc_msgSend<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter")); }

// Returns only when the run has ended, so a caller can't act on the run after this; only script
// steps, timers and handlers can.
NSInteger RunModal(id window) { return objc_msgSend<NSInteger>(App(), S("runModalForWindow:"), window); }

// Copies the list on each call. A vector taken earlier does not follow messages added later, which
// is why the tests call this again for each check.
std::vector<std::string> Messages()
{
    std::vector<std::string> all;
    for (size_t i = 0; i < OrvexModalMessageCount(); ++i)
        all.push_back(OrvexModalMessageAt(i));
    return all;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Key, Wait and Click start from this and fill in the fields their kind uses. The kind is not
// checked here, so a test can pass a number outside the known kinds, such as 0, and see it refused
// by OrvexModalScriptAddStep.
OrvexModalStep Step(int kind)
{
    OrvexModalStep step;
    step.kind = kind;
    return step;
}

// The handlers in these tests tell keys apart by keyCode alone, never by characters, so a pair
// such as "7" with code 7 need not match a real keyboard.
OrvexModalStep Key(const char* characters, unsigned short keyCode)
{
    OrvexModalStep step = Step(OrvexStepKeyDown);
    step.characters = characters;
    step.keyCode = keyCode;
    return step;
}

// Passes the seconds on unchecked: negative, oversized and NaN waits have to reach
// OrvexModalScriptAddStep for the range test to mean anything.
OrvexModalStep Wait(double seconds)
{
    OrvexModalStep step = Step(OrvexStepWait);
    step.seconds = seconds;
    return step;
}

// The point is in screen coordinates, not the window's: (350, 50) on a borderless area starting at
// x 300 is 50 points in from its left edge.
OrvexModalStep Click(NSPoint screen)
{
    OrvexModalStep step = Step(OrvexStepClick);
    step.screen = screen;
    return step;
}

// Adds to whatever is queued already. ASSERT_TRUE returns from this helper only, so after a
// refused step the test is marked as failed but still goes on, with just the steps added before
// it.
void Script(const std::vector<OrvexModalStep>& steps)
{
    for (const OrvexModalStep& step : steps)
        ASSERT_TRUE(OrvexModalScriptAddStep(&step));
}

// A window class whose keyDown: does what the test sets for the next key.
NSInteger (*gOnKey)(id window, id event) = nullptr;

// Logs before it calls gOnKey, so the key's entry stands ahead of whatever a nested run logs. The
// number gOnKey returns is dropped.
void HandlerKeyDown(id self, SEL, id event)
{
    Log().push_back("handler:keyDown:" + std::to_string(objc_msgSend<unsigned short>(event, S("keyCode"))));
    if (gOnKey)
        gOnKey(self, event);
}

// The class is made once, in a static initialiser, because the runtime takes a class name only
// once and a second pair of that name would come back as Nil. The caller owns the window returned
// and has to release it, after turning off its release on close.
id NewHandlerWindow(NSRect content)
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSWindow"), "AppKitModalHandlerWindow", 0);
        // The type string says void, then self, the selector and one object argument, and has to
        // match HandlerKeyDown's signature.
        class_addMethod(c, S("keyDown:"), objc_imp(HandlerKeyDown), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    id window = objc_msgSend<id>(cls, S("alloc"));
    return objc_msgSend<id>(window, S("initWithContentRect:styleMask:backing:defer:"), content,
                            NSUInteger(NSTitledWindowMask | NSClosableWindowMask), NSUInteger(NSBackingStoreBuffered),
                            YES);
}

// Clears on both sides: before, so that a test starts from an empty script, and after, so that
// steps left by a test that gave up at an ASSERT are not played by the next run.
class AppKitModal : public ::testing::Test
{
protected:
    AppKitModal()
    {
        OrvexModalScriptClear();
        OrvexModalClearMessages();
        gOnKey = nullptr;
    }
    ~AppKitModal() override
    {
        OrvexModalScriptClear();
        OrvexModalClearMessages();
        gOnKey = nullptr;
    }
    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so both clean-ups run while it is alive.
    Fixture m_fixture;
};

// Stops the modal run when the window it observes will close.
void StopOnWillClose(id, SEL, id)
{
    // stopModal returns here and the close that sent the notification carries on, which is why the
    // window's own closing entries follow this one in the log.
    Log().push_back("observer:stopModal");
    objc_msgSend(App(), S("stopModal"));
}

// The key step reaches the window's keyDown:, which closes it; the close posts the notification
// and the observer stops the run. The script has no stop step, so without the observer the run
// would use up its steps and give the abort result with a message.
TEST_F(AppKitModal, AScriptedEscapeWhoseHandlerClosesTheWindowEndsTheRunThroughAWillCloseObserver)
{
    static Class observerClass = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "AppKitModalCloseObserver", 0);
        class_addMethod(c, S("willClose:"), objc_imp(StopOnWillClose), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    id window = NewWindow("dialog", NSMakeRect(100, 100, 200, 100), NSTitledWindowMask | NSClosableWindowMask,
                          kClosesOnKeyDown);
    id observer = objc_msgSend<id>(objc_msgSend<id>(observerClass, S("alloc")), S("init"));
    // Naming the window as the object limits the observer to this window's closing.
    objc_msgSend(Center(), S("addObserver:selector:name:object:"), observer, S("willClose:"),
                 NSWindowWillCloseNotification, window);
    Script({Key("\x1b", 53)});

    // The window is released when closed; the run holds it until it returns.
    EXPECT_EQ(NSRunStoppedResponse, RunModal(window));
    EXPECT_EQ((std::vector<std::string>{"dialog:becomeKeyWindow", "dialog:keyDown:", "observer:stopModal",
                                        "dialog:resignKeyWindow", "dialog:closed", "dialog:dealloc"}),
              Log());
    EXPECT_EQ(0u, OrvexModalScriptStepsLeft());
    EXPECT_TRUE(Messages().empty());
    // The notification center does not retain its observers, so this one is removed before its
    // release; a later notification would otherwise go to a freed object.
    objc_msgSend(Center(), S("removeObserver:"), observer);
    objc_msgSend(observer, S("release"));
}

// Timer callbacks are plain functions and get no context pointer here, so they count in globals.
// The test sets both to 0 itself, as the fixture does not.
int gDefaultFirings = 0;
int gModalFirings = 0;

void CountDefault(CFRunLoopTimerRef, void*) { ++gDefaultFirings; }
void CountModal(CFRunLoopTimerRef, void*) { ++gModalFirings; }

// Puts two repeating timers on one run loop in different modes. In a wait of one second the
// 0.1-second timer would fire about ten times if the run used the default mode, so a count of 0
// shows that it did not.
TEST_F(AppKitModal, DefaultModeTimersPauseDuringAScriptedRunAndFireAgainAfterIt)
{
    gDefaultFirings = gModalFirings = 0;
    CFRunLoopRef loop = CFRunLoopGetCurrent();
    const CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
    CFRunLoopTimerRef normal = CFRunLoopTimerCreate(nullptr, now + 0.1, 0.1, 0, 0, CountDefault, nullptr);
    CFRunLoopTimerRef modal = CFRunLoopTimerCreate(nullptr, now + 0.05, 0.05, 0, 0, CountModal, nullptr);
    CFRunLoopAddTimer(loop, normal, kCFRunLoopDefaultMode);
    // The mode is an NSString constant; the cast relies on NSString and CFString being
    // interchangeable.
    CFRunLoopAddTimer(loop, modal, reinterpret_cast<CFStringRef>(NSModalPanelRunLoopMode));
    id window = NewWindow("panel", NSMakeRect(0, 0, 100, 100));
    // The test keeps its own reference, so a close must not release the window as well.
    objc_msgSend(window, S("setReleasedWhenClosed:"), NO);
    // A second: twenty periods of the modal timer, of which a loaded machine still runs a few.
    Script({Wait(1.0), Step(OrvexStepStop)});

    // The ticks say which modes the run waited in.
    EXPECT_EQ(NSRunStoppedResponse, RunModal(window));
    EXPECT_EQ(0, gDefaultFirings);
    EXPECT_GE(gModalFirings, 3); // the wait ran the loop in the modal mode, not just slept

    // False keeps the loop going for the whole 0.25 seconds instead of returning after the first
    // source. Firings missed during the run are not made up one by one, so the check asks for at
    // least one.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.25, false);
    EXPECT_GE(gDefaultFirings, 1);
    // Invalidating takes the timer off the run loop. A release alone would leave the loop's own
    // reference, and the timer would go on counting in later tests.
    CFRunLoopTimerInvalidate(normal);
    CFRunLoopTimerInvalidate(modal);
    CFRelease(normal);
    CFRelease(modal);
    objc_msgSend(window, S("release"));
}

// With nothing queued, the run must return by itself instead of waiting for a user, and say which
// window it was for.
TEST_F(AppKitModal, ARunWithoutAScriptEndsAtOnceWithTheAbortResultAndAMessage)
{
    id window = NewWindow("forgotten", NSMakeRect(0, 0, 100, 100));
    objc_msgSend(window, S("setReleasedWhenClosed:"), NO);
    objc_msgSend(window, S("setTitle:"), CFSTR("Settings"));
    EXPECT_EQ(NSRunAbortedResponse, RunModal(window));
    // An assert, since the checks below index the first message.
    ASSERT_EQ(1u, Messages().size());
    // The message quotes the window's title, not "forgotten", the name the recorder logs under.
    EXPECT_TRUE(Contains(Messages()[0], "\"Settings\"")) << Messages()[0];
    EXPECT_TRUE(Contains(Messages()[0], "no modal script")) << Messages()[0];
    // It was shown as a modal window is, key and in front.
    EXPECT_TRUE(objc_msgSend<BOOL>(window, S("isKeyWindow")));
    EXPECT_TRUE(objc_msgSend<BOOL>(window, S("isVisible")));
    // A nil window takes the same way out: the abort result and one more message, which makes two.
    EXPECT_EQ(NSRunAbortedResponse, objc_msgSend<NSInteger>(App(), S("runModalForWindow:"), nil));
    EXPECT_EQ(2u, Messages().size());
    objc_msgSend(window, S("release"));
}

// Each row runs its own script on a new window. A run takes no step after the one that ends it:
// with stop, abort and wait queued, the stop gives the result and 2 steps stay.
TEST_F(AppKitModal, EachWayOfEndingARunGivesItsResultAndLeavesTheRestOfTheScript)
{
    const struct
    {
        const char* name;
        std::vector<OrvexModalStep> steps;
        NSInteger result;
        size_t stepsLeft;
        const char* message; // part of the one message, or null for none
    } cases[] = {
        {"stopModal", {Step(OrvexStepStop)}, NSRunStoppedResponse, 0, nullptr},
        {"abortModal", {Step(OrvexStepAbort)}, NSRunAbortedResponse, 0, nullptr},
        {"stopModalWithCode: from a key handler", {Key("7", 7)}, 7, 0, nullptr},
        {"the first end of a run",
         {Step(OrvexStepStop), Step(OrvexStepAbort), Wait(0)},
         NSRunStoppedResponse,
         2,
         nullptr},
        {"a script that runs out first", {Wait(0.01), Key("x", 1)}, NSRunAbortedResponse, 0, "ran out"},
    };
    // Only key code 7 ends a run. The key of code 1 in the last row is handled without effect, so
    // that run uses both of its steps and ends for lack of more.
    gOnKey = [](id, id event) -> NSInteger {
        if (objc_msgSend<unsigned short>(event, S("keyCode")) == 7)
            objc_msgSend(App(), S("stopModalWithCode:"), NSInteger(7));
        return 0;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fourth row leaves an abort and a wait queued. Without this clear, the fifth run
        // would play that abort first and never run out.
        OrvexModalScriptClear();
        OrvexModalClearMessages();
        id window = NewHandlerWindow(NSMakeRect(0, 0, 100, 100));
        objc_msgSend(window, S("setReleasedWhenClosed:"), NO);
        Script(c.steps);
        EXPECT_EQ(c.result, RunModal(window));
        EXPECT_EQ(c.stepsLeft, OrvexModalScriptStepsLeft());
        if (c.message == nullptr)
            EXPECT_TRUE(Messages().empty());
        else
        {
            ASSERT_EQ(1u, Messages().size());
            EXPECT_TRUE(Contains(Messages()[0], c.message)) << Messages()[0];
        }
        objc_msgSend(window, S("release"));
    }
    // Outside a run the ends change nothing.
    objc_msgSend(App(), S("stopModal"));
    objc_msgSend(App(), S("abortModal"));
}

TEST_F(AppKitModal, EventsForOtherWindowsAreDroppedWhileTheModalWindowGetsItsOwn)
{
    // A background window at x 0-100 and the modal one at x 300-400, both 100 high.
    id background = NewWindow("background", NSMakeRect(0, 0, 100, 100));
    id dialog = NewWindow("dialog", NSMakeRect(300, 0, 100, 100));
    for (id window : {background, dialog})
        objc_msgSend(window, S("setReleasedWhenClosed:"), NO);
    id behind = NewView("behind", NSMakeRect(0, 0, 100, 100));
    id front = NewView("front", NSMakeRect(0, 0, 100, 100));
    objc_msgSend(objc_msgSend<id>(background, S("contentView")), S("addSubview:"), behind);
    objc_msgSend(objc_msgSend<id>(dialog, S("contentView")), S("addSubview:"), front);
    // The run itself shows only the dialog. The background window has to be on screen already, or
    // a click missing it would prove nothing.
    objc_msgSend(background, S("orderFront:"), nil);
    Script({Click(NSMakePoint(50, 50)), Click(NSMakePoint(350, 50)), Step(OrvexStepStop)});

    EXPECT_EQ(NSRunStoppedResponse, RunModal(dialog));
    EXPECT_EQ((std::vector<std::string>{"front:mouseDown:", "front:mouseUp:"}), Only({"mouseDown:", "mouseUp:"}));
    // After the run the background window takes clicks again.
    Log().clear();
    // The same point as the first scripted click, so the end of the run is the only difference.
    // The log was cleared because it still held the front view's entries.
    OrvexUserClick(NSMakePoint(50, 50), OrvexLeftButton, 1);
    EXPECT_EQ((std::vector<std::string>{"behind:mouseDown:", "behind:mouseUp:"}), Only({"mouseDown:", "mouseUp:"}));
    for (id object : {behind, front, background, dialog})
        objc_msgSend(object, S("release"));
}

// The key handler is a lambda turned into a plain function pointer and can't capture, so the inner
// window and its result pass through globals.
id gInner = nil;
NSInteger gInnerResult = 0;

// Both runs draw on one queue of four steps. The key is taken before its handler runs, the inner
// run takes the wait and the stop, and one step is left for the outer run. The two results differ,
// which shows that the inner stop did not end the outer run too.
TEST_F(AppKitModal, ANestedRunPlaysTheStepsAfterItsStartAndHandsTheRestBack)
{
    id outer = NewHandlerWindow(NSMakeRect(0, 0, 100, 100));
    gInner = NewWindow("inner", NSMakeRect(200, 0, 100, 100));
    for (id window : {outer, gInner})
        objc_msgSend(window, S("setReleasedWhenClosed:"), NO);
    gOnKey = [](id, id) -> NSInteger {
        // The outer run stands still inside this call until the inner one returns.
        gInnerResult = RunModal(gInner);
        Log().push_back("inner returned");
        return 0;
    };
    // The key starts the inner run, which plays the wait and its stop; the outer run plays the
    // abort after them.
    Script({Key("n", 45), Wait(0.01), Step(OrvexStepStop), Step(OrvexStepAbort)});
    EXPECT_EQ(NSRunAbortedResponse, RunModal(outer));
    EXPECT_EQ(NSRunStoppedResponse, gInnerResult);
    EXPECT_EQ((std::vector<std::string>{"handler:keyDown:45", "inner:becomeKeyWindow", "inner returned"}), Log());
    EXPECT_EQ(0u, OrvexModalScriptStepsLeft());
    EXPECT_TRUE(Messages().empty());
    objc_msgSend(outer, S("release"));
    objc_msgSend(gInner, S("release"));
    gInner = nil;
}

// A request looks only at the front answer and takes it only when the kind matches; otherwise it
// is cancelled and the queue stays as it was. The save panel meets the menu's answer, is cancelled
// with 0, and the menu request after it still gets its 2. A cancelled menu gives -1, where alerts
// and panels give 0.
TEST_F(AppKitModal, RequestsTakeTheirAnswersInOrderAndCancelWhenTheNextOneIsNotTheirs)
{
    const OrvexModalAnswer answers[] = {
        {OrvexRequestAlert, 1001, nullptr},
        {OrvexRequestOpenPanel, 1, "/tmp/chosen.preset"},
        {OrvexRequestPopUpMenu, 2, nullptr},
    };
    for (const OrvexModalAnswer& answer : answers)
        ASSERT_TRUE(OrvexModalScriptAddAnswer(&answer));
    const struct
    {
        int request;
        bool taken;
        NSInteger response;
        const char* path;
        // The running total, not the messages of this row: it goes 0, 0, 1, 1, 2, 3.
        size_t messages;
    } requests[] = {
        {OrvexRequestAlert, true, 1001, nullptr, 0},   {OrvexRequestOpenPanel, true, 1, "/tmp/chosen.preset", 0},
        {OrvexRequestSavePanel, false, 0, nullptr, 1}, // the next answer is the menu's
        {OrvexRequestPopUpMenu, true, 2, nullptr, 1},  {OrvexRequestPopUpMenu, false, -1, nullptr, 2}, // none left
        {OrvexRequestAlert, false, 0, nullptr, 3},
    };
    for (const auto& r : requests)
    {
        SCOPED_TRACE(std::to_string(r.request) + (r.taken ? " answered" : " cancelled"));
        // Filled in even when no answer is taken, so the cancelled rows check its fields too.
        OrvexModalAnswer got;
        EXPECT_EQ(r.taken, OrvexModalTakeAnswer(r.request, "the test", &got));
        EXPECT_EQ(r.request, got.request);
        EXPECT_EQ(r.response, got.response);
        // A std::string can't be built from a null pointer; "-" stands for no path on both sides.
        EXPECT_EQ(std::string(r.path ? r.path : "-"), std::string(got.path ? got.path : "-"));
        EXPECT_EQ(r.messages, Messages().size());
    }
    EXPECT_TRUE(Contains(Messages()[0], "the test wanted an answer for its save panel")) << Messages()[0];
    EXPECT_TRUE(Contains(Messages()[1], "found no scripted answer for its pop-up menu")) << Messages()[1];
    EXPECT_EQ(0u, OrvexModalScriptAnswersLeft());
}

// The front of the queue is tried first, then the standing answer of that kind, then the request
// is cancelled. The second alert finds the open panel's answer in front, so it gets the standing
// 1000 and leaves the queue alone.
TEST_F(AppKitModal, AStandingAnswerServesItsKindWhenTheScriptHasNoneForItUntilCleared)
{
    const OrvexModalAnswer alert{OrvexRequestAlert, 1000, nullptr};
    // The response is 0, the same as for a cancelled panel, so only the true return and the
    // absence of a message tell the two apart.
    const OrvexModalAnswer savePanel{OrvexRequestSavePanel, 0, nullptr};
    const OrvexModalAnswer queuedAlert{OrvexRequestAlert, 1001, nullptr};
    const OrvexModalAnswer queued{OrvexRequestOpenPanel, 1, "/tmp/queued.preset"};
    ASSERT_TRUE(OrvexModalScriptSetStandingAnswer(&alert));
    ASSERT_TRUE(OrvexModalScriptSetStandingAnswer(&savePanel));
    ASSERT_TRUE(OrvexModalScriptAddAnswer(&queuedAlert));
    ASSERT_TRUE(OrvexModalScriptAddAnswer(&queued));
    const struct
    {
        const char* name;
        int request;
        bool taken;
        NSInteger response;
        size_t messages;
    } requests[] = {
        {"a queued alert over the standing one", OrvexRequestAlert, true, 1001, 0},
        {"an alert before the queued answer", OrvexRequestAlert, true, 1000, 0},
        {"the queued answer first", OrvexRequestOpenPanel, true, 1, 0},
        {"an alert with none queued", OrvexRequestAlert, true, 1000, 0},
        {"a save panel with none queued", OrvexRequestSavePanel, true, 0, 0},
        {"a kind without a standing answer", OrvexRequestPopUpMenu, false, -1, 1},
    };
    for (const auto& r : requests)
    {
        SCOPED_TRACE(r.name);
        OrvexModalAnswer got;
        EXPECT_EQ(r.taken, OrvexModalTakeAnswer(r.request, "the test", &got));
        EXPECT_EQ(r.response, got.response);
        EXPECT_EQ(r.messages, Messages().size());
    }
    // One second over the longest wait, so it is refused, without a message of its own.
    const OrvexModalAnswer bad{OrvexRequestAlert, 1000, nullptr, OrvexModalMaxWaitSeconds + 1};
    EXPECT_FALSE(OrvexModalScriptSetStandingAnswer(&bad));
    // Clears standing answers as well as queued ones but keeps the messages: the count becomes 2,
    // one from the menu and one from the alert below.
    OrvexModalScriptClear();
    OrvexModalAnswer got;
    EXPECT_FALSE(OrvexModalTakeAnswer(OrvexRequestAlert, "the test", &got));
    EXPECT_EQ(2u, Messages().size());
}

// The six bad rows leave the queue at 0 and the two good ones take it to 1 and 2, so a step that
// was refused but still queued would show. No run is started, so the longest wait is never sat
// through.
TEST_F(AppKitModal, StepsAndAnswersOutsideTheirRangesAreRefused)
{
    OrvexModalStep press = Step(OrvexStepPress);
    press.button = 3;
    // The NaN row matters because every ordered comparison with NaN is false: a check that only
    // asked for "below 0" or "above the cap" would let it in.
    const struct
    {
        const char* name;
        OrvexModalStep step;
        bool accepted;
    } cases[] = {
        {"no kind", Step(0), false},
        {"an unknown kind", Step(OrvexStepAbort + 1), false},
        {"a press of button 3", press, false},
        {"a negative wait", Wait(-0.1), false},
        {"a wait beyond the cap", Wait(OrvexModalMaxWaitSeconds + 0.5), false},
        {"a wait of no number", Wait(std::nan("")), false},
        {"a wait of the cap", Wait(OrvexModalMaxWaitSeconds), true},
        {"a key", Key("a", 0), true},
    };
    size_t accepted = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.accepted, OrvexModalScriptAddStep(&c.step));
        accepted += c.accepted;
        EXPECT_EQ(accepted, OrvexModalScriptStepsLeft());
    }
    EXPECT_FALSE(OrvexModalScriptAddStep(nullptr));
    const OrvexModalAnswer unknown{OrvexRequestPopUpMenu + 1, 0, nullptr};
    EXPECT_FALSE(OrvexModalScriptAddAnswer(&unknown));
    EXPECT_FALSE(OrvexModalScriptAddAnswer(nullptr));
    EXPECT_EQ(0u, OrvexModalScriptAnswersLeft());
}

} // namespace
