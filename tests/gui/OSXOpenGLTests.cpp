/*
 * Checks how OpenGL contexts are created, made current and destroyed, and who handles lockFocus
 * when an OpenGL view is drawn. The context tests also run with AppKit set to refuse every pixel
 * format. The focus test renders a window holding a view of a class built at run time, so drawing
 * reaches the focus entry first and drawRect: only once the view is focused. A handler object
 * counts the first step and a global counter the second.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <memory>

#include "NativeViewsSupport.h"
#include "gui/osx/COSXNativeEvent.h"
#include "gui/osx/OSXOpenGL.h"
#include "gui/osx/RuntimeClasses.h"

using namespace Orvex::GUI;
using NativeViews::S;

namespace {

// Asks NSOpenGLContext itself, so the checks don't rest on the functions they test.
id CurrentContext()
{
    return objc_msgSend<id>(reinterpret_cast<id>(objc_getClass("NSOpenGLContext")), S("currentContext"));
}

/// Leaves AppKit accepting pixel formats again, whatever the test did.
struct CRefusing
{
    explicit CRefusing(bool refuse) { OrvexOpenGLRefusePixelFormats(refuse); }
    ~CRefusing() { OrvexOpenGLRefusePixelFormats(false); }
};

// A global, because a method implementation receives nothing but receiver, selector and rectangle;
// the test zeroes it before each render.
int gDrawRects = 0;
void CountDrawRect(id, SEL, NSRect) { ++gDrawRects; }

/// An OpenGL view class over NSView that counts drawRect: (AppKit sends it only after the
/// NSView lockFocus focused the view), and a plain subclass of it.
Class OpenGLViewClass(bool subclass)
{
    // The runtime takes a class name only once, so the class is built on the first call and reused
    // by later ones.
    static Class const base = [] {
        std::unique_ptr<char[]> name(MakeRuntimeClassName("OSXOpenGLTests_View"));
        Class cls = AllocateRuntimeClass(name.get(), "NSView");
        ObjCAddMethod(cls, S("drawRect:"), objc_imp(CountDrawRect), kRectangleArgumentMethodTypes);
        AddOpenGLViewMethods(cls);
        RegisterRuntimeClass(cls);
        return cls;
    }();
    static Class const derived = [] {
        std::unique_ptr<char[]> name(MakeRuntimeClassName("OSXOpenGLTests_SubView"));
        // Finds its superclass by name, so base must already be registered. It adds no methods:
        // the focus entry is inherited.
        Class cls = AllocateRuntimeClass(name.get(), GetClassName(base));
        RegisterRuntimeClass(cls);
        return cls;
    }();
    return subclass ? derived : base;
}

/// Counts the focus calls it gets; passes them to NSView's lockFocus when asked to.
struct CFocusHandler : IOpenGLFocusHandler
{
    explicit CFocusHandler(bool pass) : pass(pass) {}
    void OnNativeLockFocus(Private::COSXNativeEvent& event) override
    {
        ++calls;
        receiver = event.GetReceiver();
        selector = event.GetSelector();
        // If the call isn't passed on, NSView's lockFocus never runs, the view stays unfocused and
        // drawRect: is not sent.
        if (pass)
            event.CallDefault(objc_getClass("NSView"));
    }
    bool pass;
    int calls = 0;
    id receiver = nil;
    SEL selector = nullptr;
};

} // namespace

TEST(OSXOpenGL, ContextsComeFromTheFirstPixelFormatAppKitAcceptsOrNotAtAll)
{
    NativeViews::Fixture fixture;
    const struct
    {
        const char* name;
        bool refuseAll;
        bool context;
        // Index of the accepted list: with 0 and 1 refused it is 2, and -1 means none was
        // accepted.
        int format;
    } cases[] = {
        // OSMesa has no sample buffers: the two multisampling lists are refused.
        {"the multisampling lists refused", false, true, 2},
        {"every list refused", true, false, -1},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        CRefusing refusing(row.refuseAll);
        // A value no row expects, so the check fails if the call leaves it unwritten.
        int format = 99;
        id context = CreateOpenGLContext(&format);
        EXPECT_EQ(row.context, context != nil);
        EXPECT_EQ(row.format, format);
        EXPECT_EQ(nil, GetOpenGLContextView(context));
        // Also clears the caller's variable. In the refused row it gets nil, as does the view
        // getter above.
        DestroyOpenGLContext(context);
        EXPECT_EQ(nil, context);
    }
}

TEST(OSXOpenGL, MakingAContextCurrentGivesGLAVendorAndClearingLeavesTheThreadWithoutContext)
{
    NativeViews::Fixture fixture;
    id context = CreateOpenGLContext();
    ASSERT_NE(nil, context);
    MakeOpenGLContextCurrent(context);
    EXPECT_EQ(context, CurrentContext());
    // Shows that GL itself answers through the context, beyond AppKit reporting it as current.
    auto const* vendor = reinterpret_cast<char const*>(glGetString(GL_VENDOR));
    ASSERT_NE(nullptr, vendor);
    EXPECT_GT(std::strlen(vendor), 0u);
    ClearCurrentOpenGLContext();
    EXPECT_EQ(nil, CurrentContext());
    MakeOpenGLContextCurrent(nil); // no context: nothing becomes current
    EXPECT_EQ(nil, CurrentContext());
    DestroyOpenGLContext(context);
}

TEST(OSXOpenGL, TheLockFocusEntryHandsTheCallToTheViewsHandlerOrElseToTheCocoaLockFocus)
{
    const struct
    {
        const char* name;
        bool subclass;
        bool handler;
        bool pass;
        int handled;
        int drawn;
    } cases[] = {
        {"no handler", false, false, false, 0, 1},
        {"no handler, in a subclass of the OpenGL view class", true, false, false, 0, 1},
        {"a handler that passes the call on", false, true, true, 1, 1},
        {"a handler that keeps the call", false, true, false, 1, 0},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        NativeViews::Fixture fixture;
        id window = fixture.Window(NSMakeRect(100, 100, 40, 30));
        id view = objc_msgSend<id>(class_createInstance(OpenGLViewClass(row.subclass), 0), S("initWithFrame:"),
                                   NSMakeRect(5, 5, 20, 10));
        NativeViews::AddSubview(objc_msgSend<id>(window, S("contentView")), view);
        // The superview retains the view, so it stays valid for the checks below.
        objc_msgSend(view, S("release"));
        CFocusHandler handler(row.pass);
        if (row.handler)
        {
            ASSERT_TRUE(SetOpenGLFocusHandler(view, &handler));
        }
        gDrawRects = 0;
        ASSERT_NE(nullptr, OrvexWindowRender(reinterpret_cast<NSWindow*>(window)));
        EXPECT_EQ(row.handled, handler.calls);
        EXPECT_EQ(row.drawn, gDrawRects);
        if (row.handler)
        {
            EXPECT_EQ(view, handler.receiver);
            EXPECT_EQ(S("lockFocus"), handler.selector);
        }
        // The handler is destroyed at the end of this pass, before the fixture declared above it,
        // so the view must drop its pointer first.
        SetOpenGLFocusHandler(view, nullptr);
    }
}
