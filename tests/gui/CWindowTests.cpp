/*
 * Exercises framework windows together with the native windows they create: creation as a window
 * or panel, closing, keys, modal runs, resizing, focus, opacity, the thread invoker and the
 * content widget. TestWindow exposes the choices a test needs as public flags, which have to be
 * set before creation, and the tests then compare the framework's answers with what AppKit reports
 * for the same window. Modal runs are driven by steps queued beforehand, and the key counter shows
 * which keys a window let through. The script, the recorded modal messages and the key count are
 * global, so the WindowTest fixture resets them for each test. Much of the checking concerns
 * lifetime: which side releases a native window or a widget, and which events are sent on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "NativeViewsSupport.h"
#include "WidgetsSupport.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CNativeWidgetEventsHandler.h"
#include "gui/NativeServices.h"
#include "gui/osx/CFrameWindow.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/RuntimeClasses.h"
#include "tests/support/CountingListener.h"
#include "tests/support/EventJournal.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace NativeViews;
using OrvexTest::CListening;

namespace {

std::pair<int, int> Dims(Core::C2DSize const& s) { return {s.width, s.height}; }
std::pair<int, int> Dims(int width, int height) { return {width, height}; }

id App() { return objc_msgSend<id>(objc_getClass("NSApplication"), S("sharedApplication")); }

/// The native window is still there (AppKit's dealloc not yet run).
bool IsAlive(id window)
{
    // Its own pool: the autoreleased list holds a retain of every window.
    id pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
    id windows = objc_msgSend<id>(App(), S("windows"));
    // The search compares addresses and sends no message to the window, so a pointer to an already
    // deallocated window can be passed in. That is what lets tests ask about a window after
    // closing it.
    bool const alive =
        objc_msgSend<NSUInteger>(windows, S("indexOfObjectIdenticalTo:"), window) != NSUInteger(NSNotFound);
    objc_msgSend(pool, S("release"));
    return alive;
}

// Builds the name expected for a run-time class: the prefixed name, an underscore and the Cocoa
// class, so that ("CWindow", "NSPanel") ends in "_NSPanel". The prefixed name comes as an array
// the caller must free, hence the copy into a string before the delete[].
std::string RuntimeName(char const* name, char const* cocoaClass)
{
    char* prefixed = MakeRuntimeClassName(name);
    std::string full = std::string(prefixed) + "_" + cocoaClass;
    delete[] prefixed;
    return full;
}

// A responder after the window in the chain: AppKit's keyDown: of a window passes a key it does
// not take on to it.
int& KeysPassedOn()
{
    // One count serves the whole process, because the method added to the run-time class has no
    // captured state to write to. Tests must reset it before counting.
    static int count = 0;
    return count;
}

id NewKeyCounter()
{
    // The static initializer registers the class once; a second objc_allocateClassPair with the
    // same name would return Nil.
    static Class const cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSResponder"), "WindowTestKeyCounter", 0);
        // The lambda captures nothing, so the unary plus can turn it into a plain function
        // pointer. The type string must match its signature: a void return, then self, the
        // selector and one object argument.
        class_addMethod(c, S("keyDown:"), objc_imp(+[](id, SEL, id) { ++KeysPassedOn(); }), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    // The caller owns the returned object and must release it. A window does not retain its next
    // responder, so the counter has to be kept until the window no longer uses it.
    return objc_msgSend<id>(objc_msgSend<id>(reinterpret_cast<id>(cls), S("alloc")), S("init"));
}

/// The default events target, refusing creation on request.
class RefusingTarget : public CNativeWidgetEventsHandler
{
public:
    explicit RefusingTarget(IWindowProc* proc) : CNativeWidgetEventsHandler(proc) {}
    // Returning false is what makes the creation fail.
    bool OnCreate(IWindowCreateEvent const&) override { return false; }
    // Counts the call without passing it to the base class, so a test can see that the target was
    // told of the destruction.
    void OnDestroy(IEvent const&) override { ++destroyed; }
    int destroyed = 0;
};

/// A framed window that can be a panel instead, refuse its creation, and journal its resize hook.
class TestWindow : public CFrameWindow
{
public:
    TestWindow() : refusing(this) {}
    bool CreateNativeWindow(void* nativeParent) override
    {
        return panel ? CreatePanel(nativeParent) : CreateStandardWindow(nativeParent);
    }
    // The target is chosen anew on each call, so setting refuse after construction but before
    // creation is enough to switch it.
    IWidgetEventsTarget& GetEventsTarget() override { return refuse ? refusing : CFrameWindow::GetEventsTarget(); }
    void OnResized() override
    {
        if (journal != nullptr)
            journal->push_back("OnResized");
    }
    // GetNativeHandle gives the window's own native window. GetNativeWindow is not a substitute:
    // for a child window the tests below expect it to return the parent's.
    id Native() { return static_cast<id>(GetNativeHandle()); }
    IWidget* StoredContent() const { return StoredContentWidget(); }

    bool panel = false;
    bool refuse = false;
    RefusingTarget refusing;
    std::vector<std::string>* journal = nullptr;
};

// Clears the modal script and messages on both sides of a test, so that steps left unplayed, as in
// the Escape test, do not reach the next one.
class WindowTest : public ::testing::Test
{
protected:
    WindowTest()
    {
        OrvexModalScriptClear();
        OrvexModalClearMessages();
        KeysPassedOn() = 0;
    }
    ~WindowTest() override
    {
        OrvexModalScriptClear();
        OrvexModalClearMessages();
    }

    // Steps are played by a later RunModal, so they have to be added before it is called. The
    // ASSERT inside returns from Step alone: a failure is recorded, but the calling test carries
    // on.
    static void Step(int kind, char const* characters = nullptr, double seconds = 0)
    {
        OrvexModalStep step;
        step.kind = kind;
        step.characters = characters;
        step.seconds = seconds;
        ASSERT_TRUE(OrvexModalScriptAddStep(&step));
    }

    Fixture fixture;
};

TEST_F(WindowTest, AStandardWindowTakesTheStoredStateAsItsFrameTitleAndAlpha)
{
    TestWindow window;
    window.SetPosition(Core::C2DPoint(100, 50));
    window.SetSize(Core::C2DSize(300, 200));
    window.SetTitle("Frame");
    window.SetOpacity(0.5f);
    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));

    id native = window.Native();
    ASSERT_NE(native, nil);
    EXPECT_EQ(GetClassName(object_getClass(native)), RuntimeName("CWindow", "NSWindow"));
    EXPECT_EQ(objc_msgSend<NSUInteger>(native, S("styleMask")), NSUInteger(3));
    NSRect const frame = Frame(native);
    EXPECT_EQ(frame.origin.x, 100);
    // Cocoa's y axis runs upwards from the bottom of the screen, so the top edge is origin plus
    // height: 550 + 200 = 750, which is 800 - 50.
    EXPECT_EQ(frame.origin.y + frame.size.height, 800 - 50) << "the top edge is 50 below the screen's top";
    EXPECT_EQ(frame.size.width, 300);
    EXPECT_EQ(frame.size.height, 200) << "the stored size is the outer size";
    EXPECT_EQ(Dims(window.GetSize()), Dims(300, 200));
    EXPECT_EQ(window.GetPosition(), Core::C2DPoint(100, 50));
    EXPECT_STREQ(window.GetTitle(), "Frame");
    // The opacity was set before there was a native window, so this shows that creation applies
    // the stored value.
    EXPECT_EQ(objc_msgSend<CGFloat>(native, S("alphaValue")), 0.5f);
    EXPECT_TRUE(window.IsShown());
    // With this flag AppKit releases the window as it closes, which the lifetime checks in the
    // other tests depend on.
    EXPECT_EQ(objc_msgSend<BOOL>(native, S("isReleasedWhenClosed")), YES);
    EXPECT_EQ(objc_msgSend<BOOL>(native, S("autorecalculatesKeyViewLoop")), YES);
    EXPECT_EQ(GetWindowFromNative(native), static_cast<IWindow*>(&window));

    // A second window reuses the run-time class.
    TestWindow second;
    // Hidden before creation, since the default is visible and would not show whether the stored
    // flag is used.
    second.SetVisible(false);
    ASSERT_TRUE(second.CreateWithNativeParent(nullptr));
    EXPECT_EQ(object_getClass(second.Native()), object_getClass(native));
    EXPECT_FALSE(objc_msgSend<BOOL>(second.Native(), S("isVisible"))) << "the stored visible flag was applied";
}

TEST_F(WindowTest, APanelWithAParentEndsWithoutParentAtLeastAtTheParentsLevelAndWithoutExtraButtons)
{
    id parent = fixture.Window(NSMakeRect(0, 0, 400, 300));
    // Raising the parent above the normal level gives the level check below its meaning; with a
    // normal parent, a panel that ignored the parent's level could pass too.
    objc_msgSend(parent, S("setLevel:"), NSInteger(NSFloatingWindowLevel));
    TestWindow panel;
    panel.panel = true;
    ASSERT_TRUE(panel.CreateWithNativeParent(parent));

    id native = panel.Native();
    EXPECT_EQ(GetClassName(object_getClass(native)), RuntimeName("CWindow", "NSPanel"));
    EXPECT_EQ(objc_msgSend<NSUInteger>(native, S("styleMask")), NSUInteger(17));
    EXPECT_EQ(objc_msgSend<id>(native, S("parentWindow")), nil);
    EXPECT_GE(objc_msgSend<NSInteger>(native, S("level")), NSInteger(NSFloatingWindowLevel));
    for (NSInteger button : {NSInteger(NSWindowMiniaturizeButton), NSInteger(NSWindowZoomButton)})
    {
        SCOPED_TRACE(testing::Message() << "button " << button);
        EXPECT_EQ(objc_msgSend<BOOL>(objc_msgSend<id>(native, S("standardWindowButton:"), button), S("isHidden")), YES);
    }
    EXPECT_EQ(objc_msgSend<BOOL>(objc_msgSend<id>(native, S("standardWindowButton:"), NSInteger(NSWindowCloseButton)),
                                 S("isHidden")),
              NO);

    // A standard window stays the parent's child.
    TestWindow child;
    ASSERT_TRUE(child.CreateWithNativeParent(parent));
    EXPECT_EQ(objc_msgSend<id>(child.Native(), S("parentWindow")), parent);
    // For a child, GetNativeWindow answers with the window it was created in, while Native gives
    // its own.
    EXPECT_EQ(child.GetNativeWindow(), parent);
}

TEST_F(WindowTest, EscapeClosesTheWindowOnlyWhenAsked)
{
    struct Row
    {
        bool closeOnEscape;
        char const* key;
        int destroyEvents;
        int passedOn;
    };
    // Escape with the option off is passed on and the window stays; with the option on it closes
    // the window and is not passed on; another key with the option on is treated like any key the
    // window does not take.
    for (Row const& row : {Row{false, "\x1b", 0, 1}, Row{true, "\x1b", 1, 0}, Row{true, "a", 0, 1}})
    {
        SCOPED_TRACE(testing::Message() << "close on Escape " << row.closeOnEscape << ", key " << int(row.key[0]));
        KeysPassedOn() = 0;
        TestWindow window;
        CListening destroyed(window.GetDestroyEvent());
        window.SetCloseOnEscape(row.closeOnEscape);
        ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
        id native = window.Native();
        id counter = NewKeyCounter();
        // Placed directly behind the window in the responder chain, the counter receives the keys
        // the window does not take.
        objc_msgSend(native, S("setNextResponder:"), counter);
        // Key events go to the key window, so without focus the simulated key would not reach this
        // one.
        window.SetFocus(true);
        ASSERT_TRUE(window.IsFocused());

        OrvexUserKeyDown(row.key, nullptr, 0);
        EXPECT_EQ(destroyed.Count(), row.destroyEvents);
        EXPECT_EQ(KeysPassedOn(), row.passedOn) << "AppKit's keyDown: passes what it does not take on";
        EXPECT_EQ(window.IsCreated(), row.destroyEvents == 0);
        EXPECT_EQ(IsAlive(native), row.destroyEvents == 0) << "a closed window is deallocated";
        // In the Escape row the window is already destroyed, so this also covers a repeated
        // Destroy. In the others it closes the window before the counter is released, as the
        // window holds the counter without a retain.
        window.Destroy();
        objc_msgSend(counter, S("release"));
    }
}

TEST_F(WindowTest, AModalWindowClosedByEscapeEndsTheRunAndIsDeallocatedWhenTheRunLetsItGo)
{
    TestWindow window;
    window.SetCloseOnEscape(true);
    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    id native = window.Native();
    std::vector<bool> aliveAtDestroy;
    // Looks up the native window at the moment the destroy event arrives, because the difference
    // between the event and the later deallocation cannot be seen once RunModal has returned.
    struct Probe : Core::ICommand
    {
        Probe(id native, std::vector<bool>& seen) : native(native), seen(seen) {}
        void Execute() override { seen.push_back(IsAlive(native)); }
        id native;
        std::vector<bool>& seen;
    } probe(native, aliveAtDestroy);
    window.GetDestroyEvent().Connect(&probe);

    // Both steps are queued up front because RunModal does not return until the run is over.
    Step(OrvexStepKeyDown, "\x1b");
    Step(OrvexStepWait, nullptr, 0); // left over when the close ends the run
    window.RunModal();

    // Comparing the whole vector checks two things at once: a second event would add an element,
    // and an early deallocation would make the element false.
    EXPECT_EQ(aliveAtDestroy, std::vector<bool>{true}) << "one destroy event, while the run still held the window";
    EXPECT_FALSE(IsAlive(native)) << "released by RunModal, the window was deallocated";
    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(OrvexModalScriptStepsLeft(), 1u) << "the close ended the run, not the end of the script";
    EXPECT_EQ(OrvexModalMessageCount(), 0u);
    // The probe is declared after the window and so goes first; disconnecting keeps the window's
    // event from holding a pointer to it.
    window.GetDestroyEvent().Disconnect(&probe);
}

TEST_F(WindowTest, RunModalWithoutANativeWindowDoesNothingAndWithoutAScriptFailsFast)
{
    TestWindow window;
    window.RunModal();
    EXPECT_EQ(OrvexModalMessageCount(), 0u) << "no run was started";

    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    // The fixture cleared the script and no step was added, so the run has nothing to play and
    // ends with one recorded message in place of waiting for input.
    window.RunModal();
    EXPECT_EQ(OrvexModalMessageCount(), 1u) << "the run ended at once for want of a script";
    EXPECT_TRUE(window.IsCreated()) << "an aborted run leaves the window open";
}

TEST_F(WindowTest, CreatingACreatedWindowAgainDestroysTheOldOneFirst)
{
    TestWindow window;
    CListening destroyed(window.GetDestroyEvent());
    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    id first = window.Native();
    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    // The event belongs to the first native window; the second creation must destroy that one
    // before it makes its own.
    EXPECT_EQ(destroyed.Count(), 1);
    EXPECT_FALSE(IsAlive(first));
    EXPECT_NE(window.Native(), nil);
    // The lookup has to lead to the same framework object even though the native window behind it
    // was exchanged.
    EXPECT_EQ(GetWindowFromNative(window.Native()), static_cast<IWindow*>(&window));
}

TEST_F(WindowTest, AUserResizeNotifiesTheSizeOnceAfterTheNewSizeWasStored)
{
    std::vector<std::string> journal;
    TestWindow window;
    window.journal = &journal;
    window.SetSize(Core::C2DSize(300, 200));
    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    // Reads the size from inside the event, so the journal shows what a listener sees at that
    // moment. If the event were sent before the new size was in place, it would record 300 x 200.
    struct Reader : Core::ICommand
    {
        Reader(TestWindow& window, std::vector<std::string>& journal) : window(window), journal(journal) {}
        void Execute() override
        {
            Core::C2DSize const s = window.GetSize();
            journal.push_back("size " + std::to_string(s.width) + " x " + std::to_string(s.height));
        }
        TestWindow& window;
        std::vector<std::string>& journal;
    } reader(window, journal);
    window.GetSizeChangedEvent().Connect(&reader);

    // The user drags the corner: AppKit sets the frame.
    NSRect frame = Frame(window.Native());
    frame.size = NSMakeSize(340, 260);
    // Going straight to the native window leaves out the framework's own SetSize, so the change
    // can reach it through AppKit's notification alone.
    objc_msgSend(window.Native(), S("setFrame:display:"), frame, YES);
    // The journal was attached before creation, so the exact comparison also shows that creating
    // the window did not call the hook. The order matters as well: the hook runs before the
    // listeners.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnResized", "size 340 x 260"}));
    window.GetSizeChangedEvent().Disconnect(&reader);
}

TEST_F(WindowTest, ARefusedCreationLeavesNoNativeWindow)
{
    auto windowCount = [] {
        // The window list is autoreleased and retains each window in it. Draining a pool here
        // keeps the count itself from prolonging the life of the windows it counts.
        id pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
        NSUInteger const count = objc_msgSend<NSUInteger>(objc_msgSend<id>(App(), S("windows")), S("count"));
        objc_msgSend(pool, S("release"));
        return count;
    };
    NSUInteger const before = windowCount();
    TestWindow window;
    window.refuse = true;
    CListening destroyed(window.GetDestroyEvent());
    EXPECT_FALSE(window.CreateWithNativeParent(nullptr));
    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(window.GetNativeHandle(), nullptr);
    EXPECT_EQ(windowCount(), before) << "the native window made for it is gone";
    // A refused creation still takes the native window down by the ordinary route, so both the
    // destroy event and the target's OnDestroy are seen once.
    EXPECT_EQ(destroyed.Count(), 1);
    EXPECT_EQ(window.refusing.destroyed, 1);
}

TEST_F(WindowTest, TheThreadInvokerFollowsTheNativeWindow)
{
    TestWindow window;
    OrvexTest::CCounter ran;
    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    // The count is checked straight after this call without turning the run loop, so Invoke must
    // have run the command before returning.
    EXPECT_TRUE(window.GetThreadInvoker()->Invoke(&ran, false));
    EXPECT_EQ(ran.count, 1);

    // A command still queued when the window goes is dropped, and later ones are refused.
    EXPECT_TRUE(window.GetThreadInvoker()->Post(&ran, false));
    window.Destroy();
    EXPECT_FALSE(window.GetThreadInvoker()->Post(&ran, false));
    // Turns the run loop for up to 0.05 seconds, giving the posted command the chance to run if it
    // had survived. Without this the unchanged count would prove nothing.
    objc_msgSend<BOOL>(objc_msgSend<id>(objc_getClass("NSRunLoop"), S("currentRunLoop")), S("runMode:beforeDate:"),
                       NSDefaultRunLoopMode,
                       objc_msgSend<id>(objc_getClass("NSDate"), S("dateWithTimeIntervalSinceNow:"), 0.05));
    EXPECT_EQ(ran.count, 1);

    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    EXPECT_TRUE(window.GetThreadInvoker()->Invoke(&ran, false)) << "a new native window binds the invoker again";
    EXPECT_EQ(ran.count, 2);
}

TEST_F(WindowTest, KeyStatusNotifiesTheFocusEventAndEveryWindowMayBecomeKey)
{
    TestWindow window, other;
    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    ASSERT_TRUE(other.CreateWithNativeParent(nullptr));
    CListening focus(window.GetFocusChangedEvent());
    window.SetFocus(true);
    EXPECT_TRUE(window.IsFocused());
    // Bringing the other window to the front makes it key, which takes the key status from the
    // first and sends the second focus notification.
    other.BringToFront();
    EXPECT_FALSE(window.IsFocused());
    EXPECT_EQ(focus.Count(), 2) << "became key, then resigned";
    EXPECT_EQ(objc_msgSend<BOOL>(window.Native(), S("canBecomeKeyWindow")), YES);
}

TEST_F(WindowTest, CenterPutsTheWindowInTheMiddleOfTheMainScreen)
{
    TestWindow window;
    window.SetSize(Core::C2DSize(300, 200));
    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    CWindowBase::Center(window);
    // On a main screen of 1280 x 800 the middle is x = (1280 - 300) / 2 = 490 and y = (800 - 200)
    // / 2 = 300.
    EXPECT_EQ(window.GetPosition(), Core::C2DPoint(490, 300));
    TestWindow uncreated;
    CWindowBase::Center(uncreated); // nothing to centre
}

TEST_F(WindowTest, OpacityOfNativeWindowsGoesThroughTheFrameworkWindowThatOwnsThem)
{
    TestWindow window;
    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    CListening opacity(window.GetOpacityChangedEvent());
    // The helper finds the framework window behind the handle and sets the opacity there, which is
    // why the window's event fires and its stored value follows. Changing the native alpha alone
    // would leave both behind.
    SetNativeWindowOpacity(window.GetNativeHandle(), 0.5f);
    EXPECT_EQ(opacity.Count(), 1);
    EXPECT_EQ(window.GetOpacity(), 0.5f);
    EXPECT_FALSE(IsNativeWindowOpaque(window.GetNativeHandle()));
    // 1.5 is clamped to 1, which differs from the 0.5 held, so it counts as a change and makes the
    // window opaque again.
    SetNativeWindowOpacity(window.GetNativeHandle(), 1.5f);
    EXPECT_EQ(opacity.Count(), 2);
    EXPECT_TRUE(IsNativeWindowOpaque(window.GetNativeHandle()));

    id foreign = fixture.Window(NSMakeRect(0, 0, 50, 50));
    EXPECT_EQ(GetWindowFromNative(foreign), nullptr);
    EXPECT_TRUE(IsNativeWindowOpaque(foreign));
    // No framework window belongs to this one, so the value goes directly to the native alpha.
    SetNativeWindowOpacity(foreign, 0.25f);
    EXPECT_EQ(objc_msgSend<CGFloat>(foreign, S("alphaValue")), 0.25f);
    EXPECT_FALSE(IsNativeWindowOpaque(foreign));
}

TEST_F(WindowTest, TheDestructorClosesTheNativeWindowWithoutADestroyEvent)
{
    OrvexTest::CCounter destroyed; // outlives the window, whose provider forgets it
    // Kept outside the block so that the address can still be looked up after the window object is
    // gone.
    id native = nil;
    {
        TestWindow window;
        window.GetDestroyEvent().Connect(&destroyed);
        ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
        native = window.Native();
        ASSERT_TRUE(IsAlive(native));
    }
    EXPECT_FALSE(IsAlive(native));
    // Destruction of the object closes the native window silently, unlike Destroy or a close by
    // the user, so listeners must not count on the event for cleanup.
    EXPECT_EQ(destroyed.count, 0);
}

TEST_F(WindowTest, CreationInAWindowOrWidgetMakesAChildOfItsNativeWindow)
{
    // The child is declared second and is therefore destroyed before its parent.
    TestWindow parent, child;
    ASSERT_TRUE(parent.CreateWithNativeParent(nullptr));
    ASSERT_TRUE(child.CreateInWindow(parent));
    EXPECT_EQ(child.GetNativeWindow(), parent.GetNativeHandle());

    // A window closed with its parent still there leaves the parent's children.
    id native = child.Native();
    child.Destroy();
    EXPECT_FALSE(IsAlive(native));
    // A closed child left in this list would keep a retain from the parent and stay in its window
    // group.
    EXPECT_EQ(objc_msgSend<NSUInteger>(objc_msgSend<id>(parent.Native(), S("childWindows")), S("count")),
              NSUInteger(0));
}

TEST_F(WindowTest, AContentWidgetSetBeforeCreationIsStoredOnlyAndOneSetAfterwardsIsShownAndFollowed)
{
    WidgetsSupport::TestWidget early, content; // outlive the window, which disconnects from them
    TestWindow window;
    EXPECT_EQ(window.GetContentWidget(), nullptr) << "no native window";
    window.SetContentWidget(&early, false);
    window.SetSize(Core::C2DSize(300, 222));
    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    // Taken before the content is queried, so the comparison below shows that the query wrapped
    // the existing view and did not put in another.
    id contentView = objc_msgSend<id>(window.Native(), S("contentView"));
    IWidget* adopted = window.GetContentWidget();
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->GetNativeView(), contentView) << "the window's own content view, adopted";
    EXPECT_NE(adopted, static_cast<IWidget*>(&early)) << "the stored widget was not installed";

    // A widget with a view, made elsewhere, becomes the content at its own size.
    id holder = fixture.Window(NSMakeRect(0, 0, 400, 300));
    // The size differs from the window's client area of 300 x 200, so the checks can tell whether
    // the window adapts to the widget or the widget to the window.
    content.SetSize(Core::C2DSize(250, 150));
    ASSERT_TRUE(content.CreateIn(objc_msgSend<id>(holder, S("contentView"))));
    window.SetContentWidget(&content, false);
    EXPECT_EQ(objc_msgSend<id>(window.Native(), S("contentView")), content.GetNativeView());
    EXPECT_EQ(window.GetContentWidget(), static_cast<IWidget*>(&content));
    EXPECT_EQ(Dims(window.GetClientSize()), Dims(250, 150)) << "the window took the view's size";
    // The outer height is the content's 150 plus the title bar's 22; the width has nothing added.
    EXPECT_EQ(Dims(window.GetSize()), Dims(250, 172));

    content.SetSize(Core::C2DSize(270, 160));
    EXPECT_EQ(Dims(window.GetSize()), Dims(270, 182)) << "content growth by (20, 10) grows the frame by (20, 10)";
    EXPECT_EQ(window.GetPosition(), Core::C2DPoint(0, 0)) << "the top edge stays";
}

TEST_F(WindowTest, SettingTheOwnedContentWidgetAgainKeepsItUntilTheWindowGoes)
{
    // Outlives the window, because the last deletion it counts happens in the window's destructor.
    OrvexTest::CCounter deleted;
    {
        TestWindow window;
        ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
        auto* content = new WidgetsSupport::TestWidget;
        content->GetObjectDeletedEvent().Connect(&deleted);
        window.SetContentWidget(content, true);
        // Setting the held widget again must be recognised as no replacement. Deleting the old one
        // first would free the very widget being installed.
        window.SetContentWidget(content, true);
        EXPECT_EQ(deleted.count, 0) << "the held widget was deleted by being set again";
        content->SetSize(Core::C2DSize(10, 10)); // still a live widget
        auto* other = new WidgetsSupport::TestWidget;
        other->GetObjectDeletedEvent().Connect(&deleted);
        // Ownership of the first widget ends here with its deletion, so content must not be used
        // after this call.
        window.SetContentWidget(other, true);
        EXPECT_EQ(deleted.count, 1) << "replacing an owned widget deletes it";
    }
    EXPECT_EQ(deleted.count, 2) << "the window deletes the owned widget it holds";
}

TEST_F(WindowTest, AContentWidgetNotOwnedThatGoesFirstIsForgottenByTheWindow)
{
    for (bool created : {false, true})
    {
        SCOPED_TRACE(created ? "with a native window" : "without one");
        TestWindow window;
        if (created)
        {
            ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
        }
        auto* content = new WidgetsSupport::TestWidget;
        window.SetContentWidget(content, false);
        // The window does not own the widget, so it has to learn of the deletion from the widget
        // and clear its pointer.
        delete content;
        EXPECT_EQ(nullptr, window.StoredContent());
        // Setting another one and closing the window must not reach the freed widget.
        WidgetsSupport::TestWidget other;
        window.SetContentWidget(&other, false);
        EXPECT_EQ(static_cast<IWidget*>(&other), window.StoredContent());
    }
}

TEST_F(WindowTest, InALightWidgetTheWindowMovesByItsPlaceAndBecomesAChildOfItsHostsWindow)
{
    TestWindow parent;
    ASSERT_TRUE(parent.CreateWithNativeParent(nullptr));
    WidgetsSupport::TestWidget host;
    host.SetPosition(Core::C2DPoint(10, 10));
    host.SetSize(Core::C2DSize(150, 120));
    ASSERT_TRUE(host.CreateIn(objc_msgSend<id>(parent.Native(), S("contentView"))));
    Graphics::C2DRectangleGraphics rootLook, lightLook;
    LightWidgets::CGraphicsLightWidget root(&rootLook, false), light(&lightLook, false);
    root.SetPosition(Core::C2DPoint(5, 5));
    light.SetPosition(Core::C2DPoint(20, 30));
    root.AddChild(&light, false);

    TestWindow window;
    // This position is later taken relative to the light widget, so it acts as an offset within
    // the parent window.
    window.SetPosition(Core::C2DPoint(100, 100));
    window.SetSize(Core::C2DSize(200, 100));
    EXPECT_FALSE(window.CreateInLightWidget(light)) << "no host yet";
    EXPECT_EQ(window.GetPosition(), Core::C2DPoint(100, 100)) << "a failed creation keeps the stored position";
    // Attaching the root gives the light widget below it a host, and with that a native window in
    // which the next attempt can create the child.
    root.AttachToHost(&host, nullptr);
    ASSERT_TRUE(window.CreateInLightWidget(light));
    EXPECT_EQ(window.GetNativeWindow(), parent.GetNativeHandle());
    Core::C2DPoint moved(100, 100);
    // The expected place is computed from the light widget's own position in the window. The
    // failed attempt must not have added it already, or it would count twice here.
    moved += light.GetPositionInWindow();
    EXPECT_EQ(window.GetPosition(), moved);
    EXPECT_NE(light.GetPositionInWindow(), Core::C2DPoint(0, 0)) << "the test moves the window at all";
    // The light widget is declared after the root and destroyed before it, so it is taken out of
    // the root while both still exist.
    root.RemoveChild(&light);
}

} // namespace
