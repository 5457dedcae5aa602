/*
 * Checks which pixel formats are accepted, what GL calls do when the libraries can't be loaded,
 * and where a context's pixels land in its window. A format makes a context, setView: ties it to a
 * view, GL calls go to the context made current, and flushBuffer copies its buffer into the view's
 * place in the window's backing. Most drawing tests set gScene and render the window, whose view
 * then runs GLDrawRect. That function and the tests share gContext and gScene, which the
 * AppKitOpenGLDrawing fixture sets up and takes down. The current context is global state too, so
 * tests that set one clear it again.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/osmesa.h>

#include <cstring>
#include <string>
#include <vector>

#include "AppKitTestSupport.h"
#include "GraphicsKitSupport.h"
#include "platform/gl/GLTesting.h"

using namespace AppKitRecorders;

namespace {

// A list of attributes ended by 0, in which some attributes take the next element as their value:
// 32 belongs to NSOpenGLPFADepthSize.
const NSOpenGLPixelFormatAttribute kNoSamples[] = {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer,
                                                   NSOpenGLPFADepthSize, 32, 0};

// Returns nil when the attributes are refused. Otherwise the caller owns the format and releases
// it.
id NewFormat(const NSOpenGLPixelFormatAttribute* attributes)
{
    return objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSOpenGLPixelFormat"), S("alloc")),
                            S("initWithAttributes:"), attributes);
}

// The nil share context means that the new one shares no display lists or textures with another.
// The caller owns the result, which is nil when no context can be made.
id NewContext(id format)
{
    return objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSOpenGLContext"), S("alloc")),
                            S("initWithFormat:shareContext:"), format, nil);
}

// clearCurrentContext is a class method, so the message goes to the class object itself, cast to
// id.
void ClearCurrent() { objc_msgSend(reinterpret_cast<id>(objc_getClass("NSOpenGLContext")), S("clearCurrentContext")); }

TEST(AppKitOpenGL, PixelFormatsThatAskForSampleBuffersOrUnknownAttributesAreRefused)
{
    Fixture fixture;
    const NSOpenGLPixelFormatAttribute four[] = {NSOpenGLPFAAccelerated,
                                                 NSOpenGLPFADoubleBuffer,
                                                 NSOpenGLPFANoRecovery,
                                                 NSOpenGLPFADepthSize,
                                                 32,
                                                 NSOpenGLPFASampleBuffers,
                                                 1,
                                                 NSOpenGLPFASamples,
                                                 4,
                                                 0};
    // Only the last 0 ends this list; the two before it are the values of their attributes. Read
    // as an end, the first 0 would hide the samples attribute from the check.
    const NSOpenGLPixelFormatAttribute none[] = {NSOpenGLPFASampleBuffers, 0, NSOpenGLPFASamples, 0, 0};
    const NSOpenGLPixelFormatAttribute unknown[] = {NSOpenGLPFADoubleBuffer, 9999, 0};
    const NSOpenGLPixelFormatAttribute empty[] = {0};
    // The last row repeats a list accepted in the second, so the refusal can come only from the
    // switch.
    const struct
    {
        const char* name;
        const NSOpenGLPixelFormatAttribute* attributes;
        bool refuseAll;
        bool accepted;
    } cases[] = {
        {"four samples", four, false, false},
        {"no multisampling", kNoSamples, false, true},
        {"sample buffers 0", none, false, true},
        {"an unknown attribute", unknown, false, false},
        {"an empty list", empty, false, true},
        {"no multisampling when every list is refused", kNoSamples, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The switch is global, so each row sets it anew.
        OrvexOpenGLRefusePixelFormats(c.refuseAll);
        id format = NewFormat(c.attributes);
        EXPECT_EQ(c.accepted, format != nil);
        // A refused format is nil, and a message to nil does nothing, so no branch is needed.
        objc_msgSend(format, S("release"));
    }
    // Left on, the switch would refuse the formats of every later test in the process.
    OrvexOpenGLRefusePixelFormats(false);
    // Without a format there is no context.
    EXPECT_EQ(nil, NewContext(nil));
}

// OSMesa and GLU open on first use: when either file or one of their functions is missing, the
// error names it with the loader's reason, no context is made and every call does nothing, even
// when OSMesa itself opened. Opening the real libraries again makes contexts that draw.
TEST(AppKitOpenGLLoad, AMissingLibraryOrFunctionRefusesContextsAndLeavesGLCallsHarmless)
{
    Fixture fixture;
    // Puts the real libraries back from a destructor, so that this also happens when the ASSERT_NE
    // further down leaves the test early. Other tests in the process need them to draw.
    struct SRestore
    {
        ~SRestore() { OrvexGLReloadForTesting(kOrvexGLMesaLibrary, kOrvexGLUtilityLibrary); }
    } restore;
    // Two rows name files that don't exist. The other two name libm.so.6, which does open, so the
    // failure comes later, when a function is looked up in it.
    const struct
    {
        const char* name;
        const char* mesa;
        const char* utility;
        const char* what; // the library or function named
        const char* why;  // the loader's reason
    } cases[] = {
        {"no OSMesa file", "libOrvexMissingMesa.so.8", kOrvexGLUtilityLibrary, "libOrvexMissingMesa.so.8",
         "No such file"},
        {"no GLU file", kOrvexGLMesaLibrary, "libOrvexMissingGLU.so.1", "libOrvexMissingGLU.so.1", "No such file"},
        {"a library without OSMesa's functions", "libm.so.6", kOrvexGLUtilityLibrary, "OSMesaCreateContextExt",
         "undefined symbol"},
        {"a library without GLU's functions", kOrvexGLMesaLibrary, "libm.so.6", "gluPerspective", "undefined symbol"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The capture spans both the reload and the attempt to make a context, so the error is
        // found whichever of them prints it.
        testing::internal::CaptureStderr();
        const std::string error = OrvexGLReloadForTesting(c.mesa, c.utility);
        id format = NewFormat(kNoSamples);
        id context = NewContext(format);
        objc_msgSend(format, S("release"));
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, error.find(c.what)) << error;
        EXPECT_NE(std::string::npos, error.find(c.why)) << error;
        EXPECT_NE(std::string::npos, printed.find(error)) << printed;
        EXPECT_EQ(nil, context);
        objc_msgSend(context, S("release"));

        // From here on the calls run with nothing loaded. Those that return something must give
        // the value for "nothing done": null, GL_FALSE, no error or list 0.
        EXPECT_EQ(nullptr, OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr));
        // Known values, so that a write shows: glReadPixels of one RGBA pixel would fill all four
        // bytes, and after the red clear the first would be 255 instead of 1.
        uint8_t buffer[4] = {1, 2, 3, 4};
        EXPECT_EQ(GLboolean(GL_FALSE), OSMesaMakeCurrent(nullptr, buffer, GL_UNSIGNED_BYTE, 1, 1));
        EXPECT_EQ(nullptr, glGetString(GL_VERSION));
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        EXPECT_EQ(0u, glGenLists(1));
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_TRIANGLES);
        glVertex3f(0, 0, 0);
        glEnd();
        gluPerspective(45, 1, 0.1, 10);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
        EXPECT_EQ(1, buffer[0]) << "glReadPixels wrote";
        // Filled with 7 for the same reason; a working query would replace all four numbers.
        GLint viewport[4] = {7, 7, 7, 7};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(7, viewport[3]) << "glGetIntegerv wrote";
        const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const GLint view[4] = {0, 0, 10, 10};
        GLdouble x = -1, y = -1, z = -1;
        EXPECT_EQ(GL_FALSE, gluProject(0, 0, 0, identity, identity, view, &x, &y, &z));
        EXPECT_EQ(-1.0, x) << "gluProject wrote";
    }

    EXPECT_EQ("", OrvexGLReloadForTesting(kOrvexGLMesaLibrary, kOrvexGLUtilityLibrary));
    id format = NewFormat(kNoSamples);
    id context = NewContext(format);
    objc_msgSend(format, S("release"));
    // An assert, because what follows needs a working context.
    ASSERT_NE(nil, context);
    objc_msgSend(context, S("makeCurrentContext"));
    EXPECT_NE(nullptr, glGetString(GL_VERSION));
    const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLint view[4] = {0, 0, 10, 10};
    GLdouble x = -1, y = -1, z = -1;
    // With identity matrices the point stays at 0, and the viewport maps it to 0 + 10 * (0 + 1) /
    // 2 = 5.
    EXPECT_EQ(GL_TRUE, gluProject(0, 0, 0, identity, identity, view, &x, &y, &z));
    EXPECT_EQ(5.0, x) << "the middle of a 10-pixel viewport";
    ClearCurrent();
    objc_msgSend(context, S("release"));
}

// A view that draws with GL as the OpenGL widget does: current, draw, flush, cleared.
id gContext = nil;
// Called by GLDrawRect with gContext current. Null means no GL drawing, though the buffer is still
// flushed.
void (*gScene)() = nullptr;

// The scene has to run between makeCurrentContext and flushBuffer: earlier its calls would not
// reach this context, and later the window would get the buffer's old contents. The rectangle to
// redraw is ignored, so a scene draws its whole picture each time.
void GLDrawRect(id, SEL, NSRect)
{
    objc_msgSend(gContext, S("makeCurrentContext"));
    if (gScene)
        gScene();
    objc_msgSend(gContext, S("flushBuffer"));
    ClearCurrent();
}

// The class is registered once and reused, as its name can be taken only once in the runtime. The
// caller owns the view.
id NewGLView(NSRect frame)
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSView"), "AppKitOpenGLView", 0);
        // The type string spells the rectangle as two floats for the point and two for the size,
        // and has to agree with the NSRect that GLDrawRect takes.
        class_addMethod(c, S("drawRect:"), objc_imp(GLDrawRect), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
        objc_registerClassPair(c);
        return c;
    }();
    return objc_msgSend<id>(class_createInstance(cls, 0), S("initWithFrame:"), frame);
}

// One window, one GL view and one context tied to it. A test only has to set gScene and call
// Render.
class AppKitOpenGLDrawing : public ::testing::Test
{
protected:
    AppKitOpenGLDrawing()
    {
        // Borderless, so the content view fills the window and the backing's 200 x 100 pixels are
        // all content, with no title bar to allow for.
        m_window = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc")),
                                    S("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(0, 0, 200, 100),
                                    NSUInteger(NSBorderlessWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
        objc_msgSend(m_window, S("setReleasedWhenClosed:"), NO);
        // AppKit counts y up from the bottom while the pixel rows count down from the top: the
        // view's first row is 100 - (10 + 64) = 26 and its last 100 - 10 - 1 = 89. The tests'
        // pixel positions depend on this frame.
        m_view = NewGLView(NSMakeRect(20, 10, 64, 64));
        objc_msgSend(objc_msgSend<id>(m_window, S("contentView")), S("addSubview:"), m_view);
        id format = NewFormat(kNoSamples);
        gContext = NewContext(format);
        objc_msgSend(format, S("release"));
        objc_msgSend(gContext, S("setView:"), m_view);
        gScene = nullptr;
    }
    ~AppKitOpenGLDrawing() override
    {
        // The order counts: nothing is current when the context goes, and clearDrawable cuts its
        // tie to the view while the view still exists.
        ClearCurrent();
        objc_msgSend(gContext, S("clearDrawable"));
        objc_msgSend(gContext, S("release"));
        gContext = nil;
        objc_msgSend(m_view, S("release"));
        objc_msgSend(m_window, S("release"));
    }
    /// The window's pixels after a display, 0xAARRGGBB, from the top-left.
    std::vector<uint32_t> Render(size_t& width)
    {
        // Rendering displays the window, which is what calls GLDrawRect and so the scene.
        CGContextRef backing = OrvexWindowRender(reinterpret_cast<NSWindow*>(m_window));
        // Handed back through the parameter, since callers index the flat vector as y * width + x.
        width = CGBitmapContextGetWidth(backing);
        std::vector<uint32_t> pixels(width * CGBitmapContextGetHeight(backing));
        // Copied row by row because a bitmap's rows may be longer than width * 4 bytes; one single
        // copy would then shift each row after the first.
        for (size_t y = 0; y < CGBitmapContextGetHeight(backing); ++y)
            std::memcpy(&pixels[y * width],
                        static_cast<const uint8_t*>(CGBitmapContextGetData(backing)) +
                            y * CGBitmapContextGetBytesPerRow(backing),
                        width * 4);
        return pixels;
    }
    Fixture m_fixture;
    id m_window = nil;
    id m_view = nil;
};

TEST_F(AppKitOpenGLDrawing, ACurrentContextNamesItsVendorAndTakesMultisamplingHarmlessly)
{
    ASSERT_NE(nil, gContext);
    objc_msgSend(gContext, S("makeCurrentContext"));
    EXPECT_EQ(gContext, objc_msgSend<id>(reinterpret_cast<id>(objc_getClass("NSOpenGLContext")), S("currentContext")));
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    // An assert, as strlen below can't take null.
    ASSERT_NE(nullptr, vendor);
    EXPECT_GT(std::strlen(vendor), 0u);
    EXPECT_NE(nullptr, glGetString(GL_RENDERER));
    EXPECT_NE(nullptr, glGetString(GL_VERSION));
    glEnable(0x809D); // GL_MULTISAMPLE
    // glGetError reports the first error since it was last asked, so this covers the string
    // queries above as well as the glEnable.
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    ClearCurrent();
    EXPECT_EQ(nil, objc_msgSend<id>(reinterpret_cast<id>(objc_getClass("NSOpenGLContext")), S("currentContext")));
}

TEST_F(AppKitOpenGLDrawing, ClearingToRedAndFlushingMakesExactlyTheViewsRectangleRed)
{
    gScene = [] {
        glViewport(0, 0, 64, 64);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    KitTest::TempFolder folder;
    const std::string path = folder.File("gl.png");
    // Only the success of the write is checked; the pixels are compared from the render below.
    ASSERT_TRUE(OrvexWindowWritePNG(reinterpret_cast<NSWindow*>(m_window), path.c_str()));
    size_t width = 0;
    const std::vector<uint32_t> pixels = Render(width);
    // The view at (20, 10), 64 x 64, in a content view 100 high: rows 26 to 89, columns 20 to 83.
    int wrong = 0;
    // Looks at every pixel of the window and counts the wrong ones, so a failure prints one number
    // instead of thousands of lines. Pixels outside the view matter as much as those inside: a
    // flush that spilled over would be counted too.
    for (size_t y = 0; y < 100; ++y)
        for (size_t x = 0; x < width; ++x)
        {
            const bool inside = x >= 20 && x < 84 && y >= 26 && y < 90;
            wrong += pixels[y * width + x] != (inside ? 0xFFFF0000u : OrvexWindowBackground);
        }
    EXPECT_EQ(0, wrong);
}

// GL's y runs upwards and the rows run downwards, so a flush that forgot to flip the picture would
// put the triangle in the bottom half. Its base at 0.1 is (0.1 + 1) / 2 * 64 = 35.2 pixels up,
// near row 55, and its tip at 0.9 is 60.8 up, near row 29.
TEST_F(AppKitOpenGLDrawing, ATriangleInTheTopHalfOfTheViewportLandsInTheTopRowsOfTheView)
{
    gScene = [] {
        glViewport(0, 0, 64, 64);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // With both matrices at identity, the vertices are read directly in the range -1 to 1
        // across the viewport.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(0, 1, 0);
        glBegin(GL_TRIANGLES);
        glVertex2f(-0.8f, 0.1f);
        glVertex2f(0.8f, 0.1f);
        glVertex2f(0.0f, 0.9f);
        glEnd();
    };
    size_t width = 0;
    const std::vector<uint32_t> pixels = Render(width);
    // The view's rows 26 to 89: green only in its top half (rows 26 to 57).
    int top = 0, bottom = 0;
    for (size_t y = 26; y < 90; ++y)
        for (size_t x = 20; x < 84; ++x)
            (y < 58 ? top : bottom) += pixels[y * width + x] == 0xFF00FF00u;
    // The triangle is about 51 pixels wide and 26 high, so some 655 pixels; 300 leaves room for
    // how its edges are filled.
    EXPECT_GT(top, 300);
    EXPECT_EQ(0, bottom);
}

TEST_F(AppKitOpenGLDrawing, EachContextKeepsItsOwnBufferAndOneWithoutAViewDrawsNothing)
{
    id other = NewGLView(NSMakeRect(120, 10, 32, 32));
    objc_msgSend(objc_msgSend<id>(m_window, S("contentView")), S("addSubview:"), other);
    id format = NewFormat(kNoSamples);
    id second = NewContext(format);
    // Never given a view, so its flush has no place to go.
    id loose = NewContext(format);
    objc_msgSend(format, S("release"));
    objc_msgSend(second, S("setView:"), other);
    (void)OrvexWindowRender(reinterpret_cast<NSWindow*>(m_window)); // the backing exists now

    const struct
    {
        id context;
        float rgb[3];
    } draws[] = {{gContext, {0, 0, 1}}, {second, {0, 1, 0}}, {loose, {1, 1, 1}}};
    // All three buffers are cleared before any is flushed. If the contexts shared one buffer, the
    // last clear, white, would show up in both views.
    for (const auto& d : draws)
    {
        objc_msgSend(d.context, S("makeCurrentContext"));
        glClearColor(d.rgb[0], d.rgb[1], d.rgb[2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ClearCurrent();
    }
    // Flushed outside a display, each into its own view's place of the backing.
    for (const auto& d : draws)
        objc_msgSend(d.context, S("flushBuffer"));
    // Reads the backing as it stands. Render would display the window again, and the view's own
    // drawRect: could flush a second time.
    CGContextRef backing = OrvexWindowBacking(reinterpret_cast<NSWindow*>(m_window));
    // Takes a column and a row counted from the top-left, with 4 bytes for each pixel.
    const auto at = [&](size_t x, size_t y) {
        uint32_t word;
        std::memcpy(&word,
                    static_cast<const uint8_t*>(CGBitmapContextGetData(backing)) +
                        y * CGBitmapContextGetBytesPerRow(backing) + 4 * x,
                    4);
        return word;
    };
    EXPECT_EQ(0xFF0000FFu, at(30, 50));
    // The second view covers columns 120 to 151 and rows 100 - (10 + 32) = 58 to 89, so this point
    // is inside it; column 110 in the next check lies between the two views.
    EXPECT_EQ(0xFF00FF00u, at(130, 80));
    EXPECT_EQ(OrvexWindowBackground, at(110, 80)); // the loose context drew nowhere
    EXPECT_EQ(OrvexWindowBackground, at(5, 5));
    for (id object : {second, loose, other})
        objc_msgSend(object, S("release"));
}

TEST_F(AppKitOpenGLDrawing, AfterAResizeAndUpdateTheBufferTakesTheViewsNewSize)
{
    gScene = [] {
        glViewport(0, 0, 32, 32);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    // The origin stays at (20, 10), so the bottom edge keeps its place and the top comes down from
    // row 26 to row 58.
    objc_msgSend(m_view, S("setFrameSize:"), NSMakeSize(32, 32));
    objc_msgSend(gContext, S("makeCurrentContext"));
    // Tells the context that its view has changed; a resize of the view alone is not the context's
    // cue to change its buffer.
    objc_msgSend(gContext, S("update"));
    ClearCurrent();
    size_t width = 0;
    const std::vector<uint32_t> pixels = Render(width);
    // Now at (20, 10), 32 x 32: rows 58 to 89.
    EXPECT_EQ(0xFFFF0000u, pixels[58 * width + 20]);
    EXPECT_EQ(0xFFFF0000u, pixels[89 * width + 51]);
    // One row above the view, and on the next line one column past its right edge, 20 + 32 = 52.
    // Both lay inside the old 64 x 64 rectangle, so a buffer of the old size would have painted
    // them.
    EXPECT_EQ(OrvexWindowBackground, pixels[57 * width + 20]);
    EXPECT_EQ(OrvexWindowBackground, pixels[89 * width + 52]);
}

// A flush can create the backing before anything else has been drawn into it. The window must not
// take that backing as already painted, or everything outside the view and the mark would never
// get its background.
TEST_F(AppKitOpenGLDrawing, AFlushBeforeAnyDisplayLeavesTheNextDisplayToDrawTheWholeWindow)
{
    objc_msgSend(gContext, S("makeCurrentContext"));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ClearCurrent();
    objc_msgSend(gContext, S("flushBuffer")); // makes the backing: only the view's part is written
    // A small mark far from the view: the display still paints the whole window once.
    objc_msgSend(objc_msgSend<id>(m_window, S("contentView")), S("setNeedsDisplayInRect:"), NSMakeRect(190, 90, 5, 5));
    // The mark covers columns 190 to 194 and rows 5 to 9, near the top-right, so painting the
    // marked part alone would not reach the corner checked below.
    objc_msgSend(m_window, S("displayIfNeeded"));
    CGContextRef backing = OrvexWindowBacking(reinterpret_cast<NSWindow*>(m_window));
    // An assert, as the copy below reads from the backing.
    ASSERT_NE(nullptr, backing);
    uint32_t corner;
    std::memcpy(
        &corner,
        static_cast<const uint8_t*>(CGBitmapContextGetData(backing)) + 99 * CGBitmapContextGetBytesPerRow(backing), 4);
    EXPECT_EQ(OrvexWindowBackground, corner); // bottom-left, neither the view nor the mark
}

} // namespace
