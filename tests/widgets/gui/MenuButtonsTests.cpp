#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/NativeWidgetsSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIImageParamDropDownList.h"
#include "widgets/gui/CGUIInvisibleParamDropDownList.h"
#include "datamodel/CParamValueToText.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using Journal = std::vector<std::string>;
using WidgetsTest::CKeyEvent;
using WidgetsTest::CMouseEvent;

namespace {

/// A 200 x 100 stand-in window whose container holds a light widget adapter over a root
/// with a menu button of type W at (40, 30), 20 x 10, on a journalled parameter.
template <class W>
struct SMenuInWindow
{
    explicit SMenuInWindow(OrvexTest::CRange const& range, float value)
    {
        OrvexTest::Describe(param, range);
        param.SetValue(value);
        // Describing the parameter and setting its value may leave entries, so the journal is
        // emptied before the button is built.
        param.journal.clear();
        auto* ground = new Graphics::CColorDrawer(Graphics::CColor(20, 20, 20), false);
        ground->SetSize(C2DSize(200, 100));
        auto* root = new GUI::LightWidgets::CGraphicsLightWidget(ground, true);
        button = new W(param);
        // The image button takes its size from its pictures, so five slots get the same 20 x 10
        // picture; the other type is sized directly. Either way the button covers x = 40 to 59 and
        // y = 30 to 39, which the click at (45, 35) relies on.
        if constexpr (std::is_same_v<W, CGUIImageParamDropDownList>)
        {
            for (int slot = 0; slot < 5; ++slot)
                button->GetButtonGraphics().SetStateImage(slot, *image, nullptr);
            button->GetButtonGraphics().FitSizeToImages();
        }
        else
            button->SetSize(C2DSize(20, 10));
        button->SetPosition(C2DPoint(40, 30));
        root->AddChild(button, true);
        adapter = std::make_unique<GUI::CLightWidgetAdapter>(root, true);
        EXPECT_TRUE(adapter->CreateInWidget(fixture.container));
        OrvexModalClearRequests();
    }
    // Answers left unused are dropped here, so they cannot reach a menu of the next test.
    ~SMenuInWindow() { OrvexModalScriptClear(); }

    void Answer(NSInteger index)
    {
        // The index counts menu items from 0; -1 closes the menu without a choice.
        OrvexModalAnswer answer;
        answer.request = OrvexRequestPopUpMenu;
        answer.response = index;
        ASSERT_TRUE(OrvexModalScriptAddAnswer(&answer));
    }
    /// A click on the button through the window, as the user makes it.
    void Click() { OrvexUserClick(fixture.ScreenPoint(45, 35), OrvexLeftButton, 1); }
    /// The menus shown since the fixture was built, one line per item.
    std::vector<std::string> Menus()
    {
        std::vector<std::string> menus;
        OrvexModalRecord record;
        // Each menu adds one string holding all its items, so the size of the result is the number
        // of menus. Requests of other kinds are skipped.
        for (size_t i = 0; i < OrvexModalRequestCount(); ++i)
            if (OrvexModalRequestAt(i, &record) && record.request == OrvexRequestPopUpMenu)
                menus.push_back(record.menu);
        return menus;
    }

    WidgetsTest::CNativeWindowFixture fixture{200, 100};
    std::unique_ptr<Graphics::CSharedImage> image = WidgetsTest::CodedImage(20, 10, 3);
    WidgetsTest::CJournalParam param;
    W* button = nullptr;
    // Declared last and so destroyed first, while the parameter, the picture and the window its
    // widgets use still exist.
    std::unique_ptr<GUI::CLightWidgetAdapter> adapter;
};

/// One parameter, the menu the script answers, and what the menu and the parameter show then.
struct SMenuRow
{
    char const* name;
    // In the rows the first number is the kind (0 boolean, 1 integer, 2 float), followed by the
    // minimum, the maximum and the value a reset goes back to.
    OrvexTest::CRange range;
    float value;
    int positionsCount; ///< 0: the parameter's own
    NSInteger answer;
    // Empty when no menu may appear; RunMenuTable then queues no answer either.
    std::vector<std::string> menus;
    float after;
    Journal journal;
};

template <class W>
void RunMenuTable()
{
    // The index picks a position counted from the minimum: 7 in 1..8 gives 8, and 1 of three
    // positions in 0..1 gives 0.5. The position nearest the value is checked, so 0.9 checks the
    // third of those three. A dismissed menu still leaves begin and end in the journal, but no
    // set. A single position lists just the minimum 2, checked although the value is 3.
    SMenuRow const rows[] = {
        {"an integer 1..8 at 5, the script picks index 7",
         {1, 1.0f, 8.0f, 1.0f},
         5.0f,
         0,
         7,
         {"#1 \n#2 \n#3 \n#4 \n[x] #5 \n#6 \n#7 \n#8 "},
         8.0f,
         {"begin", "set 8", "end"}},
        {"an integer 1..8 at 5, the script dismisses it",
         {1, 1.0f, 8.0f, 1.0f},
         5.0f,
         0,
         -1,
         {"#1 \n#2 \n#3 \n#4 \n[x] #5 \n#6 \n#7 \n#8 "},
         5.0f,
         {"begin", "end"}},
        {"an integer 0..10 at 7, whose positions times ten are not exact in float",
         {1, 0.0f, 10.0f, 0.0f},
         7.0f,
         0,
         3,
         {"#0 \n#1 \n#2 \n#3 \n#4 \n#5 \n#6 \n[x] #7 \n#8 \n#9 \n#10 "},
         3.0f,
         {"begin", "set 3", "end"}},
        {"a boolean lists its two texts",
         {0, 0.0f, 1.0f, 0.0f},
         1.0f,
         0,
         0,
         {"#0 \n[x] #1 "},
         0.0f,
         {"begin", "set 0", "end"}},
        {"three configured positions of a float",
         {2, 0.0f, 1.0f, 0.0f},
         0.9f,
         3,
         1,
         {"#0 \n#0.5 \n[x] #1 "},
         0.5f,
         {"begin", "set 0.5", "end"}},
        {"a single position is position 0",
         {2, 2.0f, 4.0f, 3.0f},
         3.0f,
         1,
         0,
         {"[x] #2 "},
         2.0f,
         {"begin", "set 2", "end"}},
        {"a continuous parameter shows no menu", {2, 0.0f, 1.0f, 0.0f}, 0.25f, 0, 0, {}, 0.25f, {}},
    };
    for (SMenuRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SMenuInWindow<W> w(row.range, row.value);
        w.param.GetParamInfo().SetValueToText(new DataModel::Objects::CParamValueToText("%g", false, "#{value}"), true);
        if (row.positionsCount != 0)
            w.button->GetControl().SetPositionsCount(row.positionsCount);
        w.param.journal.clear();
        // An answer is queued only for rows that expect a menu, so the closing check that none is
        // left shows that the menu really took it.
        if (!row.menus.empty())
            w.Answer(row.answer);
        w.Click();
        // Item texts are the parameter's texts: value, a space, the (empty) unit.
        std::vector<std::string> menus = w.Menus();
        // Strips the newline after the last item; the space that ends the item's text stays, as
        // the rows expect it.
        for (std::string& menu : menus)
            while (!menu.empty() && menu.back() == '\n')
                menu.pop_back();
        EXPECT_EQ(menus, row.menus);
        EXPECT_FLOAT_EQ(w.param.GetValue(), row.after);
        EXPECT_EQ(w.param.journal, row.journal);
        EXPECT_EQ(OrvexModalScriptAnswersLeft(), 0u);
    }
}

template <class W>
void RunResetsAndKeys()
{
    // The reset value 2 differs from both the minimum 1 and the current 5, so a reset cannot be
    // mistaken for a jump to the minimum or for no change.
    SMenuInWindow<W> w({1, 1.0f, 8.0f, 2.0f}, 5.0f);
    w.param.journal.clear();
    OrvexUserClick(w.fixture.ScreenPoint(45, 35), OrvexRightButton, 1);
    EXPECT_EQ(w.param.journal, (Journal{"begin", "set 2", "end"})) << "a right click resets inside one gesture";
    EXPECT_TRUE(w.Menus().empty());

    // Moves the value off 2 again, so that the reset by key shows up as a set.
    w.param.SetValue(6.0f);
    w.param.journal.clear();
    w.button->SetFocus(true);
    w.button->GetKeyboardTarget()->OnKeyDown(CKeyEvent::Character('d'));
    w.button->GetKeyboardTarget()->OnKeyUp(CKeyEvent::Character('d'));
    EXPECT_EQ(w.param.journal, (Journal{"set 2"})) << "\"d\" resets without a gesture";

    w.param.journal.clear();
    // Index 3 in the range 1 to 8 is the value 4, which the journal shows once the key is
    // released.
    w.Answer(3);
    w.button->GetKeyboardTarget()->OnKeyDown(CKeyEvent(GUI::kKeyReturn));
    EXPECT_TRUE(w.Menus().empty()) << "the menu opens on the release";
    w.button->GetKeyboardTarget()->OnKeyUp(CKeyEvent(GUI::kKeyReturn));
    EXPECT_EQ(w.Menus().size(), 1u);
    EXPECT_EQ(w.param.journal, (Journal{"begin", "set 4", "end"}));

    // The menu's place: the button's top-right corner (60, 30) of the container on the
    // screen, whose y grows downward from the top of the 800-pixel screen.
    NSPoint const corner = w.fixture.ScreenPoint(60, 30);
    C2DPoint const at = w.button->GetDropDownAction().GetMenuPosition();
    EXPECT_EQ(at.x, int(corner.x));
    EXPECT_EQ(at.y, 800 - int(corner.y));
}

} // namespace

TEST(CGUIImageParamDropDownList, ListsEveryPositionChecksTheCurrentOneAndSetsTheChoiceInOneGesture)
{
    RunMenuTable<CGUIImageParamDropDownList>();
}

TEST(CGUIImageParamDropDownList, ResetsOnARightClickAndOnDAndOpensOnReturnAtItsTopRightCorner)
{
    RunResetsAndKeys<CGUIImageParamDropDownList>();
}

TEST(CGUIInvisibleParamDropDownList, BehavesAsTheImageMenuButton)
{
    RunMenuTable<CGUIInvisibleParamDropDownList>();
    RunResetsAndKeys<CGUIInvisibleParamDropDownList>();
}

// The button is never put into a widget tree, so its action has no host to open a menu on. It has
// to stop before the gesture begins, or the journal would hold a begin.
TEST(CDropDownListButtonAction, DoesNothingWithoutAHost)
{
    WidgetsTest::CJournalParam param;
    OrvexTest::Describe(param, {1, 1.0f, 8.0f, 1.0f});
    param.journal.clear();
    // No SMenuInWindow is built here to do this, and requests left by an earlier test would spoil
    // the count of 0.
    OrvexModalClearRequests();
    CGUIInvisibleParamDropDownList button(param);
    button.GetDropDownAction().Execute();
    EXPECT_TRUE(param.journal.empty()) << "no gesture";
    EXPECT_EQ(OrvexModalRequestCount(), 0u) << "no menu";
}

// With 256 items, item i stands for position i x 9999 / 255, rounded: 1 gives 39.2 and so 39, 127
// gives 4980 and 128 gives 5019. The value 5000 falls between the last two, 20 from one and 19
// from the other, so item 128 is the checked one.
TEST(CDropDownListButtonAction, AParameterOfManyPositionsGetsItsFirstAndLastAndEvenlySpreadOnesBetween)
{
    int const items = CDropDownListButtonAction::kMaxMenuItems;
    struct Row
    {
        char const* name;
        NSInteger answer;
        float after;
    } const rows[] = {
        {"the first item is the first position", 0, 0.0f},
        {"the second item is position 9999 / 255, rounded", 1, 39.0f},
        {"the last item is the last position", items - 1, 9999.0f},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SMenuInWindow<CGUIInvisibleParamDropDownList> w({1, 0.0f, 9999.0f, 0.0f}, 5000.0f);
        w.param.GetParamInfo().SetValueToText(new DataModel::Objects::CParamValueToText("%g", false, "#{value}"), true);
        w.param.journal.clear();
        w.Answer(row.answer);
        w.Click();
        std::vector<std::string> const menus = w.Menus();
        ASSERT_EQ(menus.size(), 1u);
        std::vector<std::string> lines;
        std::string line;
        for (char c : menus[0])
        {
            if (c != '\n')
            {
                line += c;
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        // The last item may come without a newline, so whatever is left still counts as a line.
        if (!line.empty())
            lines.push_back(line);
        // Must hold before the fixed index 128 is read below.
        ASSERT_EQ(lines.size(), size_t(items));
        EXPECT_EQ(lines.front(), "#0 ");
        EXPECT_EQ(lines.back(), "#9999 ");
        EXPECT_EQ(lines[128], "[x] #5019 ") << "the item nearest 5000: 4980 and 5019 are the two around it";
        EXPECT_FLOAT_EQ(w.param.GetValue(), row.after);
    }
}
