// orvex-host gui over the four deliverables: the picture is the size the editor reports, the
// same arguments give the same bytes, and a --set changes the picture in that control's column
// only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/lib/CHostBundle.h"
#include "host/lib/CHostEditor.h"
#include "host/lib/CHostInstance.h"
#include "tests/support/PngCompare.h"
#include "tests/support/RunTool.h"
#include "tests/support/TemporaryHome.h"

namespace {

std::string Bundle(const std::string& name) { return std::string(ORVEX_TEST_BUNDLES_DIR) + "/" + name + ".aaxplugin"; }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

OrvexTest::CToolResult Gui(const std::string& bundle, const std::string& png, std::vector<std::string> sets = {})
{
    std::vector<std::string> argv{ORVEX_HOST_TOOL, "gui", bundle, "--png", png};
    for (const std::string& set : sets)
    {
        argv.push_back("--set");
        argv.push_back(set);
    }
    return OrvexTest::RunTool(argv);
}

// The middle of each tool tip of the bundle's editor, in window pixels from the left.
struct STip
{
    std::string text;
    float middle;
};

std::vector<STip> EditorTips(const std::string& bundlePath)
{
    Orvex::Host::CHostBundle bundle;
    std::string error;
    std::vector<STip> tips;
    if (!bundle.Load(bundlePath, error))
    {
        ADD_FAILURE() << error;
        return tips;
    }
    {
        Orvex::Host::CHostInstance instance(bundle.GetEffect(), bundle.GetComponent());
        EXPECT_TRUE(instance.Create({}, error)) << error;
        Orvex::Host::CHostEditor::ScriptModalAnswers();
        Orvex::Host::CHostEditor editor(instance);
        EXPECT_TRUE(editor.Open(error)) << error;
        editor.RunFor(0.2);
        for (const auto& tip : editor.GetToolTips())
            tips.push_back({tip.text, tip.x + tip.width / 2}); // the window lies at the screen's origin
        editor.Close();
        EXPECT_TRUE(Orvex::Host::CHostEditor::TakeModalRequests().empty());
    }
    bundle.Unload();
    return tips;
}

class GuiCommand : public ::testing::Test
{
protected:
    // Under LeakSanitizer the tool's stderr stays free of suppression statistics.
    void SetUp() override { setenv("LSAN_OPTIONS", "print_suppressions=0", 1); }

    OrvexTest::CTemporaryHome m_home;
};

TEST_F(GuiCommand, EachBundleGivesAPictureOfItsReportedSizeTheSameEachTime)
{
    for (const char* name : {"Ambrel", "Corvane", "Dessip", "Festor"})
    {
        SCOPED_TRACE(name);
        const std::string first = m_home.Home() + "/" + name + "-1.png";
        const std::string second = m_home.Home() + "/" + name + "-2.png";
        const OrvexTest::CToolResult run = Gui(Bundle(name), first);
        ASSERT_EQ(0, run.status) << run.err;
        EXPECT_EQ("", run.err);
        EXPECT_EQ(std::string::npos, run.out.find("alert")) << run.out;
        EXPECT_NE(std::string::npos, OrvexTest::OutputValue(run.out, "skin").find("/Skins/default.xml")) << run.out;
        OrvexTest::CRgbaImage image;
        std::string error;
        ASSERT_TRUE(OrvexTest::ReadPng(first, image, &error)) << error;
        EXPECT_EQ(OrvexTest::OutputValue(run.out, "size"), std::to_string(image.width) + "x" + std::to_string(image.height));
        ASSERT_EQ(0, Gui(Bundle(name), second).status);
        EXPECT_TRUE(ReadFile(first) == ReadFile(second)) << "the second picture differs";
    }
}

TEST_F(GuiCommand, SettingAGainChangesOnlyItsOwnColumn)
{
    struct SCase
    {
        const char* bundle;
        const char* set;
        const char* tip; // the start of the tool tip of the control that must change
    } cases[] = {
        {"Ambrel", "Gain (S)=-24", "Gain (S)"},
        {"Corvane", "Gain (L)=12", "Gain (L)"},
        {"Festor", "Gain=-24", "Gain"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.bundle);
        const std::string plain = m_home.Home() + "/plain.png", set = m_home.Home() + "/set.png";
        ASSERT_EQ(0, Gui(Bundle(c.bundle), plain).status);
        ASSERT_EQ(0, Gui(Bundle(c.bundle), set, {c.set}).status);
        OrvexTest::CRgbaImage before, after;
        ASSERT_TRUE(OrvexTest::ReadPng(plain, before));
        ASSERT_TRUE(OrvexTest::ReadPng(set, after));
        ASSERT_EQ(before.width, after.width);
        ASSERT_EQ(before.height, after.height);

        // The column of the control: halfway to the neighbouring controls' tool tips.
        const std::vector<STip> tips = EditorTips(Bundle(c.bundle));
        float own = -1, left = 0, right = static_cast<float>(after.width);
        for (const STip& tip : tips)
            if (tip.text.rfind(std::string(c.tip) + ":", 0) == 0)
                own = tip.middle;
        ASSERT_GE(own, 0) << "no tool tip names " << c.tip;
        for (const STip& tip : tips)
        {
            if (tip.middle < own)
                left = std::max(left, (tip.middle + own) / 2);
            if (tip.middle > own)
                right = std::min(right, (tip.middle + own) / 2);
        }
        int changed = 0, outside = 0;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x)
                if (!std::equal(before.At(x, y), before.At(x, y) + 4, after.At(x, y)))
                {
                    ++changed;
                    outside += (x < left || x >= right) ? 1 : 0;
                }
        EXPECT_GT(changed, 0) << c.set << " changed nothing";
        EXPECT_EQ(0, outside) << c.set << " changed pixels outside " << left << " to " << right;
    }
}

// OSMesa (and GLU, and the LLVM it pulls in) loads only in a process that shows a 3D view: the
// default skin's editor opens and renders without it, a skin with a VIEW_3D loads it and draws
// the view. The dynamic loader's own record of the files it opened says which.
TEST_F(GuiCommand, OnlyASkinWithA3DViewLoadsOpenGL)
{
    const std::string skins = m_home.Home() + "/skins";
    std::filesystem::create_directories(skins);
    std::ofstream(skins + "/view3d.xml")
        << "<SKIN width=\"200\" height=\"160\" background_color=\"#203040\"><VIEW_3D width=\"160\" "
           "height=\"120\"><GRID_3D/></VIEW_3D></SKIN>";
    const struct
    {
        const char* name;
        const char* skin; // the global skin, or null for the factory default
        bool loadsGL;
    } cases[] = {
        {"the default 2D skin", nullptr, false},
        {"a skin with a 3D view", "view3d.xml", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string preferences = m_home.ConfigHome() + "/Morvik Audio/Festor/global.pref";
        std::filesystem::remove(preferences);
        if (c.skin != nullptr)
        {
            std::filesystem::create_directories(std::filesystem::path(preferences).parent_path());
            std::ofstream(preferences) << "<?xml version=\"1.0\" ?><GlobalSettings><version>3</version><skinFile>"
                                       << skins << "/" << c.skin << "</skinFile></GlobalSettings>";
        }
        const std::string record = m_home.Home() + "/loader";
        std::filesystem::remove_all(record);
        std::filesystem::create_directories(record);
        setenv("LD_DEBUG", "files", 1);
        setenv("LD_DEBUG_OUTPUT", (record + "/files").c_str(), 1);
        const std::string png = m_home.Home() + "/gui.png";
        const OrvexTest::CToolResult run = Gui(Bundle("Festor"), png);
        unsetenv("LD_DEBUG");
        unsetenv("LD_DEBUG_OUTPUT");
        ASSERT_EQ(0, run.status) << run.err;
        EXPECT_EQ(std::string::npos, run.out.find("alert")) << run.out;

        // One file per process the tool ran as, named files.<pid>; a "file=NAME ...; generating
        // link map" line for each library mapped (a failed attempt has none).
        std::string mapped;
        for (const auto& entry : std::filesystem::directory_iterator(record))
        {
            std::istringstream lines(ReadFile(entry.path().string()));
            for (std::string line; std::getline(lines, line);)
                if (line.find("generating link map") != std::string::npos)
                    mapped += line + "\n";
        }
        ASSERT_NE(std::string::npos, mapped.find("file=libplatform_gl.so")) << "the loader recorded nothing";
        for (const char* library : {"file=libOSMesa.so", "file=libGLU.so", "file=libLLVM"})
            EXPECT_EQ(c.loadsGL, mapped.find(library) != std::string::npos) << library;

        OrvexTest::CRgbaImage image;
        std::string error;
        ASSERT_TRUE(OrvexTest::ReadPng(png, image, &error)) << error;
        if (c.skin == nullptr)
            continue;
        // The 160 x 120 view centred in the 200 x 160 window, at (20, 20): drawn by GL (its
        // black clear colour), the background around it.
        ASSERT_EQ(200, image.width);
        auto background = [&](int x, int y) {
            const std::uint8_t* p = image.At(x, y);
            return p[0] == 0x20 && p[1] == 0x30 && p[2] == 0x40;
        };
        EXPECT_TRUE(background(19, 19));
        EXPECT_FALSE(background(20, 20));
        EXPECT_FALSE(background(100, 80));
        EXPECT_FALSE(background(179, 139));
        EXPECT_TRUE(background(180, 140));
        const std::uint8_t* middle = image.At(100, 80);
        EXPECT_EQ(0, middle[0] + middle[1] + middle[2]) << "the view's clear colour";
    }
}

} // namespace
