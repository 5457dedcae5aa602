// Elements as the skin window draws them, read back from the window's picture.

#include "OnScreenSkin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Orvex::SkinEngine::TParamObject;

// Edge of a square frame in pixels. StripPixel multiplies positions by 12, so the largest colour
// value is 19 * 12 = 228, which still fits a byte.
constexpr int kSide = 20;
// Frames 0 to 10, an odd count, so that there is an exact middle frame, 5. The images_count in the
// knob's skin text has to agree with it.
constexpr int kFrames = 11;

/// Frame f of the strip: red f * 20, green and blue from the pixel's place, so that each frame
/// and each row and column of it differs.
void StripPixel(int frame, int x, int y, std::uint8_t* pixel)
{
    // Frame 10 gives 200. From frame 13 on the product passes 255 and wraps, so longer strips
    // would need a smaller step.
    pixel[0] = std::uint8_t(frame * 20);
    pixel[1] = std::uint8_t(x * 12);
    pixel[2] = std::uint8_t(y * 12);
    pixel[3] = 255;
}

// Writes the frames one below the other as a PNG in the folder and returns its path. A failed
// write is reported as a test failure but does not stop the caller.
std::string WriteStrip(SkinUITest::CTempFolder const& folder, std::string const& name, int frames)
{
    OrvexTest::CRgbaImage strip;
    strip.width = kSide;
    strip.height = kSide * frames;
    strip.pixels.resize(std::size_t(strip.width) * std::size_t(strip.height) * 4);
    // Four bytes per pixel, row by row: frame 5, row 3, column 2 starts at ((5 * 20 + 3) * 20 + 2)
    // * 4 = 8248.
    for (int frame = 0; frame < frames; ++frame)
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                StripPixel(frame, x, y,
                           &strip.pixels[(std::size_t(frame * kSide + y) * std::size_t(kSide) + std::size_t(x)) * 4]);
    const std::string path = folder.File(name);
    std::string error;
    EXPECT_TRUE(OrvexTest::WritePng(path, strip, &error)) << error;
    return path;
}

/// The pixels of the area at (left, top) that differ from frames first to first + count - 1 of
/// the strip, one below the other.
int PixelsOffFrames(OrvexTest::CRgbaImage const& image, int left, int top, int first, int count)
{
    int wrong = 0;
    for (int y = 0; y < kSide * count; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            std::uint8_t expected[4];
            // Row 25 of the area with first = 0 is compared with row 5 of frame 1.
            StripPixel(first + y / kSide, x, y % kSide, expected);
            const std::uint8_t* p = image.At(left + x, top + y);
            // An exact match, alpha included, so any scaling, blending or shift by one pixel
            // counts as wrong. The caller has to make sure that the area lies inside the image.
            if (p[0] != expected[0] || p[1] != expected[1] || p[2] != expected[2] || p[3] != expected[3])
                ++wrong;
        }
    return wrong;
}

int PixelsOffFrame(OrvexTest::CRgbaImage const& image, int left, int top, int frame)
{
    return PixelsOffFrames(image, left, top, frame, 1);
}

} // namespace

TEST(WindowPicture, WritingThePublishedValueShowsTheKnobsMiddleFrameInTheWindow)
{
    SkinUITest::COnScreenSkin screen(300, 200);
    // Written before Load, because the skin text refers to the picture by its name.
    WriteStrip(screen.folder, "knob.png", kFrames);
    // The link names knob1.value, the object that the test looks up and writes below.
    ASSERT_TRUE(screen.Load("<SKIN width=\"300\" height=\"200\" background_color=\"#102030\">"
                            "<MODEL><PARAM id=\"g\" min=\"0\" max=\"10\"/><PARAM id=\"sink\"/></MODEL>"
                            "<PARAM_LINK from=\"knob1.value\" to=\"sink\"/>"
                            "<IMAGE_PARAM_KNOB id=\"knob1\" param_id=\"g\" image=\"knob.png\" images_count=\"11\"/>"
                            "</SKIN>"))
        << screen.Log();
    // The knob is centred in the window's cell.
    const int left = (300 - kSide) / 2;
    const int top = (200 - kSide) / 2;
    OrvexTest::CRgbaImage before = screen.Render("knob-frame0.png");
    // The size is asserted before pixels are read, since the comparison indexes the image by these
    // dimensions.
    ASSERT_EQ(300, before.width);
    ASSERT_EQ(200, before.height);
    EXPECT_EQ(0, PixelsOffFrame(before, left, top, 0)) << "g at 0 shows the first frame";

    auto* value = screen.Find<TParamObject>("knob1.value");
    ASSERT_NE(nullptr, value) << screen.Log();
    // The published value is normalised: 0.5 on the range 0 to 10 makes g 5, and with eleven
    // frames that selects frame 5, whose red is 100.
    value->SetValue(0.5f);
    EXPECT_FLOAT_EQ(5.0f, screen.Find<TParamObject>("g")->GetValue());

    OrvexTest::CRgbaImage after = screen.Render("knob-frame5.png");
    ASSERT_EQ(300, after.width);
    ASSERT_EQ(200, after.height);
    EXPECT_EQ(0, PixelsOffFrame(after, left, top, 5)) << "the middle position shows the middle frame";
    int wrongBackground = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
        {
            // Skips the knob's square, columns 140 to 159 and rows 90 to 109; everything else has
            // to be the background #102030.
            if (x >= left && x < left + kSide && y >= top && y < top + kSide)
                continue;
            const std::uint8_t* p = after.At(x, y);
            if (p[0] != 0x10 || p[1] != 0x20 || p[2] != 0x30)
                ++wrongBackground;
        }
    EXPECT_EQ(0, wrongBackground) << "the knob draws only inside its square";
}

TEST(WindowPicture, AConstantCurveWithoutAntiAliasingIsOneRowOfTheWindowAcrossTheGraph)
{
    SkinUITest::COnScreenSkin screen(300, 200);
    ASSERT_TRUE(screen.Load("<SKIN width=\"300\" height=\"200\" background_color=\"#000000\">"
                            "<MODEL><FORMULA_CURVE id=\"flat\" formula=\"0.5\" y_max=\"1\"/></MODEL>"
                            "<CURVE_GRAPH curve_id=\"flat\" anti_alias=\"false\" color=\"#ffff00\" width=\"120\" "
                            "height=\"61\"/></SKIN>"))
        << screen.Log();
    const OrvexTest::CRgbaImage image = screen.Render("curve-graph-window.png");
    ASSERT_EQ(300, image.width);
    ASSERT_EQ(200, image.height);
    // The graph is centred in the window's cell; its middle row is 30 below its top.
    const int left = (300 - 120) / 2;
    // Integer division: 139 / 2 is 69, so the middle row is expected at 99. The asserts below
    // allow one row either way for rounding.
    const int top = (200 - 61) / 2;
    auto isCurve = [&image](int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return p[0] == 0xff && p[1] == 0xff && p[2] == 0x00;
    };
    int curveRow = -1;
    // Column 150 lies inside the graph, which spans 90 to 209. The search stops at the first hit
    // from the top; without one curveRow stays -1 and the next assert fails.
    for (int y = 0; y < image.height && curveRow < 0; ++y)
        if (isCurve(150, y))
            curveRow = y;
    ASSERT_GE(curveRow, top + 29);
    ASSERT_LE(curveRow, top + 31);
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (isCurve(x, y) != (y == curveRow && x >= left && x < left + 120))
                ++wrong;
    EXPECT_EQ(0, wrong) << "the curve colour is on its row across the graph and nowhere else";
}

TEST(WindowPicture, AFilmStripWithAnImagesCountOfZeroIsDrawnAsOneFrame)
{
    for (const char* element : {"IMAGE_PARAM_KNOB", "IMAGE_PARAM_METER", "IMAGE_PARAM_BUTTON"})
    {
        SCOPED_TRACE(element);
        // A fresh screen for each element, so that nothing of the previous skin is left in the
        // picture.
        SkinUITest::COnScreenSkin screen(300, 200);
        // Two frames' worth of picture: taken as one frame, all of it shows.
        WriteStrip(screen.folder, "strip.png", 2);
        // g starts at 7 and not at zero, so the whole picture has to show for a value away from
        // the start as well.
        ASSERT_TRUE(screen.Load(std::string("<SKIN width=\"300\" height=\"200\" background_color=\"#102030\">"
                                            "<MODEL><PARAM id=\"g\" max=\"10\" default=\"7\"/></MODEL><") +
                                element + " param_id=\"g\" image=\"strip.png\" images_count=\"0\"/></SKIN>"))
            << screen.Log();
        const OrvexTest::CRgbaImage image = screen.Render(std::string("zero-frames-") + element + ".png");
        ASSERT_EQ(300, image.width);
        ASSERT_EQ(200, image.height);
        // The area is 40 rows high and begins at (200 - 40) / 2 = 80: frame 0 is expected in rows
        // 80 to 99 and frame 1 in rows 100 to 119.
        EXPECT_EQ(0, PixelsOffFrames(image, (300 - kSide) / 2, (200 - 2 * kSide) / 2, 0, 2));
    }
}
