// skin-ui-dump run as a user runs it, on small skins: the widget tree with frames, drawers and
// bindings, the model and the messages; the exit status; the saved picture.

#include "SkinUITestSupport.h"
#include "tests/support/PngCompare.h"
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using SkinUITest::CTempFolder;

namespace {

// The arguments are taken by value, so putting the program in front changes only this copy. Called
// with none, the tool runs without a file.
OrvexTest::CToolResult RunSkinUIDump(std::vector<std::string> arguments = {})
{
    arguments.insert(arguments.begin(), ORVEX_SKIN_UI_DUMP);
    return OrvexTest::RunTool(arguments);
}

/// The line of the output that starts (after its indentation) with the text; "" when none does.
std::string LineStarting(const std::string& output, const std::string& start)
{
    std::istringstream lines(output);
    // Leading spaces are skipped for the comparison but kept in the result, which the tests use to
    // check nesting. An empty or all-space line gives npos, which compare would throw on, so it is
    // compared from 0 instead. The first match wins.
    for (std::string line; std::getline(lines, line);)
        if (line.compare(line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' '),
                         start.size(), start) == 0)
            return line;
    return std::string();
}

/// The frame "(x, y, w x h)" of a widget line; false when the line has none.
bool FrameOf(const std::string& line, int& x, int& y, int& width, int& height)
{
    // For "CGUISkinWindow (0, 0, 300 x 200)" the four numbers are 0, 0, 300 and 200. On a false
    // result some of them may already be set, or none, so they must not be used then.
    const std::size_t open = line.find(" (");
    return open != std::string::npos &&
           std::sscanf(line.c_str() + open, " (%d, %d, %d x %d)", &x, &y, &width, &height) == 4;
}

// Both knobs use the same picture of three 20 x 20 frames. The first is bound to gain and sits in
// the column under the text; the second has no param_id and is put at the left edge, so the x of a
// knob line tells them apart.
const char* const kSkin = "<SKIN width=\"300\" height=\"200\" background_color=\"#102030\" text_color=\"#ffffff\">"
                          "<MODEL><PARAM id=\"gain\" min=\"0\" max=\"10\" default=\"5\" persistent=\"true\"/>"
                          "<EXPOSED_OBJECTS object_ids=\"knob1.value\"/></MODEL>"
                          "<COLUMN><TEXT value=\"Gain\"/>"
                          "<IMAGE_PARAM_KNOB id=\"knob1\" param_id=\"gain\" image=\"knob.png\" images_count=\"3\" "
                          "response_curve=\"exp\"><TOOLTIP text=\"Turn me\"/></IMAGE_PARAM_KNOB></COLUMN>"
                          "<IMAGE_PARAM_KNOB image=\"knob.png\" images_count=\"3\" h_position=\"0\">"
                          "<PARAM_TOOLTIP param_id=\"gain\"/></IMAGE_PARAM_KNOB></SKIN>";

} // namespace

TEST(SkinUIDump, PrintsTheWidgetTreeTheModelAndTheMessagesOfALoadedSkin)
{
    CTempFolder folder;
    std::string error;
    ASSERT_TRUE(OrvexTest::WritePng(folder.File("knob.png"), SkinUITest::FilmStrip(3), &error)) << error;
    const OrvexTest::CToolResult run = RunSkinUIDump({folder.Write("skin.xml", kSkin)});
    ASSERT_EQ(0, run.status) << run.out << run.err;

    // The match has to be at position 0, so nothing may be printed ahead of the font line.
    EXPECT_EQ(0u, run.out.find("font: DejaVu Sans 13\nwidgets:\n  CGUISkinWindow (0, 0, 300 x 200)\n"
                               "    CLightWidgetAdapter (0, 0, 300 x 200) drawer 300 x 200\n"))
        << run.out;
    const std::string text = LineStarting(run.out, "CTextLightWidget ");
    // The digit picks the bound knob, whose x is 140; the unbound one starts with 0.
    const std::string knob = LineStarting(run.out, "CGUIImageParamKnob (1");
    int tx, ty, tw, th, kx, ky, kw, kh;
    ASSERT_TRUE(FrameOf(text, tx, ty, tw, th)) << run.out;
    ASSERT_TRUE(FrameOf(knob, kx, ky, kw, kh)) << run.out;
    // The text's size depends on the font, so it is read from the output and only its relations to
    // other frames are checked.
    EXPECT_GT(tw, 0);
    EXPECT_GT(th, 0);
    EXPECT_EQ(" drawer " + std::to_string(tw) + " x " + std::to_string(th), text.substr(text.find(')') + 1))
        << "the text widget has the size its drawer measured";
    EXPECT_EQ(ty + th, ky) << "the column puts the knob under the text";
    // Integer division rounds an odd rest down: a text 31 wide would start at 134. For the knob,
    // (300 - 20) / 2 gives the 140 checked next.
    EXPECT_EQ((300 - tw) / 2, tx) << "both are centred: " << text;
    EXPECT_EQ(140, kx);
    EXPECT_EQ(knob.substr(knob.find(')') + 1), " drawer 20 x 20 param \"gain\" positions 3 curve Exp tip \"Turn me\"");
    // The bound knob is 20 high, so ky + 20 is the lower edge of the column, where the unbound
    // knob follows. The eight leading spaces check its depth in the tree.
    EXPECT_EQ("        CGUIImageParamKnob (0, " + std::to_string(ky + 20) +
                  ", 20 x 20) drawer 20 x 20 param (fallback) positions 3 curve Linear tip \"5.00 \"",
              LineStarting(run.out, "CGUIImageParamKnob (0,"))
        << "a knob without param_id shows the model's stand-in\n"
        << run.out;

    EXPECT_NE(std::string::npos,
              run.out.find("\ntool tips:\n  CTooltip\n  CGUISysParamTooltip param \"gain\" text \"5.00 \"\nobjects:\n"))
        << run.out;
    const std::size_t objects = run.out.find("\nobjects:\n");
    const std::size_t messages = run.out.find("\nmessages:\n");
    ASSERT_NE(std::string::npos, objects) << run.out;
    ASSERT_NE(std::string::npos, messages) << run.out;
    // "\nobjects:\n" is 10 characters long, so the text starts right after it; the + 1 keeps the
    // newline that ends the last object. Comparing the whole section also catches an extra object.
    // The knob's value is 0.5 because 5 lies halfway between 0 and 10.
    EXPECT_EQ("  param gain = 5 \"5.00\" [0, 10] default 5 (persistent)\n"
              "  param knob1.value = 0.5 \"0.50\" [0, 1] default 0\n"
              "  object model_thread\n",
              run.out.substr(objects + 10, messages + 1 - objects - 10));
    // Searching from the messages heading on keeps a match elsewhere in the output from counting.
    EXPECT_NE(std::string::npos, run.out.find("info: Parsing the skin...\n", messages));
    EXPECT_NE(std::string::npos, run.out.find("info: Building widgets...\n", messages));
}

TEST(SkinUIDump, PrintsTheSceneOfA3DViewBelowIt)
{
    CTempFolder folder;
    const OrvexTest::CToolResult run = RunSkinUIDump(
        {folder.Write("skin.xml", "<SKIN width=\"200\" height=\"150\"><MODEL><CURVE id=\"ramp\" formula=\"x\"/>"
                                  "<FORMULA_SURFACE id=\"sum\" formula=\"x+y\"/></MODEL>"
                                  "<VIEW_3D width=\"120\" height=\"100\"><GRID_3D opacity=\"50%\"/>"
                                  "<XY_CURVES_3D x_curve_id=\"ramp\" y_curve_id=\"ramp\">"
                                  "<COLOR_SURFACE_3D surface_id=\"sum\"/></XY_CURVES_3D></VIEW_3D></SKIN>")});
    ASSERT_EQ(0, run.status) << run.out << run.err;
    const std::string view = LineStarting(run.out, "CGUI3DObjectViewer ");
    ASSERT_NE("", view) << run.out;
    // The view's own indentation is measured, so the test does not depend on how deep the view
    // sits: the scene is 2 spaces further in, its children 4 and the nested surface 6.
    const std::size_t indent = view.find_first_not_of(' ');
    const std::string scene = std::string(indent + 2, ' ') + "C3DCompositeObject opacity 1\n" +
                              std::string(indent + 4, ' ') + "C3DGrid opacity 50";
    // The view's line and the scene must follow each other directly. The expected text ends
    // without a newline, so the rest of the grid's line is not compared.
    EXPECT_NE(std::string::npos, run.out.find(view + "\n" + scene)) << run.out;
    EXPECT_NE(std::string::npos,
              run.out.find("C3DXYZCurves opacity 1 x: curve \"ramp\" y: curve \"ramp\"\n" +
                           std::string(indent + 6, ' ') + "C3DColorSurface opacity 1 surface \"sum\""))
        << "a nested 3D object is its parent's child\n"
        << run.out;
}

TEST(SkinUIDump, ExitsWithOneWhenTheSkinDoesNotLoadAndTwoOnAUsageError)
{
    CTempFolder folder;
    const std::string refused = folder.Write("refused.xml", "<SKIN><TABLE_ROW/></SKIN>");
    const std::string missing = folder.File("none.xml");
    struct Row
    {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string printed; // a line of the output
    };
    // The last two rows name a skin that would give 1 when loaded, so their 2 shows that a usage
    // error wins over a failed load.
    const Row rows[] = {
        {"an element's error", {refused}, 1, "error: Cannot TABLE_ROW element outside a TABLE element."},
        {"an error with --png", {refused, "--png", folder.File("refused.png")}, 1, "messages:"},
        {"a missing file", {missing}, 1, "error: " + missing + ": file does not exist"},
        {"no file", {}, 2, ""},
        {"--png without a file name", {refused, "--png"}, 2, ""},
        {"an unknown option", {refused, "--svg", "out.svg"}, 2, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const OrvexTest::CToolResult run = RunSkinUIDump(row.arguments);
        EXPECT_EQ(row.status, run.status) << run.out << run.err;
        if (!row.printed.empty())
        {
            // The newlines on both sides demand a whole line, and one that is not the first of the
            // output.
            EXPECT_NE(std::string::npos, run.out.find("\n" + row.printed + "\n")) << run.out;
        }
        if (row.status == 1)
        {
            EXPECT_EQ(std::string::npos, run.out.find("widgets:")) << "a skin that did not load shows no tree";
        }
        if (row.status == 2)
        {
            EXPECT_EQ(0u, run.err.find("usage: skin-ui-dump FILE [--png OUT]")) << run.err;
        }
    }
    // Checked after the loop, when the row that asks for this picture has run.
    EXPECT_FALSE(std::filesystem::exists(folder.File("refused.png"))) << "no picture of a skin that did not load";
    EXPECT_EQ(0, RunSkinUIDump({"--help"}).status);
}

TEST(SkinUIDump, ASkinOfTheLargestSizeIsRefusedWithItsSizeNamed)
{
    // The window's native frame is a float size and its outer size adds the title bar: neither
    // may overflow on the largest size a skin can ask for, which the editor's cap then refuses.
    CTempFolder folder;
    // This is the largest 32-bit int. As a float it rounds up to 2147483648, which no longer fits
    // an int, and adding a title bar to the height in int arithmetic would overflow too.
    const std::string path = folder.Write("huge.xml", "<SKIN width=\"2147483647\" height=\"2147483647\"/>");
    const OrvexTest::CToolResult run = RunSkinUIDump({path});
    EXPECT_EQ(1, run.status) << run.out << run.err;
    // The size has to be printed with its exact digits, so a value that went through a float or
    // wrapped around would fail here.
    EXPECT_NE(std::string::npos, run.out.find("error: The skin's size 2147483647x2147483647 is outside the editor's "
                                              "1 to 16384 pixels a side."))
        << run.out;
}

TEST(SkinUIDump, SavesTheSkinWindowWithItsTextAndTheKnobsFrame)
{
    CTempFolder folder;
    std::string error;
    const OrvexTest::CRgbaImage strip = SkinUITest::FilmStrip(3);
    ASSERT_TRUE(OrvexTest::WritePng(folder.File("knob.png"), strip, &error)) << error;
    const std::string picture = folder.File("skin.png");
    const OrvexTest::CToolResult run = RunSkinUIDump({folder.Write("skin.xml", kSkin), "--png", picture});
    ASSERT_EQ(0, run.status) << run.out << run.err;
    int tx, ty, tw, th;
    // The picture shows no frames, so the text's place is taken from the tree printed by the same
    // run; the knob's place follows from it.
    ASSERT_TRUE(FrameOf(LineStarting(run.out, "CTextLightWidget "), tx, ty, tw, th)) << run.out;

    OrvexTest::CRgbaImage image;
    ASSERT_TRUE(OrvexTest::ReadPng(picture, image, &error)) << error;
    // One pixel for each unit of the skin's size: the frames from the tree serve as pixel
    // coordinates below.
    ASSERT_EQ(300, image.width);
    ASSERT_EQ(200, image.height);
    // Counting gives one failure for each region instead of up to 60000 for the 300 x 200 pixels.
    int wrongKnob = 0, wrongBackground = 0, textPixels = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const std::uint8_t* p = image.At(x, y);
            const bool background = p[0] == 0x10 && p[1] == 0x20 && p[2] == 0x30 && p[3] == 255;
            const bool inText = x >= tx && x < tx + tw && y >= ty && y < ty + th;
            // The bound knob at 5 of 0 to 10 shows the middle of its three frames.
            const bool inKnob = x >= 140 && x < 160 && y >= ty + th && y < ty + th + 20;
            // The frames are stacked downwards, so + 20 skips the first: the knob's top left pixel
            // (140, ty + th) is compared with (0, 20) in the strip. The unbound knob's square is
            // left out of the comparison, and all pixels outside the text and the knobs must be
            // background.
            if (inKnob)
                wrongKnob += std::memcmp(p, strip.At(x - 140, y - (ty + th) + 20), 4) != 0;
            else if (inText)
                textPixels += !background;
            else if (!(x < 20 && y >= ty + th + 20 && y < ty + th + 40)) // the unbound knob
                wrongBackground += !background;
        }
    EXPECT_EQ(0, wrongKnob) << "the knob shows its middle frame pixel for pixel";
    EXPECT_EQ(0, wrongBackground);
    // Only the presence of other colors is asked for, since the exact pixels of the letters depend
    // on how the font is drawn.
    EXPECT_GT(textPixels, 0) << "the text is drawn inside its frame";
}
