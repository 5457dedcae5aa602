// A bundle's skin editor in the host's window: the skin named by the global preferences, drawn
// over the host's view.

#include "host/lib/CHostEditor.h"
#include "tests/host/BundleTestSupport.h"
#include "tests/support/PngCompare.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

void Write(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(Bundles, TheHostWindowShowsTheGlobalSkinsBackgroundAndKnobOverTheWholeView)
{
    HostTest::UseTemporaryPreferences();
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

    HostTest::SPlugin plugin("Festor");
    ASSERT_TRUE(plugin.instance);
    Orvex::Host::CHostEditor editor(*plugin.instance);
    ASSERT_TRUE(editor.Open(error)) << error;
    EXPECT_EQ(540.0f, editor.GetReportedSize().vert);
    EXPECT_EQ(680.0f, editor.GetReportedSize().horz);

    const char* keep = std::getenv("ORVEX_TEST_PNG_DIR");
    const std::string png = (keep != nullptr && *keep != '\0' ? std::string(keep) : config) + "/festor-editor.png";
    ASSERT_TRUE(editor.WritePNG(png, error)) << error;
    OrvexTest::CRgbaImage picture;
    ASSERT_TRUE(OrvexTest::ReadPng(png, picture, &error)) << error;
    ASSERT_EQ(680, picture.width);
    ASSERT_EQ(540, picture.height);
    // The knob's single frame, centred in the window's cell; the background everywhere else.
    const int left = (680 - 40) / 2;
    const int top = (540 - 40) / 2;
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
    editor.Close();
    EXPECT_EQ(plugin.instance->Destroy(), 0u);
    EXPECT_EQ(plugin.bundle.Unload(), 0);
}
