/*
 * Loads test bundles into this process, calls them through entry points looked up by name, and
 * checks what remains in the Objective-C runtime once they are unloaded. Classes are shared by the
 * whole process, so two bundles with equally named classes stay apart only by the image prefix in
 * each name. Anything needed after an unload, such as a class name, has to be fetched while the
 * bundle is still loaded. Objects that a bundle adopted must get their former class back before
 * the bundle's classes and code disappear.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <dlfcn.h>
#include <string>

#include "WidgetsSupport.h"
#include "platform/foundation/Foundation.h"

/// Filled in by a test bundle's adapter (the bundle has the same struct).
struct TestBundleAdoptionRecord
{
    // The bundle writes these fields through a pointer, so their order and types must match its
    // own struct exactly.
    int detached = 0;
    int deleted = 0;
    bool classAliveAtDetach = false;
};

namespace {

// One loaded test bundle and its probes.
class CTestBundle
{
public:
    // RTLD_NOW makes an unresolved symbol fail here and not at some later call. RTLD_LOCAL keeps
    // the symbols of each bundle to itself, as both export the same names.
    explicit CTestBundle(char const* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL))
    {
        if (handle == nullptr)
            return;
        // A missing entry point leaves its pointer null, which IsLoaded reports. The other methods
        // call through the pointers unchecked, so a test asserts IsLoaded first.
        className = reinterpret_cast<ClassNameFn>(dlsym(handle, "TestBundle_ClassName"));
        classFor = reinterpret_cast<ClassFn>(dlsym(handle, "TestBundle_Class"));
        invokeHere = reinterpret_cast<InvokeFn>(dlsym(handle, "TestBundle_InvokeHere"));
        adopt = reinterpret_cast<AdoptFn>(dlsym(handle, "TestBundle_Adopt"));
        adaptView = reinterpret_cast<AdaptViewFn>(dlsym(handle, "TestBundle_AdaptView"));
    }
    ~CTestBundle() { Unload(); }

    bool IsLoaded() const { return handle && className && classFor && invokeHere && adopt && adaptView; }
    // Clearing the handle lets the destructor run after an explicit call without closing twice.
    // The function pointers keep their values but lead into the image that was closed, so nothing
    // may be called through them afterwards.
    void Unload()
    {
        if (handle)
            dlclose(handle);
        handle = nullptr;
    }
    std::string Name(char const* name) const
    {
        // The bundle writes into a buffer of the caller, so no memory has to be freed on the other
        // side of the boundary.
        char text[256];
        className(name, text, sizeof text);
        return text;
    }
    std::string Prefix() const { return Name(""); }
    Class ClassFor(char const* name) const { return classFor(name); }
    int InvokeHere() const { return invokeHere(); }
    void Adopt(id object, TestBundleAdoptionRecord* record) const { adopt(object, record); }
    void AdaptView(id view) const { adaptView(view); }
    void* ImageBase() const
    {
        Dl_info info{};
        // Any address inside the bundle would do; className is one of its functions, so dladdr
        // answers for the bundle and not for the test program.
        return dladdr(reinterpret_cast<void*>(className), &info) ? info.dli_fbase : nullptr;
    }

private:
    using ClassNameFn = void (*)(char const*, char*, std::size_t);
    using ClassFn = Class (*)(char const*);
    using InvokeFn = int (*)();
    using AdoptFn = void (*)(id, TestBundleAdoptionRecord*);
    using AdaptViewFn = void (*)(id);
    void* handle;
    ClassNameFn className = nullptr;
    ClassFn classFor = nullptr;
    InvokeFn invokeHere = nullptr;
    AdoptFn adopt = nullptr;
    AdaptViewFn adaptView = nullptr;
};

// Tells by a message which bundle's code stands behind a class: 1 for A, 2 for B. The object is
// released again so that no instance is left when the bundle goes.
int BundleValue(Class cls)
{
    id object = objc_msgSend<id>(objc_msgSend<id>(cls, sel_registerName("alloc")), sel_registerName("init"));
    int value = objc_msgSend<int>(object, sel_registerName("bundleValue"));
    objc_msgSend(object, sel_registerName("release"));
    return value;
}

TEST(TestBundles, TwoBundlesInOneProcessKeepTheirOwnRunTimeClassesAndUnloadApart)
{
    CTestBundle a(ORVEX_TEST_BUNDLE_A);
    CTestBundle b(ORVEX_TEST_BUNDLE_B);
    ASSERT_TRUE(a.IsLoaded()) << dlerror();
    ASSERT_TRUE(b.IsLoaded()) << dlerror();

    // "%p_" of each bundle's own image.
    char expected[64];
    std::snprintf(expected, sizeof expected, "%p_", a.ImageBase());
    EXPECT_EQ(a.Prefix(), expected);
    std::snprintf(expected, sizeof expected, "%p_", b.ImageBase());
    EXPECT_EQ(b.Prefix(), expected);
    EXPECT_NE(a.Prefix(), b.Prefix());
    // With a start position of 0, rfind can match only at the very beginning, so this checks that
    // the prefix starts with 0x.
    EXPECT_EQ(a.Prefix().rfind("0x", 0), 0u);
    EXPECT_EQ(a.Prefix().back(), '_');

    Class widgetA = a.ClassFor("CWidget_NSView");
    Class widgetB = b.ClassFor("CWidget_NSView");
    ASSERT_NE(widgetA, Nil);
    ASSERT_NE(widgetB, Nil);
    EXPECT_NE(widgetA, widgetB);
    EXPECT_EQ(a.ClassFor("CWidget_NSView"), widgetA) << "found by name, not made again";
    // The plain runtime lookup must agree with the bundle's own: the full name, prefix included,
    // is what is registered.
    EXPECT_EQ(objc_getClass(a.Name("CWidget_NSView").c_str()), widgetA);
    EXPECT_EQ(objc_getClass(b.Name("CWidget_NSView").c_str()), widgetB);
    EXPECT_EQ(BundleValue(widgetA), 1);
    EXPECT_EQ(BundleValue(widgetB), 2);

    // Each bundle's invoker makes its own callback class.
    EXPECT_EQ(a.InvokeHere(), 1);
    EXPECT_EQ(b.InvokeHere(), 1);
    // Both bundles use the same base name here, so without the prefix the second registration
    // would collide with the first.
    std::string const callbackA = a.Name("COSXThreadInvoker_ObjCCallback");
    std::string const callbackB = b.Name("COSXThreadInvoker_ObjCCallback");
    EXPECT_NE(objc_getClass(callbackA.c_str()), Nil);
    EXPECT_NE(objc_getClass(callbackB.c_str()), Nil);
    EXPECT_NE(objc_getClass(callbackA.c_str()), objc_getClass(callbackB.c_str()));

    // Name calls into the bundle, so the text is copied out before the unload.
    std::string const widgetNameA = a.Name("CWidget_NSView");
    a.Unload();
    EXPECT_EQ(objc_getClass(widgetNameA.c_str()), Nil) << "disposed of at unload";
    EXPECT_EQ(objc_getClass(callbackA.c_str()), Nil);
    // Bundle B must be untouched by the other's unload: same class, same answers, and its code
    // still runs.
    EXPECT_EQ(b.ClassFor("CWidget_NSView"), widgetB);
    EXPECT_EQ(BundleValue(widgetB), 2);
    EXPECT_EQ(b.InvokeHere(), 1);
}

TEST(TestBundles, UnloadingHandsAdoptedObjectsBackBeforeTheBundlesClassesGo)
{
    id object = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSObject"), sel_registerName("alloc")),
                                 sel_registerName("init"));
    // Declared outside the inner scope because the bundle writes to it while it is being unloaded.
    TestBundleAdoptionRecord record;
    std::string adopting;
    {
        CTestBundle a(ORVEX_TEST_BUNDLE_A);
        ASSERT_TRUE(a.IsLoaded()) << dlerror();
        a.ClassFor("CWidget_NSView"); // the bundle's first class comes before its adapter list
        a.Adopt(object, &record);     // added to the list twice
        // Fetched while the bundle is loaded, for the lookup after the scope ends.
        adopting = a.Name("TestAdapter_NSObject");
        ASSERT_EQ(object_getClass(object), objc_getClass(adopting.c_str()));
        // NSObject has no such method; the answer of 1 comes from the class the bundle put on the
        // object.
        EXPECT_EQ(objc_msgSend<int>(object, sel_registerName("bundleValue")), 1);
        EXPECT_EQ(record.detached, 0);
    }
    // The scope's end has unloaded the bundle. Though the object was added twice, it is detached
    // and its adapter deleted once.
    EXPECT_EQ(record.detached, 1);
    EXPECT_EQ(record.deleted, 1);
    EXPECT_TRUE(record.classAliveAtDetach) << "handed back before the classes were disposed of";
    EXPECT_EQ(object_getClass(object), objc_getClass("NSObject"));
    EXPECT_EQ(objc_getClass(adopting.c_str()), Nil);
    // A real message to the object shows that it dispatches through a live class again; a class
    // pointer left behind by the bundle would fail here.
    EXPECT_EQ(objc_msgSend<BOOL>(object, sel_registerName("isKindOfClass:"), objc_getClass("NSObject")), YES);
    objc_msgSend(object, sel_registerName("release"));
}

TEST(TestBundles, UnloadingWithAViewAdoptedByTheWidgetAdapterLeavesTheViewWorkingWithItsClass)
{
    using namespace NativeViews;
    Fixture fixture;
    id window = fixture.Window(NSMakeRect(100, 100, 200, 150));
    // The view's class belongs to the test program, so it outlives the bundle and is there to be
    // restored.
    Class const own = WidgetsSupport::CocoaViewClass();
    id view = objc_msgSend<id>(class_createInstance(own, 0), S("initWithFrame:"), NSMakeRect(0, 0, 50, 50));
    AddSubview(WidgetsSupport::ContentView(window), view);
    {
        CTestBundle a(ORVEX_TEST_BUNDLE_A);
        ASSERT_TRUE(a.IsLoaded()) << dlerror();
        a.AdaptView(view);
        // The adapter class is named after the class it took over, here WidgetTestCocoaView.
        EXPECT_EQ(object_getClassName(view), a.Name("GUIWidgetAdapter_WidgetTestCocoaView"));
    }
    EXPECT_EQ(object_getClass(view), own);
    // Empties the log of received messages, so that the counts below cover only what happens after
    // the unload.
    Sent().clear();
    id down = WidgetsSupport::NewMouseEvent(view, NSLeftMouseDown, 5, 5);
    objc_msgSend(view, S("mouseDown:"), down);
    objc_msgSend(down, S("release"));
    // Exactly one entry means that the view's own method is back in place and is reached once.
    EXPECT_EQ(SentCount("mouseDown:"), 1);
    objc_msgSend(view, S("setFrame:"), NSMakeRect(0, 0, 60, 70)); // no observer of the bundle is left
    EXPECT_TRUE(NSEqualRects(Frame(view), NSMakeRect(0, 0, 60, 70)));
    objc_msgSend(view, S("removeFromSuperview"));
    objc_msgSend(view, S("release"));
    // Removing the view drops the superview's hold and the release drops the test's. One dealloc
    // then shows that the adapter left no hold of its own behind.
    EXPECT_EQ(SentCount("dealloc"), 1);
}

} // namespace
