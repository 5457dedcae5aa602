/*
 * Drives the plug-in's GUI object through the AAX interface as a host does: create, initialise,
 * ask for the size, attach to and detach from a container, uninitialise, release. A stub effect
 * hands over the test editor through GetCustomData, and a test container records the sizes
 * requested of it. The editor creates real native views and counts its openings and closings,
 * which lets the tests tell measuring, attaching and detaching apart. The last test renders a host
 * window and checks the editor's colour in its pixels.
 */
#include "editor/CAAXPluginGUI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "aaxplugin/AAXPluginDescription.h"
#include "aaxplugin/CAAXPluginParameters.h"
#include "platform/aax/AAX_IViewContainer.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
#include "platform/objc/message.h"
#include "tests/host/CStubEffectParameters.h"
#include "tests/support/ViewlessEditor.h"

namespace {

using OrvexExt::AAXPlugin::CAAXPluginGUI;

SEL S(const char* name) { return sel_registerName(name); }

// The test editor's background: a plain fill of its bounds.
constexpr CGFloat kBackground[] = {0.2f, 0.4f, 0.6f};

// Has the signature of an Objective-C method: the receiver, the selector and the rectangle to
// redraw. The rectangle is ignored and the full bounds are filled, so a partial redraw gives the
// same picture.
void PaintBackground(id self, SEL, NSRect)
{
    id context = objc_msgSend<id>(objc_getClass("NSGraphicsContext"), S("currentContext"));
    auto port = static_cast<CGContextRef>(objc_msgSend<void*>(context, S("graphicsPort")));
    const NSRect b = objc_msgSend<NSRect>(self, S("bounds"));
    CGContextSetRGBFillColor(port, kBackground[0], kBackground[1], kBackground[2], 1);
    CGContextFillRect(port, CGRectMake(b.origin.x, b.origin.y, b.size.width, b.size.height));
}

Class BackgroundViewClass()
{
    // A class name can be registered once per process, so the static keeps the class for later
    // editors.
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSView"), "EditorTestBackgroundView", 0);
        // The type string must describe the C function: no result, receiver, selector, then a
        // rectangle made of a point and a size of two floats each.
        class_addMethod(c, S("drawRect:"), objc_imp(PaintBackground), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

/// An editor whose view draws a plain background over its size, added to the parent it is
/// opened in.
class CPlainEditor : public OrvexTest::CViewlessEditor
{
public:
    // Takes the view out of its parent even if the GUI object left it open.
    ~CPlainEditor() override { Close(); }
    void SetConnections(Orvex::Audio::Plugin::IPluginGUIConnections*) override {}
    bool Serialize(Orvex::Serialization::IWriteDataStream&) const override { return true; }
    bool Deserialize(const Orvex::Serialization::IReadDataStream&) override { return true; }
    bool Open(TNativeView parent) override
    {
        // Counted before the parent is checked, so an attempt with a null parent shows up as well.
        ++opened;
        if (!parent)
            return false;
        // An editor that is already open gets a fresh view in the new parent; the old one is
        // counted as closed.
        Close();
        // The new instance belongs to the editor, in addition to the reference the parent takes.
        // Close gives it back, so the view pointer stays valid even if the parent drops the view.
        view = objc_msgSend<id>(class_createInstance(BackgroundViewClass(), 0), S("initWithFrame:"),
                                NSMakeRect(0, 0, static_cast<CGFloat>(width), static_cast<CGFloat>(height)));
        objc_msgSend(static_cast<id>(parent), S("addSubview:"), view);
        this->parent = static_cast<id>(parent);
        return true;
    }
    void Close() override
    {
        // Makes a repeated Close harmless and keeps the count to views that were really open.
        if (!view)
            return;
        ++closed;
        objc_msgSend(view, S("removeFromSuperview"));
        objc_msgSend(view, S("release"));
        view = nil;
        parent = nil;
    }
    void SetVisible(bool visible) override { shown.push_back(visible); }
    Orvex::Core::C2DSize GetSize() const override { return Orvex::Core::C2DSize(width, height); }
    TNativeView GetNativeView() const override { return view; }
    // The fields change before listeners are notified, so a listener that calls GetSize gets the
    // new size. Without a view the notification is still sent.
    void Resize(int newWidth, int newHeight)
    {
        width = newWidth;
        height = newHeight;
        if (view)
            objc_msgSend(view, S("setFrameSize:"),
                         NSMakeSize(static_cast<CGFloat>(width), static_cast<CGFloat>(height)));
        GetSizeChangedEvent().Notify();
    }

    int width = 680;
    int height = 540;
    // Also tells whether the editor is open: nil means closed.
    id view = nil;
    id parent = nil;
    int opened = 0;
    int closed = 0;
    std::vector<bool> shown;
};

/// Answers 'igui' as the instance does, or as a faulty instance would.
class CEditorEffect : public HostTest::CStubEffectParameters
{
public:
    // Besides the proper answer there are an error code, a success that reports too few bytes, and
    // a success whose pointer is null.
    enum EAnswer
    {
        eEditor,
        eRefused,
        eShortBlock,
        eNullEditor
    };
    AAX_Result GetCustomData(AAX_CTypeID type, uint32_t size, void* data, uint32_t* written) override
    {
        // Recorded before any check, so a test sees the size asked for even when the answer is an
        // error.
        askedSize = size;
        *written = 0;
        if (type != OrvexExt::AAXPlugin::CAAXPluginParameters::kEditorDataID || answer == eRefused)
            return AAX_ERROR_NULL_OBJECT;
        if (size != sizeof(void*))
            return AAX_ERROR_NULL_OBJECT;
        // The block is untyped, so the pointer is copied as bytes from a variable of the exact
        // interface type. For eShortBlock the whole pointer is copied too and just the reported
        // count is 4, which is a short answer where pointers are wider than that.
        Orvex::Audio::Plugin::IPluginGUI* given = answer == eNullEditor ? nullptr : editor;
        std::memcpy(data, &given, sizeof given);
        *written = answer == eShortBlock ? 4 : sizeof given;
        return AAX_SUCCESS;
    }

    Orvex::Audio::Plugin::IPluginGUI* editor = nullptr;
    EAnswer answer = eEditor;
    uint32_t askedSize = 0;
};

class CTestContainer : public AAX_IViewContainer
{
public:
    explicit CTestContainer(id view, int32_t type = AAX_eViewContainer_Type_NSView) : view(view), type(type) {}
    int32_t GetType() override { return type; }
    void* GetPtr() override { return view; }
    // Records the request and leaves the view as it is, so the tests see what was asked of the
    // host.
    AAX_Result SetViewSize(AAX_Point& size) override
    {
        sizes.push_back(size);
        return AAX_SUCCESS;
    }

    id view;
    int32_t type;
    std::vector<AAX_Point> sizes;
};

class AAXPluginGUITest : public ::testing::Test
{
protected:
    // The pool is made before the views, so that objects autoreleased during a test have somewhere
    // to go. The effect gets its editor before Initialize, so it can answer from then on.
    AAXPluginGUITest()
    {
        NSApplicationLoad();
        pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
        hostView = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSView"), S("alloc")), S("initWithFrame:"),
                                    NSMakeRect(0, 0, 100, 100));
        effect.editor = &editor;
        gui = CAAXPluginGUI::Create();
        gui->Initialize(&effect);
    }
    // The GUI object goes first, while the editor and the effect, both members, still exist. The
    // pool is released last.
    ~AAXPluginGUITest() override
    {
        // Null when a test has already released the object to check what happens then.
        if (gui)
        {
            gui->Uninitialize();
            gui->Release();
        }
        objc_msgSend(hostView, S("release"));
        objc_msgSend(pool, S("release"));
    }

    CPlainEditor editor;
    CEditorEffect effect;
    id pool = nil;
    id hostView = nil;
    AAX_IEffectGUI* gui = nullptr;
};

TEST_F(AAXPluginGUITest, TheDescriptionRegistersTheGUIObjectsCreateProcedure)
{
    EXPECT_EQ(OrvexExt::AAXPlugin::GetEffectGUICreateProc(), &CAAXPluginGUI::Create);
}

TEST_F(AAXPluginGUITest, BeforeAnyContainerTheSizeIsMeasuredInAHiddenWindowThatIsLeftWhenTheObjectGoes)
{
    EXPECT_EQ(gui->GetViewSize(nullptr), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(editor.opened, 0) << "a null point measures nothing";

    // Starts at -1, a value no measurement gives, so fields left unwritten would be noticed.
    AAX_Point size{-1, -1};
    ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(effect.askedSize, sizeof(void*)) << "the block holds a pointer";
    EXPECT_EQ(size.vert, 540.0f);
    EXPECT_EQ(size.horz, 680.0f);
    ASSERT_NE(editor.view, nil);
    id window = objc_msgSend<id>(editor.view, S("window"));
    ASSERT_NE(window, nil);
    // The editor needs a window to be measured in, but the user must not see it.
    EXPECT_FALSE(objc_msgSend<BOOL>(window, S("isVisible")));

    ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(editor.opened, 1) << "an open editor is measured as it is";

    // Done by hand instead of in the fixture, so that the editor can be checked afterwards. The
    // pointer is then cleared to keep the destructor from releasing the object twice.
    gui->Uninitialize();
    gui->Release();
    gui = nullptr;
    EXPECT_EQ(editor.view, nil) << "the editor must not stay in the frame window";
    EXPECT_EQ(editor.closed, 1);
}

TEST_F(AAXPluginGUITest, AnEffectThatGivesNoEditorGivesAZeroSizeAndNothingIsOpened)
{
    struct Row
    {
        const char* name;
        CEditorEffect::EAnswer answer;
    };
    // The effect answered properly during Initialize, so these rows pass only if the GUI object
    // asks again later instead of keeping an earlier pointer.
    for (const Row& row : {Row{"refused", CEditorEffect::eRefused}, Row{"4 bytes written", CEditorEffect::eShortBlock},
                           Row{"null editor", CEditorEffect::eNullEditor}})
    {
        SCOPED_TRACE(row.name);
        effect.answer = row.answer;
        AAX_Point size{-1, -1};
        EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
        EXPECT_EQ(size.vert, 0.0f);
        EXPECT_EQ(size.horz, 0.0f);
        CTestContainer container(hostView);
        // Attaching and detaching must both cope with a missing editor.
        gui->SetViewContainer(&container);
        gui->SetViewContainer(nullptr);
        EXPECT_EQ(editor.opened, 0);
    }
}

TEST_F(AAXPluginGUITest, AContainerOfAnotherTypeLeavesTheEditorUnattached)
{
    // The view pointer is a good one; the type alone must stop the attachment.
    CTestContainer container(hostView, AAX_eViewContainer_Type_HWND);
    gui->SetViewContainer(&container);
    EXPECT_EQ(editor.opened, 0);
    // With no attachment, a resize of the editor must not reach the container.
    editor.Resize(300, 200);
    EXPECT_TRUE(container.sizes.empty());
    gui->SetViewContainer(nullptr);
}

TEST_F(AAXPluginGUITest, AnAttachedEditorIsShownInTheHostViewAndResizesItUntilDetached)
{
    AAX_Point size{};
    // Opens the editor in the hidden window first, so that attaching has to move it out of there.
    gui->GetViewSize(&size);
    CTestContainer container(hostView);
    gui->SetViewContainer(&container);
    gui->SetViewContainer(&container); // twice: still one size command
    EXPECT_EQ(editor.parent, hostView);
    // One entry for each SetViewContainer call with a container; measuring in the hidden window
    // adds none.
    EXPECT_EQ(editor.shown, (std::vector<bool>{true, true}));

    editor.Resize(800, 600);
    // Attaching twice must not leave two listeners, which would send two size requests for this
    // one resize.
    ASSERT_EQ(container.sizes.size(), 1u);
    EXPECT_EQ(container.sizes[0].vert, 600.0f);
    EXPECT_EQ(container.sizes[0].horz, 800.0f);

    gui->SetViewContainer(nullptr);
    EXPECT_EQ(editor.view, nil) << "detaching closes the editor";
    editor.Resize(10, 10);
    EXPECT_EQ(container.sizes.size(), 1u) << "a detached object no longer follows the editor";

    gui->Uninitialize();
    gui->Release();
    gui = nullptr;
    // One opening for the measurement and one for each of the two attachments. Detaching and the
    // teardown must not open the editor again.
    EXPECT_EQ(editor.opened, 3);
}

TEST_F(AAXPluginGUITest, TheEditorsBackgroundCoversAHostWindowOfTheReportedSize)
{
    AAX_Point size{};
    ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    // Borderless, so the content view fills the window and the reported size is also the size of
    // the picture.
    id window =
        objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc")),
                         S("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(0, 0, size.horz, size.vert),
                         NSUInteger(NSBorderlessWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
    CTestContainer container(objc_msgSend<id>(window, S("contentView")));
    gui->SetViewContainer(&container);
    ASSERT_EQ(objc_msgSend<id>(editor.view, S("window")), window);

    CGContextRef backing = OrvexWindowRender(static_cast<NSWindow*>(window));
    ASSERT_NE(backing, nullptr);
    ASSERT_EQ(CGBitmapContextGetWidth(backing), 680u);
    ASSERT_EQ(CGBitmapContextGetHeight(backing), 540u);
    const auto* data = static_cast<const uint8_t*>(CGBitmapContextGetData(backing));
    const size_t row = CGBitmapContextGetBytesPerRow(backing);
    struct Point
    {
        size_t x, y;
    };
    // Two opposite corners and the centre: a view that is too small or shifted would leave a
    // corner without the colour.
    for (const Point& at : {Point{0, 0}, Point{679, 539}, Point{340, 270}})
    {
        SCOPED_TRACE(testing::Message() << "pixel " << at.x << ", " << at.y);
        // The row length is taken from the bitmap because rows may be padded beyond 680 * 4 bytes.
        const uint8_t* pixel = data + at.y * row + at.x * 4;
        // The fill of 0.2, 0.4, 0.6 becomes 51, 102, 153; the tolerance of 1 allows for rounding.
        EXPECT_NEAR(pixel[2], 0.2 * 255, 1); // b, g, r, a
        EXPECT_NEAR(pixel[1], 0.4 * 255, 1);
        EXPECT_NEAR(pixel[0], 0.6 * 255, 1);
    }
    // Set to look at the host window.
    if (const char* png = std::getenv("ORVEX_EDITOR_TEST_PNG"))
    {
        EXPECT_TRUE(OrvexWindowWritePNG(static_cast<NSWindow*>(window), png));
    }

    // Detached before the window closes, so the editor removes its view while its parent still
    // exists. Closing then releases the window too, which is the default for an NSWindow.
    gui->SetViewContainer(nullptr);
    objc_msgSend(window, S("close"));
}

} // namespace
