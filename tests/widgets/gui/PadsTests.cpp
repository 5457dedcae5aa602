/*
 * Sends mouse, wheel and key events to two pads that move parameters, and checks the values
 * reached and the gestures journaled on the way. The hover pad turns the mouse position straight
 * into x and y, outside any gesture. The scratch pad works through a mouse control and a keyboard
 * control: a drag moves x and y relative to the press point, the wheel steps z, and keys step all
 * three axes. Value-entry dialogs come from a replaceable global maker, so the test that opens
 * them installs a counting one first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/NativeWidgetsSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIParamMouseCoordinates.h"
#include "widgets/gui/CParamScratchPad.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using Journal = std::vector<std::string>;
using WidgetsTest::CJournalParam;
using WidgetsTest::CKeyEvent;
using WidgetsTest::CMouseEvent;
using WidgetsTest::CWheelEvent;
using WidgetsTest::kOption;
using WidgetsTest::kShift;

namespace {

/// Counts the value-entry dialogs made while it lives and where they were placed.
struct SDialogs
{
    struct CDialog : IParamFineEditDialog
    {
        void SetVisible(bool) override {}
        bool CreateWithNativeParent(void*) override { return true; }
        // Goes through s_current, so a dialog may be placed only while an SDialogs lives.
        void SetPosition(C2DPoint const& point) override { s_current->places.push_back(point); }
        void BringToFront() override {}
    };
    // The maker is a plain function pointer and carries no object, so the counter is found through
    // s_current. Nothing here deletes the dialog; that is left to the caller.
    static IParamFineEditDialog* Make(DataModel::Controls::IParamControl&)
    {
        ++s_current->made;
        return new CDialog;
    }
    // The comma expression sets s_current before the maker is installed, so Make finds its counter
    // from the first call on. One SDialogs may live at a time, because the destructor resets the
    // pointer to null and not to an earlier instance.
    SDialogs() : previous((s_current = this, SetParamFineEditDialogMaker(&Make))) {}
    // Puts the former maker back before clearing s_current, so Make is no longer installed when
    // the pointer becomes null.
    ~SDialogs()
    {
        SetParamFineEditDialogMaker(previous);
        s_current = nullptr;
    }
    int made = 0;
    std::vector<C2DPoint> places;
    TParamFineEditDialogMaker previous;
    static SDialogs* s_current;
};
SDialogs* SDialogs::s_current = nullptr;

/// Continuous parameters from 0 to 1 (value = position), default 0.5, at 0.
void Continuous(CJournalParam& param)
{
    OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.5f});
    // Moves the parameter away from its default, so that a later reset to 0.5 shows as a change.
    param.SetValue(0.0f);
    param.journal.clear();
}

struct SScratchPad
{
    SScratchPad()
    {
        for (CJournalParam* p : {&x, &y, &z})
            Continuous(*p);
        // Built in the constructor's body and not in the initialiser list, so the pad is bound to
        // parameters that are already described.
        pad = std::make_unique<CParamScratchPad>(x, y, z);
        pad->SetSize(C2DSize(100, 60));
    }
    CScratchPadMouseControl& Mouse() { return pad->GetMouseControl(); }
    CScratchPadKeyboardControl& Keys() { return pad->GetKeyboardControl(); }
    void ClearJournals()
    {
        for (CJournalParam* p : {&x, &y, &z})
            p->journal.clear();
    }

    // Declared before the pad and so destroyed after it, since the pad is bound to them.
    CJournalParam x, y, z;
    std::unique_ptr<CParamScratchPad> pad;
};

} // namespace

TEST(CGUIParamMouseCoordinates, FollowsTheMouseOverTheAreaWithoutAGesture)
{
    struct
    {
        char const* name;
        C2DSize size;
        // With W columns and H rows, x is column / (W - 1) and y is 1 - row / (H - 1), so the top
        // row is the maximum: on 41 by 21, the point (20, 10) gives 20 / 40 and 1 - 10 / 20, both
        // 0.5. A point outside in one direction sets neither axis. A side of one pixel would
        // divide by zero, so that axis is left alone while the other is still set.
        C2DPoint point;
        float x, y; ///< -1: not set
    } const rows[] = {
        {"the last column and the first row", {41, 21}, {40, 0}, 1.0f, 1.0f},
        {"the first column and the last row", {41, 21}, {0, 20}, 0.0f, 0.0f},
        {"the middle", {41, 21}, {20, 10}, 0.5f, 0.5f},
        {"x = W is outside", {41, 21}, {41, 10}, -1.0f, -1.0f},
        {"y = H is outside", {41, 21}, {10, 21}, -1.0f, -1.0f},
        {"left of the pad", {41, 21}, {-1, 10}, -1.0f, -1.0f},
        {"a pad one pixel wide never sets x", {1, 21}, {0, 0}, -1.0f, 1.0f},
        {"a pad one pixel high never sets y", {41, 1}, {40, 0}, 1.0f, -1.0f},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        CJournalParam x, y;
        Continuous(x);
        Continuous(y);
        // No row leads to 0.25, so finding it afterwards means that the axis was not written.
        x.SetValue(0.25f);
        y.SetValue(0.25f);
        x.journal.clear();
        y.journal.clear();
        CGUIParamMouseCoordinates pad(x, y);
        pad.SetSize(row.size);
        pad.GetMouseTarget()->OnMouseHover(CMouseEvent(row.point.x, row.point.y));
        EXPECT_EQ(x.GetValue(), row.x < 0 ? 0.25f : row.x);
        EXPECT_EQ(y.GetValue(), row.y < 0 ? 0.25f : row.y);
        EXPECT_EQ(x.journal.size(), row.x < 0 ? 0u : 1u) << "one write, no begin or end";
        EXPECT_EQ(y.journal.size(), row.y < 0 ? 0u : 1u);
    }
}

TEST(CParamScratchPad, DragsXAndYByTheirPixelRangesInsideOneGesture)
{
    struct
    {
        char const* name;
        // The number of pixels that take a parameter through its whole range. With 40, a drag of
        // 20 right and 10 up adds 20 / 40 = 0.5 to x and 10 / 40 = 0.25 to y. With -40, 20 pixels
        // to the left also add 0.5. A zero range must not be divided by and stops all movement.
        int xRange, yRange;
        // Some paths leave the 100 by 60 pad on purpose, as a drag goes on beyond its edge. 100
        // pixels right would be 100 / 40 = 2.5 and stops at 1.
        std::vector<C2DPoint> path; ///< from (50, 30)
        float x, y;
    } const rows[] = {
        {"40 pixels right, default ranges", 40, 40, {{70, 30}, {90, 30}}, 1.0f, 0.0f},
        {"40 pixels up, default ranges", 40, 40, {{50, 10}, {50, -10}}, 0.0f, 1.0f},
        {"20 right and 10 up", 40, 40, {{70, 20}}, 0.5f, 0.25f},
        {"a negative range inverts", -40, 40, {{30, 30}}, 0.5f, 0.0f},
        {"a zero range freezes", 0, 0, {{90, -10}}, 0.0f, 0.0f},
        {"a long drag is clamped", 40, 40, {{150, 30}}, 1.0f, 0.0f},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SScratchPad s;
        s.pad->SetXPixelRange(row.xRange);
        s.pad->SetYPixelRange(row.yRange);
        s.Mouse().OnLeftButtonDown(CMouseEvent(50, 30));
        for (C2DPoint const& p : row.path)
            s.Mouse().OnMouseDrag(CMouseEvent(p.x, p.y));
        s.Mouse().OnLeftButtonUp(CMouseEvent(row.path.back().x, row.path.back().y));
        EXPECT_FLOAT_EQ(s.x.GetValue(), row.x);
        EXPECT_FLOAT_EQ(s.y.GetValue(), row.y);
        // Only the ends of the journal are compared, because the number of writes between them
        // depends on the path.
        EXPECT_EQ(s.x.journal.front(), "begin");
        EXPECT_EQ(s.x.journal.back(), "end");
        EXPECT_TRUE(s.z.journal.empty()) << "z is not part of a drag";
    }
}

TEST(CParamScratchPad, ShiftDuringADragSlowsItFromWhereTheParametersAreWithoutAJump)
{
    SScratchPad s;
    s.pad->GetXControl().SetFineRatio(10);
    s.Mouse().OnLeftButtonDown(CMouseEvent(0, 0));
    s.Mouse().OnMouseDrag(CMouseEvent(20, 0));
    EXPECT_FLOAT_EQ(s.x.GetValue(), 0.5f);
    // Same point, with Shift now down. The drag has to take a new starting point here: a tenth of
    // the speed applied to all 20 pixels since the press would throw x back to 20 / 40 / 10 =
    // 0.05.
    s.Mouse().OnMouseDrag(CMouseEvent(20, 0, kShift));
    EXPECT_FLOAT_EQ(s.x.GetValue(), 0.5f) << "no jump when Shift goes down";
    // 16 / 40 / 10 = 0.04 is added to the 0.5 reached before.
    s.Mouse().OnMouseDrag(CMouseEvent(36, 0, kShift));
    EXPECT_FLOAT_EQ(s.x.GetValue(), 0.54f) << "16 pixels at a tenth of the speed";
    s.Mouse().OnMouseDrag(CMouseEvent(36, 0));
    EXPECT_FLOAT_EQ(s.x.GetValue(), 0.54f) << "no jump when it goes up";
    // Releasing Shift set a new starting point at 36, so 4 / 40 = 0.1 is added to 0.54. Measured
    // from the press, 40 pixels would give 1.
    s.Mouse().OnMouseDrag(CMouseEvent(40, 0));
    EXPECT_FLOAT_EQ(s.x.GetValue(), 0.64f);
    s.Mouse().OnLeftButtonUp(CMouseEvent(40, 0));
}

TEST(CParamScratchPad, OptionClickAndRightClickResetAllThreeEachInItsOwnGesture)
{
    for (bool right : {false, true})
    {
        SCOPED_TRACE(right ? "right click" : "Option-click");
        SScratchPad s;
        for (CJournalParam* p : {&s.x, &s.y, &s.z})
            p->SetValue(0.0f);
        s.ClearJournals();
        if (right)
            WidgetsTest::RightClick(s.Mouse(), CMouseEvent(10, 10));
        else
        {
            s.Mouse().OnLeftButtonDown(CMouseEvent(10, 10, kOption));
            // This move of 40 pixels would carry x through its whole range if the Option press had
            // started a drag.
            s.Mouse().OnMouseDrag(CMouseEvent(50, 50, kOption));
            s.Mouse().OnLeftButtonUp(CMouseEvent(50, 50, kOption));
            EXPECT_FALSE(s.Mouse().IsDragging());
        }
        for (CJournalParam* p : {&s.x, &s.y, &s.z})
            EXPECT_EQ(p->journal, (Journal{"begin", "set 0.5", "end"})) << "the next move does not drag";
    }
}

TEST(CParamScratchPad, TheWheelStepsZByPositionsOrPixels)
{
    struct
    {
        char const* name;
        int positions; ///< 0: continuous
        float start;
        int delta;
        unsigned modifiers;
        // With n visible positions a notch is 1 / (n - 1), so 5 give steps of 0.25. A continuous
        // axis moves by one pixel of its range, 1 / 40 = 0.025, and Shift divides that by the fine
        // ratio to 0.0025. With a single position the step would be 1 / 0, and a zero delta times
        // that is not a number, so the value has to be kept instead.
        float z;
    } const rows[] = {
        {"five visible positions, one notch", 5, 0.5f, 1, 0, 0.75f},
        {"five visible positions, two notches down", 5, 0.5f, -2, 0, 0.0f},
        {"continuous, one notch", 0, 0.5f, 1, 0, 0.525f},
        {"continuous with Shift and fine ratio 10", 0, 0.5f, 1, kShift, 0.5025f},
        {"a zero delta changes nothing", 0, 0.3f, 0, 0, 0.3f},
        {"one visible position, a zero delta changes nothing", 1, 0.0f, 0, 0, 0.0f},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SScratchPad s;
        if (row.positions != 0)
            s.pad->GetZControl().SetPositionsCount(row.positions);
        s.pad->GetZControl().SetFineRatio(10);
        s.z.SetValue(row.start);
        s.ClearJournals();
        s.Mouse().OnMouseWheel(CWheelEvent(row.delta, row.modifiers));
        EXPECT_FLOAT_EQ(s.z.GetValue(), row.z);
        EXPECT_EQ(s.z.journal.front(), "begin");
        EXPECT_EQ(s.z.journal.back(), "end");
        if (row.delta == 0)
        {
            EXPECT_EQ(s.z.journal, (Journal{"begin", "end"})) << "nothing is written";
        }
        // Shift counts for this one wheel event. Fine mode left on would slow the next plain notch
        // as well.
        EXPECT_FALSE(s.pad->GetZControl().IsFineMode());
    }
}

TEST(CParamScratchPad, KeysStepTheAxesAndAHeldKeyMakesOneGesture)
{
    struct
    {
        char const* name;
        CKeyEvent key;
        int repeats;
        bool reversedZ;
        // An arrow key moves by one pixel of the default range, 1 / 40 = 0.025, so three repeats
        // to the left give 0.5 - 0.075 = 0.425. Page down moves by 0.125, five times as far. Plus
        // and minus follow the value and not the direction on screen, so reversing z does not swap
        // them. The rows start at the default, so a reset cannot be seen in the values; the
        // journal after the loop shows it.
        float x, y, z;
    } const rows[] = {
        {"right", CKeyEvent(GUI::kKeyRight), 1, false, 0.525f, 0.5f, 0.5f},
        {"left held for three", CKeyEvent(GUI::kKeyLeft), 3, false, 0.425f, 0.5f, 0.5f},
        {"up", CKeyEvent(GUI::kKeyUp), 1, false, 0.5f, 0.525f, 0.5f},
        {"page down", CKeyEvent(GUI::kKeyPageDown), 1, false, 0.5f, 0.375f, 0.5f},
        {"+", CKeyEvent::Character('+'), 1, false, 0.5f, 0.5f, 0.525f},
        {"+ on a reversed z raises the value", CKeyEvent::Character('+'), 1, true, 0.5f, 0.5f, 0.525f},
        {"- on a reversed z lowers it", CKeyEvent::Character('-'), 1, true, 0.5f, 0.5f, 0.475f},
        {"d resets", CKeyEvent::Character('d'), 1, false, 0.5f, 0.5f, 0.5f},
        {"an unused key passes", CKeyEvent::Character('q'), 1, false, 0.5f, 0.5f, 0.5f},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SScratchPad s;
        s.pad->GetZControl().SetReverse(row.reversedZ);
        for (CJournalParam* p : {&s.x, &s.y, &s.z})
            p->SetValue(0.5f);
        s.ClearJournals();
        // A held key arrives as repeated key-downs followed by a single key-up. A gesture opened
        // at each repeat would count three begins below.
        for (int i = 0; i < row.repeats; ++i)
            s.Keys().OnKeyDown(row.key);
        s.Keys().OnKeyUp(row.key);
        EXPECT_FLOAT_EQ(s.x.GetValue(), row.x);
        EXPECT_FLOAT_EQ(s.y.GetValue(), row.y);
        EXPECT_FLOAT_EQ(s.z.GetValue(), row.z);
        for (CJournalParam* p : {&s.x, &s.y, &s.z})
        {
            // Axes that the key does not move may have no gesture at all, so the check is for at
            // most one.
            int begins = 0;
            for (std::string const& entry : p->journal)
                begins += entry == "begin";
            EXPECT_LE(begins, 1) << "one gesture for the held key";
        }
    }
    SScratchPad s;
    s.z.SetValue(0.5f);
    s.ClearJournals();
    // The value is already 0.5, yet the reset is journaled as a write. No key-up is needed, as no
    // gesture is open.
    s.Keys().OnKeyDown(CKeyEvent::Character('d'));
    EXPECT_EQ(s.z.journal, Journal{"set 0.5"}) << "d resets without a gesture";
}

TEST(CParamScratchPad, TheDialogOfZOpensOnlyWhileZIsEnabled)
{
    // Declared before the pad so that it outlives it, and the counting maker stays installed for
    // the pad's whole life.
    SDialogs dialogs;
    SScratchPad s;
    s.pad->SetZEnabled(false);
    WidgetsTest::LeftDoubleClick(s.Mouse(), CMouseEvent(10, 10));
    s.Keys().OnKeyDown(CKeyEvent::Character('e'));
    s.Keys().OnKeyUp(CKeyEvent::Character('e'));
    EXPECT_EQ(dialogs.made, 0) << "\"e\" and the double click do nothing with z disabled";
    s.pad->SetZEnabled(true);
    // The mouse and keyboard controls each make a dialog of their own, 1 + 1 = 2, instead of
    // sharing one.
    WidgetsTest::LeftDoubleClick(s.Mouse(), CMouseEvent(10, 10));
    s.Keys().OnKeyDown(CKeyEvent::Character('e'));
    EXPECT_EQ(dialogs.made, 2);
    EXPECT_NE(s.Mouse().GetFineEditDialog(), nullptr);
    EXPECT_NE(s.Keys().GetFineEditDialog(), nullptr);
}

TEST(CParamScratchPad, PixelRangesAreSetInBothControlsAndReadRounded)
{
    SScratchPad s;
    EXPECT_EQ(s.pad->GetXPixelRange(), 40);
    s.pad->SetXPixelRange(25);
    s.pad->SetYPixelRange(-30);
    s.pad->SetZPixelRange(0);
    // Read from the keyboard control to show that the pad passes the range on to it; the control
    // holds it as a float.
    EXPECT_EQ(s.Keys().GetXPixelRange(), 25.0f);
    EXPECT_EQ(s.pad->GetYPixelRange(), -29) << "a negative range, + 0.5 and truncated";
    EXPECT_EQ(s.pad->GetZPixelRange(), 0);
    s.z.SetValue(0.5f);
    // Three notches would add 3 / 40 with the default range. With a range of zero there is no
    // pixel step to take.
    s.Mouse().OnMouseWheel(CWheelEvent(3));
    EXPECT_EQ(s.z.GetValue(), 0.5f) << "a zero z range freezes the continuous wheel";
}

TEST(CParamScratchPad, TheIntEndsReadBackAsThemselvesNotWrapped)
{
    // A float keeps INT_MAX as 2^31, one past what an int holds.
    SScratchPad s;
    s.pad->SetXPixelRange(INT_MAX);
    s.pad->SetYPixelRange(INT_MIN);
    // Converting 2^31 back to an int is undefined in C++, so the getter has to stop at the limit.
    // INT_MIN is a power of two, which a float holds exactly.
    EXPECT_EQ(s.pad->GetXPixelRange(), INT_MAX);
    EXPECT_EQ(s.pad->GetYPixelRange(), INT_MIN);
}
