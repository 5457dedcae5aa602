// A bundle's skin editor in the host's window: the skin named by the global preferences, drawn
// over the host's view.

#include "host/lib/CHostEditor.h"
#include "platform/appkit/AppKit.h"
#include "platform/coregraphics/CoreText.h"
#include "platform/foundation/CFDictionary.h"
#include "platform/objc/message.h"
#include "tests/host/BundleTestSupport.h"
#include "tests/support/PngCompare.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

void Write(const std::string& path, const std::string& text)
{
    // An ofstream creates no folders, so the parents must exist before the file is opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

SEL S(const char* name) { return sel_registerName(name); }

// A run-time NSView subclass that draws its text, in the default font, on a baseline 20 pixels
// below its top and 5 right of its left edge, flipped as the widgets draw: straight into the
// view's context, or through a bitmap of the view's size copied over the view, as a widget
// in off-screen mode 2 does.
constexpr const char* kTextIvar = "shownText";
// The flag is held as a pointer, null or not, because object_getInstanceVariable and its setter
// pass pointer-sized values.
constexpr const char* kOffscreenIvar = "shownOffscreen";
constexpr CGFloat kTextX = 5, kBaseline = 20;

// The caller owns the returned line and must release it. The attributes stay empty, so no font is
// named and CoreText takes its default; the host test measures with this same function, which
// keeps the expected widths in step with what is drawn.
CTLineRef DefaultFontLine(const char* text)
{
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    CFMutableDictionaryRef attributes =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFAttributedStringRef attributed = CFAttributedStringCreate(nullptr, string, attributes);
    CTLineRef line = CTLineCreateWithAttributedString(attributed);
    // The line keeps what it needs, so the objects it was built from are released here in reverse
    // order of creation.
    CFRelease(attributed);
    CFRelease(attributes);
    CFRelease(string);
    return line;
}

// The widgets' flip of a view's context: y down from the top-left.
void FlipForWidgets(CGContextRef context, CGFloat height)
{
    // The flipped axes would turn the glyphs upside down; the mirrored text matrix turns them
    // upright again.
    CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
    // The translation must precede the scale. Together they map y to height - y: in a view 30 high
    // the baseline at 20 lands 10 above the bottom edge. Swapped, y would become -(y + height),
    // outside the view.
    CGContextTranslateCTM(context, 0, height);
    CGContextScaleCTM(context, 1, -1);
}

void TextViewDrawRect(id self, SEL, NSRect)
{
    void* text = nullptr;
    void* offscreen = nullptr;
    object_getInstanceVariable(self, kTextIvar, &text);
    object_getInstanceVariable(self, kOffscreenIvar, &offscreen);
    id context = objc_msgSend<id>(objc_getClass("NSGraphicsContext"), S("currentContext"));
    auto port = static_cast<CGContextRef>(objc_msgSend<void*>(context, S("graphicsPort")));
    if (port == nullptr)
        return;
    const NSRect bounds = objc_msgSend<NSRect>(self, S("bounds"));
    CTLineRef line = DefaultFontLine(static_cast<const char*>(text));
    // The flip and text position set below belong to this view only; the matching restore hands
    // the port back with its own transform.
    CGContextSaveGState(port);
    if (offscreen == nullptr)
    {
        FlipForWidgets(port, bounds.size.height);
        CGContextSetTextPosition(port, kTextX, kBaseline);
        CTLineDraw(line, port);
    }
    else
    {
        const size_t width = size_t(bounds.size.width), height = size_t(bounds.size.height);
        // The bitmap context draws straight into this vector without copying it, so the vector
        // must outlive the context, which is released at the end of this block. Each row takes
        // width * 4 bytes, one uint32_t a pixel.
        std::vector<uint32_t> pixels(width * height, 0);
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        CGContextRef bitmap = CGBitmapContextCreate(pixels.data(), width, height, 8, width * 4, space, 0x2002);
        CGColorSpaceRelease(space);
        // Only the bitmap is flipped. The port keeps y up, so the finished image is drawn into it
        // upright and at its original size.
        FlipForWidgets(bitmap, bounds.size.height);
        CGContextSetTextPosition(bitmap, kTextX, kBaseline);
        CTLineDraw(line, bitmap);
        CGImageRef image = CGBitmapContextCreateImage(bitmap);
        CGContextDrawImage(port, CGRectMake(0, 0, bounds.size.width, bounds.size.height), image);
        CGImageRelease(image);
        CGContextRelease(bitmap);
    }
    CGContextRestoreGState(port);
    CFRelease(line);
}

Class TextViewClass()
{
    // A class name can be registered only once in a process, so the static makes later calls reuse
    // the first result.
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSView"), "HostTestTextView", 0);
        // Instance variables can only be added between allocating and registering the class. The
        // alignment is given as a power of two: 3 means 2^3 = 8 bytes, enough for a pointer.
        class_addIvar(c, kTextIvar, sizeof(void*), 3, "*");
        class_addIvar(c, kOffscreenIvar, sizeof(void*), 3, "^v");
        class_addMethod(c, S("drawRect:"), objc_imp(TextViewDrawRect), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// A text view added to parent (which keeps it) at frame.
id AddTextView(id parent, NSRect frame, const char* text, bool offscreen)
{
    id view = class_createInstance(TextViewClass(), 0);
    // The view stores the pointer and not a copy, so the text must live as long as the view can
    // draw; the callers here pass string literals. Both variables are set before initWithFrame:
    // runs, so drawing never finds them missing.
    object_setInstanceVariable(view, kTextIvar, const_cast<char*>(text));
    object_setInstanceVariable(view, kOffscreenIvar, offscreen ? reinterpret_cast<void*>(1) : nullptr);
    view = objc_msgSend<id>(view, S("initWithFrame:"), frame);
    objc_msgSend(parent, S("addSubview:"), view);
    // Gives up the reference from creation. The parent's reference keeps the view alive, so the
    // returned pointer is borrowed and must not be released by the caller.
    objc_msgSend(view, S("release"));
    return view;
}

} // namespace

TEST(Bundles, TheHostWindowShowsTheGlobalSkinsBackgroundAndKnobOverTheWholeView)
{
    HostTest::UseTemporaryPreferences();
    // Read only after UseTemporaryPreferences, so that the files below go to the temporary folder
    // and not to the user's settings.
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    const std::string skins = config + "/skins";
    OrvexTest::CRgbaImage knob;
    knob.width = 40;
    knob.height = 40;
    for (int i = 0; i < 40 * 40; ++i)
        knob.pixels.insert(knob.pixels.end(), {200, 100, 50, 255});
    std::string error;
    std::filesystem::create_directories(skins);
    ASSERT_TRUE(OrvexTest::WritePng(skins + "/knob.png", knob, &error)) << error;
    Write(skins + "/skin.xml", "<SKIN width=\"680\" height=\"540\" background_color=\"#203040\">"
                               "<IMAGE_PARAM_KNOB param_id=\"dsp.input1\" image=\"knob.png\" images_count=\"1\"/>"
                               "</SKIN>");
    Write(config + "/Morvik Audio/Festor/global.pref",
          "<?xml version=\"1.0\" ?><GlobalSettings><version>3</version><skinFile>" + skins +
              "/skin.xml</skinFile></GlobalSettings>");

    // The image, the skin and the preferences naming it are in place before the bundle loads, so
    // they are there whenever it reads them.
    HostTest::SPlugin plugin("Festor");
    ASSERT_TRUE(plugin.instance);
    Orvex::Host::CHostEditor editor(*plugin.instance);
    ASSERT_TRUE(editor.Open(error)) << error;
    EXPECT_EQ(540.0f, editor.GetReportedSize().vert);
    EXPECT_EQ(680.0f, editor.GetReportedSize().horz);

    const char* keep = std::getenv("ORVEX_TEST_PNG_DIR");
    // A non-empty ORVEX_TEST_PNG_DIR keeps the picture for looking at; otherwise it goes to the
    // temporary folder.
    const std::string png = (keep != nullptr && *keep != '\0' ? std::string(keep) : config) + "/festor-editor.png";
    ASSERT_TRUE(editor.WritePNG(png, error)) << error;
    OrvexTest::CRgbaImage picture;
    ASSERT_TRUE(OrvexTest::ReadPng(png, picture, &error)) << error;
    ASSERT_EQ(680, picture.width);
    ASSERT_EQ(540, picture.height);
    // The knob's single frame, centred in the window's cell; the background everywhere else.
    const int left = (680 - 40) / 2;
    // With left = 320 and top = 250, the knob covers x 320 to 359 and y 250 to 289.
    const int top = (540 - 40) / 2;
    // Mismatches are counted and checked once, since an expectation per pixel could print up to
    // 367200 failures.
    int wrongKnob = 0;
    int wrongBackground = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const std::uint8_t* p = picture.At(x, y);
            const bool inKnob = x >= left && x < left + 40 && y >= top && y < top + 40;
            if (inKnob && (p[0] != 200 || p[1] != 100 || p[2] != 50))
                ++wrongKnob;
            if (!inKnob && (p[0] != 0x20 || p[1] != 0x30 || p[2] != 0x40 || p[3] != 255))
                ++wrongBackground;
        }
    EXPECT_EQ(0, wrongKnob);
    EXPECT_EQ(0, wrongBackground);
    // The editor closes first, then the instance goes, then the bundle: the code behind the first
    // two lives in the bundle and must stay loaded until they are gone.
    editor.Close();
    EXPECT_EQ(plugin.instance->Destroy(), 0u);
    EXPECT_EQ(plugin.bundle.Unload(), 0);
}

TEST(Bundles, TheHostReadsEachTextWhereItShowsInTheWindowAlsoWhenAViewDrewItOffScreen)
{
    HostTest::SPlugin plugin("Festor");
    ASSERT_TRUE(plugin.instance);
    Orvex::Host::CHostEditor editor(*plugin.instance);
    std::string error;
    ASSERT_TRUE(editor.Open(error)) << error;
    // Room beside the editor's own view; frames in the window's coordinates, y up.
    AAX_Point room{240, 400};
    // AAX_Point puts vert before horz, so this asks for 240 high and 400 wide. The group below
    // ends at x 350 and y 190 and so fits.
    ASSERT_EQ(editor.SetViewSize(room), AAX_SUCCESS);
    id host = static_cast<id>(editor.GetView());
    id group = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSView"), S("alloc")), S("initWithFrame:"),
                                NSMakeRect(200, 100, 150, 90));
    objc_msgSend(host, S("addSubview:"), group);
    objc_msgSend(group, S("release"));
    struct SCase
    {
        const char* text;
        id parent;
        NSRect frame;     // in the parent
        NSPoint inWindow; // the frame's origin in the window
        bool offscreen;
    };
    const SCase cases[] = {
        {"Direct", host, NSMakeRect(30, 40, 120, 30), NSMakePoint(30, 40), false},
        {"Offscreen", host, NSMakeRect(60, 120, 110, 35), NSMakePoint(60, 120), true},
        {"Nested", group, NSMakeRect(10, 20, 100, 40), NSMakePoint(210, 120), true},
    };
    for (const SCase& c : cases)
        AddTextView(c.parent, c.frame, c.text, c.offscreen);
    // Screen coordinates: the window keeps its top edge as it grows.
    id window = static_cast<id>(editor.GetWindow());
    // Taken after the resize, because the window's bottom edge moves when its top edge stays put.
    // It converts window coordinates to screen coordinates.
    const NSRect content =
        objc_msgSend<NSRect>(window, S("contentRectForFrameRect:"), objc_msgSend<NSRect>(window, S("frame")));
    const std::vector<Orvex::Host::CHostEditor::SShownText> shown = editor.GetShownTexts();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        CTLineRef line = DefaultFontLine(c.text);
        CGFloat ascent = 0, descent = 0;
        const double width = CTLineGetTypographicBounds(line, &ascent, &descent, nullptr);
        CFRelease(line);
        int found = 0;
        for (const auto& text : shown)
        {
            // Texts that the editor itself shows may be in the list too, and are passed over.
            if (text.text != c.text)
                continue;
            ++found;
            EXPECT_NEAR(text.x, content.origin.x + c.inWindow.x + kTextX, 0.01);
            // The reported y is the lower edge of the text, with y up. For "Direct" the baseline
            // is 40 + 30 - 20 = 50 above the content's bottom, and the descent reaches below that;
            // for "Nested" it is 120 + 40 - 20 = 140.
            EXPECT_NEAR(text.y, content.origin.y + c.inWindow.y + c.frame.size.height - kBaseline - descent, 0.01);
            EXPECT_NEAR(text.width, width, 0.01);
            EXPECT_NEAR(text.height, ascent + descent, 0.01);
        }
        // Exactly one: a text drawn into a bitmap and then copied to the window must be neither
        // lost nor reported twice.
        EXPECT_EQ(found, 1);
    }
    editor.Close();
    EXPECT_EQ(plugin.instance->Destroy(), 0u);
    EXPECT_EQ(plugin.bundle.Unload(), 0);
}
