// What the text, image, group box, invisible and parameter button elements leave in the
// widget tree: the widget built, the size and automatic sides its layout cell asks for, and on
// screen the frame of a group box and the positions of a clicked parameter button.

#include "OnScreenSkin.h"
#include "SkinUITestSupport.h"

#include "gui/CBitmapLightWidget.h"
#include "gui/CTextLightWidget.h"
#include "gui/layout/CBaseGroupLayoutCell.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "graphics/CTextDrawer.h"
#include "widgets/gui/CGUIImageGroupBox.h"
#include "widgets/gui/CGUIStringViewer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using SkinUITest::Size;

using Containers::IConstNamedAttributes;

/// What a PEEK element nested in a widget element sees: that element's widget and cell.
struct CPeek
{
    // Both pointers are borrowed from the skin and become invalid with it, so the tests read them
    // while the CPeekSkin is in scope.
    GUI::ILightWidget* widget = nullptr;
    // Null when the open container is not a group layout cell; tests check it before use.
    Layout::CBaseGroupLayoutCell* cell = nullptr;
};

/// A skin window's factory whose skins put their elements in ROOT, a root cell owned by the
/// skin data; every PEEK records the open widget element around it.
class CPeekSkin : public SkinUITest::CProbeSkin
{
public:
    // Both elements have to be registered before a parse, because ROOT and PEEK are added here as
    // extra elements.
    CPeekSkin()
    {
        // The last value is handed back to PeekStart as its context, so this object must not move
        // after construction.
        CSkinUIElementsHandler::CExtraElement peek{"PEEK", nullptr, &PeekStart, nullptr, this};
        factory.GetElementsHandler().AddExtraElement(SkinUITest::RootElement());
        factory.GetElementsHandler().AddExtraElement(peek);
    }
    // Wraps the elements in a ROOT and adds a model with "g" from 0 to 10, so that param_id="g"
    // can be resolved in each test.
    bool ParseElements(std::string const& elements)
    {
        return Parse("<MODEL><PARAM id=\"g\" min=\"0\" max=\"10\"/></MODEL><ROOT>" + elements + "</ROOT>");
    }

    // One entry for each PEEK in document order, so an index matches the position of the
    // surrounding element in the markup.
    std::vector<CPeek> peeks;

private:
    // Static because the handler calls it through a plain function pointer; the context brings
    // back the object. It returns true whatever it found, and leaves it to the tests to reject
    // null pointers.
    static bool PeekStart(void* context, CSkinUIElementsHandler& handler, IConstNamedAttributes const&)
    {
        static_cast<CPeekSkin*>(context)->peeks.push_back(
            {handler.GetCurrentLightParent(),
             dynamic_cast<Layout::CBaseGroupLayoutCell*>(handler.GetCurrentContainer())});
        return true;
    }
};

const char kLongText[] = "one two three four five six seven eight nine ten eleven twelve";

// Word breaking needs a width to break at, so the attribute is dropped when no width is given.
TEST(PlacedWidgets, ATextKeepsItsWordBreakOnlyWithAWidthWhichItThenRequests)
{
    CPeekSkin skin;
    const std::string text = std::string("value=\"") + kLongText + "\" word_break=\"true\"";
    // The first two texts differ only by the width. The third is a single word, whose height
    // serves as the height of one line.
    ASSERT_TRUE(skin.ParseElements("<TEXT " + text + "><PEEK/></TEXT><TEXT " + text +
                                   " width=\"100\"><PEEK/></TEXT><TEXT value=\"one\"><PEEK/></TEXT>"))
        << skin.Log();
    ASSERT_EQ(3u, skin.peeks.size());
    for (CPeek const& peek : skin.peeks)
    {
        ASSERT_NE(nullptr, dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(peek.widget));
        ASSERT_NE(nullptr, peek.cell);
        // Both sides are fixed even without a width, since a text asks for its measured size.
        EXPECT_FALSE(peek.cell->IsAutoWidth());
        EXPECT_FALSE(peek.cell->IsAutoHeight());
    }
    // The cast to a reference would throw on another widget type, but the loop above has already
    // ended the test in that case.
    auto drawer = [&](std::size_t i) -> Graphics::CTextDrawer& {
        return dynamic_cast<GUI::LightWidgets::CTextLightWidget&>(*skin.peeks[i].widget).GetDrawer();
    };
    const Core::C2DSize unwrapped = skin.peeks[0].cell->GetRequestedSize();
    const Core::C2DSize wrapped = skin.peeks[1].cell->GetRequestedSize();
    const Core::C2DSize oneWord = skin.peeks[2].cell->GetRequestedSize();
    EXPECT_EQ(0u, drawer(0).GetTextFormat().flags & Graphics::CTextFormat::kWordBreak) << "no width, no word break";
    EXPECT_NE(0u, drawer(1).GetTextFormat().flags & Graphics::CTextFormat::kWordBreak);
    EXPECT_GT(unwrapped.width, 100) << Size(unwrapped) << ": the line is longer than the wrapping width";
    EXPECT_EQ(oneWord.height, unwrapped.height) << "one line however long";
    // The requested width is exactly the given 100, not the width of the longest wrapped line.
    EXPECT_EQ(100, wrapped.width);
    // The words wrap at the width: the text asks for the height of its lines.
    EXPECT_GE(wrapped.height, 3 * oneWord.height) << Size(wrapped);
    // The height must be a whole number of lines, with nothing added between or around them.
    EXPECT_EQ(0, wrapped.height % oneWord.height) << Size(wrapped);
}

// Whether string_id is present decides which widget is built, not whether it has any content. Its
// presence also outweighs the fixed value beside it.
TEST(PlacedWidgets, ATextWithAnEmptyStringIdBuildsTheStringViewerOnTheFallback)
{
    CPeekSkin skin;
    // The parse fails as a whole, yet the PEEK has already run by then, so the widget can still be
    // examined below.
    EXPECT_FALSE(skin.ParseElements("<TEXT string_id=\"\" value=\"fixed\"><PEEK/></TEXT>"))
        << "the empty id names no object, which fails the link phase";
    EXPECT_NE(std::string::npos, skin.Log().find("0:: Unknown identifier (object does not exist).\n")) << skin.Log();
    ASSERT_EQ(1u, skin.peeks.size());
    auto* viewer = dynamic_cast<DataModel::GUIWidgets::CGUIStringViewer*>(skin.peeks[0].widget);
    ASSERT_NE(nullptr, viewer) << "the attribute is present, so not the fixed text";
    auto& fallback = skin.window.skinData.GetModel().GetFallbackString();
    // Compares the addresses of the info objects, which shows that it is the very fallback string
    // and not one with the same content.
    EXPECT_EQ(&fallback.GetInfo(), &viewer->GetStringViewer().GetObjectInfo()) << "still on the fallback string";
}

// Repeat makes a side automatic unless that side has a size of its own, while stretch has no
// influence on the sides. When both are set, repeat still decides the sides and stretch decides
// the draw mode.
TEST(PlacedWidgets, AnImageHasAutomaticSidesOnlyWithRepeatAndStretchingWinsTheDrawMode)
{
    struct CRow
    {
        const char* attributes;
        bool autoWidth;
        bool autoHeight;
        const char* requested; // only with a side not automatic
        int drawMode;
    };
    // The picture is 20 by 10. With repeat and a width of 50, the width is fixed and the height
    // stays automatic, yet the cell still requests the picture's 10, hence "50x10". A width of -1
    // counts as not given. The draw mode is 0 with neither attribute, 1 with repeat alone and 2 as
    // soon as stretch is set.
    const CRow rows[] = {
        {"", false, false, "20x10", 0},
        {"stretch=\"true\"", false, false, "20x10", 2},
        {"repeat=\"true\"", true, true, nullptr, 1},
        {"repeat=\"true\" stretch=\"true\"", true, true, nullptr, 2},
        {"repeat=\"true\" width=\"50\"", false, true, "50x10", 1},
        {"repeat=\"true\" width=\"-1\" height=\"30\"", true, false, "20x30", 1},
        {"stretch=\"true\" height=\"30\"", false, false, "20x30", 2},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        CPeekSkin skin;
        skin.folder.WritePicture("p.png", 20, 10);
        ASSERT_TRUE(skin.ParseElements(std::string("<IMAGE image=\"p.png\" ") + row.attributes + "><PEEK/></IMAGE>"))
            << skin.Log();
        ASSERT_EQ(1u, skin.peeks.size());
        auto* image = dynamic_cast<Graphics::CBitmapLightWidget*>(skin.peeks[0].widget);
        ASSERT_NE(nullptr, image);
        ASSERT_NE(nullptr, skin.peeks[0].cell);
        EXPECT_EQ(row.autoWidth, skin.peeks[0].cell->IsAutoWidth());
        EXPECT_EQ(row.autoHeight, skin.peeks[0].cell->IsAutoHeight());
        // Rows with two automatic sides hold a null pointer, which must not be compared with a
        // string.
        if (row.requested != nullptr)
        {
            EXPECT_EQ(row.requested, Size(skin.peeks[0].cell->GetRequestedSize()));
        }
        EXPECT_EQ(row.drawMode, image->GetImageGraphics().GetDrawMode());
    }
}

TEST(PlacedWidgets, SizedElementsTakeMinusOneAsAnAutomaticSideAndOtherNegativesAsZero)
{
    struct CSize
    {
        const char* attributes;
        bool autoWidth;
        bool autoHeight;
        const char* requested;
    };
    // A side that is not given is automatic and requests 0. A width of -5 also requests 0 but is
    // not automatic, so the two flags are needed to tell these cases apart: "0x0" there has a
    // fixed width and an automatic height.
    const CSize sizes[] = {
        {"width=\"40\"", false, true, "40x0"},
        {"height=\"12\"", true, false, "0x12"},
        {"width=\"-5\"", false, true, "0x0"},
        {"width=\"40\" height=\"-3\"", false, false, "40x0"},
        {"width=\"-1\" height=\"12\"", true, false, "0x12"},
    };
    const char* elements[] = {"IMAGE_GROUP_BOX", "INVISIBLE_ACTION_BUTTON", "INVISIBLE_PARAM_BUTTON",
                              "INVISIBLE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_MENU_BUTTON"};
    // Each element is tried with each size, 25 skins in all, since the same rule has to hold for
    // all five. The trace names the pair that failed.
    for (const char* element : elements)
        for (CSize const& size : sizes)
        {
            SCOPED_TRACE(std::string(element) + " " + size.attributes);
            CPeekSkin skin;
            // The group box gets param_id as well, so one markup string serves all the elements.
            ASSERT_TRUE(skin.ParseElements(std::string("<") + element + " param_id=\"g\" " + size.attributes +
                                           "><PEEK/></" + element + ">"))
                << skin.Log();
            ASSERT_EQ(1u, skin.peeks.size());
            ASSERT_NE(nullptr, skin.peeks[0].cell);
            EXPECT_EQ(size.autoWidth, skin.peeks[0].cell->IsAutoWidth());
            EXPECT_EQ(size.autoHeight, skin.peeks[0].cell->IsAutoHeight());
            EXPECT_EQ(size.requested, Size(skin.peeks[0].cell->GetRequestedSize()));
        }
}

// The cell accepts a single given side, as the test above shows, but the drawer is left at 0 by 0
// until it has both.
TEST(PlacedWidgets, AGroupBoxsDrawerTakesTheSizeOnlyWhenBothSidesAreGiven)
{
    CPeekSkin skin;
    ASSERT_TRUE(skin.ParseElements("<IMAGE_GROUP_BOX width=\"40\"><PEEK/></IMAGE_GROUP_BOX>"
                                   "<IMAGE_GROUP_BOX width=\"40\" height=\"12\"><PEEK/></IMAGE_GROUP_BOX>"))
        << skin.Log();
    ASSERT_EQ(2u, skin.peeks.size());
    // Returns a text for a wrong widget type, so the comparison fails with a readable message
    // instead of using a null pointer.
    auto drawerSize = [&](std::size_t i) {
        auto* box = dynamic_cast<DataModel::GUIWidgets::CGUIImageGroupBox*>(skin.peeks[i].widget);
        return box != nullptr ? Size(box->GetGroupBoxGraphics().GetSize()) : std::string("not a group box");
    };
    EXPECT_EQ("0x0", drawerSize(0)) << "left to the layout";
    EXPECT_EQ("40x12", drawerSize(1));
}

// On screen.

/// A picture of one colour per block of rows: colours[i] fills rows i * height / count onwards.
std::string WriteStrip(SkinUITest::CTempFolder const& folder, std::string const& name, int width, int height,
                       std::vector<std::uint32_t> const& colours)
{
    OrvexTest::CRgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    // The height has to be a multiple of the number of colours, and there must be at least one
    // colour. With 60 rows and 3 colours a block is 20 and row 59 uses index 2; with 61 rows, row
    // 60 would use index 3, past the end.
    const int block = height / int(colours.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t colour = colours[std::size_t(y / block)];
            std::uint8_t* pixel = &image.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            // Colours are written as 0xRRGGBB and stored as red, green, blue and alpha bytes, so
            // 0x800000 becomes 128, 0, 0, 255.
            pixel[0] = std::uint8_t(colour >> 16);
            pixel[1] = std::uint8_t(colour >> 8);
            pixel[2] = std::uint8_t(colour);
            pixel[3] = 255;
        }
    const std::string path = folder.File(name);
    std::string error;
    // A failed write is reported as a test failure, but the path is returned all the same.
    EXPECT_TRUE(OrvexTest::WritePng(path, image, &error)) << error;
    return path;
}

// Packs a pixel in the way WriteStrip unpacks a colour, so the two can be compared directly. Alpha
// is left out.
std::uint32_t PixelAt(OrvexTest::CRgbaImage const& image, int x, int y)
{
    const std::uint8_t* p = image.At(x, y);
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
}

TEST(PlacedWidgets, AGroupBoxDrawsEachFramePieceWhereItBelongs)
{
    SkinUITest::COnScreenSkin screen(300, 200);
    struct CPiece
    {
        const char* suffix;
        std::uint32_t colour;
        int x, y; // a point of the drawn box inside that piece
    };
    // The box is 60 x 40 at (120, 80) in the window; corners and edges are 4 pixels thick.
    const CPiece pieces[] = {
        {"_top_left", 0xff0000, 121, 81},     {"_top", 0x00ff00, 150, 81},     {"_top_right", 0x0000ff, 178, 81},
        {"_left", 0xffff00, 121, 100},        {"_center", 0x00ffff, 150, 100}, {"_right", 0xff00ff, 178, 100},
        {"_bottom_left", 0x800000, 121, 118}, {"_bottom", 0x008000, 150, 118}, {"_bottom_right", 0x000080, 178, 118},
    };
    std::string attributes;
    // Each piece gets a 4 by 4 picture of one colour and an attribute naming it, such as
    // image_top_left="box_top_left.png". No two colours are equal, so a swapped piece shows up.
    for (CPiece const& piece : pieces)
    {
        const std::string file = std::string("box") + piece.suffix + ".png";
        WriteStrip(screen.folder, file, 4, 4, {piece.colour});
        attributes += std::string(" image") + piece.suffix + "=\"" + file + "\"";
    }
    ASSERT_TRUE(screen.Load("<SKIN width=\"300\" height=\"200\" background_color=\"#ffffff\"><IMAGE_GROUP_BOX" +
                            attributes + " width=\"60\" height=\"40\"/></SKIN>"))
        << screen.Log();
    const OrvexTest::CRgbaImage image = screen.Render("group-box.png");
    // The sample points are in window pixels, so an image of another width would make them
    // meaningless.
    ASSERT_EQ(300, image.width);
    // The box covers columns 120 to 179 and rows 80 to 119. Its right edge begins at 176 and its
    // bottom edge at 116, so the points at 178 and 118 lie inside them. The points at 150 and 100
    // show that the 4 by 4 edges and centre fill the space between the corners.
    for (CPiece const& piece : pieces)
    {
        SCOPED_TRACE(piece.suffix);
        EXPECT_EQ(piece.colour, PixelAt(image, piece.x, piece.y));
    }
    // Column 119 and, in the next check, row 120 are the first ones outside the box, so a box one
    // pixel too large or shifted that way would be noticed.
    EXPECT_EQ(0xffffffu, PixelAt(image, 119, 100)) << "nothing left of the box";
    EXPECT_EQ(0xffffffu, PixelAt(image, 150, 120)) << "nothing below it";
}

// Follows a click through to the parameter and to the screen, where both must show the same
// position.
TEST(PlacedWidgets, AParamButtonStepsThroughItsImagesCountWhenClickedAndWrapsUnlessLoopIsFalse)
{
    struct CRow
    {
        const char* attributes;
        std::vector<float> values; // after each click
    };
    // Three positions over the range 0 to 10 are 0, 5 and 10. Looping, the third click goes from
    // 10 back to 0 and the fourth starts over with 5; without the loop the third click stays at
    // 10.
    const CRow rows[] = {
        {"", {5.0f, 10.0f, 0.0f, 5.0f}},
        {" loop=\"false\"", {5.0f, 10.0f, 10.0f}},
    };
    // Three 20 x 20 frames: red, green, blue; the button is centred at (150, 100).
    const std::uint32_t frames[] = {0xff0000, 0x00ff00, 0x0000ff};
    for (CRow const& row : rows)
    {
        // The first row has no attributes, so it is given a name that can be read in a failure
        // message.
        SCOPED_TRACE(*row.attributes == '\0' ? "looping" : row.attributes);
        // A new window for each row puts the parameter back to its starting value, on which the
        // expected values depend.
        SkinUITest::COnScreenSkin screen(300, 200);
        WriteStrip(screen.folder, "strip.png", 20, 60, {frames[0], frames[1], frames[2]});
        ASSERT_TRUE(screen.Load(std::string("<SKIN width=\"300\" height=\"200\"><MODEL><PARAM id=\"g\" min=\"0\" "
                                            "max=\"10\"/></MODEL><IMAGE_PARAM_BUTTON param_id=\"g\" "
                                            "image=\"strip.png\" images_count=\"3\"") +
                                row.attributes + "/></SKIN>"))
            << screen.Log();
        TParamObject* g = screen.Find<TParamObject>("g");
        ASSERT_NE(nullptr, g);
        // Checked before the first click, to be sure that the steps are counted from frame 0.
        EXPECT_EQ(frames[0], PixelAt(screen.Render("param-button.png"), 150, 100));
        for (std::size_t i = 0; i < row.values.size(); ++i)
        {
            SCOPED_TRACE("click " + std::to_string(i + 1));
            screen.ClickAt(150, 100);
            EXPECT_FLOAT_EQ(row.values[i], g->GetValue());
            // Turns the value back into a frame number by dividing by the step of 5. Adding 0.5
            // rounds to the nearest, so a value slightly below 10 still gives 2 and not 1.
            const int frame = int(row.values[i] / 5.0f + 0.5f);
            // Rendered again after each click, so the check covers what is redrawn and not just
            // the parameter.
            EXPECT_EQ(frames[frame], PixelAt(screen.Render("param-button.png"), 150, 100)) << "frame " << frame;
        }
    }
}

} // namespace
} // namespace Orvex::SkinEngine
