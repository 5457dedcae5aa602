/*
 * Tests a widget that shows a parameter's text, one that shows a string, and the helpers that set
 * a text drawer's format and size. Painting is checked in two ways: CRendering draws a widget into
 * a bitmap with a green margin, and RenderWindow takes a native window's pixels so that Compare
 * can count where two pictures differ. Those tests fix the widget's size, because a frame that
 * followed the text would change between pictures. The size rule test uses one viewer throughout,
 * so a block starts from the text, font and format left by the one before.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/CNamedAttributes.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/FontFunctions.h"
#include "graphics/IDrawSurface.h"
#include "gui/NativeServices.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/NativeWidgetsSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIParamTextWidget.h"
#include "widgets/gui/CGUIStringViewer.h"
#include "widgets/gui/TextElementAttributes.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DSize;
using Orvex::DataModel::Objects::CCaptureParam;
using Orvex::DataModel::Objects::CCaptureString;
using Orvex::Graphics::CColor;
using Orvex::Graphics::CTextFormat;

namespace {

bool Same(CColor a, CColor b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

/// Draws a widget with its subtree into a 32-bit bitmap of the widget's size plus a margin on
/// every side, the widget at (margin, margin).
struct CRendering
{
    CRendering(GUI::ILightWidget& widget, int margin)
        : size(widget.GetSize()), margin(margin),
          bitmap(C2DSize(size.width + 2 * margin, size.height + 2 * margin), 32), surface(bitmap.CreateDrawSurface())
    {
        // Painted before the origin is moved, so the fill covers the margin too. Green then marks
        // where nothing was drawn.
        surface->SetFillColor(CColor{0, 255, 0});
        surface->FillRectangle(Core::C2DRectangle(0, 0, size.width + 2 * margin, size.height + 2 * margin));
        surface->SetOrigin(Core::C2DPoint(margin, margin));
        widget.GetRecursiveGraphics()->Draw(*surface, nullptr);
    }
    /// Pixels inside the widget's frame that differ from the background colour.
    int InkInside(CColor background) const
    {
        // The mask used below drops the top byte. A pixel the widget left unpainted is still green
        // and counts as ink, so the widget has to fill its own background for the count to mean
        // text.
        int ink = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                ink += (WidgetsTest::Word(bitmap, x + margin, y + margin) & 0xFFFFFF) !=
                       (std::uint32_t(background.r) << 16 | std::uint32_t(background.g) << 8 | background.b);
        return ink;
    }
    /// Pixels of the margin that are not the green the bitmap was filled with.
    int TouchedOutside() const
    {
        int touched = 0;
        for (int y = 0; y < size.height + 2 * margin; ++y)
            for (int x = 0; x < size.width + 2 * margin; ++x)
            {
                // For a 90 x 24 widget and a margin of 6, the bitmap is 102 x 36 and the inside
                // runs from x 6 to 95 and y 6 to 29.
                const bool inside = x >= margin && x < margin + size.width && y >= margin && y < margin + size.height;
                touched += !inside && (WidgetsTest::Word(bitmap, x, y) & 0xFFFFFF) != 0x00FF00;
            }
        return touched;
    }
    /// The frame's pixels, to compare two renderings.
    std::string Frame() const
    {
        // The comma keeps neighbouring numbers apart, so 1, 23 and 12, 3 give different strings.
        std::string pixels;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                pixels += std::to_string(WidgetsTest::Word(bitmap, x + margin, y + margin)) + ",";
        return pixels;
    }

    // Members are initialised in this order: the bitmap needs size and margin, and the surface
    // needs the bitmap and is destroyed before it.
    C2DSize size;
    int margin;
    Graphics::CDIBBitmap bitmap;
    std::unique_ptr<Graphics::IDrawSurface> surface;
};

} // namespace

TEST(CGUIParamTextWidget, ShowsTheParameterTextInTheSystemColoursAndIgnoresTheMouse)
{
    CCaptureParam gain;
    OrvexTest::DescribeGain(gain);
    CGUIParamTextWidget widget(gain);

    EXPECT_STREQ(widget.GetTextViewer().GetValue(), "+0.0 dB");
    EXPECT_FALSE(widget.AcceptsMouse());
    EXPECT_FALSE(widget.GetDrawer().IsTransparent()) << "the drawer keeps its own default";
    EXPECT_TRUE(Same(widget.GetDrawer().GetTextColor(), GUI::GetSystemColor(0)));

    // The automatic size follows the text, and the widget's size is its drawer's.
    const C2DSize before = widget.GetSize();
    EXPECT_GT(before.width, 0);
    // "-42.5 dB" has one character more than "+0.0 dB", so the widget must widen as soon as the
    // value is set.
    gain.SetValue(-42.5f);
    EXPECT_STREQ(widget.GetTextViewer().GetValue(), "-42.5 dB");
    EXPECT_GT(widget.GetSize().width, before.width);
    EXPECT_EQ(widget.GetSize().width, widget.GetDrawer().GetSize().width);
}

TEST(CGUIParamTextWidget, DrawsItsTextInkInsideItsFrameAndANewValueChangesIt)
{
    CCaptureParam gain;
    OrvexTest::DescribeGain(gain);
    CGUIParamTextWidget widget(gain);
    // Both renderings need the same 90 x 24 frame, or their pixels could not be compared one for
    // one.
    widget.GetDrawer().SetAutoSize(false, false);
    widget.SetSize(C2DSize(90, 24));
    // The drawer is opaque by default and fills its frame with this colour, so what InkInside
    // counts is the text.
    const CColor background = GUI::GetSystemColor(2);
    // Draws in its constructor, so it stays a picture of the old value after gain changes.
    CRendering zero(widget, 6);
    WidgetsTest::SavePicture(zero.bitmap, "param_text_zero");
    EXPECT_GT(zero.InkInside(background), 20) << "the text is drawn";
    EXPECT_EQ(zero.TouchedOutside(), 0) << "nothing is drawn outside the frame";

    gain.SetValue(-60.0f);
    CRendering low(widget, 6);
    WidgetsTest::SavePicture(low.bitmap, "param_text_minus_sixty");
    EXPECT_GT(low.InkInside(background), 20);
    EXPECT_EQ(low.TouchedOutside(), 0);
    EXPECT_NE(low.Frame(), zero.Frame()) << "the new text changes the pixels";
}

namespace {

/// The window's content as rendered now: one 0xRRGGBB word per pixel, top row first.
std::vector<std::uint32_t> RenderWindow(id window, int& width, int& height)
{
    CGContextRef picture = OrvexWindowRender(static_cast<NSWindow*>(window));
    width = int(CGBitmapContextGetWidth(picture));
    height = int(CGBitmapContextGetHeight(picture));
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    auto const* bytes = static_cast<std::uint8_t const*>(CGBitmapContextGetData(picture));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint32_t word;
            // Rows may be padded, so the step from one row to the next is the context's bytes per
            // row, not 4 * width. memcpy reads the four bytes without needing them to be aligned.
            std::memcpy(&word, bytes + std::size_t(y) * CGBitmapContextGetBytesPerRow(picture) + 4 * std::size_t(x), 4);
            // Clearing the top byte leaves the three colour channels. The result has no row
            // padding, so pixel (x, y) is at y * width + x.
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = word & 0xFFFFFF;
        }
    return pixels;
}

// Writes name.png into the folder given by ORVEX_WIDGETS_PICTURES and does nothing when that
// variable is not set.
void SaveWindow(id window, char const* name)
{
    if (char const* folder = std::getenv("ORVEX_WIDGETS_PICTURES"))
        OrvexWindowWritePNG(static_cast<NSWindow*>(window), (std::string(folder) + "/" + name + ".png").c_str());
}

/// The pixels where two renderings differ: their count and whether all lie inside the frame.
struct CDifference
{
    int count = 0;
    int outside = 0;
};

// Walks both pictures with one index, so they must have the same size, with width as the length of
// a row. Index 205 at width 200 is x = 5, y = 1.
CDifference Compare(std::vector<std::uint32_t> const& a, std::vector<std::uint32_t> const& b, int width,
                    Core::C2DRectangle const& frame)
{
    CDifference difference;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (a[i] == b[i])
            continue;
        const int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
        ++difference.count;
        // A pixel outside adds 1. The frame's right and bottom edges are exclusive: with x 30 and
        // width 90, column 119 is inside and 120 is not.
        difference.outside +=
            !(x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height);
    }
    return difference;
}

} // namespace

TEST(CGUIParamTextWidget, InAWindowItsTextInkLiesInsideItsFrameAndANewValueChangesIt)
{
    WidgetsTest::CNativeWindowFixture fixture(200, 80);
    CCaptureParam gain;
    OrvexTest::DescribeGain(gain);
    CGUIParamTextWidget widget(gain);
    // Transparent, so that the picture with the widget hidden and the one with it shown differ by
    // the text and not by a filled background.
    widget.GetDrawer().SetTransparent(true);
    widget.GetDrawer().SetAutoSize(false, false);
    widget.SetSize(C2DSize(90, 24));
    // The widget lives on the stack, so the adapter is given false; being declared later, the
    // adapter is destroyed before it.
    GUI::CLightWidgetAdapter host(&widget, false);
    host.SetPosition(Core::C2DPoint(30, 20));
    ASSERT_TRUE(host.CreateInWidget(fixture.container));
    const Core::C2DRectangle frame(30, 20, 90, 24);

    int width = 0, height = 0;
    // Hidden for the first picture, which gives the bare window to compare against.
    widget.SetVisible(false);
    const std::vector<std::uint32_t> empty = RenderWindow(fixture.NativeWindow(), width, height);
    widget.SetVisible(true);
    const std::vector<std::uint32_t> zero = RenderWindow(fixture.NativeWindow(), width, height);
    SaveWindow(fixture.NativeWindow(), "param_text_window_zero");
    gain.SetValue(-60.0f);
    const std::vector<std::uint32_t> low = RenderWindow(fixture.NativeWindow(), width, height);
    SaveWindow(fixture.NativeWindow(), "param_text_window_minus_sixty");

    const CDifference ink = Compare(empty, zero, width, frame);
    EXPECT_GT(ink.count, 20) << "the text is drawn";
    EXPECT_EQ(ink.outside, 0) << "and only inside the widget's frame";
    const CDifference change = Compare(zero, low, width, frame);
    EXPECT_GT(change.count, 10) << "the new value redraws the text";
    EXPECT_EQ(change.outside, 0);
}

TEST(CGUIStringViewer, FollowsItsStringAndKeepsTheDrawerDefaultsButTransparency)
{
    for (bool transparent : {false, true})
    {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        // Both strings are declared before the viewer, so they are still there when it is
        // destroyed.
        CCaptureString title;
        title.SetValue("Ambrel");
        CCaptureString other;
        other.SetValue("x");
        CGUIStringViewer viewer(title, transparent);
        EXPECT_EQ(viewer.GetDrawer().IsTransparent(), transparent);
        EXPECT_TRUE(viewer.AcceptsMouse());
        const int shortWidth = viewer.GetSize().width;
        title.SetValue("Ambrel mid/side gain");
        EXPECT_STREQ(viewer.GetStringViewer().GetValue(), "Ambrel mid/side gain");
        EXPECT_GT(viewer.GetSize().width, shortWidth) << "the width follows the text";

        // Switches the viewer to another string; "x" is narrower than "Ambrel", so falling below
        // the first width shows that the new text was measured.
        viewer.GetStringViewer().Connect(other);
        EXPECT_LT(viewer.GetSize().width, shortWidth);
    }
}

TEST(TextElementAttributes, SetTheDrawerFormatFromTheElement)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> attributes;
        // Compared as a whole, so a row also proves that no further flag is set.
        std::uint32_t flags;
        // As the rows show, 0 is left or top, 1 centre and 2 right or bottom.
        std::uint32_t horizontal;
        std::uint32_t vertical;
    } cases[] = {
        {"nothing: one line, centred both ways", {}, CTextFormat::kSingleLine, 1, 1},
        {"several lines", {{"multiline", "true"}}, 0, 1, 1},
        {"several lines with word breaks",
         {{"multiline", "true"}, {"word_break", "true"}},
         CTextFormat::kWordBreak,
         1,
         1},
        {"values are compared exactly", {{"multiline", "TRUE"}, {"word_break", "yes"}}, CTextFormat::kSingleLine, 1, 1},
        {"left and top", {{"text_h_align", "left"}, {"text_v_align", "top"}}, CTextFormat::kSingleLine, 0, 0},
        {"right and bottom", {{"text_h_align", "right"}, {"text_v_align", "bottom"}}, CTextFormat::kSingleLine, 2, 2},
        {"other words centre", {{"text_h_align", "Left"}, {"text_v_align", "middle"}}, CTextFormat::kSingleLine, 1, 1},
    };
    const CColor red{200, 0, 0};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Containers::CNamedAttributes attributes;
        for (const auto& a : c.attributes)
            attributes.SetValue(a.first, a.second);
        CCaptureString text;
        // Built opaque, so the transparency expected below can only come from ApplyTextAttributes.
        CGUIStringViewer viewer(text, false);
        ApplyTextAttributes(viewer.GetDrawer(), attributes, Graphics::GetDefaultFont(), red);
        const CTextFormat& format = viewer.GetDrawer().GetTextFormat();
        EXPECT_EQ(format.flags, c.flags);
        EXPECT_EQ(format.horizontalAlignment, c.horizontal);
        EXPECT_EQ(format.verticalAlignment, c.vertical);
        EXPECT_TRUE(viewer.GetDrawer().IsTransparent());
        EXPECT_TRUE(Same(viewer.GetDrawer().GetTextColor(), red));
    }
}

// The graphics layer measures and draws single lines only (a multi-line format measures 0 x 0
// on this platform), so the rule is shown on one line; wrapping is the drawer's business.
TEST(TextElementAttributes, SizeRuleFollowsTheTextOnEveryAutomaticSide)
{
    Containers::CNamedAttributes wordBreak;
    wordBreak.SetValue("word_break", "true");
    CCaptureString text;
    text.SetValue("one two");
    CGUIStringViewer viewer(text, true);
    ApplyTextAttributes(viewer.GetDrawer(), wordBreak, Graphics::GetDefaultFont(), CColor{0, 0, 0});
    // The first block checks that this flag is cleared, which would prove nothing had it not been
    // set.
    ASSERT_NE(viewer.GetDrawer().GetTextFormat().flags & CTextFormat::kWordBreak, 0u);
    std::unique_ptr<Graphics::IFont> large(Graphics::GetDefaultFont().Clone());
    large->SetHeight(3 * Graphics::GetDefaultFont().GetHeight());

    // No width: word breaking goes off and both sides follow the text.
    {
        // -1 marks a side as automatic. With no width there is nothing to wrap at, so the rule
        // clears the flag.
        const C2DSize size = ApplyTextSizeRule(viewer.GetDrawer(), -1, -1);
        EXPECT_EQ(viewer.GetDrawer().GetTextFormat().flags & CTextFormat::kWordBreak, 0u);
        EXPECT_GT(size.width, 0);
        EXPECT_EQ(viewer.GetSize().width, size.width);
        EXPECT_EQ(viewer.GetSize().height, size.height);
        // The rule is not called again: the drawer keeps following the text by itself.
        text.SetValue("one two three four five");
        EXPECT_GT(viewer.GetSize().width, size.width);
    }
    // A width of 50: the width stays, the height follows the text's lines and font.
    {
        // The block above cleared word breaking, so the attributes are applied again before a
        // width is given.
        ApplyTextAttributes(viewer.GetDrawer(), wordBreak, Graphics::GetDefaultFont(), CColor{0, 0, 0});
        const C2DSize size = ApplyTextSizeRule(viewer.GetDrawer(), 50, -1);
        EXPECT_EQ(size.width, 50);
        EXPECT_GT(size.height, 0);
        EXPECT_NE(viewer.GetDrawer().GetTextFormat().flags & CTextFormat::kWordBreak, 0u) << "kept with a width";
        text.SetValue("one");
        EXPECT_EQ(viewer.GetSize().width, 50);
        const int oneLine = viewer.GetSize().height;
        EXPECT_LT(oneLine, size.height) << "five words wrap at 50 pixels, one word is one line";
        EXPECT_EQ(0, size.height % oneLine);
        viewer.GetDrawer().SetFont(*large);
        EXPECT_EQ(viewer.GetSize().width, 50);
        EXPECT_GT(viewer.GetSize().height, oneLine);
    }
    // Both given: nothing follows the text.
    {
        const C2DSize fixed = ApplyTextSizeRule(viewer.GetDrawer(), 40, 12);
        EXPECT_EQ(fixed.width, 40);
        EXPECT_EQ(fixed.height, 12);
        text.SetValue("a much longer text than before");
        // The drawer still had the large font, so going back to the default one is a real change.
        viewer.GetDrawer().SetFont(Graphics::GetDefaultFont());
        EXPECT_EQ(viewer.GetSize().width, 40);
        EXPECT_EQ(viewer.GetSize().height, 12);
    }
}
