// The skin editor's state streamed from a host thread while the main thread opens the editor.

#include "SkinEditorTestSupport.h"

#include "serialization/CMemDataObject.h"

#include <atomic>
#include <thread>

using namespace EditorTest;

TEST_F(SkinEditorTest, AStateSavedOnAHostThreadWhileTheMainThreadReopensTheEditorNeitherDeadlocksNorRaces)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    ASSERT_TRUE(Editor().Open(HostView()));
    CWatchdog watchdog(20);

    for (const bool reading : {false, true})
    {
        SCOPED_TRACE(reading ? "Deserialize" : "Serialize");
        Orvex::Serialization::CMemDataObject state;
        if (reading)
        {
            ASSERT_TRUE(Editor().Serialize(state));
        }
        std::atomic<bool> started{false};
        std::atomic<bool> finished{false};
        bool result = false;
        std::thread host([&] {
            started = true;
            result = reading ? Editor().Deserialize(state) : Editor().Serialize(state);
            finished = true;
        });
        while (!started)
            std::this_thread::yield();
        // Let the host thread reach its wait for the main thread, then take the GUI lock here.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Editor().Close();
        ASSERT_TRUE(Editor().Open(HostView()));
        EXPECT_TRUE(RunLoopUntil([&] { return finished.load(); }));
        host.join();
        EXPECT_TRUE(result);
        bool useDefault = false;
        EXPECT_TRUE(state.ReadBool("useDefault", useDefault));
        EXPECT_TRUE(useDefault);
        EXPECT_TRUE(Editor().GetSkinWindow().IsLoaded());
    }
}
