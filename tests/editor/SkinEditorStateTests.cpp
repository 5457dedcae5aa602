// The skin editor's state inside the plug-in state: the skin choice, paths relative to the data
// folder, the kept skin state, reloading on a read, and Open leaving the instance alone.

#include "SkinEditorTestSupport.h"

#include "SkinEngine/LookupObject.h"
#include "SkinEngine/SkinModelObjectTypes.h"
#include "core/CCharString.h"
#include "serialization/CMemDataObject.h"

#include <memory>

using namespace EditorTest;
using Orvex::Serialization::CMemDataObject;

namespace {

// The folder name comes as a char array that the caller must free, hence the unique_ptr. A null
// result becomes an empty string, which the test rejects before it builds paths from it.
std::string DataFolder()
{
    std::unique_ptr<char[]> folder(Orvex::Audio::Plugin::GetPluginDataFolder());
    return folder ? folder.get() : "";
}

std::string ReadText(const CMemDataObject& state, const char* name)
{
    char* text = nullptr;
    if (!state.ReadString(name, text))
        return "<none>";
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

/// Counts its runs.
struct CCounter : public Orvex::Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

/// A skin with a persistent parameter "level" (default 0.25) in its model.
std::string PersistentSkin(int width, int height)
{
    return PlainSkin(width, height, "#102030",
                     "<MODEL><PARAM id=\"level\" min=\"0\" max=\"1\" default=\"0.25\" persistent=\"true\"/></MODEL>");
}

} // namespace

TEST_F(SkinEditorTest, FollowingTheGlobalSkinWritesUseDefaultAndNoSkinFile)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    ASSERT_TRUE(Editor().Open(HostView()));
    CMemDataObject state;
    ASSERT_TRUE(Editor().Serialize(state));
    bool useDefault = false;
    EXPECT_TRUE(state.ReadBool("useDefault", useDefault));
    EXPECT_TRUE(useDefault);
    // A state that follows the global skin carries no path at all, so it does not tie the preset
    // to the file that happens to be global now.
    EXPECT_EQ("<none>", ReadText(state, "skinFile"));
    int version = 0;
    EXPECT_TRUE(state.ReadInt("version", version)) << "the skin window's state follows";
}

TEST_F(SkinEditorTest, APresetSkinIsWrittenRelativeOnlyInsideTheDataFolderAsSpelledAndReadBackWhole)
{
    const std::string data = DataFolder();
    ASSERT_FALSE(data.empty());
    // The + 1 keeps the slash in parent and leaves it out of the folder name: "/a/My data" splits
    // into "/a/" and "My data".
    const std::string parent = data.substr(0, data.rfind('/') + 1);
    std::string otherCase = data.substr(data.rfind('/') + 1);
    // size() - 4 is the first letter of a four-letter last word, so the folder name must have at
    // least four characters.
    otherCase[otherCase.size() - 4] = 'D'; // "... Data": another folder on this file system
    struct Row
    {
        const char* name;
        std::string path;
        std::string written;
    };
    // None of these skin files is written to disk. The editor stays closed, so only the handling
    // of the paths is tested, not the loading.
    const Row rows[] = {
        {"inside the data folder", data + "/Skins/dark.xml", "Skins/dark.xml"},
        {"in a folder that differs in letter case", parent + otherCase + "/Skins/dark.xml",
         parent + otherCase + "/Skins/dark.xml"},
        {"elsewhere", "/opt/skins/dark.xml", "/opt/skins/dark.xml"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CMemDataObject preset;
        WritePresetState(preset, row.path);
        ASSERT_TRUE(Editor().Deserialize(preset));
        EXPECT_FALSE(Editor().IsUsingGlobalSkin());
        EXPECT_EQ(row.path, Editor().GetSkinFilePath());

        CMemDataObject written;
        ASSERT_TRUE(Editor().Serialize(written));
        EXPECT_EQ(row.written, ReadText(written, "skinFile"));
        // For the first row this reads "Skins/dark.xml", which must be joined to the data folder
        // again; the other two rows are already full paths.
        ASSERT_TRUE(Editor().Deserialize(written));
        EXPECT_EQ(row.path, Editor().GetSkinFilePath()) << "read back as the full path";
    }
}

TEST_F(SkinEditorTest, ReadingTheSameChoiceKeepsTheSkinAndAnotherPathReloadsIt)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    WriteFile(ModuleFile("wide.xml"), PlainSkin(500, 120));
    ASSERT_TRUE(Editor().Open(HostView()));
    CCounter loads;
    // Connected after Open, so the first load is not counted.
    Editor().GetSkinWindow().GetLoadedChangedEvent().ConnectRef(loads);

    CMemDataObject same;
    // The editor writes this state itself, so reading it back changes neither flag nor path, and
    // the loaded skin must not be touched.
    ASSERT_TRUE(Editor().Serialize(same));
    ASSERT_TRUE(Editor().Deserialize(same));
    EXPECT_EQ(0, loads.count) << "the same flag and path";

    CMemDataObject other;
    WritePresetState(other, ModuleFile("wide.xml"));
    ASSERT_TRUE(Editor().Deserialize(other));
    EXPECT_EQ(2, loads.count) << "unloaded, then loaded";
    EXPECT_EQ(500, Editor().GetSize().width);
    EXPECT_TRUE(ModalRequests().empty());
    // loads is a local connected by reference, while the editor lives on until the fixture is
    // destroyed. Left connected, a later unload would call into a dead object.
    Editor().GetSkinWindow().GetLoadedChangedEvent().Disconnect(&loads);
}

TEST_F(SkinEditorTest, APresetNamingAMissingSkinWhileOpenFallsBackAndSaysSo)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    ASSERT_TRUE(Editor().Open(HostView()));
    // Deserialize runs the dialogs itself, so their answers must be queued first: the error, the
    // cancelled choice of a skin, then the notice about the global skin.
    AnswerAlert();
    AnswerOpenPanel(nullptr);
    AnswerAlert();
    CMemDataObject preset;
    WritePresetState(preset, ModuleFile("missing.xml"));
    EXPECT_TRUE(Editor().Deserialize(preset)) << "the state was read";
    EXPECT_EQ(
        (std::vector<std::string>{"alert|Error|Could not load skin. Please choose a valid skin file.",
                                  "open|Choose skin for current preset|", "alert|Information|Loading global skin."}),
        ModalRequests());
    EXPECT_TRUE(Editor().GetSkinWindow().IsLoaded()) << "not a blank editor";
    EXPECT_TRUE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), Editor().GetSkinFilePath());
}

TEST_F(SkinEditorTest, AStateThatDoesNotReadIsRefusedAndChangesNothing)
{
    CMemDataObject preset;
    WritePresetState(preset, ModuleFile("mine.xml"));
    // Starting from a preset with its own skin makes a half-applied state visible: the flag would
    // turn true or the path would change. The file need not exist, as the editor stays closed.
    ASSERT_TRUE(Editor().Deserialize(preset));
    struct Row
    {
        const char* name;
        std::function<void(CMemDataObject&)> write;
    };
    // Each state breaks off at a different point: the first says that the preset has its own skin
    // but names none, the second has flag and version but lacks the "state" object.
    const Row rows[] = {
        {"no skin file", [](CMemDataObject& s) { s.WriteBool("useDefault", false); }},
        {"no skin window state",
         [](CMemDataObject& s) {
             // The opposite of the editor's present flag, so taking it over before the missing
             // object is noticed would fail the check below.
             s.WriteBool("useDefault", true);
             s.WriteInt("version", 2);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CMemDataObject bad;
        row.write(bad);
        EXPECT_FALSE(Editor().Deserialize(bad));
        EXPECT_FALSE(Editor().IsUsingGlobalSkin());
        EXPECT_EQ(ModuleFile("mine.xml"), Editor().GetSkinFilePath());
    }
}

TEST_F(SkinEditorTest, AnEmptyStateFollowsTheGlobalSkinAndForgetsTheKeptSkinState)
{
    // Both skins declare a persistent "level", so a value kept from mine.xml could also land in
    // the factory skin. With different ids the last check would prove nothing.
    WriteFile(FactorySkin(), PersistentSkin(300, 200));
    WriteFile(ModuleFile("mine.xml"), PersistentSkin(200, 100));
    CMemDataObject preset;
    WritePresetState(preset, ModuleFile("mine.xml"));
    ASSERT_TRUE(Editor().Deserialize(preset));
    ASSERT_TRUE(Editor().Open(HostView()));
    // Looks the parameter up anew on each call, because the second Open shows another skin with
    // its own object; a pointer kept from the first must not be used there.
    auto level = [this] {
        return Orvex::SkinEngine::LookupObject<Orvex::SkinEngine::TParamObject>(
            Editor().GetSkinWindow().GetSkinData().GetModel().GetConstAllObjects(), "level", false);
    };
    ASSERT_NE(nullptr, level());
    level()->SetValue(0.75f);
    Editor().Close();

    // A wholly empty state is accepted and means the defaults, unlike a state that has
    // "useDefault" but lacks the entries that belong to it.
    EXPECT_TRUE(Editor().Deserialize(CMemDataObject()));
    EXPECT_TRUE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), Editor().GetSkinFilePath());
    ASSERT_TRUE(Editor().Open(HostView()));
    ASSERT_NE(nullptr, level());
    EXPECT_FLOAT_EQ(0.25f, level()->GetValue()) << "the kept 0.75 is gone";
}

TEST_F(SkinEditorTest, OpenLeavesTheInstanceAloneAndTheSkinShowsAGainMovedAfterTheLastUndoStep)
{
    WriteFile(FactorySkin(),
              PlainSkin(300, 200, "#102030", "<MODEL><EXPOSED_OBJECTS object_ids=\"dsp.input1\"/></MODEL>"));
    CInstance& instance = Instance();
    auto& gain = instance.inputs.GetAtMutable(1);
    auto& history = instance.internals.GetHistoryManager();
    // The two stored steps hold the initial gain and -6. The later move to 3 is in neither, so at
    // Open the gain differs from the current step.
    history.Store();
    gain.SetValue(-6.0f);
    history.Store();
    gain.SetValue(3.0f); // host automation: no undo step

    ASSERT_TRUE(Editor().Open(HostView()));
    EXPECT_FLOAT_EQ(3.0f, gain.GetValue());
    auto* shown = Orvex::SkinEngine::LookupObject<Orvex::SkinEngine::TConstParamObject>(
        Editor().GetSkinWindow().GetSkinData().GetModel().GetConstAllObjects(), "dsp.input1", false);
    ASSERT_NE(nullptr, shown);
    EXPECT_FLOAT_EQ(3.0f, shown->GetValue());

    // Undo goes back to the first step and Redo returns to the second. Had that step kept its old
    // value, Redo would bring back -6 and the automated 3 would be lost.
    history.Undo();
    history.Redo();
    EXPECT_FLOAT_EQ(3.0f, gain.GetValue()) << "the current step was taken again at Open";
}
