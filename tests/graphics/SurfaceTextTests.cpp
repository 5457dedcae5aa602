#include <gtest/gtest.h>

#include "tests/support/WorkCost.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"
#include "graphics/FontFunctions.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex::Graphics;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace {

CTextFormat SingleLine(std::uint32_t vertical, std::uint32_t horizontal)
{
    CTextFormat format;
    format.flags = CTextFormat::kSingleLine;
    format.verticalAlignment = vertical;
    format.horizontalAlignment = horizontal;
    return format;
}

/// A black 32-bit bitmap with a surface, a white pen and a DejaVu Sans font of the given height.
struct CTextFixture
{
    explicit CTextFixture(C2DSize size = C2DSize(120, 60), int height = 20, float escapement = 0.0f)
        : bitmap(size, 32), surface(bitmap.CreateDrawSurface()), font(GetDefaultFont())
    {
        font.SetHeight(height);
        font.SetEscapement(escapement);
        surface->SetFont(font);
        surface->SetPenColor(CColor(255, 255, 255));
    }

    std::uint32_t At(int x, int y) { return GraphicsTest::Word32(bitmap.GetNativeContext(), x, y); }

    /// The bounding box of every pixel whose red differs from 0; width 0 when there is none.
    C2DRectangle InkBox(int minimumRed = 1)
    {
        const C2DSize size = bitmap.GetSize();
        int x0 = size.width, y0 = size.height, x1 = -1, y1 = -1;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (GraphicsTest::Red(At(x, y)) >= minimumRed)
                {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        return x1 < 0 ? C2DRectangle() : C2DRectangle(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    }

    CDIBBitmap bitmap;
    std::unique_ptr<IDrawSurface> surface;
    CFont font;
};

/// A surface over a bitmap that breaks text into lines in the open, counting what it measures.
class CLineBreaker : public CDrawSurface
{
public:
    explicit CLineBreaker(CDIBBitmap& bitmap, CFont const& font)
        : CDrawSurface(CGContextRetain(bitmap.GetNativeContext()))
    {
        SetFont(font);
    }

    using CDrawSurface::BreakTextLines;

    C2DSize GetTextLineSize(char const* text) override
    {
        ++measures;
        measured += std::strlen(text);
        return CDrawSurface::GetTextLineSize(text);
    }

    /// One paragraph broken the plain greedy way: each word measured with the line so far.
    std::vector<std::string> GreedyLines(std::string const& paragraph, int width)
    {
        std::vector<std::string> lines;
        std::string line;
        for (std::size_t at = 0; at <= paragraph.size();)
        {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word = paragraph.substr(at, space - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && CDrawSurface::GetTextLineSize(longer.c_str()).width > width)
            {
                lines.push_back(line);
                line = word;
            }
            else
                line = longer;
            at = space + 1;
        }
        lines.push_back(line);
        return lines;
    }

    long measures = 0;
    std::size_t measured = 0;
};

/// count words of one to six letters, one space apart.
std::string Words(int count)
{
    const char* const words[] = {"a", "lorem", "to", "ipsum", "sit", "dolore", "amet"};
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(i > 0 ? " " : "") + words[i % 7];
    return text;
}

bool Inside(C2DRectangle const& inner, C2DRectangle const& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

} // namespace

TEST(CDrawSurface, MeasuresTextAndTurnsTheSizeWithTheEscapement)
{
    CTextFixture level;
    const C2DSize line = level.surface->GetTextSize("Wide text");
    EXPECT_GT(line.width, line.height);
    EXPECT_EQ(line.width, level.surface->GetTextLineSize("Wide text").width);
    EXPECT_GT(line.width, level.surface->GetTextSize("Wide").width);
    EXPECT_EQ(0, level.surface->GetTextSize(nullptr).width);
    EXPECT_EQ(0, level.surface->GetTextSize("\xff bad UTF-8").width);

    CTextFixture upright(C2DSize(60, 120), 20, 90.0f);
    const C2DSize turned = upright.surface->GetTextSize("Wide text");
    EXPECT_EQ(line.width, turned.height);
    EXPECT_EQ(line.height, turned.width);
    // The line itself is not turned.
    EXPECT_EQ(line.width, upright.surface->GetTextLineSize("Wide text").width);

    EXPECT_EQ(line.width, level.surface->GetFormattedTextSize("Wide text", SingleLine(0, 0), 5).width);

    // Without a surface the same size comes from a temporary one; without a font, nothing.
    EXPECT_EQ(line.width, MeasureText("Wide text", SingleLine(1, 1), 0, &level.font, nullptr).width);
    EXPECT_EQ(0, MeasureText("Wide text", SingleLine(1, 1), 0, nullptr, nullptr).width);
}

TEST(CDrawSurface, MeasuresMultiLineTextLineByLine)
{
    // Lines break at new lines and, with word break, between words before the width is
    // passed; each line is one font line high, the widest line gives the width.
    CTextFixture f;
    const C2DSize wide = f.surface->GetTextLineSize("Wide text");
    const C2DSize word = f.surface->GetTextLineSize("Wide");
    const int lineHeight = f.surface->GetTextSize("Wide").height;
    ASSERT_GT(lineHeight, 0);
    CTextFormat wrap;
    wrap.flags = CTextFormat::kWordBreak;
    CTextFormat lines;
    lines.flags = 0;
    CTextFormat wrappedLine = SingleLine(0, 0);
    wrappedLine.flags |= CTextFormat::kWordBreak;
    struct Row
    {
        const char* name;
        const char* text;
        CTextFormat format;
        int maximumWidth;
        C2DSize expected;
    };
    const Row rows[] = {
        {"fits", "Wide text", wrap, 1000, C2DSize(wide.width, lineHeight)},
        {"no limit", "Wide text", wrap, 0, C2DSize(wide.width, lineHeight)},
        {"wraps between the words", "Wide text", wrap, wide.width - 1,
         C2DSize(std::max(word.width, f.surface->GetTextLineSize("text").width), 2 * lineHeight)},
        {"a word wider than the width stays whole", "Wide text", wrap, 3,
         C2DSize(std::max(word.width, f.surface->GetTextLineSize("text").width), 2 * lineHeight)},
        {"without word break only new lines break", "Wide text", lines, 3, C2DSize(wide.width, lineHeight)},
        {"new lines, an empty line among them", "Wide\n\ntext", lines, 0,
         C2DSize(std::max(word.width, f.surface->GetTextLineSize("text").width), 3 * lineHeight)},
        {"a carriage return before the new line", "Wide\r\nWide", lines, 0, C2DSize(word.width, 2 * lineHeight)},
        {"empty", "", wrap, 100, C2DSize(0, 0)},
        {"single line with word break, fitting", "Wide text", wrappedLine, 1000, wide},
        {"single line with word break, wrapping", "Wide text", wrappedLine, wide.width - 1,
         C2DSize(std::max(word.width, f.surface->GetTextLineSize("text").width), 2 * lineHeight)},
    };
    // A turned font keeps its single line whatever the width.
    CTextFixture turned(C2DSize(120, 60), 20, 90.0f);
    EXPECT_EQ(turned.surface->GetTextSize("Wide text").height,
              turned.surface->GetFormattedTextSize("Wide text", wrappedLine, 3).height);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const C2DSize size = f.surface->GetFormattedTextSize(row.text, row.format, row.maximumWidth);
        EXPECT_EQ(row.expected.width, size.width);
        EXPECT_EQ(row.expected.height, size.height);
        EXPECT_EQ(row.expected.height, MeasureText(row.text, row.format, row.maximumWidth, &f.font, nullptr).height);
    }
}

TEST(CDrawSurface, BreaksWordsGreedilyIntoLines)
{
    // A word joins the line while the line fits; a line holds at least one word; every space
    // splits, and the empty words at the start of a line take their spaces with them.
    CTextFixture f;
    CLineBreaker breaker(f.bitmap, f.font);
    const auto width = [&](const char* text) { return breaker.GetTextLineSize(text).width; };
    CTextFormat wrap;
    wrap.flags = CTextFormat::kWordBreak;
    CTextFormat wrappedLine = SingleLine(0, 0);
    wrappedLine.flags |= CTextFormat::kWordBreak;
    struct Row
    {
        const char* name;
        const char* text;
        int width;
        CTextFormat format;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"fits exactly", "one two three", width("one two three"), wrap, {"one two three"}},
        {"the last word goes down", "one two three", width("one two three") - 1, wrap, {"one two", "three"}},
        {"one pixel short of two words", "one two three", width("one two") - 1, wrap, {"one", "two", "three"}},
        {"a word wider than the width stays alone", "a enormous b", width("a b"), wrap, {"a", "enormous", "b"}},
        {"too narrow for any word", "one two", 1, wrap, {"one", "two"}},
        {"no width: no break", "one two three", 0, wrap, {"one two three"}},
        {"several spaces inside a line stay", "one   two", width("one   two"), wrap, {"one   two"}},
        {"spaces at a break go", "one   two", width("one"), wrap, {"one", "two"}},
        {"leading spaces go", "  one two", width("one two"), wrap, {"one two"}},
        {"trailing spaces past the width leave an empty line", "one  ", width("one"), wrap, {"one", ""}},
        {"only spaces", "   ", 100, wrap, {""}},
        {"empty paragraphs", "one\n\ntwo three\n", width("two"), wrap, {"one", "", "two", "three", ""}},
        {"a carriage return before the new line", "one two\r\nthree", width("one two"), wrap,
         {"one two", "three"}},
        {"a single line keeps its new lines", "one\ntwo three", width("one\ntwo"), wrappedLine,
         {"one\ntwo", "three"}},
        // A run with a byte that is no UTF-8 measures nothing: it fits, and so does the rest.
        {"no UTF-8 after a break", "one two \xff three four", width("one"), wrap, {"one", "two \xff three four"}},
        {"no UTF-8 before the width is passed", "one \xff two three", width("one"), wrap,
         {"one \xff two three"}},
        {"empty", "", 100, wrap, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.lines, breaker.BreakTextLines(row.text, row.format, row.width));
    }

    // Every width, from too narrow for any word to wide enough for the whole paragraph.
    const std::string paragraph = Words(18) + "  end   " + Words(5);
    for (int w = 1; w <= width(paragraph.c_str()) + 1; ++w)
    {
        SCOPED_TRACE(w);
        ASSERT_EQ(breaker.GreedyLines(paragraph, w), breaker.BreakTextLines(paragraph.c_str(), wrap, w));
    }
}

TEST(CDrawSurface, BreaksLinesInAboutLogarithmicMeasuresPerWord)
{
    // Measuring each word with the line so far costs the square of a line's words: a long
    // paragraph in a wide box measured thousands of letters per word.
    CTextFixture f;
    CLineBreaker breaker(f.bitmap, f.font);
    CTextFormat wrap;
    wrap.flags = CTextFormat::kWordBreak;
    const std::string small = Words(40), large = Words(320);
    const double ratio =
        Orvex::Testing::CostRatio([&] { breaker.BreakTextLines(large.c_str(), wrap, INT_MAX); },
                                  [&] { breaker.BreakTextLines(small.c_str(), wrap, INT_MAX); });
    EXPECT_LT(ratio, Orvex::Testing::kLinearGrowthBound) << "a paragraph 8 times longer on one line";

    // The same words in lines 8 times longer: the letters measured grow with the log of a
    // line's words, not with its words.
    const std::string paragraph = Words(1024);
    const auto measured = [&](const char* line) {
        breaker.measured = 0;
        const int width = breaker.GetTextLineSize(line).width;
        breaker.measured = 0;
        const std::size_t lines = breaker.BreakTextLines(paragraph.c_str(), wrap, width).size();
        EXPECT_GT(lines, 1024u / 80);
        return double(breaker.measured);
    };
    const double narrow = measured(Words(8).c_str()), wide = measured(Words(64).c_str());
    EXPECT_LT(wide / narrow, 3.0) << narrow << " letters measured in lines of 8 words, " << wide << " in 64";
}

TEST(CDrawSurface, DrawsMultiLineTextLineByLineInsideTheRectangle)
{
    CTextFixture one(C2DSize(120, 80), 14);
    one.surface->DrawTextInRectangle("Ag", C2DRectangle(10, 8, 100, 60), SingleLine(0, 0));
    const C2DRectangle line = one.InkBox(64);
    ASSERT_GT(line.height, 0);
    const int lineHeight = one.surface->GetTextSize("Ag").height;

    struct Row
    {
        const char* name;
        std::uint32_t vertical, horizontal;
    };
    const Row rows[] = {{"top left", 0, 0}, {"centred", 1, 1}, {"bottom right", 2, 2}};
    const C2DRectangle rectangle(10, 8, 100, 60);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CTextFixture f(C2DSize(120, 80), 14);
        CTextFormat wrap;
        wrap.flags = CTextFormat::kWordBreak;
        wrap.verticalAlignment = row.vertical;
        wrap.horizontalAlignment = row.horizontal;
        // Three words that fit two by two: "Ag Ag" above "Ag".
        const int width = f.surface->GetTextLineSize("Ag Ag").width + 2;
        const C2DRectangle box(rectangle.x, rectangle.y, width, rectangle.height);
        f.surface->DrawTextInRectangle("Ag Ag Ag", box, wrap);
        const C2DRectangle ink = f.InkBox(64);
        ASSERT_GT(ink.width, 0);
        EXPECT_TRUE(Inside(ink, box)) << ink.x << ", " << ink.y << ", " << ink.width << ", " << ink.height;
        // Two lines: one line height more ink than a single line, no wider than the box.
        EXPECT_NEAR(line.height + lineHeight, ink.height, 2);
        EXPECT_GT(ink.width, 2 * line.width);
        // The block's top: the single line's ink starts as far below its own top.
        const int top = row.vertical == 0   ? box.y
                        : row.vertical == 1 ? box.y + (box.height - 2 * lineHeight) / 2
                                            : box.y + box.height - 2 * lineHeight;
        EXPECT_NEAR(top + (line.y - rectangle.y), ink.y, 2);
    }

    // Opaque: the whole rectangle takes the fill colour first.
    CTextFixture opaque;
    CTextFormat wrap;
    wrap.flags = CTextFormat::kWordBreak;
    opaque.surface->SetTransparentMode(false);
    opaque.surface->SetFillColor(CColor(255, 0, 0));
    opaque.surface->DrawTextInRectangle("Ag", C2DRectangle(10, 8, 100, 44), wrap);
    const C2DRectangle filled = opaque.InkBox();
    EXPECT_EQ(10, filled.x);
    EXPECT_EQ(8, filled.y);
    EXPECT_EQ(100, filled.width);
    EXPECT_EQ(44, filled.height);
    GraphicsTest::SavePicture(opaque.bitmap.GetNativeContext(), "multi-line-opaque");
}

TEST(CDrawSurface, TheSizeOfTextBeyondTheIntRangeHoldsAtTheRange)
{
    // A skin may ask for any font height: the measured size stops at the int range.
    for (const float escapement : {0.0f, 30.0f, 90.0f})
    {
        SCOPED_TRACE(escapement);
        CTextFixture huge(C2DSize(8, 8), 2147483647, escapement);
        const C2DSize line = huge.surface->GetTextLineSize("WWWWWWWW");
        EXPECT_EQ(2147483647, line.width);
        EXPECT_GT(line.height, 1000000000);
        const C2DSize turned = huge.surface->GetTextSize("WWWWWWWW");
        EXPECT_GT(turned.width, 1000000000);
        EXPECT_GT(turned.height, 1000000000);
    }
    // Lines of that font: the block of two lines holds at the range too, whether measured or
    // aligned to draw.
    CTextFormat lines;
    lines.flags = 0;
    for (const std::uint32_t vertical : {0u, 1u, 2u})
    {
        SCOPED_TRACE(vertical);
        CTextFixture huge(C2DSize(8, 8), 2147483647);
        lines.verticalAlignment = vertical;
        EXPECT_EQ(2147483647, huge.surface->GetFormattedTextSize("W\nW", lines, 0).height);
        EXPECT_EQ(2147483647, MeasureText("W\nW", lines, 0, &huge.font, nullptr).height);
        huge.surface->DrawTextInRectangle("W\nW", C2DRectangle(0, 0, 8, 8), lines);
    }
}

TEST(CDrawSurface, ALineThatCannotBeDrawnKeepsItsPlaceAndTheLinesAfterItDraw)
{
    // A line that is no UTF-8 draws nothing, as an empty line: the lines after it are drawn
    // where they would be, and the block is measured and aligned with its place.
    CTextFormat lines;
    lines.flags = 0;
    CTextFormat wrap;
    wrap.flags = CTextFormat::kWordBreak;
    struct Row
    {
        const char* name;
        const char* text;
        const char* drawn;
        CTextFormat format;
    };
    const Row rows[] = {
        {"between two lines", "first\n90\xb0\nthird", "first\n\nthird", lines},
        {"the first line", "90\xb0\nsecond\nthird", "\nsecond\nthird", lines},
        {"word-wrapped lines", "one two\n\xff\nthree four", "one two\n\nthree four", wrap},
    };
    const C2DRectangle box(4, 4, 110, 92);
    for (const Row& row : rows)
        for (const std::uint32_t alignment : {0u, 1u, 2u})
        {
            SCOPED_TRACE(std::string(row.name) + ", alignment " + std::to_string(alignment));
            CTextFormat format = row.format;
            format.verticalAlignment = format.horizontalAlignment = alignment;
            CTextFixture text(C2DSize(120, 100), 20), drawn(C2DSize(120, 100), 20);
            const C2DSize size = text.surface->GetFormattedTextSize(row.text, format, box.width);
            EXPECT_EQ(3 * text.surface->GetTextSize("A").height, size.height);
            EXPECT_EQ(size.height, drawn.surface->GetFormattedTextSize(row.drawn, format, box.width).height);
            text.surface->DrawTextInRectangle(row.text, box, format);
            drawn.surface->DrawTextInRectangle(row.drawn, box, format);
            // The last line is drawn: ink reaches the block's third line.
            const int top = alignment == 0   ? box.y
                            : alignment == 1 ? box.y + (box.height - size.height) / 2
                                             : box.y + box.height - size.height;
            const C2DRectangle ink = text.InkBox(64);
            EXPECT_GT(ink.y + ink.height, top + 2 * size.height / 3) << ink.y << ", " << ink.height;
            const auto* pixels = static_cast<const unsigned char*>(text.bitmap.GetConstData());
            const auto* expected = static_cast<const unsigned char*>(drawn.bitmap.GetConstData());
            EXPECT_TRUE(std::equal(pixels, pixels + 120 * 100 * 4, expected));
            GraphicsTest::SavePicture(text.bitmap.GetNativeContext(), "line-not-drawn");
        }
}

TEST(CDrawSurface, FillsTheTextBoxFirstOnlyWhenNotTransparent)
{
    for (bool transparent : {true, false})
    {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        CTextFixture f;
        f.surface->SetFillColor(CColor(0, 0, 255));
        f.surface->SetTransparentMode(transparent);
        const C2DPoint topLeft(7, 9);
        const C2DSize box = f.surface->GetTextLineSize("Hq");
        f.surface->DrawText("Hq", topLeft);
        GraphicsTest::SavePicture(f.bitmap.GetNativeContext(), transparent ? "text-transparent" : "text-opaque");
        const C2DRectangle filled(topLeft, box);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
            {
                const bool inBox = C2DPoint(x, y).IsInside(filled);
                const int blue = GraphicsTest::Blue(f.At(x, y));
                if (!inBox)
                {
                    ASSERT_EQ(0u, f.At(x, y)) << x << ", " << y;
                }
                else if (!transparent)
                {
                    ASSERT_EQ(255, blue) << x << ", " << y;
                }
            }
        const C2DRectangle ink = f.InkBox(128);
        ASSERT_GT(ink.width, 0);
        EXPECT_TRUE(Inside(ink, filled));
        // The baseline lies one ascent below the top: the capital starts near the top.
        EXPECT_LT(ink.y - topLeft.y, box.height / 3);
    }
}

TEST(CDrawSurface, AlignsTheLineInsideTheRectangle)
{
    struct Row
    {
        const char* name;
        std::uint32_t vertical, horizontal;
        float escapement;
    };
    const Row rows[] = {
        {"bottom right", 2, 2, 0.0f},
        {"top left", 0, 0, 0.0f},
        {"centred", 1, 1, 0.0f},
        {"bottom right turned by 90", 2, 2, 90.0f},
        {"centred turned by 30", 1, 1, 30.0f},
    };
    const C2DRectangle rectangle(10, 8, 100, 44);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CTextFixture f(C2DSize(120, 60), 14, row.escapement);
        f.surface->DrawTextInRectangle("Ag", rectangle, SingleLine(row.vertical, row.horizontal));
        // Ink of at least a quarter: a glyph edge on a fractional row sheds a faint fringe.
        const C2DRectangle ink = f.InkBox(64);
        ASSERT_GT(ink.width, 0);
        EXPECT_TRUE(Inside(ink, rectangle)) << ink.x << ", " << ink.y << ", " << ink.width << ", " << ink.height;
        const int right = rectangle.x + rectangle.width, bottom = rectangle.y + rectangle.height;
        if (row.escapement == 90.0f)
        {
            // Turned counter-clockwise: the line runs upward and is taller than wide.
            EXPECT_GT(ink.height, ink.width);
        }
        if (row.vertical == 2 && row.escapement == 0.0f)
        {
            EXPECT_GE(ink.x + ink.width, right - 3);
            EXPECT_GE(ink.y + ink.height, bottom - 2);
        }
        if (row.vertical == 0)
        {
            EXPECT_LE(ink.x, rectangle.x + 2);
            EXPECT_LE(ink.y, rectangle.y + 4);
        }
        if (row.vertical == 1)
        {
            const int centreX = ink.x + ink.width / 2, centreY = ink.y + ink.height / 2;
            EXPECT_NEAR(rectangle.x + rectangle.width / 2, centreX, 3);
            EXPECT_NEAR(rectangle.y + rectangle.height / 2, centreY, 4);
        }
    }
}

TEST(CDrawSurface, DrawsTextInThePenColourOfItsOwnStack)
{
    CTextFixture f;
    f.surface->SetPenColor(CColor(255, 0, 0));
    f.surface->SaveState();
    f.surface->SetPenColor(CColor(0, 255, 0));
    f.surface->RestoreState();
    f.surface->DrawText("Hello", C2DPoint(2, 2));
    int red = 0, green = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
        {
            red += GraphicsTest::Red(f.At(x, y));
            green += GraphicsTest::Green(f.At(x, y));
        }
    EXPECT_GT(red, 255 * 10);
    EXPECT_EQ(0, green);
}

TEST(CDrawSurface, TurnsAntiAliasingOffForQualityThreeOnly)
{
    struct Row
    {
        int quality;
        bool greys;
    };
    for (const Row& row : {Row{2, true}, Row{3, false}})
    {
        SCOPED_TRACE(row.quality);
        CTextFixture f;
        f.font.SetQuality(row.quality);
        f.surface->SetFont(f.font);
        f.surface->DrawText("Quality", C2DPoint(2, 2));
        int greys = 0, full = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
            {
                const int red = GraphicsTest::Red(f.At(x, y));
                greys += red > 0 && red < 255;
                full += red == 255;
            }
        EXPECT_GT(full, 20);
        EXPECT_EQ(row.greys, greys > 0) << greys;
    }
}

TEST(CDrawSurface, MeasuresAnEmptyTextAsCheaplyAsALetter)
{
    // An empty text's line carries no font: every measurement used to open and parse the
    // default font file again (each new text drawer measures its empty text first).
    // Processor time of this thread, so that the machine's load does not count.
    CTextFixture fixture;
    const C2DSize empty = fixture.surface->GetTextSize("");
    EXPECT_EQ(0, empty.width);
    EXPECT_EQ(0, empty.height) << "an empty line has no run to take a height from";
    const double ratio = Orvex::Testing::CostRatio([&] { fixture.surface->GetTextSize(""); },
                                                   [&] { fixture.surface->GetTextSize("A"); });
    EXPECT_LT(ratio, 4.0) << "an empty text costs " << ratio << " times a letter";
}

TEST(CDrawSurface, DrawsNoTextWithoutAFont)
{
    CDIBBitmap bitmap(C2DSize(40, 20), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
    surface->SetPenColor(CColor(255, 255, 255));
    surface->SetTransparentMode(false);
    surface->SetFillColor(CColor(255, 255, 255));
    surface->DrawText("Hello", C2DPoint(0, 0));
    surface->DrawTextInRectangle("Hello", C2DRectangle(0, 0, 40, 20), SingleLine(1, 1));
    EXPECT_EQ(0, surface->GetTextSize("Hello").width);
    const auto* bytes = static_cast<const unsigned char*>(bitmap.GetConstData());
    EXPECT_TRUE(std::all_of(bytes, bytes + 40 * 20 * 4, [](unsigned char b) { return b == 0; }));
}

TEST(CDrawSurface, RendersAPageOfTextToLookAt)
{
    CTextFixture f(C2DSize(200, 140), 15);
    f.surface->SetFillColor(CColor(40, 40, 60));
    f.surface->FillRectangle(C2DRectangle(0, 0, 200, 140));
    f.surface->SetTransparentMode(false);
    f.surface->SetFillColor(CColor(0, 80, 160));
    f.surface->DrawText("Gain -6.0 dB", C2DPoint(4, 4));
    f.surface->SetTransparentMode(true);
    const C2DRectangle box(100, 30, 90, 100);
    f.surface->SetPenColor(CColor(120, 120, 120));
    f.surface->DrawRectangle(box);
    for (std::uint32_t v = 0; v < 3; ++v)
        for (std::uint32_t h = 0; h < 3; ++h)
        {
            f.surface->SetPenColor(CColor(std::uint8_t(255 - 60 * v), 200, std::uint8_t(100 + 70 * h)));
            f.surface->DrawTextInRectangle("ok", box, SingleLine(v, h));
        }
    CFont turned(f.font);
    turned.SetEscapement(90.0f);
    turned.SetUnderline(true);
    f.surface->SetFont(turned);
    f.surface->SetPenColor(CColor(255, 220, 0));
    f.surface->DrawTextInRectangle("Center", C2DRectangle(4, 30, 30, 100), SingleLine(1, 1));
    GraphicsTest::SavePicture(f.bitmap.GetNativeContext(), "text-page");
    // Every pixel is opaque: text and fills cover the page.
    EXPECT_EQ(255, GraphicsTest::Alpha(f.At(150, 80)));
    EXPECT_GT(GraphicsTest::Red(f.At(0, 0)), 0);
}
