#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtimes let a test count every allocation of the process.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#define ORVEX_COUNTS_ALLOCATIONS 1
#endif

#include "CoreTextSupport.h"
#include "GraphicsKitSupport.h"
#include "platform/coregraphics/CoreText.h"

using namespace KitTest;

namespace {

std::string FamilyOf(CTFontRef font)
{
    CFStringRef name = CTFontCopyFamilyName(font);
    const char* text = CFStringGetCStringPtr(name, kCFStringEncodingUTF8);
    std::string family = text ? text : "";
    CFRelease(name);
    return family;
}

CTFontRef Font(const char* family, CGFloat size)
{
    CFStringRef name = CFStringCreateWithCString(nullptr, family, kCFStringEncodingUTF8);
    CTFontRef font = CTFontCreateWithName(name, size, nullptr);
    CFRelease(name);
    return font;
}

double Width(const char* text, CTFontRef font)
{
    CTLineRef line = Line(text, font);
    const double width = CTLineGetTypographicBounds(line, nullptr, nullptr, nullptr);
    CFRelease(line);
    return width;
}

/// Ink of a 32-bit bitmap: a pixel with alpha.
struct Ink
{
    explicit Ink(Bitmap& bitmap) : bitmap(bitmap) {}
    int InRow(size_t y) const
    {
        int count = 0;
        for (size_t x = 0; x < bitmap.width; ++x)
            count += Alpha(bitmap.Word(x, y)) > 96;
        return count;
    }
    int Total() const
    {
        int count = 0;
        for (size_t y = 0; y < bitmap.height; ++y)
            count += InRow(y);
        return count;
    }
    /// First and last row with ink; -1 when there is none.
    int FirstRow() const
    {
        for (size_t y = 0; y < bitmap.height; ++y)
            if (InRow(y))
                return int(y);
        return -1;
    }
    int LastRow() const
    {
        for (size_t y = bitmap.height; y-- > 0;)
            if (InRow(y))
                return int(y);
        return -1;
    }
    Bitmap& bitmap;
};

} // namespace

TEST(CTFont, FindsDejaVuSansItsBoldFaceAndTheUIFont)
{
    CTFontRef regular = Font("DejaVu Sans", 12);
    ASSERT_NE(nullptr, regular);
    EXPECT_STREQ("NSFont", object_getClassName(reinterpret_cast<id>(const_cast<OrvexCTFont*>(regular))));
    EXPECT_EQ("DejaVu Sans", FamilyOf(regular));
    EXPECT_FLOAT_EQ(12, CTFontGetSize(regular));
    EXPECT_EQ(0u, CTFontGetSymbolicTraits(regular));

    CTFontRef bold = CTFontCreateCopyWithSymbolicTraits(regular, 0.0f, nullptr, kCTFontBoldTrait, kCTFontBoldTrait);
    ASSERT_NE(nullptr, bold);
    EXPECT_EQ("DejaVu Sans", FamilyOf(bold));
    EXPECT_EQ(unsigned(kCTFontBoldTrait), CTFontGetSymbolicTraits(bold));
    EXPECT_FLOAT_EQ(12, CTFontGetSize(bold));
    EXPECT_GT(Width("Wide", bold), Width("Wide", regular));
    // Taking bold away again gives the regular face.
    CTFontRef unbold = CTFontCreateCopyWithSymbolicTraits(bold, 20, nullptr, 0, kCTFontBoldTrait);
    ASSERT_NE(nullptr, unbold);
    EXPECT_EQ(0u, CTFontGetSymbolicTraits(unbold));
    EXPECT_FLOAT_EQ(20, CTFontGetSize(unbold));

    // fonts-dejavu-core has no oblique face: where none is installed the copy fails, and a
    // copy that is made is italic.
    CTFontRef italic =
        CTFontCreateCopyWithSymbolicTraits(regular, 0.0f, nullptr, kCTFontItalicTrait, kCTFontItalicTrait);
    if (italic)
    {
        EXPECT_EQ(unsigned(kCTFontItalicTrait), CTFontGetSymbolicTraits(italic));
        EXPECT_EQ("DejaVu Sans", FamilyOf(italic));
        CFRelease(italic);
    }

    CTFontRef ui = CTFontCreateUIFontForLanguage(kCTFontSystemFontType, 0.0f, nullptr);
    ASSERT_NE(nullptr, ui);
    EXPECT_FLOAT_EQ(13, CTFontGetSize(ui));
    EXPECT_EQ("DejaVu Sans", FamilyOf(ui));
    EXPECT_EQ(nullptr, CTFontCreateUIFontForLanguage(3, 0.0f, nullptr));

    // An unknown family falls back to a face that exists; a null name gives no font.
    CTFontRef fallback = Font("No Such Family Anywhere", 0);
    ASSERT_NE(nullptr, fallback);
    EXPECT_FALSE(FamilyOf(fallback).empty());
    EXPECT_EQ(nullptr, CTFontCreateWithName(nullptr, 12, nullptr));

    for (CTFontRef font : {regular, bold, unbold, ui, fallback})
        CFRelease(font);
}

TEST(CTLine, MeasuresWidthsThatGrowWithTextAndSize)
{
    CTFontRef small = Font("DejaVu Sans", 12);
    CTFontRef large = Font("DejaVu Sans", 24);
    EXPECT_EQ(0, Width("", small));
    EXPECT_LT(Width("ii", small), Width("WW", small));
    EXPECT_LT(Width("W", small), Width("WW", small));
    EXPECT_NEAR(2.0, Width("Orvex", large) / Width("Orvex", small), 0.01);

    CTLineRef line = Line("Hg", small);
    CGFloat ascent = 0, descent = 0, leading = -1;
    CTLineGetTypographicBounds(line, &ascent, &descent, &leading);
    EXPECT_GT(ascent, descent);
    EXPECT_GT(descent, 0);
    EXPECT_GE(leading, 0);
    EXPECT_GT(ascent + descent, 12);
    EXPECT_LT(ascent + descent, 18);

    // The ink of "Hg" rises above the baseline and hangs below it, within the ascent and
    // descent; the text position moves it.
    Bitmap bitmap(Depth::BGRA32, 4, 4);
    CGContextSetTextPosition(bitmap.context, 10, 20);
    const CGRect ink = CTLineGetImageBounds(line, bitmap.context);
    EXPECT_GT(ink.origin.x, 10);
    EXPECT_LT(ink.origin.y, 20);
    EXPECT_GT(ink.origin.y + ink.size.height, 20);
    EXPECT_LE(ink.origin.y + ink.size.height, 20 + ascent);
    EXPECT_GE(ink.origin.y, 20 - descent);
    CTLineRef blank = Line("  ", small);
    EXPECT_EQ(0, CTLineGetImageBounds(blank, nullptr).size.height);
    EXPECT_GT(CTLineGetTypographicBounds(blank, nullptr, nullptr, nullptr), 0);
    for (CFTypeRef object : {static_cast<CFTypeRef>(line), static_cast<CFTypeRef>(blank), static_cast<CFTypeRef>(small),
                             static_cast<CFTypeRef>(large)})
        CFRelease(object);
}

#ifdef ORVEX_COUNTS_ALLOCATIONS
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
void CountMalloc(const volatile void*, size_t)
{
    if (gCounting.load(std::memory_order_relaxed))
        ++gAllocations;
}
void IgnoreFree(const volatile void*) {}

/// Allocations made while a line of the text is made and released.
long AllocationsOfALine(const char* text, CTFontRef font)
{
    gAllocations = 0;
    gCounting = true;
    CFRelease(Line(text, font));
    gCounting = false;
    return gAllocations.load();
}
} // namespace
#endif

TEST(CTLine, AnEmptyLineHasNoRunAndALineWithoutFontOpensNoFontOfItsOwn)
{
    // An empty line measures 0 high whatever its font, as it has no run to take metrics from.
    CTFontRef large = Font("DejaVu Sans", 30);
    for (CTFontRef font : {large, static_cast<CTFontRef>(nullptr)})
    {
        CTLineRef empty = Line("", font);
        CGFloat ascent = -1, descent = -1;
        EXPECT_EQ(0, CTLineGetTypographicBounds(empty, &ascent, &descent, nullptr));
        EXPECT_EQ(0, ascent);
        EXPECT_EQ(0, descent);
        EXPECT_EQ(0, CTLineGetImageBounds(empty, nullptr).size.height);
        CFRelease(empty);
    }
    // A line of a text that names no font still measures in the default one.
    CTLineRef plain = Line("A", nullptr);
    EXPECT_GT(CTLineGetTypographicBounds(plain, nullptr, nullptr, nullptr), 0);
    CFRelease(plain);
#ifdef ORVEX_COUNTS_ALLOCATIONS
    // Neither opens a font file per line: they cost about what a line with its font costs.
    static const int installed = __sanitizer_install_malloc_and_free_hooks(CountMalloc, IgnoreFree);
    ASSERT_NE(0, installed);
    const long withFont = AllocationsOfALine("A", large);
    EXPECT_LE(AllocationsOfALine("A", nullptr), 2 * withFont + 8);
    EXPECT_LE(AllocationsOfALine("", nullptr), 2 * withFont + 8);
    EXPECT_LE(AllocationsOfALine("", large), 2 * withFont + 8);
#endif
    CFRelease(large);
}

TEST(CTLine, DrawsUprightInFlippedAndUnflippedSpaces)
{
    CTFontRef font = Font("DejaVu Sans", 24);
    CTLineRef line = Line("T", font);
    CGFloat ascent = 0;
    CTLineGetTypographicBounds(line, &ascent, nullptr, nullptr);
    for (bool flipped : {true, false})
    {
        SCOPED_TRACE(flipped ? "flipped, text matrix (1, 0, 0, -1, 0, 0)" : "y up, identity text matrix");
        Bitmap bitmap(Depth::BGRA32, 40, 40, flipped);
        // Baseline one ascent below the top in both spaces.
        CGContextSetTextPosition(bitmap.context, 4, flipped ? 4 + ascent : 40 - 4 - ascent);
        CTLineDraw(line, bitmap.context);
        Ink ink(bitmap);
        const int first = ink.FirstRow(), last = ink.LastRow();
        ASSERT_GE(first, 0);
        ASSERT_GT(last, first + 8);
        // The bar is the widest part of a T and lies in its top rows; the stem below is narrow.
        int widest = first;
        for (int y = first; y <= last; ++y)
            if (ink.InRow(size_t(y)) > ink.InRow(size_t(widest)))
                widest = y;
        EXPECT_LE(widest, first + 3);
        EXPECT_GT(ink.InRow(size_t(first + 1)), 3 * ink.InRow(size_t(last - 1)));
        // The ink sits under the baseline's origin, not mirrored to the other side.
        EXPECT_GE(first, 3);
        EXPECT_LT(first, 12);
    }
    CFRelease(line);
    CFRelease(font);
}

TEST(CTLine, DrawnLinesAreRecordedWithTheirTextAndDeviceBoxOnlyWhileRecording)
{
    CTFontRef font = Font("DejaVu Sans", 24);
    CTLineRef line = Line("Gain", font);
    CGFloat ascent = 0, descent = 0;
    const double width = CTLineGetTypographicBounds(line, &ascent, &descent, nullptr);
    for (bool flipped : {true, false})
    {
        SCOPED_TRACE(flipped ? "flipped" : "y up");
        Bitmap bitmap(Depth::BGRA32, 120, 60, flipped);
        // Baseline 30 pixels below the top in both spaces.
        CGContextSetTextPosition(bitmap.context, 5, flipped ? 30 : 60 - 30);
        CTLineDraw(line, bitmap.context); // not recorded
        OrvexCTRecordDrawnLines(true);
        CTLineDraw(line, bitmap.context);
        OrvexCTRecordDrawnLines(false);
        CTLineDraw(line, bitmap.context); // not recorded
        ASSERT_EQ(OrvexCTDrawnLineCount(), 1u);
        OrvexDrawnLine drawn{};
        ASSERT_TRUE(OrvexCTDrawnLineAt(0, &drawn));
        EXPECT_STREQ(drawn.text, "Gain");
        EXPECT_EQ(drawn.pixels, CGBitmapContextGetData(bitmap.context));
        // From the top-left pixel, y down: the ascent above the baseline, the descent below.
        EXPECT_NEAR(drawn.device.origin.x, 5, 0.01);
        EXPECT_NEAR(drawn.device.origin.y, 30 - ascent, 0.01);
        EXPECT_NEAR(drawn.device.size.width, width, 0.01);
        EXPECT_NEAR(drawn.device.size.height, ascent + descent, 0.01);
    }
    OrvexDrawnLine none{};
    EXPECT_FALSE(OrvexCTDrawnLineAt(1, &none));

    // The record keeps the first lines up to its cap and drops the rest.
    Bitmap bitmap(Depth::BGRA32, 120, 60, true);
    OrvexCTRecordDrawnLines(true);
    for (size_t i = 0; i < kOrvexCTMaxDrawnLines + 10; ++i)
        CTLineDraw(line, bitmap.context);
    OrvexCTRecordDrawnLines(false);
    EXPECT_EQ(OrvexCTDrawnLineCount(), size_t(kOrvexCTMaxDrawnLines));
    EXPECT_TRUE(OrvexCTDrawnLineAt(kOrvexCTMaxDrawnLines - 1, &none));
    EXPECT_FALSE(OrvexCTDrawnLineAt(kOrvexCTMaxDrawnLines, &none));
    OrvexCTRecordDrawnLines(true); // leaves an empty record behind
    OrvexCTRecordDrawnLines(false);
    CFRelease(line);
    CFRelease(font);
}

TEST(CTLine, ImagesAreRecordedInOrderWithTheLinesAndWhatIsLeftOutIsNotDrawn)
{
    CTFontRef font = Font("DejaVu Sans", 24);
    CTLineRef line = Line("Gain", font);
    // A white 4 x 2 image.
    CGImageRef image = MakeImage(std::vector<uint8_t>(4 * 2 * 3, 0xFF), 4, 2, 8, 24, 12, false, kCGImageAlphaNone);
    ASSERT_NE(image, nullptr);
    auto drawAll = [&](Bitmap& bitmap) {
        CGContextSetTextPosition(bitmap.context, 5, 30);
        CTLineDraw(line, bitmap.context);
        CGContextDrawImage(bitmap.context, CGRectMake(10, 40, 40, 20), image); // over nothing drawn
        CGContextDrawImage(bitmap.context, CGRectMake(0, 0, 120, 60), image);  // over everything
    };
    Bitmap all(Depth::BGRA32, 120, 60, true);
    OrvexCTRecordDrawnLines(true);
    drawAll(all);
    OrvexCTRecordDrawnLines(false);
    ASSERT_EQ(OrvexCTDrawnLineCount(), 1u);
    ASSERT_EQ(OrvexCGDrawnImageCount(), 2u);
    OrvexDrawnLine drawnLine{};
    OrvexDrawnImage first{}, second{}, none{};
    ASSERT_TRUE(OrvexCTDrawnLineAt(0, &drawnLine));
    ASSERT_TRUE(OrvexCGDrawnImageAt(0, &first));
    ASSERT_TRUE(OrvexCGDrawnImageAt(1, &second));
    EXPECT_FALSE(OrvexCGDrawnImageAt(2, &none));
    EXPECT_EQ(drawnLine.order, 0u);
    EXPECT_EQ(first.order, 1u);
    EXPECT_EQ(second.order, 2u);
    EXPECT_EQ(first.pixels, CGBitmapContextGetData(all.context));
    EXPECT_EQ(first.width, 4u);
    EXPECT_EQ(first.height, 2u);
    // From the top-left pixel, y down, in the flipped space: as a line's box.
    EXPECT_NEAR(first.device.origin.x, 10, 0.01);
    EXPECT_NEAR(first.device.origin.y, 40, 0.01);
    EXPECT_NEAR(first.device.size.width, 40, 0.01);
    EXPECT_NEAR(first.device.size.height, 20, 0.01);
    EXPECT_EQ(all.Word(60, 30), 0xFFFFFFFFu);

    // Leaving the covering image out shows the line and the other image; leaving the line out
    // too, only the image; each left out is still recorded.
    Bitmap uncovered(Depth::BGRA32, 120, 60, true), bare(Depth::BGRA32, 120, 60, true);
    const size_t lines[] = {0}, images[] = {1};
    OrvexCTRecordDrawnLines(true);
    OrvexCTLeaveOutDrawn(nullptr, 0, images, 1);
    drawAll(uncovered);
    OrvexCTRecordDrawnLines(false);
    EXPECT_EQ(OrvexCGDrawnImageCount(), 2u);
    OrvexCTRecordDrawnLines(true);
    OrvexCTLeaveOutDrawn(lines, 1, images, 1);
    drawAll(bare);
    OrvexCTRecordDrawnLines(false);
    EXPECT_EQ(OrvexCTDrawnLineCount(), 1u);
    EXPECT_EQ(uncovered.Word(60, 30), 0u);
    EXPECT_EQ(uncovered.Word(20, 50), 0xFFFFFFFFu);
    EXPECT_EQ(bare.Word(20, 50), 0xFFFFFFFFu);
    size_t ink = 0;
    for (size_t y = 0; y < 40; ++y)
        for (size_t x = 0; x < 120; ++x)
            ink += uncovered.Word(x, y) != bare.Word(x, y);
    EXPECT_GT(ink, 20u);
    // Recording anew forgets what was left out.
    Bitmap again(Depth::BGRA32, 120, 60, true);
    OrvexCTRecordDrawnLines(true);
    drawAll(again);
    OrvexCTRecordDrawnLines(false);
    EXPECT_EQ(again.Word(60, 30), 0xFFFFFFFFu);
    CGImageRelease(image);
    CFRelease(line);
    CFRelease(font);
}

TEST(CTLine, ARecordedTextStaysValidWhileLaterLinesAreRecorded)
{
    // Short texts live inside the record's entries: an entry that moved would leave the text
    // handed out behind.
    CTLineRef line = Line("Gain", nullptr);
    Bitmap bitmap(Depth::BGRA32, 60, 30, true);
    OrvexCTRecordDrawnLines(true);
    CTLineDraw(line, bitmap.context);
    OrvexDrawnLine first{};
    ASSERT_TRUE(OrvexCTDrawnLineAt(0, &first));
    for (size_t i = 1; i < kOrvexCTMaxDrawnLines; ++i)
        CTLineDraw(line, bitmap.context);
    OrvexCTRecordDrawnLines(false);
    EXPECT_STREQ(first.text, "Gain");
    OrvexCTRecordDrawnLines(true);
    OrvexCTRecordDrawnLines(false);
    CFRelease(line);
}

TEST(CTLine, DrawsInItsColourUnderlinedWhenAskedAndHardEdgedWithoutAntialiasing)
{
    CTFontRef font = Font("DejaVu Sans", 20);
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    const CGFloat redComponents[] = {1, 0, 0, 1};
    CGColorRef red = CGColorCreate(rgb, redComponents);

    struct Row
    {
        const char* name;
        CGColorRef color;
        bool underline;
        bool antialias;
    };
    const Row rows[] = {
        {"default black", nullptr, false, true},
        {"red", red, false, true},
        {"underlined", nullptr, true, true},
        {"not antialiased", nullptr, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CTLineRef line = Line("on", font, row.color, row.underline);
        Bitmap bitmap(Depth::BGRA32, 40, 30, true);
        CGContextSetShouldAntialias(bitmap.context, row.antialias);
        CGContextSetTextPosition(bitmap.context, 2, 20); // baseline between rows 19 and 20
        CTLineDraw(line, bitmap.context);
        Ink ink(bitmap);
        ASSERT_GT(ink.Total(), 20);
        // "on" has no descender: below the baseline only an underline leaves ink.
        int below = 0;
        for (size_t y = 20; y < 30; ++y)
            below += ink.InRow(y);
        if (row.underline)
            EXPECT_GT(below, 15);
        else
            EXPECT_EQ(0, below);
        int partial = 0;
        for (size_t y = 0; y < bitmap.height; ++y)
            for (size_t x = 0; x < bitmap.width; ++x)
            {
                const uint32_t w = bitmap.Word(x, y);
                if (Alpha(w) == 0)
                    continue;
                partial += Alpha(w) != 255;
                // Premultiplied: the colour is at most the alpha.
                if (row.color)
                {
                    EXPECT_NEAR(Alpha(w), Red(w), 1);
                    EXPECT_EQ(0, Green(w));
                }
                else
                    EXPECT_EQ(0, Red(w));
            }
        if (row.antialias)
            EXPECT_GT(partial, 0);
        else
            EXPECT_EQ(0, partial);
        CFRelease(line);
    }
    CGColorRelease(red);
    CGColorSpaceRelease(rgb);
    CFRelease(font);
}

TEST(CTLine, DrawsNoGlyphsTooLargeForFreeTypeAndTheContextDrawsOn)
{
    // FreeType takes at most 65535 device pixels per em: asked for more, cairo's context failed
    // for good (nothing drawn after it) and leaked the failed font.
    struct Row
    {
        const char* name;
        CGFloat points, scale;
    };
    const Row rows[] = {
        {"70000 points", 70000, 1},
        {"12 points scaled by 6000", 12, 6000},
        {"12 points turned and scaled by 6000", 12, -6000},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CTFontRef font = Font("DejaVu Sans", row.points);
        CTLineRef line = Line("W", font);
        Bitmap bitmap(Depth::BGRA32, 8, 8, true);
        CGContextSaveGState(bitmap.context);
        if (row.scale < 0)
            CGContextRotateCTM(bitmap.context, 0.5f);
        CGContextScaleCTM(bitmap.context, std::fabs(row.scale), std::fabs(row.scale));
        CGContextSetTextPosition(bitmap.context, 0, 0);
        CTLineDraw(line, bitmap.context);
        CGContextRestoreGState(bitmap.context);
        CGContextSetRGBFillColor(bitmap.context, 1, 0, 0, 1);
        CGContextFillRect(bitmap.context, CGRectMake(0, 0, 8, 8));
        EXPECT_EQ(0xFFFF0000u, bitmap.Word(4, 4));
        CFRelease(line);
        CFRelease(font);
    }
}

// A font may be used by any thread: lines that name no font share one, and a named font is
// shared as its owner hands it on. Whatever thread makes or draws them, each measures as it does
// alone.
TEST(CoreTextThreads, LinesMadeAndDrawnOnSeveralThreadsMeasureAsOnOne)
{
    const char* const texts[] = {"iiiiiiiiiiiiiiiiiiii", "WWWWWWWWWWWWWWWWWWWW", "Gain -6.0 dB", "Mix 100 %"};
    struct SMeasure
    {
        double width;
        CGRect ink;
    };
    CTFontRef named = Font("DejaVu Serif", 11);
    ASSERT_NE(nullptr, named);
    for (CTFontRef font : {CTFontRef(nullptr), named})
    {
        SCOPED_TRACE(font ? "a named font" : "no font");
        std::vector<SMeasure> alone;
        for (const char* text : texts)
        {
            CTLineRef line = Line(text, font);
            alone.push_back(
                {CTLineGetTypographicBounds(line, nullptr, nullptr, nullptr), CTLineGetImageBounds(line, nullptr)});
            CFRelease(line);
        }
        constexpr int kLines = 400;
        std::atomic<int> wrong{0};
        std::atomic<bool> go{false};
        auto make = [&](size_t first) {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kLines; ++i)
            {
                const size_t t = (first + size_t(i)) % std::size(texts);
                CTLineRef line = Line(texts[t], font);
                const CGRect ink = CTLineGetImageBounds(line, nullptr);
                if (CTLineGetTypographicBounds(line, nullptr, nullptr, nullptr) != alone[t].width ||
                    ink.origin.x != alone[t].ink.origin.x || ink.origin.y != alone[t].ink.origin.y ||
                    ink.size.width != alone[t].ink.size.width || ink.size.height != alone[t].ink.size.height)
                    ++wrong;
                CFRelease(line);
            }
        };
        // Drawn at sizes of their own, so that the drawing renders glyphs afresh from the face.
        auto draw = [&] {
            Bitmap bitmap(Depth::BGRA32, 200, 60, true);
            CTLineRef line = Line(texts[1], font);
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kLines / 4; ++i)
            {
                CGContextSaveGState(bitmap.context);
                const CGFloat scale = 1 + CGFloat(i) / 16;
                CGContextScaleCTM(bitmap.context, scale, scale);
                CGContextSetTextPosition(bitmap.context, 1, 10);
                CTLineDraw(line, bitmap.context);
                CGContextRestoreGState(bitmap.context);
            }
            CFRelease(line);
        };
        std::thread first(make, 0), second(make, 1), drawer(draw);
        go = true;
        first.join();
        second.join();
        drawer.join();
        EXPECT_EQ(wrong, 0);
    }
    CFRelease(named);
}
