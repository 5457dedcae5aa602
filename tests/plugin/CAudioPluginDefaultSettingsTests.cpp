/*
 * Checks the plug-in's shared default settings against real files in a temporary folder. A test
 * typically sizes the setting lists from parameter descriptions, writes or saves a preferences
 * file, loads it, and compares copies of the settings with expected values. Sizing comes before
 * loading because the stored lists are read into positions that must already exist. The helpers at
 * the top build parameters, paths and file text, and the fixture ties one settings object to one
 * preferences file. The last two tests build their own objects because they need file names the
 * fixture does not offer.
 */
#include "audio/plugin/AudioPluginFolders.h"
#include "audio/plugin/CAudioPluginDefaultSettings.h"
#include "audio/plugin/CAudioPluginFilePathsBase.h"
#include "core/CFilePath.h"
#include "tests/plugin/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Orvex::Audio::Plugin {
namespace {

using namespace DataModel::Objects;
using Testing::EventLog;
using Testing::Printed;
using Testing::Take;
using Testing::TempFolder;

using CParamInfos = CoreUtilities::TDynamicCollection<
    CParamInfo, IConstParamInfo, Containers::IVector<IConstParamInfo>,
    Core::TDynamicVector<CParamInfo, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<CParamInfo>>>;

// n descriptions, parameter i ranging from -i to i + 1.
CParamInfos Params(int n)
{
    // The collection starts with n elements, so the loop fills them in place through the raw data
    // pointer and n = 0 simply gives an empty collection.
    CParamInfos params(n);
    for (int i = 0; i < n; ++i)
    {
        // Every index gets a different range, so a setting that took its range from the wrong
        // parameter shows up. For i = 0 the minimum is negative zero, which compares equal to 0.
        params.GetElements().GetData()[i].SetMin(-static_cast<float>(i));
        params.GetElements().GetData()[i].SetMax(static_cast<float>(i + 1));
    }
    return params;
}

// Paths with a preferences file of the test's choice and the module's real data folder.
class CTestPaths : public CAudioPluginFilePathsBase
{
public:
    // The base's path members are assigned in the body, and an empty preferencesFile is a valid
    // choice that stands for having no file.
    explicit CTestPaths(const std::string& preferencesFile)
    {
        // The folder comes first because the default skin path below is built from it.
        dataFolder = Take(GetPluginDataFolder());
        m_globalPreferencesFile = preferencesFile.c_str();
        m_defaultSkinFile = (dataFolder + "/Skins/default.xml").c_str();
    }
    std::string dataFolder;
};

// A file that cannot be opened gives an empty string, so comparing the result with the expected
// text also detects a missing file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier content. The temporary stream is closed at the end of the statement, so the
// text is on disk before the next call loads it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The compact text of a saved preferences file.
std::string SavedText(const std::string& path)
{
    // The name given here does not show in the result: loading replaces it with the root element
    // of the file, which is why the expected texts begin with GlobalSettings.
    Serialization::CXmlDataObject object("Root", 0);
    if (!object.LoadFromFile(path.c_str()))
        return "<unreadable>";
    return Printed(object);
}

// Builds the inside of one CC setting element in the order Save writes it. The range and curve are
// passed as text, so a test fixes the exact spelling in the file and can also supply values that
// must be refused.
std::string Record(int channel, int number, bool enabled, const char* curve, const char* min, const char* max)
{
    return "<channel>" + std::to_string(channel) + "</channel><version>1</version><number>" + std::to_string(number) +
           "</number><enabled>" + (enabled ? "1" : "0") + "</enabled><curve>" + curve + "</curve><min>" + min +
           "</min><max>" + max + "</max>";
}

// Gives each test a fresh folder, path object and settings object, so no preferences file exists
// until the test writes or saves one.
class DefaultSettingsTest : public ::testing::Test
{
protected:
    DefaultSettingsTest() : paths(temp.File("global.pref")), settings(&paths)
    {
        // This is the rate Load falls back to when the file has no acceptable one. It does not
        // change the current rate, which the notification test relies on.
        settings.SetDefaultOutputRefreshRate(60.0);
    }

    // Besides the two CC lists this sizes the automation list, which has one entry per output.
    void Size(int inputs, int outputs) { settings.SetParamsInfo(Params(inputs), Params(outputs)); }

    // The getter fills a collection the caller has sized, so n should match the count given to
    // Size. The result is a snapshot that later changes to the settings do not touch.
    CMIDICCSettingsCollection Inputs(int n)
    {
        CMIDICCSettingsCollection copy(n);
        settings.GetInputCCSettings(copy);
        return copy;
    }
    CMIDICCSettingsCollection Outputs(int n)
    {
        CMIDICCSettingsCollection copy(n);
        settings.GetOutputCCSettings(copy);
        return copy;
    }
    // Here n is the number of outputs, as inputs have no automation setting.
    CAutomationSettingsCollection Automation(int n)
    {
        CAutomationSettingsCollection copy(n);
        settings.GetOutputAutomationSettings(copy);
        return copy;
    }
    std::string SkinFile()
    {
        char* path = nullptr;
        settings.GetSkinFile(path);
        return Take(path);
    }

    // The order of these members matters: paths takes its file name from temp, and settings is
    // given the address of paths. Members are destroyed in reverse, so the folder goes last.
    TempFolder temp;
    CTestPaths paths;
    CAudioPluginDefaultSettings settings;
};

// Covers the numbering of the defaults and then the reset of values that were changed before Load.
TEST_F(DefaultSettingsTest, WithoutAFileLoadsTheNumberedDisabledDefaults)
{
    struct Case
    {
        bool input;
        int count;
        int index;
        int channel;
        int controller;
    };
    // Up to 128 inputs use channel 0 and controller i. With more, input i gets channel 1 + i / 128
    // and controller i % 128: of 130, input 129 lands on channel 2, controller 1. After 16
    // channels the numbering wraps, so input 2048 is back at channel 1, controller 0. Outputs
    // count from slot i + 1, so output 127 gives 128, which is channel 2, controller 0.
    const Case cases[] = {
        {true, 3, 0, 0, 0},          {true, 3, 1, 0, 1},        {true, 3, 2, 0, 2},      {true, 128, 127, 0, 127},
        {true, 130, 0, 1, 0},        {true, 130, 127, 1, 127},  {true, 130, 128, 2, 0},  {true, 130, 129, 2, 1},
        {true, 2049, 2047, 16, 127}, {true, 2049, 2048, 1, 0},  {false, 2, 0, 1, 1},     {false, 2, 1, 1, 2},
        {false, 128, 0, 1, 1},       {false, 128, 126, 1, 127}, {false, 128, 127, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.input ? "input " : "output ") + std::to_string(c.index) + " of " +
                     std::to_string(c.count));
        // The list not under test gets a single parameter. Sizing again for every case reuses the
        // same settings object with both larger and smaller counts.
        Size(c.input ? c.count : 1, c.input ? 1 : c.count);
        // False reports that nothing was read, yet the call still puts the defaults in place, as
        // the checks below show.
        EXPECT_FALSE(settings.Load()) << "there is no file";
        CMIDICCSettingsCollection copy = c.input ? Inputs(c.count) : Outputs(c.count);
        const IMIDICCSetting& s = copy.GetAt(c.index);
        EXPECT_EQ(s.GetChannel(), c.channel);
        EXPECT_EQ(s.GetController(), c.controller);
        EXPECT_FALSE(s.IsEnabled());
        // The range is not stored in a default of its own but follows the parameter description
        // from Params.
        EXPECT_EQ(s.GetMin(), -static_cast<float>(c.index));
        EXPECT_EQ(s.GetMax(), static_cast<float>(c.index + 1));
        EXPECT_EQ(s.GetCurve(), eParamValueCurveLinear);
    }
    Size(3, 2);
    // Values other than the defaults are set first, so the checks after Load prove a reset and not
    // just an untouched object.
    settings.SetOutputRefreshRate(20.0);
    settings.SetSkinFile("/somewhere/else.xml");
    settings.Load();
    EXPECT_EQ(SkinFile(), paths.dataFolder + "/Skins/default.xml");
    EXPECT_EQ(settings.GetOutputRefreshRate(), 60.0);
    CAutomationSettingsCollection automation = Automation(2);
    EXPECT_FALSE(automation.GetAt(0).IsEnabled());
    EXPECT_FALSE(automation.GetAt(1).IsEnabled());
}

// Compares the entire text, so a change in element order, number format or nesting fails here. The
// skin lies inside the data folder and is therefore written relative to it.
TEST_F(DefaultSettingsTest, SaveWritesVersionThreeWithItsSixElementsInOrder)
{
    Size(1, 1);
    // There is no file yet, so this call only fills in the defaults that Save then writes.
    settings.Load();
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(SavedText(paths.GetGlobalPreferencesFile()),
              "<GlobalSettings><version>3</version><skinFile>Skins/default.xml</skinFile>"
              "<inputCCSettings><itemCount>1</itemCount><item0>" +
                  Record(0, 0, false, "Linear", "0", "1") +
                  "</item0></inputCCSettings>"
                  "<outputCCSettings><itemCount>1</itemCount><item0>" +
                  Record(1, 1, false, "Linear", "0", "1") +
                  "</item0></outputCCSettings>"
                  "<outputAutomationSettings><itemCount>1</itemCount><item0><version>1</version>"
                  "<enabled>0</enabled></item0></outputAutomationSettings>"
                  "<outputRefreshRate>60</outputRefreshRate></GlobalSettings>");
    // A successful save must leave no temporary file beside the preferences file.
    EXPECT_FALSE(Core::CFilePath::Exists((temp.File("global.pref.tmp")).c_str()));
}

TEST_F(DefaultSettingsTest, ReadsWhatItSaved)
{
    Size(2, 2);
    settings.Load();
    CMIDICCSettingsCollection inputs = Inputs(2);
    // Only element 1 is changed, to a state and curve that differ from the defaults, so finding
    // them again means they came from the file.
    inputs.GetAtMutable(1).SetEnabled(true);
    inputs.GetAtMutable(1).SetCurve(eParamValueCurveExp2);
    settings.SetInputCCSettings(inputs);
    CAutomationSettingsCollection automation(2);
    settings.SetOutputAutomationSettings(automation);
    settings.SetOutputRefreshRate(30.0);
    ASSERT_TRUE(settings.Save());

    // A second object shares nothing with the first but the paths, so whatever it returns has
    // passed through the file. It needs its own parameter descriptions before Load.
    CAudioPluginDefaultSettings reread(&paths);
    reread.SetParamsInfo(Params(2), Params(2));
    // True is expected because Save wrote every entry that Load looks for.
    EXPECT_TRUE(reread.Load());
    CMIDICCSettingsCollection readInputs(2);
    reread.GetInputCCSettings(readInputs);
    EXPECT_TRUE(readInputs.GetAt(1).IsEnabled());
    EXPECT_EQ(readInputs.GetAt(1).GetCurve(), eParamValueCurveExp2);
    EXPECT_EQ(reread.GetOutputRefreshRate(), 30.0);
}

// Automation is read from version 2 on and the refresh rate from version 3 on. A missing version
// counts as older than both, and a newer one such as 4 is read like 3.
TEST_F(DefaultSettingsTest, OlderVersionsIgnoreTheEntriesTheyDidNotHave)
{
    struct Case
    {
        const char* version; // null: no version entry
        bool automationRead;
        bool rateRead;
    };
    const Case cases[] = {
        {nullptr, false, false}, {"1", false, false}, {"2", true, false}, {"3", true, true}, {"4", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version ? c.version : "(no version)");
        const std::string version = c.version ? std::string("<version>") + c.version + "</version>" : "";
        // The same two entries are present for every version, so only the version decides whether
        // they are used. The root name Other shows that Load does not depend on it.
        WriteFile(paths.GetGlobalPreferencesFile(),
                  "<Other>" + version +
                      "<outputAutomationSettings><itemCount>1</itemCount><item0><version>1</version><enabled>1"
                      "</enabled></item0></outputAutomationSettings><outputRefreshRate>25</outputRefreshRate>"
                      "</Other>");
        Size(1, 1);
        settings.Load();
        EXPECT_EQ(Automation(1).GetAt(0).IsEnabled(), c.automationRead);
        EXPECT_EQ(settings.GetOutputRefreshRate(), c.rateRead ? 25.0 : 60.0);

        // Saving right after writes the whole current form.
        ASSERT_TRUE(settings.Save());
        const std::string saved = SavedText(paths.GetGlobalPreferencesFile());
        // Each search starts where the previous element was found, so an element standing before
        // its predecessor is not found. If one is missing, the position stays put and the
        // remaining elements are still checked.
        size_t at = 0;
        for (const char* element : {"<version>3</version>", "<skinFile>", "<inputCCSettings>", "<outputCCSettings>",
                                    "<outputAutomationSettings>", "<outputRefreshRate>"})
        {
            const size_t found = saved.find(element, at);
            EXPECT_NE(found, std::string::npos) << element << " in " << saved;
            at = found == std::string::npos ? at : found;
        }
    }
}

// The file claims five items, holds three, and the list has four places. Places 0 to 2 take the
// stored records and place 3 keeps its default; the stored count neither stretches nor blocks the
// reading.
TEST_F(DefaultSettingsTest, ReadsListsPositionByPositionWhateverTheStoredCount)
{
    std::string items;
    for (int i = 0; i < 3; ++i)
        items += "<item" + std::to_string(i) + ">" + Record(5, 20 + i, true, "Square", "0", "1") + "</item" +
                 std::to_string(i) + ">";
    WriteFile(paths.GetGlobalPreferencesFile(), "<GlobalSettings><version>3</version><inputCCSettings><itemCount>5"
                                                "</itemCount>" +
                                                    items + "</inputCCSettings></GlobalSettings>");
    Size(4, 0);
    // A false result means incomplete, not rejected: the items that were found have been applied.
    EXPECT_FALSE(settings.Load()) << "item 3 and other entries are missing";
    CMIDICCSettingsCollection inputs = Inputs(4);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(inputs.GetAt(i).GetController(), 20 + i);
        EXPECT_EQ(inputs.GetAt(i).GetCurve(), eParamValueCurveSquare);
    }
    EXPECT_EQ(inputs.GetAt(3).GetChannel(), 0) << "item 3 keeps its default";
    EXPECT_EQ(inputs.GetAt(3).GetController(), 3);
    EXPECT_FALSE(inputs.GetAt(3).IsEnabled());
}

// A record is taken or refused as a whole: with channel 99, its controller 3 and its enabled flag
// are dropped too, leaving output 0 at channel 1, controller 1, disabled. Channel 16 and
// controller 127 are the highest values and are accepted. The list has no item count, which does
// not stop the reading.
TEST_F(DefaultSettingsTest, AStoredSettingOutOfMidiRangeKeepsItsDefault)
{
    WriteFile(paths.GetGlobalPreferencesFile(), "<GlobalSettings><version>3</version><outputCCSettings><item0>" +
                                                    Record(99, 3, true, "Linear", "0", "1") + "</item0><item1>" +
                                                    Record(2, 200, true, "Linear", "0", "1") + "</item1><item2>" +
                                                    Record(16, 127, true, "Linear", "0", "1") +
                                                    "</item2></outputCCSettings></GlobalSettings>");
    Size(1, 3);
    EXPECT_FALSE(settings.Load());
    CMIDICCSettingsCollection outputs = Outputs(3);
    EXPECT_EQ(outputs.GetAt(0).GetChannel(), 1);
    EXPECT_EQ(outputs.GetAt(0).GetController(), 1);
    EXPECT_FALSE(outputs.GetAt(0).IsEnabled());
    EXPECT_EQ(outputs.GetAt(1).GetController(), 2);
    EXPECT_FALSE(outputs.GetAt(1).IsEnabled());
    EXPECT_EQ(outputs.GetAt(2).GetChannel(), 16);
    EXPECT_EQ(outputs.GetAt(2).GetController(), 127);
    EXPECT_TRUE(outputs.GetAt(2).IsEnabled());
}

TEST_F(DefaultSettingsTest, AcceptsAStoredRefreshRateOnlyFromOneToFiveHundred)
{
    struct Case
    {
        const char* rate;
        double expected;
    };
    // Both limits are inclusive. The rate 0 follows the accepted 500 and must give 60, so a
    // refused value leads to the default and not to the rate of the previous load. NaN compares
    // false with everything, so a range check has to be phrased to refuse it.
    const Case cases[] = {{"25", 25.0},  {"1", 1.0},    {"500", 500.0}, {"0", 60.0},   {"0.5", 60.0},
                          {"501", 60.0}, {"-20", 60.0}, {"nan", 60.0},  {"inf", 60.0}, {"fast", 60.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        WriteFile(paths.GetGlobalPreferencesFile(), std::string("<GlobalSettings><version>3</version>"
                                                                "<outputRefreshRate>") +
                                                        c.rate + "</outputRefreshRate></GlobalSettings>");
        Size(0, 0);
        settings.Load();
        EXPECT_EQ(settings.GetOutputRefreshRate(), c.expected);
    }
}

TEST_F(DefaultSettingsTest, StoresASkinInsideTheDataFolderRelativeToIt)
{
    struct Case
    {
        std::string skin;
        std::string stored;
        std::string readBack;
    };
    std::string upper = paths.dataFolder;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold in a non-ASCII path.
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The second case mixes a doubled slash with a backslash: both are normalized before the
    // folder is compared, so the stored text and the path read back have single forward slashes.
    const Case cases[] = {
        {paths.dataFolder + "/Skins/dark.xml", "Skins/dark.xml", paths.dataFolder + "/Skins/dark.xml"},
        {paths.dataFolder + "//Skins\\dark.xml", "Skins/dark.xml", paths.dataFolder + "/Skins/dark.xml"},
        // Another folder on a case-sensitive file system: kept whole, read back as itself.
        {upper + "/Skins/dark.xml", upper + "/Skins/dark.xml", upper + "/Skins/dark.xml"},
        {"/elsewhere/my skin.xml", "/elsewhere/my skin.xml", "/elsewhere/my skin.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        Size(0, 0);
        settings.SetSkinFile(c.skin.c_str());
        ASSERT_TRUE(settings.Save());
        const std::string saved = SavedText(paths.GetGlobalPreferencesFile());
        EXPECT_NE(saved.find("<skinFile>" + c.stored + "</skinFile>"), std::string::npos) << saved;
        // Loading from the file just saved joins a relative skin to the data folder again, while
        // an absolute one is returned unchanged.
        settings.Load();
        EXPECT_EQ(SkinFile(), c.readBack);
    }
}

TEST_F(DefaultSettingsTest, SetOutputRefreshRateNotifiesOnlyAStoredChange)
{
    EventLog log;
    log.Listen(settings.GetOutputRefreshRateChangedEvent(), "rate");
    // The current rate is already 50 here, since the fixture's 60 only applies on Load, so setting
    // it again must stay silent.
    settings.SetOutputRefreshRate(50.0);
    EXPECT_TRUE(log.entries.empty());
    // NaN is unequal even to itself, so a plain comparison with the old rate would take it for a
    // change. It must be neither stored nor announced.
    settings.SetOutputRefreshRate(std::nan(""));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(settings.GetOutputRefreshRate(), 50.0);
    settings.SetOutputRefreshRate(25.0);
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(settings.GetOutputRefreshRate(), 25.0);
}

// Reads the group again from inside its event, as instances do.
class CRereader : public virtual Core::ICommand
{
public:
    // The copy has four places to match the four inputs of the test that uses this class.
    explicit CRereader(CAudioPluginDefaultSettings& settings) : settings(settings), copy(4) {}
    void Execute() override
    {
        // Reading during the notification records what a listener sees at that moment, so the new
        // values must be stored before the event is raised.
        settings.GetInputCCSettings(copy);
        ++calls;
    }
    CAudioPluginDefaultSettings& settings;
    CMIDICCSettingsCollection copy;
    int calls = 0;
};

TEST_F(DefaultSettingsTest, SetInputCCSettingsWithAShorterVectorChangesTheFirstElementsAndNotifiesOnce)
{
    Size(4, 0);
    settings.Load();
    CRereader rereader(settings);
    // Connected after Load, so that the count covers the one setter call alone.
    settings.GetInputCCSettingsChangedEvent().Connect(&rereader);

    CMIDICCSettingsCollection two(2);
    two.GetAtMutable(0).SetController(90);
    two.GetAtMutable(1).SetController(91);
    settings.SetInputCCSettings(two);
    // The listener is a local object while the settings belong to the fixture, so it must be
    // disconnected before it goes out of scope.
    settings.GetInputCCSettingsChangedEvent().Disconnect(&rereader);

    EXPECT_EQ(rereader.calls, 1);
    EXPECT_EQ(rereader.copy.GetAt(0).GetController(), 90);
    EXPECT_EQ(rereader.copy.GetAt(1).GetController(), 91);
    // The vector had two elements, so inputs 2 and 3 keep their default controllers 2 and 3.
    EXPECT_EQ(rereader.copy.GetAt(2).GetController(), 2);
    EXPECT_EQ(rereader.copy.GetAt(3).GetController(), 3);
}

// Save can fail because the parent folder does not exist or because the target name is itself a
// folder. In both cases it must return false and leave what is on disk alone.
TEST(CAudioPluginDefaultSettings, SaveReportsAFileItCouldNotWriteAndKeepsTheEarlierOne)
{
    TempFolder temp;
    std::filesystem::create_directory(temp.File("folder"));
    // A file inside makes the folder non-empty, so replacing or clearing the folder would be
    // noticed by the content check at the end.
    WriteFile(temp.File("folder/inside"), "kept");
    struct Case
    {
        std::string file;
    };
    const Case cases[] = {{temp.File("missing/global.pref")}, {temp.File("folder")}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        CTestPaths paths(c.file);
        CAudioPluginDefaultSettings settings(&paths);
        EXPECT_FALSE(settings.Save());
    }
    EXPECT_EQ(ReadFile(temp.File("folder/inside")), "kept");
    EXPECT_FALSE(Core::CFilePath::Exists(temp.File("folder.tmp").c_str()));
}

TEST(CAudioPluginDefaultSettings, WithoutAPreferencesFileLoadsAndSavesNothing)
{
    TempFolder temp;
    const std::filesystem::path old = std::filesystem::current_path();
    // The working folder becomes the empty temporary one, so a file created under a relative name,
    // such as a bare suffix added to the empty path, would land there and be found by the last
    // check.
    std::filesystem::current_path(temp.Path());
    {
        CTestPaths paths("");
        CAudioPluginDefaultSettings settings(&paths);
        settings.SetParamsInfo(Params(2), Params(1));
        CMIDICCSettingsCollection inputs(2);
        // Enabled differs from the default, so it shows whether Load resets. With a file name but
        // no file Load restores the defaults; with no name at all it leaves the settings as they
        // are.
        inputs.GetAtMutable(0).SetEnabled(true);
        settings.SetInputCCSettings(inputs);
        EXPECT_FALSE(settings.Load());
        CMIDICCSettingsCollection copy(2);
        settings.GetInputCCSettings(copy);
        EXPECT_TRUE(copy.GetAt(0).IsEnabled()) << "Load changes nothing";
        EXPECT_FALSE(settings.Save());
    }
    // The working folder belongs to the whole process, so it is put back before later tests run
    // and before the temporary folder is removed.
    std::filesystem::current_path(old);
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

} // namespace
} // namespace Orvex::Audio::Plugin
