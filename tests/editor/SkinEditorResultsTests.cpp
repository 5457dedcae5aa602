// What the skin editor shows and reports: a global skin other than the factory one, another
// preset skin read while open; a refused write is a failed save, also from a host thread; a
// factory skin that is the global one and does not load leaves the preset not following it.

#include "SkinEditorTestSupport.h"

#include "serialization/CMemDataObject.h"

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

using namespace EditorTest;
using Orvex::Serialization::CMemDataObject;

namespace {

/// A memory stream that refuses the entry of one name.
class CRefusingStream : public CMemDataObject
{
public:
    explicit CRefusingStream(const char* refused) : m_refused(refused) {}
    bool WriteBool(const char* name, const bool& value) override
    {
        // A refused name short-circuits: the base class is not called, so the entry is not stored
        // and the caller sees false, as with a failed write.
        return !Refuses(name) && CMemDataObject::WriteBool(name, value);
    }
    bool WriteInt(const char* name, const int& value) override
    {
        return !Refuses(name) && CMemDataObject::WriteInt(name, value);
    }
    bool WriteString(const char* name, const char* value) override
    {
        return !Refuses(name) && CMemDataObject::WriteString(name, value);
    }
    bool WriteObject(const char* name, const Orvex::Serialization::ISerialize& object) override
    {
        return !Refuses(name) && CMemDataObject::WriteObject(name, object);
    }

private:
    bool Refuses(const char* name) const { return std::strcmp(name, m_refused) == 0; }
    const char* m_refused;
};

} // namespace

TEST_F(SkinEditorTest, ASaveWithARefusedEntryFailsAlsoWhenAHostThreadSavesTheShownSkin)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    WriteFile(ModuleFile("mine.xml"), PlainSkin(200, 100));
    CMemDataObject preset;
    WritePresetState(preset, ModuleFile("mine.xml"));
    ASSERT_TRUE(Editor().Deserialize(preset));

    // These are the entries of a preset with its own skin. "skinFile" is written only when the
    // editor does not follow the global skin, which is why the preset is read first; otherwise
    // that round would refuse nothing.
    const char* const entries[] = {"useDefault", "skinFile", "version", "state"};
    for (const char* refused : entries)
    {
        SCOPED_TRACE(refused);
        CRefusingStream stream(refused);
        EXPECT_FALSE(Editor().Serialize(stream));
    }
    CRefusingStream none("");
    EXPECT_TRUE(Editor().Serialize(none));

    // The saves above ran with the editor closed. From here on a skin is shown, and the saves come
    // from another thread.
    ASSERT_TRUE(Editor().Open(HostView()));
    // Covers both rounds together. Its 20 seconds are shorter than the 30 that RunLoopUntil waits,
    // so a deadlock ends the process before join could block for good.
    CWatchdog watchdog(20);
    for (const char* refused : {"skinFile", ""})
    {
        SCOPED_TRACE(std::string("from a host thread, refused: ") + refused);
        CRefusingStream stream(refused);
        // Atomic because this thread polls it while the host thread runs. The plain result needs
        // no such care, as it is read only after join.
        std::atomic<bool> finished{false};
        bool result = false;
        std::thread host([&] {
            result = Editor().Serialize(stream);
            finished = true;
        });
        // This thread has to keep pumping its run loop, so that work which the save hands over to
        // it can run. Joining straight away would block that work.
        EXPECT_TRUE(RunLoopUntil([&] { return finished.load(); }));
        host.join();
        EXPECT_EQ(*refused == '\0', result);
    }
}

TEST_F(SkinEditorTest, AMissingFactorySkinThatIsTheGlobalSkinLeavesThePresetNotFollowingIt)
{
    // The global skin is the factory default.xml, which does not exist.
    Instance().internals.GetConnections().GetDefaultSettings()->SetSkinFile(FactorySkin().c_str());
    // The answers are queued before Open, in the order in which the requests come: the failed
    // load, the cancelled choice of a global skin, then the failed factory skin.
    AnswerAlert();
    AnswerOpenPanel(nullptr);
    AnswerAlert();

    // Open still succeeds: the editor is open although no skin is loaded.
    ASSERT_TRUE(Editor().Open(HostView()));
    EXPECT_EQ((std::vector<std::string>{
                  "alert|Error|Could not load skin. Please choose a valid skin file.", "open|Choose global skin|",
                  "alert|Error|Could not load factory default skin. Please reinstall the software."}),
              ModalRequests());
    EXPECT_FALSE(Editor().GetSkinWindow().IsLoaded());
    EXPECT_EQ(FactorySkin(), Editor().GetSkinFilePath());
    EXPECT_FALSE(Editor().IsUsingGlobalSkin()) << "the factory path equals the global one";
    // Cancelling the panel leaves the global setting as it was.
    EXPECT_EQ(FactorySkin(), GlobalSkin());
}

TEST_F(SkinEditorTest, AFreshEditorShowsAGlobalSkinOtherThanTheFactorySkin)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    WriteFile(ModuleFile("global.xml"), PlainSkin(320, 240));
    // The FactorySkin call above has already built the instance, so the editor exists before the
    // global path changes and must have picked it up by the time it opens.
    Instance().internals.GetConnections().GetDefaultSettings()->SetSkinFile(ModuleFile("global.xml").c_str());

    ASSERT_TRUE(Editor().Open(HostView()));
    EXPECT_TRUE(ModalRequests().empty());
    EXPECT_EQ(ModuleFile("global.xml"), Editor().GetSkinFilePath());
    // Only global.xml is 320 wide; the factory skin would give 300.
    EXPECT_EQ(320, Editor().GetSize().width);
    EXPECT_TRUE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(ModuleFile("global.xml"), GlobalSkin());
}

TEST_F(SkinEditorTest, ReadingAPresetWithAnotherSkinOfItsOwnReloadsTheShownSkin)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    WriteFile(ModuleFile("mine.xml"), PlainSkin(200, 100));
    WriteFile(ModuleFile("wide.xml"), PlainSkin(500, 120));
    CMemDataObject mine;
    WritePresetState(mine, ModuleFile("mine.xml"));
    ASSERT_TRUE(Editor().Deserialize(mine));
    ASSERT_TRUE(Editor().Open(HostView()));
    ASSERT_EQ(200, Editor().GetSize().width);

    CMemDataObject wide;
    WritePresetState(wide, ModuleFile("wide.xml"));
    // The flag is false before and after this read, so the path alone has to trigger the reload
    // from 200 x 100 to 500 x 120.
    ASSERT_TRUE(Editor().Deserialize(wide));
    EXPECT_FALSE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(ModuleFile("wide.xml"), Editor().GetSkinFilePath());
    EXPECT_EQ(500, Editor().GetSize().width) << "only the path changed, the flag stayed false";
    EXPECT_TRUE(ModalRequests().empty());
}
