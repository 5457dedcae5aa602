/*
 * Checks the test helpers themselves: that the recording surface keeps the right state with each
 * call, and that the click helpers call the handlers in the expected order. The first test changes
 * origin and clip between a save and a restore and compares the recorded entries; the second
 * journals handler names and probes the events' answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "gui/CMouseTarget.h"
#include "tests/widgets/support/WidgetsTestSupport.h"

using namespace WidgetsTest;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

TEST(CRecordingSurface, RecordsEachCallWithTheOriginAndClipInForceAndRestoresThem)
{
    CRecordingSurface surface(C2DRectangle(0, 0, 100, 100));
    std::unique_ptr<Orvex::Graphics::CSharedImage> image = CodedImage(8, 8, 1);
    Orvex::Graphics::CDIBBitmap bitmap(C2DSize(4, 4), 32);
    surface.SetPenColor(Orvex::Graphics::CColor(1, 2, 3));
    surface.SaveState();
    surface.SetOrigin(C2DPoint(10, 20));
    // Lands at (15, 25, 200, 10) on the surface under origin (10, 20), and the 100 wide bounds cut
    // its width to 85.
    surface.ClipToRectangle(C2DRectangle(5, 5, 200, 10));
    // Moves the origin after clipping, to show that the clip stays where it was on the surface.
    surface.SetOrigin(C2DPoint(1, 1));
    surface.DrawImage(*image, C2DPoint(2, 3), C2DPoint(4, 5), C2DSize(6, 7));
    surface.DrawBitmapStretched(bitmap, C2DRectangle(0, 0, 4, 4), C2DRectangle(0, 0, 8, 8));
    // The clip at (15, 25) minus the origin (11, 21) gives (4, 4).
    EXPECT_EQ(Box(surface.GetClipRectangle()), std::make_tuple(4, 4, 85, 10)) << "in the current origin's terms";
    surface.RestoreState();
    // Drawn after the restore, so its entry must show the first origin and the full bounds again.
    surface.DrawLine(C2DPoint(0, 0), C2DPoint(3, 3));

    ASSERT_EQ(3u, surface.calls.size());
    SDrawCall const& part = surface.calls[0];
    EXPECT_EQ("image", part.kind);
    EXPECT_EQ(Box(part.source), std::make_tuple(2, 3, 6, 7));
    EXPECT_EQ(Box(part.destination), std::make_tuple(4, 5, 6, 7));
    EXPECT_EQ(C2DPoint(11, 21), part.origin);
    // Unlike GetClipRectangle, a recorded clip is in surface coordinates, so it is not reduced by
    // the origin.
    EXPECT_EQ(Box(part.clip), std::make_tuple(15, 25, 85, 10));
    EXPECT_EQ(image->GetNativeImage(), part.picture);
    EXPECT_EQ(3, part.pen.b);
    EXPECT_EQ("stretched bitmap", surface.calls[1].kind);
    EXPECT_EQ(Box(surface.calls[1].destination), std::make_tuple(0, 0, 8, 8));
    EXPECT_EQ(C2DPoint(0, 0), surface.calls[2].origin);
    EXPECT_EQ(Box(surface.calls[2].clip), std::make_tuple(0, 0, 100, 100));
    EXPECT_EQ(1, surface.saves);
    EXPECT_EQ(1, surface.restores);
}

TEST(SyntheticEvents, FollowTheNativeClickSequence)
{
    // Overrides each handler the click helpers call, so a missing, extra or misplaced call changes
    // the list.
    struct CJournal : Orvex::GUI::CMouseTarget
    {
        void OnLeftButtonDown(Orvex::GUI::IMouseEvent const&) override { calls.push_back("down"); }
        void OnLeftButtonUp(Orvex::GUI::IMouseEvent const&) override { calls.push_back("up"); }
        void OnLeftClick(Orvex::GUI::IMouseEvent const&) override { calls.push_back("click"); }
        void OnLeftDoubleClick(Orvex::GUI::IMouseEvent const&) override { calls.push_back("double"); }
        void OnRightButtonDown(Orvex::GUI::IMouseEvent const&) override { calls.push_back("right down"); }
        void OnRightButtonUp(Orvex::GUI::IMouseEvent const&) override { calls.push_back("right up"); }
        void OnRightClick(Orvex::GUI::IMouseEvent const&) override { calls.push_back("right click"); }
        std::vector<std::string> calls;
    } journal;
    LeftDoubleClick(journal, CMouseEvent(1, 2, kShift));
    RightClick(journal, CMouseEvent());
    // The double click has two "up" entries but one "down", because the second press is not
    // delivered.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"down", "up", "click", "up", "double", "right down", "right up",
                                                       "right click"}));
    const CMouseEvent shifted(1, 2, kShift);
    EXPECT_TRUE(shifted.IsModifierDown(Orvex::GUI::kShiftModifier));
    EXPECT_FALSE(shifted.IsModifierDown(Orvex::GUI::kOptionModifier));
    // A modifier index outside 0 to 2 answers false before any bit is shifted.
    EXPECT_FALSE(shifted.IsModifierDown(7));
    EXPECT_NE(nullptr, shifted.GetNativeEvent());
    EXPECT_EQ(-1, CKeyEvent(Orvex::GUI::kKeyUp).GetCharacter());
    EXPECT_EQ(1, CKeyEvent::Character('x').GetRepeatCount());
}
