// The skin window's undo rule driven through a widget: a user's drag stores one step, a write
// from elsewhere none.

#include "OnScreenSkin.h"
#include "serialization/IHistoryManager.h"

#include <gtest/gtest.h>

namespace {

using Orvex::SkinEngine::TParamObject;

// Counts calls on a history stub to check that undo steps follow gestures: one press, drag and
// release gives one, a direct SetValue() gives none.
TEST(UndoRule, ADragOnABoundKnobStoresOneStepAndAWriteOutsideAGestureNone)
{
    SkinUITest::COnScreenSkin screen(300, 200);
    screen.folder.WritePicture("knob.png", 20, 220);
    ASSERT_TRUE(screen.Load("<SKIN width=\"300\" height=\"200\" background_color=\"#102030\">"
                            "<MODEL><PARAM id=\"gain\" max=\"10\" default=\"5\" persistent=\"true\"/></MODEL>"
                            "<IMAGE_PARAM_KNOB param_id=\"gain\" image=\"knob.png\" images_count=\"11\"/></SKIN>"))
        << screen.Log();
    // Declared after screen, so destroyed before it; the skin's pointer must be cleared before the
    // test returns.
    SkinUITest::CCountingHistory history;
    screen.skin.SetHistory(&history);
    // As the editor wires it.
    auto& model = screen.skin.GetSkinData().GetModel();
    // gain is marked persistent, so its changes reach the skin's command through this event.
    model.GetPersistentNotifyEvent().ConnectRef(screen.skin.GetModelChangedCommand());
    TParamObject* gain = screen.Find<TParamObject>("gain");
    ASSERT_NE(nullptr, gain);

    OrvexUserMoveMouse(screen.ScreenPoint(150, 100));
    OrvexUserPress(screen.ScreenPoint(150, 100), 0, 1);
    // Three moves within one press, so one store per move would count 3.
    for (int y : {95, 90, 85})
        OrvexUserDrag(screen.ScreenPoint(150, y));
    OrvexUserRelease(screen.ScreenPoint(150, 85));
    EXPECT_NE(5.0f, gain->GetValue()) << "the drag moved the knob";
    EXPECT_EQ(1, history.stores) << "one drag, one step";

    gain->SetValue(2.0f);
    EXPECT_EQ(1, history.stores) << "a timer's write";
    // Read back rather than assumed to be 2, so the click is compared with the value the object
    // really holds.
    const float written = gain->GetValue();
    OrvexUserClick(screen.ScreenPoint(150, 100), 0, 1);
    EXPECT_EQ(written, gain->GetValue());
    EXPECT_EQ(1, history.stores) << "a click that changes nothing, after the timer's write";

    // Undoes the wiring above while both ends still exist.
    model.GetPersistentNotifyEvent().Disconnect(&screen.skin.GetModelChangedCommand());
    screen.skin.SetHistory(nullptr);
}

} // namespace
