// The skin editor's undo rule end to end: the user's gestures in the skin store undo steps and
// detach the preset from the global MIDI defaults; changes from elsewhere do neither.

#include "SkinEditorTestSupport.h"

#include "audio/plugin/IMIDICCSetting.h"

using namespace EditorTest;

namespace {

/// A 300 x 200 skin with one 20 x 20 knob of 11 frames in its middle, bound to the id.
std::string KnobSkin(const std::string& id)
{
    return PlainSkin(300, 200, "#102030",
                     "<IMAGE_PARAM_KNOB param_id=\"" + id + "\" image=\"knob.png\" images_count=\"11\"/>");
}

} // namespace

class SkinEditorGestureTest : public SkinEditorTest
{
protected:
    /// Opens the editor, shown, on the skin.
    void OpenOn(const std::string& skin)
    {
        WritePicture(ModuleFile("knob.png"), 20, 220);
        WriteFile(FactorySkin(), skin);
        m_frame.SetSize(Orvex::Core::C2DSize(300, 222));
        m_frame.SetVisible(true);
        ASSERT_TRUE(Editor().Open(HostView()));
        Editor().SetVisible(true);
        ASSERT_TRUE(Editor().GetSkinWindow().IsLoaded());
    }
    /// The user turns the knob up.
    void TurnKnob() { DragUp(static_cast<id>(Editor().GetSkinWindow().GetNativeView()), 150, 100, 30); }
};

TEST_F(SkinEditorGestureTest, ADragOfABoundKnobStoresOneUndoStepAndHostAutomationNone)
{
    OpenOn(KnobSkin("dsp.input1"));
    auto& history = Instance().internals.GetHistoryManager();
    auto& gain = Instance().inputs.GetAtMutable(1);
    EXPECT_FALSE(history.CanUndo()) << "Open took the current state as the first step";

    gain.SetValue(5.0f);
    EXPECT_FALSE(history.CanUndo()) << "automation stores no step";

    TurnKnob();
    EXPECT_GT(gain.GetValue(), 5.0f);
    ASSERT_TRUE(history.CanUndo());
    history.Undo();
    EXPECT_FALSE(history.CanUndo()) << "one step only";
    EXPECT_FLOAT_EQ(0.0f, gain.GetValue()) << "back to the state at Open";
}

TEST_F(SkinEditorGestureTest, AMIDISettingChangedInTheSkinDetachesThePresetFromTheGlobalMIDIDefaults)
{
    OpenOn(KnobSkin("midi.input1.cc"));
    auto& flag = Instance().internals.GetMIDIInputDefault();
    auto& setting = Instance().internals.GetMIDIController().GetMIDIInputSettings().GetAtMutable(1);
    ASSERT_TRUE(flag.GetValue());

    setting.SetController(setting.GetController() == 7 ? 8 : 7);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    RunLoopUntil([&] { return std::chrono::steady_clock::now() > until; }); // the skin's proxies follow
    EXPECT_TRUE(flag.GetValue()) << "a change from elsewhere keeps the defaults";

    const int before = setting.GetController();
    TurnKnob();
    EXPECT_NE(before, setting.GetController());
    EXPECT_FALSE(flag.GetValue()) << "the user's change in the skin";
    EXPECT_TRUE(Instance().internals.GetMIDIOutputDefault().GetValue()) << "the output group is untouched";
}
