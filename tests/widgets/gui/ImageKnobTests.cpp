/*
 * Tests an image knob by sending events straight to its mouse and keyboard controls and reading
 * the parameter they change. The parameter runs from 0 to 1, so a drag of n pixels over a range of
 * 60 should change it by n / 60, and by a tenth of that with Shift. Gesture counters check that
 * begin and end calls stay paired, and a journal of fake dialogs records how the fine-edit dialog
 * is opened and replaced. The last test draws a knob inside a parent widget and compares the
 * pixels with one frame of its strip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/CCaptureParam.h"
#include "graphics/C2DRectangleGraphics.h"
#include "graphics/CDIBBitmap.h"
#include "gui/CGraphicsLightWidget.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/LightWidgetTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIImageParamKnob.h"
#include "widgets/gui/PositionSteps.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::DataModel::Objects::CCaptureParam;
using WidgetsTest::CKeyEvent;
using WidgetsTest::CMouseEvent;
using WidgetsTest::CWheelEvent;
using WidgetsTest::kOption;
using WidgetsTest::kShift;
using WidgetsTest::SGestures;

namespace {

/// A knob on a float parameter from 0 to 1 (value = position), default 0.25.
struct SKnob
{
    // With default settings the knob has only two positions, which would hide small moves. The
    // default of -1 makes it continuous, so values such as 0.55 can be reached; the wheel and key
    // tables pass 11 for steps of 0.1.
    explicit SKnob(int positions = -1)
    {
        OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.25f});
        knob = std::make_unique<CGUIImageParamKnob>(param);
        knob->GetControl().SetPositionsCount(positions);
    }
    CParamKnobMouseControl& Mouse() { return knob->GetMouseControl(); }
    CParamKnobKeyboardControl& Keys() { return knob->GetKeyboardControl(); }
    float Value() const { return param.GetValue(); }

    // Declared before the knob, so it is destroyed after it: the knob is built on this parameter.
    CCaptureParam param;
    std::unique_ptr<CGUIImageParamKnob> knob;
};

/// A drag from one point through others, released at the last.
void Drag(CParamKnobMouseControl& mouse, std::vector<CMouseEvent> const& path)
{
    // Sends the press and the moves only. The button is still down on return, so callers can check
    // the pushed state before they send OnLeftButtonUp themselves. The path needs at least one
    // event.
    mouse.OnLeftButtonDown(path.front());
    for (size_t i = 1; i < path.size(); ++i)
        mouse.OnMouseDrag(path[i]);
}

/// Records what the openers do with their dialogs, in one journal for all dialogs.
std::vector<std::string>* g_dialogJournal = nullptr;

// Writes one line per call, led by the number of the instance, so that a test can compare the
// exact order of calls across several dialogs. Numbers start at 1 after SRecordingDialogs has
// reset the counter.
class CRecordingDialog : public IParamFineEditDialog
{
public:
    CRecordingDialog() : m_number(++s_made) { Log("made"); }
    ~CRecordingDialog() override { Log("deleted"); }
    void SetVisible(bool visible) override { Log(visible ? "shown" : "hidden"); }
    bool CreateWithNativeParent(void*) override
    {
        // Reporting success lets the opener go on to place and show the dialog, which the journal
        // then proves.
        Log("created");
        return true;
    }
    void SetPosition(C2DPoint const& point) override
    {
        Log("at " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void BringToFront() override { Log("to front"); }
    static int s_made;

private:
    void Log(std::string const& what)
    {
        // Dialogs may be used or deleted while no journal is installed; they then stay silent.
        if (g_dialogJournal != nullptr)
            g_dialogJournal->push_back(std::to_string(m_number) + " " + what);
    }
    int m_number;
};
int CRecordingDialog::s_made = 0;

// The caller takes over the dialog. Nothing here deletes it, so a "deleted" line in the journal
// shows that an opener did.
IParamFineEditDialog* MakeRecordingDialog(DataModel::Controls::IParamControl&) { return new CRecordingDialog; }

/// Installs the recording dialogs while it lives.
struct SRecordingDialogs
{
    SRecordingDialogs()
    {
        // Restarting the count in each test keeps the expected lines independent of which tests
        // ran before.
        CRecordingDialog::s_made = 0;
        g_dialogJournal = &journal;
        previous = SetParamFineEditDialogMaker(&MakeRecordingDialog);
    }
    ~SRecordingDialogs()
    {
        // The maker is global, so leaving it installed would give recording dialogs to later
        // tests. The journal pointer is cleared here too, before the journal member itself is
        // destroyed.
        SetParamFineEditDialogMaker(previous);
        g_dialogJournal = nullptr;
    }
    std::vector<std::string> journal;
    TParamFineEditDialogMaker previous;
};

} // namespace

TEST(CGUIImageParamKnob, HasTwoPositionsFiveStripSlotsAndAutoFocusWithDefaultSettings)
{
    CCaptureParam param;
    OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.0f});
    CGUIImageParamKnob knob(param);
    EXPECT_EQ(2, knob.GetControl().GetTotalPositionsCount());
    EXPECT_EQ(2, knob.GetKnobGraphics().GetImagesCount());
    EXPECT_EQ(5, knob.GetKnobGraphics().GetStripDrawer().GetStrips().GetImageCount());
    EXPECT_TRUE(knob.IsAutoFocus());
    EXPECT_EQ(60.0f, knob.GetMouseControl().GetPixelRange());
    EXPECT_EQ(60.0f, knob.GetKeyboardControl().GetPixelRange());
    // The widget hands out the knob graphics object itself, not a wrapper, so both calls give the
    // same address.
    EXPECT_EQ(&knob.GetKnobGraphics(), knob.GetGraphics());
}

// The value comes from the start value plus the whole distance from the press, clamped at the end,
// not from adding up clamped moves. The path 100, 0, 300, 100 shows it: adding up would go 0.5, 1,
// 0, 1, but the expected result is 0.5. A change of Shift starts a new base at the last point: 30
// normal pixels give 0.5, then 30 fine pixels add 30 / 600 = 0.05.
TEST(CParamKnobMouseControl, DragsAbsolutelyFromTheStartOverThePixelRange)
{
    const struct
    {
        const char* name;
        bool horizontal;
        float start;
        std::vector<CMouseEvent> path;
        float value;
    } rows[] = {
        {"60 pixels up from the minimum reach the maximum",
         false,
         0.0f,
         {CMouseEvent(5, 100), CMouseEvent(5, 40)},
         1.0f},
        {"30 pixels up reach the middle", false, 0.0f, {CMouseEvent(5, 100), CMouseEvent(5, 70)}, 0.5f},
        {"with Shift 60 pixels move a tenth",
         false,
         0.0f,
         {CMouseEvent(5, 100, kShift), CMouseEvent(5, 40, kShift)},
         0.1f},
        {"down lowers", false, 0.5f, {CMouseEvent(5, 100), CMouseEvent(5, 112)}, 0.3f},
        {"past the end stays at the end", false, 0.5f, {CMouseEvent(5, 100), CMouseEvent(5, 0)}, 1.0f},
        {"back to the start point restores the start",
         false,
         0.5f,
         {CMouseEvent(5, 100), CMouseEvent(5, 0), CMouseEvent(5, 300), CMouseEvent(5, 100)},
         0.5f},
        {"a horizontal knob increases to the right", true, 0.0f, {CMouseEvent(10, 5), CMouseEvent(40, 5)}, 0.5f},
        {"a horizontal knob ignores y", true, 0.5f, {CMouseEvent(10, 5), CMouseEvent(10, 50)}, 0.5f},
        {"Shift pressed halfway re-bases at the last point",
         false,
         0.0f,
         {CMouseEvent(5, 100), CMouseEvent(5, 70), CMouseEvent(5, 40, kShift)},
         0.55f},
        {"Shift released halfway re-bases again",
         false,
         0.0f,
         {CMouseEvent(5, 100, kShift), CMouseEvent(5, 40, kShift), CMouseEvent(5, 10)},
         0.6f},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SKnob k;
        k.param.SetValue(row.start);
        k.knob->SetHorizontal(row.horizontal);
        SGestures gestures(k.knob->GetControl());
        Drag(k.Mouse(), row.path);
        EXPECT_NEAR(row.value, k.Value(), 1e-6f);
        EXPECT_TRUE(k.knob->GetPushableState().IsPushed());
        // Still one gesture in the rows where Shift changes midway: the new base doesn't end and
        // reopen it.
        EXPECT_EQ(1, gestures.begins.Count());
        k.Mouse().OnLeftButtonUp(row.path.back());
        EXPECT_FALSE(k.knob->GetPushableState().IsPushed());
        EXPECT_EQ(1, gestures.ends.Count());
        EXPECT_FALSE(k.Mouse().IsDragging());
    }
}

TEST(CParamKnobMouseControl, MovesNothingWithoutAPixelRangeOrWithoutADrag)
{
    SKnob k;
    k.param.SetValue(0.5f);
    k.knob->SetPixelRange(0);
    Drag(k.Mouse(), {CMouseEvent(5, 100), CMouseEvent(5, 40)});
    EXPECT_EQ(0.5f, k.Value());
    // Ends the first drag and restores the range, so that the next check can fail only on a move
    // accepted without a press.
    k.Mouse().OnLeftButtonUp(CMouseEvent(5, 40));
    k.knob->SetPixelRange(60);
    k.Mouse().OnMouseDrag(CMouseEvent(5, 0));
    EXPECT_EQ(0.5f, k.Value()) << "a drag without a press";
}

// With 11 positions a notch is 1 / (11 - 1) = 0.1, and with Shift 0.01. A continuous knob has no
// positions to step through, so a notch counts as one pixel of the range: 3 notches give 3 / 60 =
// 0.05, and 6 with Shift give 6 / 600 = 0.01.
TEST(CParamKnobMouseControl, StepsOnePositionPerWheelNotch)
{
    const struct
    {
        const char* name;
        int positions;
        float start;
        int delta;
        unsigned modifiers;
        float value;
    } rows[] = {
        {"11 positions, one notch up", 11, 0.5f, 1, 0, 0.6f},
        {"11 positions, two notches down", 11, 0.5f, -2, 0, 0.3f},
        {"11 positions with Shift: tenfold finer", 11, 0.5f, 1, kShift, 0.51f},
        {"continuous: one pixel of 60", -1, 0.5f, 3, 0, 0.55f},
        {"continuous with Shift", -1, 0.5f, 6, kShift, 0.51f},
        {"a delta truncated to 0", 11, 0.5f, 0, 0, 0.5f},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SKnob k(row.positions);
        k.param.SetValue(row.start);
        SGestures gestures(k.knob->GetControl());
        k.Mouse().OnMouseWheel(CWheelEvent(row.delta, row.modifiers));
        EXPECT_NEAR(row.value, k.Value(), 1e-6f);
        // The row with delta 0 is included: it changes no value but still opens and closes one
        // gesture.
        EXPECT_EQ(1, gestures.begins.Count());
        EXPECT_EQ(1, gestures.ends.Count());
        EXPECT_FALSE(k.knob->GetControl().IsFineMode()) << "the wheel ends in normal mode";
    }
}

TEST(DiscretePositionStep, StepsOnePositionAndReachesTheEndWhenThereIsOnlyOne)
{
    const struct
    {
        float steps, count, step;
    } rows[] = {{1, 11, 0.1f}, {-2, 11, -0.2f}, {0, 11, 0.0f},  {1, 1.5f, 2.0f},
                {0, 1, 0.0f},  {3, 1, 1.0f},    {-1, 1, -1.0f}, {-1, 0.5f, -1.0f}};
    for (auto const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.steps << " steps among " << row.count << " positions");
        EXPECT_FLOAT_EQ(row.step, DiscretePositionStep(row.steps, row.count));
    }
}

// The start of 0.9 differs from the default of 0.25, so the reset is visible. Begin and end are
// both counted because a reset must be one complete gesture, and the click must not leave the knob
// pushed.
TEST(CParamKnobMouseControl, ResetsToTheDefaultInsideOneGestureOnOptionClickAndRightClick)
{
    for (bool right : {false, true})
    {
        SCOPED_TRACE(right ? "right click" : "Option-click");
        SKnob k;
        k.param.SetValue(0.9f);
        SGestures gestures(k.knob->GetControl());
        if (right)
            WidgetsTest::RightClick(k.Mouse(), CMouseEvent(3, 3));
        else
            WidgetsTest::LeftClick(k.Mouse(), CMouseEvent(3, 3, kOption));
        EXPECT_EQ(0.25f, k.Value());
        EXPECT_EQ(1, gestures.begins.Count());
        EXPECT_EQ(1, gestures.ends.Count());
        EXPECT_FALSE(k.knob->GetPushableState().IsPushed());
    }
}

// The expected journal fixes the order of opening: the dialog is hidden first and shown last,
// after it has been created, placed and raised. On the second double click the first dialog is
// deleted before the second is made, so the two don't exist at the same time.
TEST(CParamKnobMouseControl, ReplacesTheDialogOfAnEarlierDoubleClick)
{
    SRecordingDialogs dialogs;
    SKnob k;
    WidgetsTest::LeftDoubleClick(k.Mouse(), CMouseEvent(7, 9));
    WidgetsTest::LeftDoubleClick(k.Mouse(), CMouseEvent(2, 4));
    // Without a host the point stays in widget coordinates.
    EXPECT_EQ(dialogs.journal, (std::vector<std::string>{"1 made", "1 hidden", "1 created", "1 at 7,9", "1 to front",
                                                         "1 shown", "1 deleted", "2 made", "2 hidden", "2 created",
                                                         "2 at 2,4", "2 to front", "2 shown"}));
    EXPECT_NE(nullptr, k.Mouse().GetFineEditDialog());
    k.Keys().OnKeyDown(CKeyEvent::Character('e'));
    // An opening ends with "at", "to front" and "shown", so the position is the third line from
    // the end.
    EXPECT_EQ("3 at 0,0", dialogs.journal[dialogs.journal.size() - 3]) << "the keys open theirs at the corner";
    // Destroying the knob must leave neither dialog behind. The journal was created before the
    // knob and is still installed, so the deletions are recorded.
    k.knob.reset();
    EXPECT_EQ(2, std::count_if(dialogs.journal.begin(), dialogs.journal.end(),
                               [](std::string const& line) { return line == "2 deleted" || line == "3 deleted"; }));
}

// Arrow and page keys follow the display, so on a reversed knob up lowers the value, while '+' and
// '-' follow the value itself and ignore the reversal. One arrow press is a pixel, 1 / 60, and a
// page key is five; Shift divides both by ten. With 11 positions the arrow moves one position,
// from 0.5 to 0.6.
TEST(CParamKnobKeyboardControl, StepsByPositionsOrPixelsAlongTheDisplay)
{
    const struct
    {
        const char* name;
        int positions;
        bool reversed;
        CKeyEvent key;
        float value;
    } rows[] = {
        {"up: one pixel of 60", -1, false, CKeyEvent(GUI::kKeyUp), 0.5f + 1.0f / 60.0f},
        {"right as up", -1, false, CKeyEvent(GUI::kKeyRight), 0.5f + 1.0f / 60.0f},
        {"down", -1, false, CKeyEvent(GUI::kKeyDown), 0.5f - 1.0f / 60.0f},
        {"page up: five pixels", -1, false, CKeyEvent(GUI::kKeyPageUp), 0.5f + 5.0f / 60.0f},
        {"page down", -1, false, CKeyEvent(GUI::kKeyPageDown), 0.5f - 5.0f / 60.0f},
        {"up with Shift", -1, false, CKeyEvent(GUI::kKeyUp, -1, kShift), 0.5f + 1.0f / 600.0f},
        {"page up with Shift", -1, false, CKeyEvent(GUI::kKeyPageUp, -1, kShift), 0.5f + 5.0f / 600.0f},
        {"up on 11 positions", 11, false, CKeyEvent(GUI::kKeyUp), 0.6f},
        {"'+' raises", -1, false, CKeyEvent::Character('+'), 0.5f + 1.0f / 60.0f},
        {"'-' lowers", -1, false, CKeyEvent::Character('-'), 0.5f - 1.0f / 60.0f},
        {"'+' raises a reversed knob", -1, true, CKeyEvent::Character('+'), 0.5f + 1.0f / 60.0f},
        {"'-' lowers a reversed knob", -1, true, CKeyEvent::Character('-'), 0.5f - 1.0f / 60.0f},
        {"up lowers a reversed knob", -1, true, CKeyEvent(GUI::kKeyUp), 0.5f - 1.0f / 60.0f},
        {"'d' resets", -1, false, CKeyEvent::Character('d'), 0.25f},
        {"'D' resets", -1, false, CKeyEvent::Character('D'), 0.25f},
        {"other keys do nothing", -1, false, CKeyEvent::Character('x'), 0.5f},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SKnob k(row.positions);
        k.knob->GetControl().SetReverse(row.reversed);
        k.param.SetValue(0.5f);
        k.Keys().OnKeyDown(row.key);
        EXPECT_NEAR(row.value, k.Value(), 2e-6f);
        k.Keys().OnKeyUp(row.key);
        // Holds for the row with 'x' too: a key that does nothing must not leave the control
        // captured.
        EXPECT_FALSE(k.knob->GetControl().IsCaptured());
    }
}

TEST(CParamKnobKeyboardControl, HoldsTheGestureUntilTheReleaseOfAnAcceptedKey)
{
    SKnob k;
    k.param.SetValue(0.5f);
    SGestures gestures(k.knob->GetControl());
    k.Keys().OnKeyDown(CKeyEvent(GUI::kKeyUp));
    k.Keys().OnKeyDown(CKeyEvent(GUI::kKeyUp)); // auto-repeat
    // The repeated key-down belongs to the gesture that is already open.
    EXPECT_EQ(1, gestures.begins.Count());
    // Releases of keys the control doesn't accept must not end a gesture that another key is still
    // holding.
    k.Keys().OnKeyUp(CKeyEvent::Character('x'));
    k.Keys().OnKeyUp(CKeyEvent(GUI::kKeySpace));
    EXPECT_TRUE(k.knob->GetControl().IsCaptured()) << "not an accepted key";
    k.Keys().OnKeyUp(CKeyEvent(GUI::kKeyUp));
    EXPECT_EQ(1, gestures.ends.Count());
    // The counter still stands at 1 from the arrow key, so an unchanged count proves that the
    // reset opened no gesture of its own.
    k.Keys().OnKeyDown(CKeyEvent::Character('d'));
    k.Keys().OnKeyUp(CKeyEvent::Character('d'));
    EXPECT_EQ(1, gestures.begins.Count()) << "'d' resets without a gesture";
    EXPECT_EQ(0.25f, k.Value());
}

// Shift is accepted although it moves nothing by itself. The last row carries '+' as its character
// with the code kKeyNone and is refused, unlike CKeyEvent::Character('+'), so the code counts as
// well as the character.
TEST(CParamKnobKeyboardControl, AcceptsShiftArrowsPageKeysAndItsCharacters)
{
    const struct
    {
        CKeyEvent key;
        bool accepted;
    } rows[] = {{CKeyEvent(GUI::kKeyShift), true},    {CKeyEvent(GUI::kKeyUp), true},
                {CKeyEvent(GUI::kKeyPageDown), true}, {CKeyEvent(GUI::kKeyReturn), false},
                {CKeyEvent(GUI::kKeySpace), false},   {CKeyEvent(GUI::kKeyEscape), false},
                {CKeyEvent::Character('+'), true},    {CKeyEvent::Character('E'), true},
                {CKeyEvent::Character('x'), false},   {CKeyEvent(GUI::kKeyNone, '+'), false}};
    for (auto const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "code " << row.key.code << ", character " << int(row.key.character));
        EXPECT_EQ(row.accepted, CParamKnobKeyboardControl::AcceptsKeyEvent(row.key));
    }
}

// Five frames give the value 0.5 the frame 0.5 x (5 - 1) = 2, and 100 / 5 = 20 rows per frame put
// its start at row 40. The strip's pixels encode their own column, row and frame, so a wrong
// frame, a shift or a scaled copy would each fail the comparison.
TEST(CGUIImageParamKnob, ShowsExactlyTheRowsOfItsFrameAtItsPlaceInTheWidgetTree)
{
    // Frame 2 of a 5-frame vertical strip 100 pixels long starts at row 40.
    CCaptureParam param;
    OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.0f});
    param.SetValue(0.5f);
    auto* knob = new CGUIImageParamKnob(param);
    std::unique_ptr<Graphics::CSharedImage> strip(
        WidgetsTest::MakeImage(30, 100, [](int x, int y) { return WidgetsTest::Coded(x * 8, y, y / 20 * 50); }));
    knob->GetKnobGraphics().SetImagesCount(5);
    knob->GetKnobGraphics().SetStateImage(1, *strip, nullptr);
    knob->GetKnobGraphics().FitSizeToImages();

    Graphics::CColorDrawer* ground = new Graphics::CColorDrawer(Graphics::CColor(20, 20, 20), true);
    ground->SetSize(Core::C2DSize(80, 60));
    // Declared after the parameter and the strip, so the widget tree is destroyed before both of
    // them.
    GUI::LightWidgets::CGraphicsLightWidget root(ground, true);
    root.AddChild(knob, true);
    knob->SetPosition(C2DPoint(25, 17));

    Graphics::CDIBBitmap window(Core::C2DSize(80, 60), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(window.CreateDrawSurface());
    root.GetRecursiveGraphics()->Draw(*surface, nullptr);
    // Drawing is finished and the surface released before the bitmap's pixels are read.
    surface.reset();
    WidgetsTest::SavePicture(window, "knob-in-tree");
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
        {
            // The knob takes the size of one frame, 30 x 20, at (25, 17). Its first pixel must
            // show strip pixel (0, 40) and its last, (54, 36), strip pixel (29, 59); elsewhere the
            // ground of 20, 20, 20 remains, which is 0x141414.
            const bool inside = x >= 25 && x < 55 && y >= 17 && y < 37;
            const std::uint32_t expected = inside ? WidgetsTest::Coded((x - 25) * 8, y - 17 + 40, 100) : 0xFF141414u;
            ASSERT_EQ(expected, WidgetsTest::Word(window, x, y)) << "at " << x << ", " << y;
        }
}
