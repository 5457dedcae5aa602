/*
 * Checks the attribute readers that elements share: fonts, text layout, pen and draw styles,
 * cursors and font files. The font and style readers are called directly with attribute lists
 * built in the test. The rest go through a parsed skin, where a PROBE callback calls the handler
 * while its element is being read, so that inherited state and log messages are covered too. A
 * callback that pushes font and colour for an element with siblings needs a matching pop when that
 * element ends.
 */
#include "skin_ui/CSkinUIElementsHandler.h"

#include "skin_ui/UIAttributeReaders.h"
#include "SkinUITestSupport.h"
#include "core/CNamedAttributes.h"
#include "core/TValue.h"
#include "graphics/CFontDescription.h"
#include "graphics/CTextDrawer.h"
#include "gui/CCursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Attributes = std::vector<std::pair<const char*, const char*>>;

// An empty list yields a set without attributes, which is how the tables express an absent
// attribute.
Containers::CNamedAttributes Make(Attributes const& values)
{
    Containers::CNamedAttributes attributes;
    for (auto const& [name, value] : values)
        attributes.SetValue(name, value);
    return attributes;
}

// Puts seven properties into one text, so that each comparison also proves that the properties a
// row does not name were left alone. The escapement is not included and has its own tests.
std::string Describe(Graphics::IFontDescription const& font)
{
    return std::string("face=") + font.GetFaceName() + " h=" + std::to_string(font.GetHeight()) +
           " w=" + std::to_string(font.GetWidth()) + " weight=" + std::to_string(font.GetWeight()) +
           " italic=" + std::to_string(font.IsItalic()) + " underline=" + std::to_string(font.IsUnderline()) +
           " quality=" + std::to_string(font.GetQuality());
}

TEST(FontAttributes, ApplyToAFontOfHeight12AndWidth10AsTheTableSays)
{
    struct CCase
    {
        Attributes attributes;
        const char* expected;
    };
    // A percentage scales and truncates: 33% of 12 is 3.96, giving 3. A signed number is added, so
    // "-20" gives -8, which font_size limits to 0. The sign outranks '%': "-2147483648%" on a
    // width of 10 gives 10 - 2147483648 = -2147483638, and font_width does not stop at 0. For
    // font_size a percentage scales both dimensions, while an absolute or signed number resets the
    // width to 0. The product 12 * 2147483647 exceeds 32 bits, yet 257698037 must come out
    // exactly.
    const CCase cases[] = {
        {{}, "face=Base h=12 w=10 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_size", "150%"}}, "face=Base h=18 w=15 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_size", "33%"}}, "face=Base h=3 w=3 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_size", "+2"}}, "face=Base h=14 w=0 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_size", "-20"}}, "face=Base h=0 w=0 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_size", "-50%"}}, "face=Base h=0 w=0 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_size", "9"}}, "face=Base h=9 w=0 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_size", "big"}}, "face=Base h=12 w=10 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_height", "50%"}}, "face=Base h=6 w=10 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_height", "+3"}}, "face=Base h=15 w=10 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_width", "-4"}}, "face=Base h=12 w=6 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_width", "7"}}, "face=Base h=12 w=7 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_weight", "bold"}}, "face=Base h=12 w=10 weight=700 italic=0 underline=0 quality=0"},
        {{{"font_weight", "Bold"}}, "face=Base h=12 w=10 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_style", "italic"}, {"text_decoration", "underline"}},
         "face=Base h=12 w=10 weight=400 italic=1 underline=1 quality=0"},
        {{{"font_quality", "cleartype"}}, "face=Base h=12 w=10 weight=400 italic=0 underline=0 quality=2"},
        {{{"font_quality", "no_anti_alias"}}, "face=Base h=12 w=10 weight=400 italic=0 underline=0 quality=3"},
        {{{"font_face", "Other"}, {"font_size", "+1"}},
         "face=Other h=13 w=0 weight=400 italic=0 underline=0 quality=0"},
        // Extreme values: exact where the result fits, saturated where it does not.
        {{{"font_size", "2147483647%"}}, "face=Base h=257698037 w=214748364 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_size", "+2147483647"}}, "face=Base h=2147483647 w=0 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_height", "+2147483647"}}, "face=Base h=2147483647 w=10 weight=400 italic=0 underline=0 quality=0"},
        {{{"font_width", "-2147483648%"}}, "face=Base h=12 w=-2147483638 weight=400 italic=0 underline=0 quality=0"},
    };
    for (CCase const& row : cases)
    {
        SCOPED_TRACE(row.expected);
        // The starting values are set one by one for each row, so the expected texts do not depend
        // on the defaults of a new description.
        Graphics::CFontDescription font;
        font.SetFaceName("Base");
        font.SetHeight(12);
        font.SetWidth(10);
        font.SetWeight(400);
        font.SetQuality(0);
        ApplyFontAttributes(font, Make(row.attributes));
        // One side is a std::string, so this compares the characters and not the pointers.
        EXPECT_EQ(row.expected, Describe(font));
    }
}

// The font starts with the opposite of each requested style. A reader that merely ignored "normal"
// and "none" would therefore fail.
TEST(FontAttributes, AResetOfTheStyleFlagsAndTheEscapementAreApplied)
{
    Graphics::CFontDescription font;
    font.SetItalic(true);
    font.SetUnderline(true);
    font.SetWeight(700);
    ApplyFontAttributes(font, Make({{"font_style", "normal"},
                                    {"text_decoration", "none"},
                                    {"font_weight", "normal"},
                                    {"font_escapement", "90.5"}}));
    EXPECT_FALSE(font.IsItalic());
    EXPECT_FALSE(font.IsUnderline());
    EXPECT_EQ(400, font.GetWeight());
    EXPECT_FLOAT_EQ(90.5f, font.GetEscapement());
}

// A refusal is reported through the return value but does not stop the reading: the bold weight in
// the same list still arrives.
TEST(FontAttributes, AnEscapementThatIsNotAFiniteAngleIsRefusedAndTheOldAngleKept)
{
    // "1e40" is an ordinary number in text form, but it exceeds the largest float, about 3.4e38,
    // and so is not finite once converted.
    for (const char* text : {"nan", "inf", "-infinity", "1e40"})
    {
        SCOPED_TRACE(text);
        Graphics::CFontDescription font;
        EXPECT_FALSE(ApplyFontAttributes(font, Make({{"font_escapement", text}, {"font_weight", "bold"}})));
        EXPECT_EQ(0.0f, font.GetEscapement());
        EXPECT_EQ(700, font.GetWeight()) << "the other attributes are read";
    }
    Graphics::CFontDescription font;
    // Negative angles are valid; only values that are not finite are refused.
    EXPECT_TRUE(ApplyFontAttributes(font, Make({{"font_escapement", "-45"}})));
    EXPECT_EQ(-45.0f, font.GetEscapement());
}

// Feeds the same text to both readers. Each recognises only its own words and otherwise returns
// its default, 0 for the pen and 2 for drawing, so "points" changes the draw style but leaves the
// pen at 0.
TEST(StyleAttributes, PenAndDrawStylesReadExactTexts)
{
    struct CCase
    {
        const char* text;
        int pen;
        int draw;
    };
    const CCase cases[] = {
        {"dash", 1, 2}, {"dot", 2, 2},    {"dash_dot", 3, 2},  {"dash_dot_dot", 4, 2},
        {"Dash", 0, 2}, {"points", 0, 0}, {"wireframe", 0, 1}, {nullptr, 0, 2},
    };
    for (CCase const& row : cases)
    {
        SCOPED_TRACE(row.text != nullptr ? row.text : "(absent)");
        const Containers::CNamedAttributes attributes =
            row.text != nullptr ? Make({{"pen_style", row.text}, {"x_draw_style", row.text}}) : Make({});
        EXPECT_EQ(row.pen, GetPenStyleAttribute(attributes, "pen_style"));
        EXPECT_EQ(row.draw, GetDrawStyleAttribute(attributes, "x_"));
        // With no prefix the reader looks for a different name than "x_draw_style", so it must
        // return the default 2 even in the "points" and "wireframe" rows.
        EXPECT_EQ(2, GetDrawStyleAttribute(attributes, nullptr)) << "the prefix is part of the name";
    }
}

// The test framework builds a new fixture for each test, so a probe, a log or a failed parse does
// not leak into the next one. Loops inside a test do share the skin and must reset what they
// depend on.
class ElementAttributes : public ::testing::Test
{
protected:
    SkinUITest::CProbeSkin skin;
};

// The same refusal that makes ApplyFontAttributes return false becomes a single warning here, and
// the parse goes on with the angle still at 0.
TEST_F(ElementAttributes, AnEscapementThatIsNotANumberIsWarnedAbout)
{
    skin.probe = [](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
        handler.PushFontAndTextColor(attributes);
        EXPECT_EQ(0.0f, handler.GetCurrentFont().GetEscapement());
        return true;
    };
    ASSERT_TRUE(skin.Parse("<PROBE font_escapement=\"nan\"/>")) << skin.Log();
    EXPECT_EQ(1, skin.log.GetMessageCount(Core::IMessageLog::kWarning)) << skin.Log();
    EXPECT_NE(std::string::npos, skin.Log().find("font_escapement")) << skin.Log();
}

TEST_F(ElementAttributes, ChildrenInheritFontAndTextColorAndOverrideOnlyWhatTheyName)
{
    std::vector<std::string> seen;
    skin.probe = [&seen](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
        handler.PushFontAndTextColor(attributes);
        char color[16];
        // An unsigned value of 32 bits needs at most 8 hex digits, so 16 characters are enough.
        // Red is in the low byte, which turns #102030 into 302010.
        std::snprintf(color, sizeof color, "%06x", unsigned(handler.GetCurrentTextColor()));
        seen.push_back(Describe(handler.GetCurrentFont()) + " color=" + color);
        return true;
    };
    // Undoes the push made at the start of the element. Without it the bold weight of the first
    // child would still apply when its sibling is read.
    skin.probeEnd = [](CSkinUIElementsHandler& handler) {
        handler.PopElementState();
        return true;
    };
    // The second argument holds attributes for the enclosing SKIN element, from which the outer
    // PROBE inherits. The probes run in the order outer, bold child, coloured child, and that
    // order fixes the indexes below.
    ASSERT_TRUE(skin.Parse("<PROBE><PROBE font_weight=\"bold\"/><PROBE text_color=\"102030\"/></PROBE>",
                           "font_face=\"Base\" font_size=\"12\" text_color=\"#102030\""))
        << skin.Log();
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ("face=Base h=12 w=0 weight=400 italic=0 underline=0 quality=2 color=302010", seen[0])
        << "the SKIN's font and colour, r in the low byte";
    EXPECT_EQ("face=Base h=12 w=0 weight=700 italic=0 underline=0 quality=2 color=302010", seen[1]);
    EXPECT_EQ(seen[0], seen[2]) << "a colour without '#' inherits";
}

// Flag 1 stands for a single line and 2 for word breaking, so multiline "true" gives 0, while the
// unrecognised "True" together with word_break gives 1 + 2 = 3. Alignments are 0, 1 and 2 from
// left or top to right or bottom; unknown texts such as "middle" give the centre, 1.
TEST_F(ElementAttributes, TextAttributesGiveTheDrawerTheCurrentFontColourAndLayout)
{
    struct CCase
    {
        Attributes attributes;
        std::uint32_t flags;
        std::uint32_t h;
        std::uint32_t v;
    };
    const CCase cases[] = {
        {{}, 1, 1, 1},
        {{{"text_h_align", "left"}, {"text_v_align", "top"}}, 1, 0, 0},
        {{{"text_h_align", "right"}, {"text_v_align", "bottom"}}, 1, 2, 2},
        {{{"text_h_align", "middle"}, {"text_v_align", "Top"}}, 1, 1, 1},
        {{{"multiline", "true"}}, 0, 1, 1},
        {{{"multiline", "True"}, {"word_break", "true"}}, 3, 1, 1},
    };
    Core::TValue<char const*> text("x");
    for (CCase const& row : cases)
    {
        // The pointer difference is the row's index. It works only because row is a reference into
        // the array; a copy would have an unrelated address.
        SCOPED_TRACE(std::to_string(&row - cases));
        Graphics::CTextDrawer drawer(text);
        // The callback refers to this row's drawer, which dies at the end of the iteration, so it
        // has to be replaced before each parse.
        skin.probe = [&](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
            return handler.ApplyTextAttributes(drawer, attributes);
        };
        std::string element = "<PROBE";
        for (auto const& [name, value] : row.attributes)
            element += std::string(" ") + name + "=\"" + value + "\"";
        ASSERT_TRUE(skin.Parse(element + "/>", "text_color=\"#102030\" font_size=\"17\"")) << skin.Log();
        EXPECT_EQ(row.flags, drawer.GetTextFormat().flags);
        EXPECT_EQ(row.h, drawer.GetTextFormat().horizontalAlignment);
        EXPECT_EQ(row.v, drawer.GetTextFormat().verticalAlignment);
        EXPECT_TRUE(drawer.IsTransparent());
        // Red and blue differ in #102030, so swapped channels would be noticed.
        EXPECT_EQ(0x10, drawer.GetTextColor().r);
        EXPECT_EQ(0x30, drawer.GetTextColor().b);
        // The height is not reachable through the type GetFont returns, hence the cast to the
        // description interface.
        auto const* font = dynamic_cast<Graphics::IFontDescription const*>(&drawer.GetFont());
        ASSERT_NE(nullptr, font);
        EXPECT_EQ(17, font->GetHeight());
    }
}

// A cursor problem costs only a warning. The handler then returns no cursor, and that null stands
// for the default one.
TEST_F(ElementAttributes, CursorsComeFromSystemNamesOrFallBackToTheDefaultWithAWarning)
{
    std::unique_ptr<GUI::CCursor> ibeam(GUI::CreateSystemCursor(12));
    std::unique_ptr<GUI::CCursor> hand(GUI::CreateSystemCursor(1));
    ASSERT_NE(nullptr, ibeam);
    // The two system cursors must have different native handles, or the table could not tell a
    // wrong cursor from the right one.
    ASSERT_NE(ibeam->GetNativeCursor(), hand->GetNativeCursor());
    struct CCase
    {
        const char* element;
        void* native; // null: the default cursor
        const char* warning;
    };
    const CCase cases[] = {
        {"<PROBE cursor=\"system::Ibeam\"/>", ibeam->GetNativeCursor(), nullptr},
        {"<PROBE cursor=\"system::hand\"/>", hand->GetNativeCursor(), nullptr},
        {"<PROBE cursor=\"system::Hand\"/>", nullptr,
         "1:'Hand': unknown system cursor. Using default cursor instead.\n"},
        {"<PROBE/>", nullptr, nullptr},
        {"<PROBE cursor=\"pointer.cur\"/>", nullptr, "could not load cursor. Using default cursor instead.\n"},
    };
    for (CCase const& row : cases)
    {
        SCOPED_TRACE(row.element);
        // The skin is reused for each row, so an earlier warning has to be cleared or it could
        // satisfy, or break, the check of a later row.
        skin.log.Clear();
        void* native = nullptr;
        bool made = false;
        skin.probe = [&](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
            // The test takes ownership of the returned cursor and releases it when the callback
            // ends. The native handle is kept only for comparison and is not used afterwards.
            std::unique_ptr<GUI::CCursor> cursor(handler.GetCursorAttribute(attributes));
            made = cursor != nullptr;
            native = made ? cursor->GetNativeCursor() : nullptr;
            return true;
        };
        EXPECT_TRUE(skin.Parse(row.element)) << "a cursor never fails the parse";
        EXPECT_EQ(row.native != nullptr, made);
        EXPECT_EQ(row.native, native);
        const std::string log = skin.Log();
        if (row.warning != nullptr)
            EXPECT_NE(std::string::npos, log.find(row.warning)) << log;
        else
            EXPECT_EQ(0, skin.log.GetMessageCount(Core::IMessageLog::kWarning)) << log;
    }
    // Relies on the "pointer.cur" row being the last one, because the log still holds only that
    // row's messages.
    EXPECT_NE(std::string::npos, skin.Log().find("1:'" + skin.folder.File("pointer.cur") + "': could not load"))
        << "the file is named with its folder";
}

// Unlike a cursor, a font that cannot be loaded fails the parse. The two messages tell a missing
// attribute from a failed load, and both begin with 0, where the warnings above begin with 1.
TEST_F(ElementAttributes, LoadFontNeedsAFileAndFailsOnThisPlatformEitherWay)
{
    EXPECT_FALSE(skin.Parse("<LOAD_FONT/>"));
    EXPECT_NE(std::string::npos, skin.Log().find("0:Cannot load font. \"file\" attribute missing.\n")) << skin.Log();

    skin.log.Clear();
    // The first parse ended in failure, so the factory is reset before the same skin is used
    // again.
    skin.factory.ResetState();
    EXPECT_FALSE(skin.Parse("<LOAD_FONT file=\"fonts/face.ttf\"/>"));
    // The relative path is reported joined to the skin's folder, which shows where the file was
    // looked for.
    EXPECT_NE(std::string::npos, skin.Log().find("0:Could not load font " + skin.folder.File("fonts/face.ttf") + "\n"))
        << skin.Log();
}

} // namespace
} // namespace Orvex::SkinEngine
