/*
 * Checks that GetStaticSettings gives one object per module and that only the first Initialise has
 * an effect. The test writes a preferences file, initialises, changes the file, and initialises
 * again with other sizes; values from the first file and the first sizes must survive. Because the
 * settings live as long as the process, the environment and the file must be ready before the
 * first call, and a second test of this kind in the same program would find them already built.
 */
#include "audio/plugin/GetStaticSettings.h"
#include "core/CFilePath.h"
#include "core/CModuleInfo.h"
#include "tests/plugin/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Orvex::Audio::Plugin {
namespace {

using namespace DataModel::Objects;
using Testing::ScopedEnv;
using Testing::Take;
using Testing::TempFolder;

using CParamInfos = CoreUtilities::TDynamicCollection<
    CParamInfo, IConstParamInfo, Containers::IVector<IConstParamInfo>,
    Core::TDynamicVector<CParamInfo, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<CParamInfo>>>;

// Writes a file with a single input entry on channel 4, so only the controller number tells one
// version from another. The stream is a temporary, closed when the statement ends, and the content
// is then ready to be loaded.
void WritePreferences(const std::string& path, int controller)
{
    std::ofstream(path) << "<GlobalSettings><version>3</version><inputCCSettings><item0><channel>4</channel>"
                           "<version>1</version><number>"
                        << controller
                        << "</number><enabled>1</enabled><curve>Linear</curve><min>0</min><max>1</max></item0>"
                           "</inputCCSettings></GlobalSettings>";
}

// The only test of this program that builds the module's static settings: they live until the
// process ends, with the folders of this test's environment.
TEST(GetStaticSettings, TwoInstancesOfOneModuleShareOnePathSetAndOneInitialise)
{
    TempFolder temp;
    ScopedEnv home("HOME", temp.File("home").c_str());
    ScopedEnv xdg("XDG_CONFIG_HOME", temp.File("config").c_str());
    const std::string module = System::CModuleInfo::FromAddress(nullptr).GetPath();
    const std::string folder =
        temp.File("config") + "/Morvik Audio/" + Take(Core::CFilePath(module.c_str()).GetBaseName());
    // The folder is made by hand because the file must already be there when the settings are
    // loaded.
    std::filesystem::create_directories(folder);
    WritePreferences(folder + "/global.pref", 42);

    // The first instance: the settings are built, sized to its parameters and loaded.
    TAudioPluginConfig<CAudioPluginDllFilePaths>& first = GetStaticSettings();
    first.Initialise(CParamInfos(2), CParamInfos(1));
    EXPECT_EQ(std::string(first.GetFilePaths().GetGlobalPreferencesFile()), folder + "/global.pref");

    // The second instance finds them ready: no new sizing, no new load.
    WritePreferences(folder + "/global.pref", 7);
    TAudioPluginConfig<CAudioPluginDllFilePaths>& second = GetStaticSettings();
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(&second.GetFilePaths(), &first.GetFilePaths());
    second.Initialise(CParamInfos(5), CParamInfos(3));

    // The collection is larger than the two inputs the defaults were sized for. Input 0 gets 42
    // from the file, input 1 gets its default of 1, and input 2 stays at 0 because the defaults
    // have nothing for it.
    CMIDICCSettingsCollection inputs(5);
    second.GetDefaultSettings().GetInputCCSettings(inputs);
    EXPECT_EQ(inputs.GetAt(0).GetController(), 42);
    EXPECT_EQ(inputs.GetAt(0).GetChannel(), 4);
    EXPECT_EQ(inputs.GetAt(1).GetController(), 1);
    EXPECT_EQ(inputs.GetAt(2).GetController(), 0) << "the defaults still hold two inputs";
    CMIDICCSettingsCollection outputs(3);
    second.GetDefaultSettings().GetOutputCCSettings(outputs);
    EXPECT_EQ(outputs.GetAt(0).GetController(), 1);
    EXPECT_EQ(outputs.GetAt(1).GetController(), 0) << "the defaults still hold one output";

    // Saving goes to the shared file.
    ASSERT_TRUE(second.GetDefaultSettings().Save());
    // The file held 7 until Save, so finding 42 shows that the settings in memory were written to
    // the path both instances share.
    std::ifstream saved(folder + "/global.pref");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<number>42</number>"), std::string::npos) << text;
}

} // namespace
} // namespace Orvex::Audio::Plugin
