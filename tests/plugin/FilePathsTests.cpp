/*
 * Checks where a plug-in module looks for its files and which folders get created on the way. The
 * free functions are tested first: the data folder beside the module, the user's preferences
 * folder from the environment, and the creation of nested folders. CAudioPluginDllFilePaths, which
 * gives out the complete set of paths, comes last. The tests change environment variables and the
 * current folder, both of which belong to the whole process, so they do this through scoped
 * objects over scratch folders.
 */
#include "audio/plugin/AudioPluginFolders.h"
#include "audio/plugin/CAudioPluginDllFilePaths.h"
#include "audio/plugin/UserPreferencesFolder.h"
#include "core/CFilePath.h"
#include "core/CModuleInfo.h"
#include "tests/plugin/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace Orvex::Audio::Plugin {
namespace {

using Testing::ScopedEnv;
using Testing::Take;
using Testing::TempFolder;

// The permission bits of a folder, or -1 when it does not exist.
int FolderMode(const std::string& path)
{
    // A path that exists but is not a folder also gives -1. The mask drops the file type, so the
    // result compares directly with an octal mode such as 0700.
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return -1;
    return static_cast<int>(info.st_mode & 0777);
}

// The number of entries in a folder.
int EntryCount(const std::string& path)
{
    // The iterator does not descend into subfolders and leaves out "." and "..", so 0 means a
    // truly empty folder. It throws when the folder is missing.
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path))
        ++count;
    return count;
}

// Runs the test body with the process in a scratch current folder, restoring it afterwards.
class ScopedCurrentFolder
{
public:
    // The old folder is read in the initialiser, before the body changes it. Declare this object
    // after the TempFolder it enters, so that the process has left that folder by the time
    // TempFolder is destroyed.
    explicit ScopedCurrentFolder(const std::string& path) : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

TEST(GetPluginDataFolder, IsTheModuleBaseNameWithDataNextToTheModuleFile)
{
    struct Case
    {
        const char* module;
        const char* folder;
    };
    // Only the last extension of the file name is removed: "Two.dots.so" becomes "Two.dots data".
    // A name without an extension is kept whole, and the dot in the folder "x.y" is not mistaken
    // for one.
    const Case cases[] = {
        {"/b/Ambrel.aaxplugin/Contents/Linux/Ambrel.so", "/b/Ambrel.aaxplugin/Contents/Linux/Ambrel data"},
        {"/b/Contents/Linux/Festor", "/b/Contents/Linux/Festor data"},
        {"/b/x.y/Two.dots.so", "/b/x.y/Two.dots data"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.module);
        EXPECT_EQ(Take(GetPluginDataFolder(c.module)), c.folder);
    }
}

TEST(GetUserPreferencesFolder, IsXdgConfigHomeOrTheConfigFolderOfHomeAndNeverRelative)
{
    struct Case
    {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // An absolute XDG_CONFIG_HOME wins. An empty or relative one counts as unset and HOME is used,
    // without doubling the slash of "/h/". When neither is absolute the result is null, which Take
    // shows as "<null>".
    const Case cases[] = {
        {"/x/config", "/h", "/x/config"},
        {nullptr, "/h", "/h/.config"},
        {"", "/h/", "/h/.config"},
        {"relative/config", "/h", "/h/.config"},
        {nullptr, nullptr, "<null>"},
        {nullptr, "relative", "<null>"},
        {"", "", "<null>"},
    };
    for (const Case& c : cases)
    {
        // Null is spelled out because a null pointer cannot be appended to a std::string.
        SCOPED_TRACE(std::string("XDG_CONFIG_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Take(GetUserPreferencesFolder()), c.folder);
    }
}

TEST(MakeFolderPath, CreatesMissingLevelsPrivateAndLeavesExistingOnesAlone)
{
    TempFolder temp;
    // The root does not exist yet, so this one call has to create three levels, and the modes
    // below are checked on all three.
    const std::string root = temp.File("prefs");
    EXPECT_EQ(Take(MakeFolderPath(root.c_str(), "Morvik Audio", "Ambrel")), root + "/Morvik Audio/Ambrel");
    EXPECT_EQ(FolderMode(root), 0700);
    EXPECT_EQ(FolderMode(root + "/Morvik Audio"), 0700);
    EXPECT_EQ(FolderMode(root + "/Morvik Audio/Ambrel"), 0700);

    // An existing tree keeps its modes and content.
    ASSERT_EQ(chmod((root + "/Morvik Audio").c_str(), 0755), 0);
    std::ofstream(root + "/Morvik Audio/Ambrel/global.pref") << "kept";
    EXPECT_EQ(Take(MakeFolderPath(root.c_str(), "Morvik Audio", "Ambrel")), root + "/Morvik Audio/Ambrel");
    EXPECT_EQ(FolderMode(root + "/Morvik Audio"), 0755);
    EXPECT_TRUE(Core::CFilePath::Exists((root + "/Morvik Audio/Ambrel/global.pref").c_str()));
}

TEST(MakeFolderPath, WithoutARootCreatesNothingInTheCurrentFolder)
{
    TempFolder temp;
    // The process sits in an empty folder, so a path built from a missing root, which would be
    // relative, would leave an entry there.
    ScopedCurrentFolder current(temp.Path());
    EXPECT_EQ(Take(MakeFolderPath(nullptr, "Morvik Audio", "Ambrel")), "<null>");
    EXPECT_EQ(Take(MakeFolderPath("", "Morvik Audio", "Ambrel")), "<null>");
    EXPECT_EQ(EntryCount(temp.Path()), 0);
}

TEST(CAudioPluginDllFilePaths, PutsTheDataFilesNextToTheModuleAndThePreferencesUnderTheUserFolder)
{
    TempFolder temp;
    // Both variables are set before the paths object is built. HOME points to a folder that does
    // not exist, which lets the last check show that it is not touched when XDG_CONFIG_HOME is
    // usable.
    ScopedEnv home("HOME", temp.File("home").c_str());
    ScopedEnv xdg("XDG_CONFIG_HOME", temp.File("config").c_str());

    // The expected paths start from the module this test is linked into. The base name is appended
    // straight to the directory, which therefore has to end with its separator.
    const std::string module = System::CModuleInfo::FromAddress(nullptr).GetPath();
    const std::string baseName = Take(Core::CFilePath(module.c_str()).GetBaseName());
    const std::string data = Take(Core::CFilePath(module.c_str()).GetDirectory()) + baseName + " data";
    const std::string preferences = temp.File("config") + "/Morvik Audio/" + baseName;

    CAudioPluginDllFilePaths paths;
    EXPECT_EQ(std::string(paths.GetModelFile()), data + "/Model/model.model");
    EXPECT_EQ(std::string(paths.GetSharedModelFile()), data + "/Model/shared.model");
    EXPECT_EQ(std::string(paths.GetManualFile()), data + "/manual.pdf");
    EXPECT_EQ(std::string(paths.GetFactorySkinFile()), data + "/Skins/default.xml");
    EXPECT_EQ(std::string(paths.GetFactoryPresetsFile()), data + "/Presets/factory.presets");
    EXPECT_EQ(std::string(paths.GetLegalFolder()), data + "/Legal");
    EXPECT_EQ(std::string(paths.GetGlobalPreferencesFile()), preferences + "/global.pref");
    EXPECT_EQ(FolderMode(temp.File("config")), 0700);
    EXPECT_EQ(FolderMode(preferences), 0700);
    EXPECT_FALSE(Core::CFilePath::Exists(data.c_str())) << "the data folder is not created";
    EXPECT_FALSE(Core::CFilePath::Exists(temp.File("home").c_str()));
}

TEST(CAudioPluginDllFilePaths, WithoutAUserPreferencesFolderHasNoPreferencesFile)
{
    TempFolder temp;
    ScopedCurrentFolder current(temp.Path());
    ScopedEnv home("HOME", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);

    CAudioPluginDllFilePaths paths;
    // A missing preferences folder gives an empty string rather than null. The model file keeps
    // its path, since that depends on the module and not on the user's environment.
    EXPECT_STREQ(paths.GetGlobalPreferencesFile(), "");
    EXPECT_STRNE(paths.GetModelFile(), "");
    EXPECT_EQ(EntryCount(temp.Path()), 0) << "nothing is created in the current folder";
}

} // namespace
} // namespace Orvex::Audio::Plugin
