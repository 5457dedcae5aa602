/*
 * Builds small windows out of a run-time NSView subclass, displays them, and checks both the
 * pixels left in the window's backing and what each view saw while it was drawn. The painting
 * view's methods append to shared state: the log of calls, and a list of records holding the
 * rects, context, transforms and clip of each drawRect:. A test sets up a view tree, triggers a
 * display directly or by taking a pixel snapshot, then compares pixels, records or log order with
 * worked-out values. Because that state is global, it has to be cleared before the part of a test
 * that counts records. The last tests mark and display from a second thread to check what happens
 * to the dirty marks.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime tells the bytes the process holds.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "AppKitTestSupport.h"
#include "CoreTextSupport.h"
#include "GraphicsKitSupport.h"

using namespace AppKitRecorders;

namespace {

// A run-time NSView subclass that paints: drawRect: fills the bounds with its colour (and a
// 2 x 2 marker at the origin of its coordinates when asked) and records what it saw.
constexpr uintptr_t kPaintFlipped = 1;
constexpr uintptr_t kPaintMarksOrigin = 2;    ///< blue 2 x 2 at (0, 0) of its own coordinates
constexpr uintptr_t kPaintSkipsLockFocus = 4; ///< its lockFocus does not run NSView's
constexpr uintptr_t kPaintNothing = 8;        ///< records, draws nothing
constexpr uintptr_t kPaintWidgetText = 16;    ///< flips as the widgets do and draws a "T" instead of filling

// One record per drawRect: call, in drawing order. When there is no port, the fields from
// portIsBitmap on keep their defaults.
struct Seen
{
    std::string name;
    NSRect rect;               // drawRect:'s argument
    std::vector<NSRect> rects; // getRectsBeingDrawn:count:
    bool hasContext = false;
    // Starts true so that a record made without a port cannot pass a check that the port is not a
    // bitmap context.
    bool portIsBitmap = true;
    CGAffineTransform ctm{};
    CGAffineTransform textMatrix{};
    CGRect clip{};
};
// Has no lock: the tests that use a second thread rely on drawing, and so appending, staying on
// the main thread.
std::vector<Seen> gSeen;
// Looked up at drawing time, so a test can change a view's colour between two displays and tell
// repainted pixels from old ones.
std::map<std::string, uint32_t> gColours; // by view name, 0xAARRGGBB

// The instance variable holds a borrowed C string, so the name given to NewPainter must outlive
// the view; the tests pass string literals.
const char* NameOf(id self)
{
    void* name = nullptr;
    object_getInstanceVariable(self, "paintName", &name);
    return static_cast<const char*>(name);
}

// The flag bits are stored as the pointer value itself; nothing is pointed to, so the result must
// not be dereferenced.
uintptr_t FlagsOf(id self)
{
    void* flags = nullptr;
    object_getInstanceVariable(self, "paintFlags", &flags);
    return reinterpret_cast<uintptr_t>(flags);
}

// Declared ahead because PaintLockFocus needs the class to find its superclass, while the class's
// definition needs PaintLockFocus.
Class PaintingClass();

// Splits 0xAARRGGBB into components from 0 to 1. For 0xFF00FF00 the shifts and masks give red 0,
// green 255 / 255 = 1, blue 0 and alpha 1.
void Fill(CGContextRef port, uint32_t colour, CGRect rect)
{
    CGContextSetRGBFillColor(port, CGFloat(colour >> 16 & 0xFF) / 255, CGFloat(colour >> 8 & 0xFF) / 255,
                             CGFloat(colour & 0xFF) / 255, CGFloat(colour >> 24) / 255);
    CGContextFillRect(port, rect);
}

// Records first and paints second: the transforms and the clip have to be read before the painting
// below changes them. The log entry and the record are made even when nothing can be painted.
void PaintDrawRect(id self, SEL, NSRect rect)
{
    Log().push_back(std::string(NameOf(self)) + ":drawRect:");
    Seen seen;
    seen.name = NameOf(self);
    seen.rect = rect;
    const NSRect* rects = nullptr;
    NSInteger count = 0;
    objc_msgSend(self, S("getRectsBeingDrawn:count:"), &rects, &count);
    // Copies the rects, since the array belongs to the view and the record is read after the
    // display is over.
    seen.rects.assign(rects, rects + count);
    id context = objc_msgSend<id>(objc_getClass("NSGraphicsContext"), S("currentContext"));
    auto port = static_cast<CGContextRef>(objc_msgSend<void*>(context, S("graphicsPort")));
    seen.hasContext = context != nil && port != nullptr;
    // The call is still recorded, with hasContext false, so a missing context shows up in the
    // checks and not as a missing record.
    if (port == nullptr)
    {
        gSeen.push_back(seen);
        return;
    }
    // CGBitmapContextGetData gives null for a context that is not a bitmap context, which is how
    // the kind of port is told.
    seen.portIsBitmap = CGBitmapContextGetData(port) != nullptr;
    seen.ctm = CGContextGetCTM(port);
    seen.textMatrix = CGContextGetTextMatrix(port);
    seen.clip = CGContextGetClipBoundingBox(port);
    gSeen.push_back(seen);

    const uintptr_t flags = FlagsOf(self);
    if (flags & kPaintNothing)
        return;
    const NSRect bounds = objc_msgSend<NSRect>(self, S("bounds"));
    // Keeps the flip of the CTM below from outliving this call. The text matrix is not part of the
    // Core Graphics graphics state, so the restore does not bring it back.
    objc_msgSend(objc_getClass("NSGraphicsContext"), S("saveGraphicsState"));
    if (flags & kPaintWidgetText)
    {
        // What the widgets do for a view that is not flipped: text matrix first, then the CTM.
        CGContextSetTextMatrix(port, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        // Together with the scaling this maps y to height - y. In a view 30 high, the baseline at
        // 26 lands 4 above the bottom edge. The negative y scale of the text matrix cancels the
        // one put into the CTM, so the glyphs stand upright.
        CGContextTranslateCTM(port, 0, bounds.size.height);
        CGContextScaleCTM(port, 1, -1);
        CTFontRef font = CTFontCreateUIFontForLanguage(kCTFontSystemFontType, 24, nullptr);
        CTLineRef line = KitTest::Line("T", font);
        CFRelease(font);
        CGContextSetTextPosition(port, 4, 26); // baseline 26 pixels down from the top
        CTLineDraw(line, port);
        CFRelease(line);
    }
    else
    {
        // Fills the whole bounds whatever rect is being drawn, leaving it to the context's clip to
        // limit what changes. That is what lets the partial display tests check the clip through
        // pixels.
        Fill(port, gColours[NameOf(self)], CGRectMake(0, 0, bounds.size.width, bounds.size.height));
        if (flags & kPaintMarksOrigin)
            Fill(port, 0xFF0000FF, CGRectMake(0, 0, 2, 2));
    }
    objc_msgSend(objc_getClass("NSGraphicsContext"), S("restoreGraphicsState"));
}

BOOL PaintIsFlipped(id self, SEL) { return (FlagsOf(self) & kPaintFlipped) ? YES : NO; }

// Logs before anything else, so the log shows the call even for a view that skips NSView's part.
void PaintLockFocus(id self, SEL cmd)
{
    Log().push_back(std::string(NameOf(self)) + ":lockFocus");
    if (FlagsOf(self) & kPaintSkipsLockFocus)
        return;
    // Starting the method lookup at the superclass runs NSView's lockFocus; an ordinary send would
    // come straight back to this function.
    objc_super super{self, class_getSuperclass(PaintingClass())};
    objc_msgSendSuper(&super, cmd);
}

// Creates and registers the class on first use and returns the same one afterwards. The static
// matters because a class name can be registered once, and a second objc_allocateClassPair with it
// would return Nil.
Class PaintingClass()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSView"), "AppKitDrawingPaintingView", 0);
        // Instance variables can be added only between allocating and registering the class. The
        // alignment is given as a power of two, so 3 means 1 << 3 = 8 bytes.
        class_addIvar(c, "paintName", sizeof(void*), 3, "*");
        class_addIvar(c, "paintFlags", sizeof(void*), 3, "^v");
        class_addMethod(c, S("drawRect:"), objc_imp(PaintDrawRect), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
        class_addMethod(c, S("isFlipped"), objc_imp(PaintIsFlipped), "c@:");
        class_addMethod(c, S("lockFocus"), objc_imp(PaintLockFocus), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

/// A painting view (retain count 1) named name, of colour 0xAARRGGBB.
id NewPainter(const char* name, NSRect frame, uint32_t colour, uintptr_t flags = 0)
{
    // The instance is made without alloc so that its name and flags can be set before
    // initWithFrame: runs; an override called during initialisation then already finds them.
    id view = class_createInstance(PaintingClass(), 0);
    object_setInstanceVariable(view, "paintName", const_cast<char*>(name));
    object_setInstanceVariable(view, "paintFlags", reinterpret_cast<void*>(flags));
    gColours[name] = colour;
    return objc_msgSend<id>(view, S("initWithFrame:"), frame);
}

/// Adds view to parent and gives up the creation reference.
id Put(id parent, id view)
{
    // The parent retains its subview, so after the release it is the owner. The returned pointer
    // is borrowed and good for as long as the view stays in the tree.
    objc_msgSend(parent, S("addSubview:"), view);
    objc_msgSend(view, S("release"));
    return view;
}

const uint32_t kRed = 0xFFFF0000;
const uint32_t kGreen = 0xFF00FF00;
const uint32_t kBlue = 0xFF0000FF;
const uint32_t kBlack = 0xFF000000;
const uint32_t kWhite = 0xFFFFFFFF;

/// The pixels of a window, x right and y down from the top-left: after a full display, or as
/// the displays so far left them.
struct Pixels
{
    // With render true this displays the window, which adds to the log and to gSeen; with false it
    // just reads the existing backing. If there is no backing, width and height stay 0 and At
    // throws.
    explicit Pixels(id window, bool render = true)
    {
        NSWindow* w = reinterpret_cast<NSWindow*>(window);
        CGContextRef backing = render ? OrvexWindowRender(w) : OrvexWindowBacking(w);
        if (backing == nullptr)
            return;
        width = CGBitmapContextGetWidth(backing);
        height = CGBitmapContextGetHeight(backing);
        // Rows may be padded, so they are copied one at a time from their own offsets into a
        // tightly packed array. Each pixel becomes one 32-bit word to compare with the 0xAARRGGBB
        // constants.
        const size_t rowBytes = CGBitmapContextGetBytesPerRow(backing);
        const auto* data = static_cast<const uint8_t*>(CGBitmapContextGetData(backing));
        words.resize(width * height);
        for (size_t y = 0; y < height; ++y)
            std::memcpy(&words[y * width], data + y * rowBytes, width * 4);
    }
    // The range check covers the index as a whole, so x has to stay below width: in a window 100
    // wide, At(100, 0) would read the pixel at (0, 1).
    uint32_t At(size_t x, size_t y) const { return words.at(y * width + x); }
    size_t width = 0, height = 0;
    std::vector<uint32_t> words;
};

// Owns the windows a test makes and starts and ends each test with no records. Tests get a window
// from Window, add views with Put, and need no cleanup of their own.
class AppKitDrawing : public ::testing::Test
{
protected:
    AppKitDrawing() { gSeen.clear(); }
    // The body runs before the members are destroyed, so the windows are released while m_fixture
    // is still in place.
    ~AppKitDrawing() override
    {
        for (id window : m_windows)
            objc_msgSend(window, S("release"));
        gSeen.clear();
    }
    /// A borderless window whose content rectangle is (0, 0, width, height); content replaces
    /// its content view when given.
    id Window(CGFloat width, CGFloat height, id content = nil)
    {
        id window = objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc"));
        window =
            objc_msgSend<id>(window, S("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(0, 0, width, height),
                             NSUInteger(NSBorderlessWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
        // Without this, closing a window would give up the very reference that the destructor
        // releases.
        objc_msgSend(window, S("setReleasedWhenClosed:"), NO);
        if (content != nil)
        {
            objc_msgSend(window, S("setContentView:"), content);
            // Hands the creation reference over to the window. A caller may go on using its
            // content pointer while the window lives, but must not release it again.
            objc_msgSend(content, S("release"));
        }
        m_windows.push_back(window);
        return window;
    }
    // Borrowed from the window; do not release it.
    static id Content(id window) { return objc_msgSend<id>(window, S("contentView")); }

    // Declared ahead of the list of windows, so it is set up before any window can be made.
    Fixture m_fixture;
    std::vector<id> m_windows;
};

// The view covers y 20 to 29 counted upwards in a window 100 high, which is rows 99 - 29 = 70 to
// 99 - 20 = 79 of the file, counted downwards.
TEST_F(AppKitDrawing, ARedViewLandsOnExactlyItsRowsAndColumnsOfThePNG)
{
    id window = Window(100, 100);
    Put(Content(window), NewPainter("red", NSMakeRect(10, 20, 10, 10), kRed));
    KitTest::TempFolder folder;
    const std::string path = folder.File("window.png");
    ASSERT_TRUE(OrvexWindowWritePNG(reinterpret_cast<NSWindow*>(window), path.c_str()));

    png_image image;
    // libpng's simplified interface needs the structure zeroed and its version set before reading
    // begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Has to be chosen between the two read calls: it fixes the layout of the decoded pixels, and
    // PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGBA;
    ASSERT_EQ(100u, image.width);
    ASSERT_EQ(100u, image.height);
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
        {
            const uint8_t* px = &rgba[size_t(y * 100 + x) * 4];
            const bool red = y >= 70 && y <= 79 && x >= 10 && x <= 19;
            // Outside the square the opaque grey 236 of the empty window is expected.
            const uint8_t want[4] = {uint8_t(red ? 255 : 236), uint8_t(red ? 0 : 236), uint8_t(red ? 0 : 236), 255};
            // Counts each wrong pixel but reports just the first five, so a shifted image does not
            // flood the output with thousands of failures.
            if (std::memcmp(px, want, 4) != 0 && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(px[0]) << "," << int(px[1]) << ","
                              << int(px[2]) << "," << int(px[3]);
        }
    EXPECT_EQ(0, wrong);
}

TEST_F(AppKitDrawing, ViewsLandWhereTheirFramesAndFlipsPutThem)
{
    // A 10 x 10 red view with a 2 x 2 blue marker at its own origin, in a 100 x 100 content view,
    // directly or inside a 40 x 40 parent at (30, 40) that paints nothing.
    const struct
    {
        const char* name;
        bool contentFlipped;
        bool inParent;
        bool parentFlipped;
        bool viewFlipped;
        // For plain content the square at y 20, 10 high, has its top at 100 - 20 - 10 = 70. In a
        // plain parent its lower edge is at 40 + 5 = 45, so the top is 100 - 45 - 10 = 45. In a
        // flipped parent it is counted down from the parent's top at 20, giving 25.
        size_t left, top;             // of the red square, pixels from the top-left
        // Tells the view's own flip apart from its parent's: the marker sits in the square's
        // bottom two rows, 8 below top, for a plain view and in its top two for a flipped one.
        size_t markerLeft, markerTop; // of the marker
    } cases[] = {
        {"plain content", false, false, false, false, 10, 70, 10, 78},
        {"flipped content", true, false, false, false, 10, 20, 10, 28},
        {"flipped view", false, false, false, true, 10, 70, 10, 70},
        {"flipped view in flipped content", true, false, false, true, 10, 20, 10, 20},
        {"in a plain parent", false, true, false, false, 35, 45, 35, 53},
        {"in a flipped parent", false, true, true, false, 35, 25, 35, 33},
        {"flipped view in a flipped parent in flipped content", true, true, true, true, 35, 45, 35, 45},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        id content = NewPainter("content", NSMakeRect(0, 0, 100, 100), 0,
                                kPaintNothing | (c.contentFlipped ? kPaintFlipped : 0));
        id window = Window(100, 100, content);
        id holder = content;
        if (c.inParent)
            holder = Put(content, NewPainter("parent", NSMakeRect(30, 40, 40, 40), 0,
                                             kPaintNothing | (c.parentFlipped ? kPaintFlipped : 0)));
        // Without a parent the frame starts at (10, 20); inside one it starts at (5, 5), so the
        // parent's offset of (30, 40) has to be added for the square to land right.
        Put(holder, NewPainter("red", NSMakeRect(5 + (c.inParent ? 0 : 5), c.inParent ? 5 : 20, 10, 10), kRed,
                               kPaintMarksOrigin | (c.viewFlipped ? kPaintFlipped : 0)));
        const Pixels p(window);
        ASSERT_EQ(100u, p.height);
        for (size_t y = c.top; y < c.top + 10; ++y)
            for (size_t x = c.left; x < c.left + 10; ++x)
            {
                const bool marker =
                    x >= c.markerLeft && x < c.markerLeft + 2 && y >= c.markerTop && y < c.markerTop + 2;
                ASSERT_EQ(marker ? kBlue : kRed, p.At(x, y)) << x << ", " << y;
            }
        // Nothing outside the square.
        EXPECT_EQ(OrvexWindowBackground, p.At(c.left - 1, c.top));
        EXPECT_EQ(OrvexWindowBackground, p.At(c.left + 10, c.top + 9));
        EXPECT_EQ(OrvexWindowBackground, p.At(c.left, c.top - 1));
        EXPECT_EQ(OrvexWindowBackground, p.At(c.left + 9, c.top + 10));
    }
}

TEST_F(AppKitDrawing, LaterSiblingsCoverEarlierOnesAndChildrenAreCutAtTheirParentsFrame)
{
    id window = Window(100, 100);
    id content = Content(window);
    Put(content, NewPainter("blue", NSMakeRect(10, 10, 30, 30), kBlue));
    Put(content, NewPainter("green", NSMakeRect(30, 30, 30, 30), kGreen));
    id parent = Put(content, NewPainter("parent", NSMakeRect(60, 60, 20, 20), kWhite));
    // In the window's coordinates the child spans 70 to 99 both ways, but the parent ends at 79,
    // so pixels from 80 on must stay background.
    Put(parent, NewPainter("child", NSMakeRect(10, 10, 30, 30), kRed)); // reaches 20 beyond both edges

    const Pixels p(window);
    // y up in the views, down in the pixels: view y v is row 99 - v.
    EXPECT_EQ(kBlue, p.At(15, 99 - 15));
    // Blue covers 10 to 39 and green 30 to 59, so (35, 35) lies in both and shows which was
    // painted last.
    EXPECT_EQ(kGreen, p.At(35, 99 - 35)); // the overlap
    EXPECT_EQ(kGreen, p.At(39, 99 - 30));
    EXPECT_EQ(kGreen, p.At(55, 99 - 55));
    EXPECT_EQ(kWhite, p.At(65, 99 - 65));
    EXPECT_EQ(kRed, p.At(70, 99 - 70));
    EXPECT_EQ(kRed, p.At(79, 99 - 79));
    EXPECT_EQ(OrvexWindowBackground, p.At(80, 99 - 75)); // just outside the parent
    EXPECT_EQ(OrvexWindowBackground, p.At(75, 99 - 80));
    EXPECT_EQ(OrvexWindowBackground, p.At(95, 99 - 95));
    // Parents before children, siblings back to front.
    EXPECT_EQ((std::vector<std::string>{"blue:drawRect:", "green:drawRect:", "parent:drawRect:", "child:drawRect:"}),
              Only({"drawRect:"}));
}

// Half-transparent white over black gives 255 / 2 = 127.5, so about 128. If the inner view were
// blended separately over the already blended half, its columns would come out near 191.
TEST_F(AppKitDrawing, AViewsAlphaBlendsItWithItsSubviewsOnceOverWhatLiesBelow)
{
    id window = Window(60, 20);
    id black = Put(Content(window), NewPainter("black", NSMakeRect(0, 0, 60, 20), kBlack));
    id half = Put(black, NewPainter("half", NSMakeRect(0, 0, 40, 20), kWhite));
    objc_msgSend(half, S("setAlphaValue:"), CGFloat(0.5f));
    // An opaque white subview over part of the half-transparent one, and beside it.
    Put(half, NewPainter("inner", NSMakeRect(20, 0, 30, 20), kWhite));

    const Pixels p(window);
    // Column 5 has the half view alone, while 25 and 35 also lie under the inner view; the three
    // must look the same.
    for (size_t x : {5u, 25u, 35u})
    {
        SCOPED_TRACE(x);
        const uint32_t w = p.At(x, 10);
        EXPECT_NEAR(128, KitTest::Red(w), 1);
        EXPECT_NEAR(128, KitTest::Green(w), 1);
        EXPECT_NEAR(128, KitTest::Blue(w), 1);
        EXPECT_EQ(255, KitTest::Alpha(w));
    }
    // Column 45 is inside the inner view's frame, 20 to 49, but beyond the half view, which ends
    // at 39.
    EXPECT_EQ(kBlack, p.At(45, 10)); // the inner view is cut at the half view's frame
}

TEST_F(AppKitDrawing, HiddenViewsAndTheirSubviewsAreNotDrawn)
{
    id window = Window(50, 50);
    id outer = Put(Content(window), NewPainter("outer", NSMakeRect(0, 0, 30, 30), kBlue));
    Put(outer, NewPainter("inner", NSMakeRect(0, 0, 10, 10), kRed));
    objc_msgSend(outer, S("setHidden:"), YES);
    const Pixels hidden(window);
    EXPECT_TRUE(Only({"drawRect:"}).empty());
    // Row 45 is view y 4, inside both views; row 30 is view y 19, inside the outer view alone.
    EXPECT_EQ(OrvexWindowBackground, hidden.At(5, 45));
    EXPECT_EQ(OrvexWindowBackground, hidden.At(20, 30));
    // Marked while hidden, drawn once shown.
    objc_msgSend(outer, S("setNeedsDisplay:"), YES);
    objc_msgSend(outer, S("displayIfNeeded"));
    EXPECT_TRUE(Only({"drawRect:"}).empty());

    objc_msgSend(outer, S("setHidden:"), NO);
    const Pixels shown(window);
    EXPECT_EQ(kRed, shown.At(5, 45));
    EXPECT_EQ(kBlue, shown.At(20, 30));
    EXPECT_EQ((std::vector<std::string>{"outer:drawRect:", "inner:drawRect:"}), Only({"drawRect:"}));
}

// Checks each way of asking for a display against the order of calls. The default content view is
// not a painting view, so it leaves no entries in the log.
TEST_F(AppKitDrawing, EveryDisplayFocusesTheViewThroughItsLockFocusBeforeItsDrawRect)
{
    id window = Window(50, 50);
    id view = Put(Content(window), NewPainter("v", NSMakeRect(5, 5, 20, 20), kGreen));
    id stubborn = Put(Content(window), NewPainter("stubborn", NSMakeRect(30, 30, 10, 10), kRed, kPaintSkipsLockFocus));

    // The cases share one window and depend on their order. The first displays the whole window,
    // so the later ones begin with nothing marked and log just the view they touch.
    const struct
    {
        const char* name;
        // Plain function pointers are enough because the lambdas capture nothing; the window and
        // the view come in as arguments.
        void (*act)(id window, id view);
        std::vector<std::string> log;
    } cases[] = {
        {"the window's display",
         [](id w, id) { objc_msgSend(w, S("display")); },
         {"v:lockFocus", "v:drawRect:", "stubborn:lockFocus"}},
        {"the view's display", [](id, id v) { objc_msgSend(v, S("display")); }, {"v:lockFocus", "v:drawRect:"}},
        {"displayIfNeeded after setNeedsDisplay:",
         [](id, id v) {
             objc_msgSend(v, S("setNeedsDisplay:"), YES);
             objc_msgSend(v, S("displayIfNeeded"));
         },
         {"v:lockFocus", "v:drawRect:"}},
        {"the window's displayIfNeeded after setNeedsDisplayInRect:",
         [](id w, id v) {
             objc_msgSend(v, S("setNeedsDisplayInRect:"), NSMakeRect(1, 1, 2, 2));
             objc_msgSend(w, S("displayIfNeeded"));
         },
         {"v:lockFocus", "v:drawRect:"}},
        {"displayIfNeeded with nothing marked", [](id, id v) { objc_msgSend(v, S("displayIfNeeded")); }, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log().clear();
        c.act(window, view);
        EXPECT_EQ(c.log, Only({"lockFocus", "drawRect:"}));
    }
    // The view whose lockFocus skipped NSView's was never drawn.
    const Pixels p(window);
    // The stubborn view would cover rows 10 to 19 of this window, which is 50 high. Its lockFocus
    // was called, but without NSView's part no drawRect: followed.
    EXPECT_EQ(OrvexWindowBackground, p.At(35, 15));
    EXPECT_EQ(kGreen, p.At(10, 40));
    (void)stubborn;
}

NSRect R(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return NSMakeRect(x, y, w, h); }

// Turns rects into text so that they compare with EXPECT_EQ and read well in a failure. The %g
// format drops trailing zeros, so 10.0 prints as 10.
std::string Text(NSRect r)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g, %g)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// Joins the rects in order without a separator, so the comparison also checks their number and
// order. An empty list gives an empty string.
std::string Text(const std::vector<NSRect>& rects)
{
    std::string all;
    for (const NSRect& r : rects)
        all += Text(r);
    return all;
}

TEST_F(AppKitDrawing, DisplayIfNeededRedrawsOnlyTheDirtyPiecesParentsFirstAndCleansThem)
{
    id content = NewPainter("content", R(0, 0, 100, 100), kWhite);
    id window = Window(100, 100, content);
    id view = Put(content, NewPainter("v", R(20, 20, 60, 60), kBlue));
    (void)Pixels(window);
    // Drops the records of the first full display, so the counts below cover the partial one
    // alone.
    gSeen.clear();
    Log().clear();

    // The view was first painted blue, so green now marks exactly what the partial display
    // repaints.
    gColours["v"] = kGreen;
    objc_msgSend(view, S("setNeedsDisplayInRect:"), R(0, 0, 10, 10));
    objc_msgSend(view, S("setNeedsDisplayInRect:"), R(40, 40, 10, 10));
    objc_msgSend(view, S("setNeedsDisplayInRect:"), R(42, 42, 4, 4)); // inside the last one
    EXPECT_TRUE(objc_msgSend<BOOL>(view, S("needsDisplay")));
    objc_msgSend(content, S("displayIfNeeded"));
    EXPECT_FALSE(objc_msgSend<BOOL>(view, S("needsDisplay")));

    ASSERT_EQ(2u, gSeen.size());
    EXPECT_EQ("content", gSeen[0].name);
    // The view starts at (20, 20) in the content, so its dirty (40, 40, 10, 10) becomes (60, 60,
    // 10, 10) there. The third mark adds no piece, as the second already holds it.
    EXPECT_EQ(Text(R(20, 20, 10, 10)) + Text(R(60, 60, 10, 10)), Text(gSeen[0].rects));
    // The argument of drawRect: is the box around the pieces: from 20 to 70 both ways, so 50 x 50.
    EXPECT_EQ(Text(R(20, 20, 50, 50)), Text(gSeen[0].rect));
    EXPECT_EQ("v", gSeen[1].name);
    EXPECT_EQ(Text(R(0, 0, 10, 10)) + Text(R(40, 40, 10, 10)), Text(gSeen[1].rects));
    EXPECT_EQ(Text(R(0, 0, 50, 50)), Text(gSeen[1].rect));

    // The backing as the partial display left it: green in the two rects only.
    const Pixels p(window, false);
    EXPECT_EQ(kGreen, p.At(20, 79));
    EXPECT_EQ(kGreen, p.At(29, 70));
    EXPECT_EQ(kGreen, p.At(60, 39));
    EXPECT_EQ(kBlue, p.At(30, 79));
    // This point, view y 44, lies inside the box passed to drawRect: but between the two pieces.
    // It stays blue although the view filled its whole bounds, so the clip follows the pieces and
    // not their box.
    EXPECT_EQ(kBlue, p.At(45, 55));
    EXPECT_EQ(kWhite, p.At(10, 10));

    // Clean now: nothing more to draw. setNeedsDisplay: YES marks the bounds, NO clears.
    gSeen.clear();
    objc_msgSend(window, S("displayIfNeeded"));
    EXPECT_TRUE(gSeen.empty());
    objc_msgSend(view, S("setNeedsDisplay:"), YES);
    objc_msgSend(view, S("displayIfNeeded"));
    // Two records again: the content is redrawn beneath the view, although the view alone was
    // marked.
    ASSERT_EQ(2u, gSeen.size());
    EXPECT_EQ(Text(R(0, 0, 60, 60)), Text(gSeen[1].rects));
    gSeen.clear();
    objc_msgSend(view, S("setNeedsDisplayInRect:"), R(1, 1, 5, 5));
    // Clearing also discards the rect marked just before, so the window's displayIfNeeded finds
    // nothing to do.
    objc_msgSend(view, S("setNeedsDisplay:"), NO);
    EXPECT_FALSE(objc_msgSend<BOOL>(view, S("needsDisplay")));
    objc_msgSend(window, S("displayIfNeeded"));
    EXPECT_TRUE(gSeen.empty());
}

TEST_F(AppKitDrawing, DirtyPiecesAreKeptApartUpToTheirCapAndCutToTheBounds)
{
    // Makes n unit squares at x = 0, 2, 4 and so on. The gap of one between neighbours keeps them
    // from touching, so none can be joined to the next for lying against it.
    const auto columns = [](int n) {
        std::vector<NSRect> rects;
        for (int i = 0; i < n; ++i)
            rects.push_back(R(CGFloat(2 * i), 0, 1, 1));
        return rects;
    };
    const struct
    {
        const char* name;
        std::vector<NSRect> marks;
        // The rects expected in drawRect:. One square over the cap folds them all into their box,
        // whose right edge is 2 * cap + 1 because the last square starts at 2 * cap. The mark
        // (-10, 90, 30, 30) ends at x 20 and y 120, so the bounds cut it to (0, 90, 20, 10). A
        // negative size extends backwards: (10, 10, -5, -5) covers 5 to 10 both ways. An empty
        // list means no drawRect: at all.
        std::vector<NSRect> rects;
    } cases[] = {
        {"as many as the cap", columns(int(OrvexMaxDirtyRects)), columns(int(OrvexMaxDirtyRects))},
        {"one more than the cap",
         columns(int(OrvexMaxDirtyRects) + 1),
         {R(0, 0, CGFloat(2 * OrvexMaxDirtyRects + 1), 1)}},
        {"one holding the others", {R(3, 3, 1, 1), R(0, 0, 10, 10), R(5, 5, 5, 5)}, {R(0, 0, 10, 10)}},
        {"reaching beyond the bounds", {R(-10, 90, 30, 30)}, {R(0, 90, 20, 10)}},
        {"negative sizes", {R(10, 10, -5, -5)}, {R(5, 5, 5, 5)}},
        {"empty ones", {R(1, 1, 0, 4), R(1, 1, 4, 0)}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps marks from carrying over, and a view that paints
        // nothing still records its rects.
        id content = NewPainter("content", R(0, 0, 100, 100), kWhite, kPaintNothing);
        id window = Window(100, 100, content);
        (void)Pixels(window);
        gSeen.clear();
        for (const NSRect& r : c.marks)
            objc_msgSend(content, S("setNeedsDisplayInRect:"), r);
        objc_msgSend(content, S("displayIfNeeded"));
        if (c.rects.empty())
        {
            EXPECT_TRUE(gSeen.empty());
            continue;
        }
        ASSERT_EQ(1u, gSeen.size());
        EXPECT_EQ(Text(c.rects), Text(gSeen[0].rects));
    }
}

TEST_F(AppKitDrawing, DrawRectDrawsInAViewContextWithTheViewsCTMAndClipAndTheIdentityTextMatrix)
{
    id window = Window(100, 100);
    // The first view leaves the widgets' text flip behind; the next views start afresh.
    Put(Content(window), NewPainter("text", R(0, 0, 40, 30), kWhite, kPaintWidgetText));
    Put(Content(window), NewPainter("plain", R(10, 20, 30, 40), kRed));
    Put(Content(window), NewPainter("flipped", R(50, 20, 30, 40), kRed, kPaintFlipped));
    // Checked before and after the display: the view's context must be current during drawing and
    // gone afterwards.
    EXPECT_EQ(nil, objc_msgSend<id>(objc_getClass("NSGraphicsContext"), S("currentContext")));
    objc_msgSend(window, S("display"));
    EXPECT_EQ(nil, objc_msgSend<id>(objc_getClass("NSGraphicsContext"), S("currentContext")));

    const struct
    {
        const char* name;
        // From the view's coordinates to the window's, y up. A plain view is just moved to its
        // frame's origin. The flipped one starts at its top edge, 20 + 40 = 60, and runs down, so
        // its y of 10 maps to 50.
        CGAffineTransform ctm;
    } cases[] = {
        {"plain", CGAffineTransformMake(1, 0, 0, 1, 10, 20)},
        {"flipped", CGAffineTransformMake(1, 0, 0, -1, 50, 60)},
    };
    ASSERT_EQ(3u, gSeen.size());
    for (size_t i = 0; i < 2; ++i)
    {
        // Skips the first record, the text view's: it is there to leave its text matrix behind for
        // the two views after it.
        const Seen& seen = gSeen[i + 1];
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(cases[i].name, seen.name);
        EXPECT_TRUE(seen.hasContext);
        EXPECT_FALSE(seen.portIsBitmap);
        EXPECT_TRUE(CGAffineTransformEqualToTransform(cases[i].ctm, seen.ctm));
        EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformIdentity, seen.textMatrix));
        EXPECT_EQ(Text(R(0, 0, 30, 40)), Text(NSMakeRect(seen.clip.origin.x, seen.clip.origin.y, seen.clip.size.width,
                                                         seen.clip.size.height)));
    }

    // A partial display clips to the rect being drawn, in the view's own coordinates.
    gSeen.clear();
    // Subviews are kept in the order they were added, so the last one is the flipped view.
    id flipped = objc_msgSend<id>(objc_msgSend<id>(Content(window), S("subviews")), S("lastObject"));
    objc_msgSend(flipped, S("setNeedsDisplayInRect:"), R(5, 10, 10, 5));
    objc_msgSend(flipped, S("displayIfNeeded"));
    // One record, because neither painting sibling reaches into the marked area and the content
    // view here keeps no records.
    ASSERT_EQ(1u, gSeen.size());
    EXPECT_EQ(Text(R(5, 10, 10, 5)), Text(NSMakeRect(gSeen[0].clip.origin.x, gSeen[0].clip.origin.y,
                                                     gSeen[0].clip.size.width, gSeen[0].clip.size.height)));
}

// Finds the rows holding dark pixels and the widest of them. In an upside-down T the bar would be
// at the bottom, so the widest row would come last.
TEST_F(AppKitDrawing, TextDrawnThroughTheWidgetsFlipIsUprightInTheSnapshot)
{
    id window = Window(40, 30);
    Put(Content(window), NewPainter("text", R(0, 0, 40, 30), kWhite, kPaintWidgetText));
    const Pixels p(window);
    // A "T": its widest row of ink (the bar) is its top row, above a narrow stem.
    int top = -1, bottom = -1, widest = -1, widestRow = -1;
    for (int y = 0; y < 30; ++y)
    {
        int ink = 0;
        // The widget text view does not fill its bounds, so dark glyphs stand on the window's
        // light background and a red value below 128 counts as ink.
        for (int x = 0; x < 40; ++x)
            ink += KitTest::Red(p.At(size_t(x), size_t(y))) < 128;
        if (ink == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        // The strict comparison keeps the topmost of several equally wide rows, as a bar can be
        // more than one row thick.
        if (ink > widest)
        {
            widest = ink;
            widestRow = y;
        }
    }
    ASSERT_GE(top, 0) << "no ink";
    EXPECT_GT(bottom - top, 8);
    EXPECT_LE(widestRow, top + 2);
    EXPECT_LE(bottom, 26); // on the baseline, not hanging below it
}

TEST_F(AppKitDrawing, EachLineDrawnCarriesTheTopLeftCornerOfTheViewBeingDrawnInTheBacking)
{
    id window = Window(100, 100);
    Put(Content(window), NewPainter("plain", R(10, 20, 40, 30), kWhite, kPaintWidgetText));
    Put(Content(window), NewPainter("flipped", R(50, 5, 30, 40), kWhite, kPaintWidgetText | kPaintFlipped));
    id parent = Put(Content(window), NewPainter("parent", R(30, 40, 40, 40), 0, kPaintNothing));
    Put(parent, NewPainter("child", R(5, 5, 20, 20), kWhite, kPaintWidgetText));
    // Must be switched on before the window is rendered, since the lines are recorded as they are
    // drawn.
    OrvexCTRecordDrawnLines(true);
    CGContextRef backing = OrvexWindowRender(reinterpret_cast<NSWindow*>(window));
    // Outside a display no view is being drawn.
    KitTest::Bitmap bitmap(KitTest::Depth::BGRA32, 20, 20, true);
    CTLineRef line = KitTest::Line("T", nullptr);
    CTLineDraw(line, bitmap.context);
    CFRelease(line);
    // Switched off before the first assertion, because a failing ASSERT leaves the test at once
    // and recording would then stay on.
    OrvexCTRecordDrawnLines(false);
    ASSERT_NE(backing, nullptr);
    const struct
    {
        const char* view;
        // The plain view's top is at 100 - 20 - 30 = 50 and the flipped one's at 100 - 5 - 40 =
        // 55; the flip does not move the corner. The child's left is 30 + 5 and its top is 100 -
        // 40 - 5 - 20 = 35, so the offsets of nested frames add up.
        CGPoint origin; // pixels from the backing's top-left
        // Tells which bitmap a line was drawn into, by the address of its pixels: the window's
        // backing or the separate bitmap.
        const void* pixels;
    } cases[] = {
        {"plain", CGPointMake(10, 50), CGBitmapContextGetData(backing)},
        {"flipped", CGPointMake(50, 55), CGBitmapContextGetData(backing)},
        {"child", CGPointMake(35, 35), CGBitmapContextGetData(backing)},
        {"no view", CGPointMake(0, 0), CGBitmapContextGetData(bitmap.context)},
    };
    // The table follows drawing order, so its index is also the index of the recorded line. The
    // parent draws no text and so has no entry.
    ASSERT_EQ(OrvexCTDrawnLineCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].view);
        OrvexDrawnLine drawn{};
        ASSERT_TRUE(OrvexCTDrawnLineAt(i, &drawn));
        EXPECT_EQ(drawn.pixels, cases[i].pixels);
        EXPECT_EQ(drawn.viewOrigin.x, cases[i].origin.x);
        EXPECT_EQ(drawn.viewOrigin.y, cases[i].origin.y);
    }
}

TEST_F(AppKitDrawing, SnapshotsNeedAWindowWithContent)
{
    EXPECT_EQ(nullptr, OrvexWindowRender(nullptr));
    id empty = Window(0, 0);
    EXPECT_EQ(nullptr, OrvexWindowRender(reinterpret_cast<NSWindow*>(empty)));
    EXPECT_FALSE(OrvexWindowWritePNG(reinterpret_cast<NSWindow*>(empty), "/tmp/never-written.png"));
    // The backing follows the content size.
    id window = Window(30, 20);
    CGContextRef backing = OrvexWindowRender(reinterpret_cast<NSWindow*>(window));
    ASSERT_NE(nullptr, backing);
    EXPECT_EQ(30u, CGBitmapContextGetWidth(backing));
    objc_msgSend(window, S("setContentSize:"), NSMakeSize(50, 10));
    // The backing has to be fetched again after a resize; the pointer from before belongs to the
    // old size.
    backing = OrvexWindowRender(reinterpret_cast<NSWindow*>(window));
    ASSERT_NE(nullptr, backing);
    EXPECT_EQ(50u, CGBitmapContextGetWidth(backing));
    EXPECT_EQ(10u, CGBitmapContextGetHeight(backing));

    // A backing over the cap of 16384 pixels a side is refused, not allocated.
    for (const NSSize size : {NSMakeSize(16385, 1), NSMakeSize(1, 16385), NSMakeSize(1e9, 1e9)})
    {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        // The sizes go over the cap in width alone, in height alone, and in both at once.
        objc_msgSend(window, S("setContentSize:"), size);
        EXPECT_EQ(nullptr, OrvexWindowRender(reinterpret_cast<NSWindow*>(window)));
    }
    // Exactly at the cap is still accepted, and the window renders again after the refusals above.
    objc_msgSend(window, S("setContentSize:"), NSMakeSize(16384, 1));
    backing = OrvexWindowRender(reinterpret_cast<NSWindow*>(window));
    ASSERT_NE(nullptr, backing);
    EXPECT_EQ(16384u, CGBitmapContextGetWidth(backing));

#if defined(__SANITIZE_ADDRESS__)
    // A backing that shrinks, or is refused, gives its pixels back.
    for (const NSSize after : {NSMakeSize(10, 10), NSMakeSize(20000, 10)})
    {
        SCOPED_TRACE(testing::Message() << "then " << after.width << " x " << after.height);
        objc_msgSend(window, S("setContentSize:"), NSMakeSize(4096, 4096));
        ASSERT_NE(nullptr, OrvexWindowRender(reinterpret_cast<NSWindow*>(window)));
        // Measured while the large backing is held: 4096 x 4096 pixels of 4 bytes, or 67108864
        // bytes. The check allows 65536 bytes for whatever else is allocated in between, the small
        // new backing included.
        const size_t large = __sanitizer_get_current_allocated_bytes();
        objc_msgSend(window, S("setContentSize:"), after);
        OrvexWindowRender(reinterpret_cast<NSWindow*>(window));
        EXPECT_GE(large - __sanitizer_get_current_allocated_bytes(), size_t(4096) * 4096 * 4 - 65536);
    }
#endif
}

// A second thread marks columns of a view while the main thread displays it; every marked
// column is drawn by the end.
TEST(AppKitDrawingThreads, MarksFromASecondThreadWhileTheMainThreadDisplaysAreAllDrawn)
{
    Fixture fixture;
    gSeen.clear();
    id window = objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc"));
    window = objc_msgSend<id>(window, S("initWithContentRect:styleMask:backing:defer:"), R(0, 0, 200, 10),
                              NSUInteger(NSBorderlessWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
    // Nothing is painted, which keeps each display short; the records alone show which columns
    // were covered.
    id view = NewPainter("marked", R(0, 0, 200, 10), kGreen, kPaintNothing);
    objc_msgSend(window, S("setContentView:"), view);
    (void)Pixels(window);
    // The first display covers the whole view. Left in the list, its record would count each
    // column as drawn and the test could not fail.
    gSeen.clear();

    constexpr int kColumns = 200;
    constexpr int kRounds = 20;
    std::atomic<bool> done{false};
    std::thread marker([&] {
        // Makes 20 x 200 = 4000 marks of one pixel, moving down a row each round and starting over
        // after the tenth, so they stay inside the view's height of 10.
        for (int round = 0; round < kRounds; ++round)
            for (int x = 0; x < kColumns; ++x)
                objc_msgSend(view, S("setNeedsDisplayInRect:"), R(CGFloat(x), CGFloat(round % 10), 1, 1));
        done = true;
    });
    int displays = 0;
    while (!done)
    {
        objc_msgSend(view, S("displayIfNeeded"));
        ++displays;
    }
    marker.join();
    // Picks up marks made after the loop's last display had begun. The join before it ensures that
    // no more can arrive.
    objc_msgSend(view, S("displayIfNeeded"));
    EXPECT_FALSE(objc_msgSend<BOOL>(view, S("needsDisplay")));

    // Goes through whole rects rather than matching single marks, because marks may have been
    // merged into wider pieces by the time they were drawn.
    std::vector<bool> drawn(kColumns, false);
    for (const Seen& seen : gSeen)
        for (const NSRect& r : seen.rects)
            for (int x = int(r.origin.x); x < int(r.origin.x + r.size.width) && x < kColumns; ++x)
                drawn[size_t(x)] = true;
    EXPECT_EQ(std::vector<bool>(kColumns, true), drawn);
    EXPECT_GT(displays, 0);
    // Unlike the windows made by the AppKitDrawing fixture, this one leaves the view's creation
    // reference with the test, so both objects are released here.
    objc_msgSend(view, S("release"));
    objc_msgSend(window, S("release"));
    gSeen.clear();
}

// Only the main thread displays: a display asked for on another thread draws nothing and
// leaves the marks for the main thread.
TEST(AppKitDrawingThreads, DisplaysAskedForOnAnotherThreadDrawNothingAndKeepTheMarks)
{
    Fixture fixture;
    id window = objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc"));
    window = objc_msgSend<id>(window, S("initWithContentRect:styleMask:backing:defer:"), R(0, 0, 20, 20),
                              NSUInteger(NSBorderlessWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
    id view = NewPainter("elsewhere", R(0, 0, 20, 20), kGreen);
    objc_msgSend(window, S("setContentView:"), view);
    objc_msgSend(view, S("setNeedsDisplayInRect:"), R(2, 2, 4, 4));
    gSeen.clear();
    // Tries the four ways of displaying that the tests use, on the view and on the window, away
    // from the main thread.
    std::thread other([&] {
        objc_msgSend(view, S("displayIfNeeded"));
        objc_msgSend(view, S("display"));
        objc_msgSend(window, S("display"));
        objc_msgSend(window, S("displayIfNeeded"));
    });
    other.join();
    EXPECT_TRUE(gSeen.empty());
    // No backing exists yet, so the calls on the other thread did not even create one.
    EXPECT_EQ(nullptr, OrvexWindowBacking(reinterpret_cast<NSWindow*>(window)));
    EXPECT_TRUE(objc_msgSend<BOOL>(view, S("needsDisplay")));
    objc_msgSend(view, S("displayIfNeeded")); // the first display of a window draws all of it
    ASSERT_EQ(1u, gSeen.size());
    // The whole bounds and not the marked (2, 2, 4, 4), which confirms that none of the earlier
    // calls counted as the window's first display.
    EXPECT_EQ(Text(R(0, 0, 20, 20)), Text(gSeen[0].rects));
    objc_msgSend(view, S("release"));
    objc_msgSend(window, S("release"));
    gSeen.clear();
}

} // namespace
