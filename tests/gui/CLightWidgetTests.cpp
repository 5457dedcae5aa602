/*
 * Drives light widgets through a fake host and checks four things: state and focus, the rectangles
 * that reach the host on an invalidation, the pixels drawn, and who owns or deletes a child. The
 * first fixture attaches a blue root to the host and adds children that the root owns. A typical
 * test builds its tree, clears the host's list because the building itself invalidates, makes one
 * change and compares the list with the expected rectangles. The second fixture adds a bitmap to
 * draw on, so that pixels can be read back. The FillWidget wrappers do not delete their widgets: a
 * widget owned by no parent has to be deleted by the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/WorkCost.h"
#include "tests/support/CountingListener.h"
#include "LightWidgetsSupport.h"
#include "core/C2DRectangle.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "gui/CCursor.h"
#include "gui/CLightWidget.h"
#include "gui/IMouseEvent.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace LightWidgetsTest;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

// An event without native data, modifiers or pressed buttons. It says the same whichever handler
// receives it, so a test chooses press, enter, move or leave only by the method it calls on the
// mouse target.
class MouseEvent : public IMouseEvent
{
public:
    explicit MouseEvent(C2DPoint p = C2DPoint()) : p(p) {}
    INativeEvent* GetNativeEvent() const override { return nullptr; }
    C2DPoint GetPosition() const override { return p; }
    bool IsModifierDown(int) const override { return false; }
    bool IsButtonDown(int) const override { return false; }
    bool IsAnyButtonDown() const override { return false; }
    C2DPoint p;
};

// Rectangles are compared as text so that a failed expectation prints the coordinates of both
// sides.
std::string Text(C2DRectangle const& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + ")";
}

// Order and repetition count here: the same rectangles in another order give another text. An
// empty list gives an empty text, which is how a table row with {} expects that nothing reached
// the host.
std::string Text(std::vector<C2DRectangle> const& list)
{
    std::string text;
    for (C2DRectangle const& r : list)
        text += Text(r) + " ";
    return text;
}

// A root of 100 by 100 attached to a shown fake host with an input manager; the children are
// owned by the root.
class LightWidgetTree : public ::testing::Test
{
protected:
    LightWidgetTree() : root(C2DRectangle(0, 0, 100, 100), CColor{0, 0, 255})
    {
        // The constructor body runs after all members are built, so the host, the input manager
        // and the root exist when they are joined.
        root.widget->AttachToHost(&host, &input);
    }
    // Members are destroyed only after this body, so the host, the input manager and the wrappers
    // in children still exist while the tree goes down. A test that has already deleted the root
    // must set the pointer to null, which makes this delete do nothing.
    ~LightWidgetTree() override { delete root.widget; }

    // Puts the new child above the ones added before it. The returned reference stays valid
    // through later calls, because the vector holds pointers and growing it moves only those, not
    // the FillWidgets.
    FillWidget& Add(C2DRectangle r, CColor color = CColor{255, 255, 255}, bool transparent = false)
    {
        children.push_back(std::make_unique<FillWidget>(r, color, transparent));
        // The second argument hands ownership to the root, so these widgets need no delete unless
        // a test takes them out of the tree first.
        root.widget->AddChild(children.back()->widget, true);
        return *children.back();
    }
    // Lists the children from the bottom to the top, the last one being in front. The caller owns
    // the iterator that the widget creates, hence the unique_ptr.
    std::vector<ILightWidget*> Children()
    {
        std::vector<ILightWidget*> list;
        std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> it(root.widget->CreateChildrenIterator());
        for (it->First(); !it->IsDone(); it->Next())
            list.push_back(&it->GetCurrentMutable());
        return list;
    }

    // The host and the input manager are declared before the root and so outlive it, as members
    // are destroyed in reverse order.
    FakeHost host;
    FakeInputManager input;
    FillWidget root;
    std::vector<std::unique_ptr<FillWidget>> children;
};

TEST_F(LightWidgetTree, StateIsDisabledWhateverElseThenMouseOverThenFocusedThenNormal)
{
    struct Row
    {
        bool enabled, mouseOver, focused;
        // The rows pair 0 with disabled, 1 with normal, 2 with focused and 3 with mouse over.
        int expected;
    } const rows[] = {
        {true, false, false, 1},  {true, false, true, 2},  {true, true, false, 3},  {true, true, true, 3},
        {false, false, false, 0}, {false, false, true, 0}, {false, true, false, 0}, {false, true, true, 0},
    };
    EXPECT_EQ(Add(C2DRectangle(0, 0, 10, 10)).widget->GetState().GetValue(), 1) << "a fresh widget is normal";
    for (Row const& row : rows)
    {
        SCOPED_TRACE("enabled " + std::to_string(row.enabled) + ", mouse over " + std::to_string(row.mouseOver) +
                     ", focused " + std::to_string(row.focused));
        // A fresh widget for each row keeps the flags of one row out of the next. The earlier ones
        // stay in the tree at the same place, which does not matter as the handlers are called
        // directly.
        CLightWidget* w = Add(C2DRectangle(0, 0, 10, 10)).widget;
        MouseEvent event;
        if (row.mouseOver)
            w->GetMouseTarget()->OnMouseEnter(event);
        w->SetFocus(row.focused);
        w->SetEnabled(row.enabled);
        EXPECT_EQ(w->GetState().GetValue(), row.expected);
        // Disabling hides the focus from the state but does not take it away: the row false,
        // false, true expects state 0 while IsFocused still answers true.
        EXPECT_EQ(w->IsFocused(), row.focused);
    }
}

TEST_F(LightWidgetTree, TheSameStateTwiceNotifiesOnceAndFocusChangesReachBothWidgets)
{
    CLightWidget* a = Add(C2DRectangle(0, 0, 10, 10)).widget;
    CLightWidget* b = Add(C2DRectangle(20, 0, 10, 10)).widget;
    // Listening starts after both widgets are added, so the counts hold only what the calls below
    // cause.
    OrvexTest::CListening stateA(a->GetState().GetValueChangedEvent());
    OrvexTest::CListening focusA(a->GetFocusChangedEvent());
    MouseEvent event;
    a->GetMouseTarget()->OnMouseEnter(event);
    a->GetMouseTarget()->OnMouseMove(event);
    EXPECT_EQ(stateA.Count(), 1) << "entering and moving both give mouse over";

    // The mouse has to leave first. Mouse over ranks above focus, so otherwise the state would
    // stay 3 and the focus would not show as 2.
    a->GetMouseTarget()->OnMouseLeave(event);
    a->SetFocus(true);
    EXPECT_EQ(a->GetState().GetValue(), 2);
    b->SetFocus(false);
    EXPECT_TRUE(a->IsFocused()) << "SetFocus(false) on a widget without the focus keeps it where it is";
    // Only one widget has the focus: giving it to b takes it from a, which drops from state 2 to 1
    // without a call on a itself.
    b->SetFocus(true);
    EXPECT_EQ(a->GetState().GetValue(), 1);
    EXPECT_EQ(b->GetState().GetValue(), 2);
    EXPECT_EQ(focusA.Count(), 2) << "gained, then lost";
}

TEST_F(LightWidgetTree, AutoFocusTurnedOnWhileTheMouseIsOverFocusesAtOnce)
{
    CLightWidget* w = Add(C2DRectangle(0, 0, 10, 10)).widget;
    MouseEvent event;
    w->GetMouseTarget()->OnMouseEnter(event);
    EXPECT_FALSE(w->IsFocused());
    // No mouse event follows, so the setter itself has to look at whether the mouse is already
    // over the widget.
    w->SetAutoFocus(true);
    EXPECT_TRUE(w->IsFocused());
}

TEST_F(LightWidgetTree, AButtonPressMarksTheMouseOverAndTakesTheFocusAfterTheNotifier)
{
    CLightWidget* w = Add(C2DRectangle(0, 0, 10, 10)).widget;
    struct Recorder : Core::TIArgCommand<IEvent const&>
    {
        // The first notification is the press; the focus gain notifies again.
        void Execute(IEvent const&) override
        {
            if (calls++ == 0)
                focusedWhenNotified = widget->IsFocused();
        }
        int calls = 0;
        CLightWidget* widget = nullptr;
        // Starts as true so that the check for false also fails when the notifier never calls
        // Execute.
        bool focusedWhenNotified = true;
    } recorder;
    recorder.widget = w;
    w->GetEventNotifier().Connect(&recorder);
    MouseEvent event;
    // The press comes without an enter before it, so the press alone has to set the mouse-over
    // flag.
    w->GetMouseTarget()->OnRightButtonDown(event);
    EXPECT_FALSE(recorder.focusedWhenNotified);
    EXPECT_TRUE(w->IsFocused());
    EXPECT_TRUE(w->IsMouseOver());
    // The recorder ends with this test body, while the widget lives until the fixture is
    // destroyed, so the connection must be cut here.
    w->GetEventNotifier().Disconnect(&recorder);
}

// Invalidation

TEST_F(LightWidgetTree, ASiblingAboveNarrowsTheInvalidationOnlyWhenOpaqueAndVisible)
{
    // The child spans 10 to 40 both ways. A cover down to y 25 leaves the rectangle from y 25 to
    // 40, which is (10, 25, 30, 15). A cover of the corner up to (20, 20) would leave an L shape,
    // which is no single rectangle, so the whole child area is passed on.
    struct Row
    {
        char const* name;
        C2DRectangle cover;
        bool transparent;
        float opacity;
        bool visible;
        std::vector<C2DRectangle> host; // what reaches the host
    } const rows[] = {
        {"opaque, over the whole width", C2DRectangle(0, 0, 100, 50), false, 1.0f, true, {}},
        {"opaque, over the top half", C2DRectangle(0, 0, 100, 25), false, 1.0f, true, {C2DRectangle(10, 25, 30, 15)}},
        {"transparent graphics", C2DRectangle(0, 0, 100, 50), true, 1.0f, true, {C2DRectangle(10, 10, 30, 30)}},
        {"opacity below 1", C2DRectangle(0, 0, 100, 50), false, 0.99f, true, {C2DRectangle(10, 10, 30, 30)}},
        {"hidden", C2DRectangle(0, 0, 100, 50), false, 1.0f, false, {C2DRectangle(10, 10, 30, 30)}},
        {"over one corner only", C2DRectangle(0, 0, 20, 20), false, 1.0f, true, {C2DRectangle(10, 10, 30, 30)}},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty root. The owned widgets are deleted by the root here,
        // before their wrappers go in the next line.
        root.widget->RemoveAllChildren();
        children.clear();
        CLightWidget* child = Add(C2DRectangle(10, 10, 30, 30)).widget;
        FillWidget& cover = Add(row.cover, CColor{}, row.transparent);
        cover.widget->SetOpacity(row.opacity);
        cover.widget->SetVisible(row.visible);
        AreaCounter own, recursive;
        OrvexTest::CListening redraws(child->GetRedrawEvent());
        child->GetRedrawAreaEvent().Connect(&own);
        child->GetRecursiveGraphics()->GetRedrawEvent().Connect(&recursive);
        // Adding the widgets and changing the cover's opacity and visibility have already
        // invalidated areas; only what Invalidate causes may be left in the list.
        host.invalidated.clear();

        child->Invalidate();

        EXPECT_EQ(Text(host.invalidated), Text(row.host));
        ASSERT_EQ(own.areas.size(), 1u) << "the child's own redraw events fire whatever the host gets";
        // A widget's own event speaks in its own coordinates, so the area starts at (0, 0), while
        // the host gets the same area moved to (10, 10).
        EXPECT_EQ(Text(own.areas[0]), Text(C2DRectangle(0, 0, 30, 30)));
        EXPECT_EQ(recursive.areas.size(), 1u);
        EXPECT_EQ(redraws.Count(), 1);
        // The counters end with this pass of the loop, but the child lives until the next row
        // empties the root, so both must be disconnected first.
        child->GetRedrawAreaEvent().Disconnect(&own);
        child->GetRecursiveGraphics()->GetRedrawEvent().Disconnect(&recursive);
    }
}

TEST_F(LightWidgetTree, AnInvalidationAsksOnlyTheSiblingsAboveThatMayCoverIt)
{
    // A 40 x 25 grid of transparent 2 x 4 siblings; the one at (10, 8) is invalidated.
    for (int y = 0; y < 100; y += 4)
        for (int x = 0; x < 80; x += 2)
            Add(C2DRectangle(x, y, 2, 4), CColor{}, true);
    // The four widgets added from here on lie above the whole grid, in this order. The target
    // covers x 10 to 12 and y 8 to 12: wide overlaps its lower half, opaque contains it entirely,
    // and after overlaps its lower half again but lies above opaque.
    FillWidget& wide = Add(C2DRectangle(0, 10, 100, 4), CColor{}, true);
    FillWidget& elsewhere = Add(C2DRectangle(50, 50, 10, 10));
    FillWidget& opaque = Add(C2DRectangle(8, 8, 6, 8));
    FillWidget& after = Add(C2DRectangle(10, 10, 2, 4));
    // The inner loop runs over x, so a grid row takes 40 places. Column 5 is x 10 and row 2 is y
    // 8, which makes index 85.
    FillWidget& target = *children[5 + 2 * 40];
    // Adding widgets may already have asked for transparency, so the counters restart just before
    // the one invalidation that is measured.
    for (auto& child : children)
        child->drawer->transparencyAsks = 0;
    host.invalidated.clear();

    target.widget->Invalidate();

    int asked = 0;
    // The target's own answers are left out, since the test limits only what its siblings are
    // asked.
    for (auto& child : children)
        if (child.get() != &target)
            asked += child->drawer->transparencyAsks;
    EXPECT_EQ(wide.drawer->transparencyAsks, 0) << "transparent since it was added";
    EXPECT_EQ(elsewhere.drawer->transparencyAsks, 0) << "opaque, but apart";
    EXPECT_EQ(opaque.drawer->transparencyAsks, 1) << "it overlaps the target and covers it";
    EXPECT_EQ(after.drawer->transparencyAsks, 0) << "nothing is left to cover";
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(host.invalidated.empty()) << Text(host.invalidated);

    // A sibling that turns opaque says so with its own redraw, and covers from then on.
    opaque.widget->SetVisible(false);
    wide.drawer->transparent = false;
    wide.widget->Invalidate();
    host.invalidated.clear();
    target.widget->Invalidate();
    // With opaque hidden, wide and after both begin at y 10. Of the target's y 8 to 12 only the 2
    // by 2 part above that line is left.
    EXPECT_EQ(Text(host.invalidated), Text(std::vector<C2DRectangle>{C2DRectangle(10, 8, 2, 2)}));
}

// A layout takes a stack at the origin apart from the bottom: each widget still left there is
// covered by the ones above it and by nothing that has moved away, and one moved back below
// the rest is covered again.
TEST_F(LightWidgetTree, AStackTakenApartFromTheBottomCoversWithWhatIsLeftOnly)
{
    constexpr int kCount = 24;
    std::vector<FillWidget*> stack;
    for (int i = 0; i < kCount; ++i)
        stack.push_back(&Add(C2DRectangle(0, 0, 20, 20)));
    // Tells whether a full invalidation of the widget gets through to the host. It clears the list
    // first, so the areas reported by earlier moves do not count.
    auto const reachesHost = [&](FillWidget& widget) {
        host.invalidated.clear();
        widget.widget->Invalidate();
        return !host.invalidated.empty();
    };
    // Stops before the last widget, so the top of the stack stays at the origin and goes on
    // covering it.
    for (int i = 0; i + 1 < kCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(reachesHost(*stack[size_t(i)])) << "covered by the widgets above it";
        // The targets form a 3 by 3 grid of cells from (40, 40) to (80, 80), reused every nine
        // widgets. None of them touches the 20 by 20 area at the origin. For i = 3 the column is 0
        // and the row is 1, giving (40, 60), the place used again below.
        stack[size_t(i)]->widget->SetPosition(C2DPoint(40 + i % 3 * 20, 40 + i / 3 % 3 * 20));
        if (i == 3)
        {
            // Straight back and away again, while the origin still remembers its place.
            stack[3]->widget->SetPosition(C2DPoint(0, 0));
            EXPECT_FALSE(reachesHost(*stack[3]));
            stack[3]->widget->SetPosition(C2DPoint(40, 60));
        }
        // Leaves out the last step, where the next widget is the top one and nothing above it
        // could cover it.
        if (i + 2 < kCount)
        {
            EXPECT_FALSE(reachesHost(*stack[size_t(i + 1)])) << "still covered from above";
        }
    }
    EXPECT_TRUE(reachesHost(*stack.back())) << "the top is covered by nothing, none of the moved ones included";
    // Moving changes the place but not the order among the siblings, so this widget comes back
    // beneath the top one.
    stack[3]->widget->SetPosition(C2DPoint(0, 0));
    EXPECT_FALSE(reachesHost(*stack[3])) << "back at the origin, below the top";
    EXPECT_TRUE(reachesHost(*stack.back()));
    // The place (0, 60) lies clear of both the origin and the grid cells, so stack[3] is now alone
    // at the origin.
    stack.back()->widget->SetPosition(C2DPoint(0, 60));
    EXPECT_TRUE(reachesHost(*stack[3])) << "the cover above it has moved away";
}

TEST_F(LightWidgetTree, AnEmptyRectangleAHiddenWidgetOrOneWithoutHostNotifiesNobody)
{
    FillWidget& child = Add(C2DRectangle(10, 10, 30, 30));
    FillWidget& panel = Add(C2DRectangle(50, 50, 40, 40));
    // Three cases of ancestry: child sits directly under the root, inPanel has a light parent that
    // can be hidden, and loose is never added to anything.
    FillWidget inPanel(C2DRectangle(5, 5, 20, 20));
    panel.widget->AddChild(inPanel.widget, true);
    FillWidget loose(C2DRectangle(0, 0, 30, 30));
    struct Row
    {
        char const* name;
        CLightWidget* widget;
        C2DRectangle rectangle;
        CLightWidget* hidden; // null: none
        bool hostShown;
    } const rows[] = {
        {"zero width", child.widget, C2DRectangle(0, 0, 0, 10), nullptr, true},
        {"negative height", child.widget, C2DRectangle(0, 0, 10, -1), nullptr, true},
        {"hidden widget", child.widget, C2DRectangle(0, 0, 10, 10), child.widget, true},
        {"hidden parent", inPanel.widget, C2DRectangle(0, 0, 10, 10), panel.widget, true},
        {"hidden host", child.widget, C2DRectangle(0, 0, 10, 10), nullptr, false},
        {"no host", loose.widget, C2DRectangle(0, 0, 10, 10), nullptr, true},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (row.hidden != nullptr)
            row.hidden->SetVisible(false);
        host.shown = row.hostShown;
        // Cleared after the hiding, because hiding a shown widget invalidates its area; the
        // counters are connected this late for the same reason.
        host.invalidated.clear();
        AreaCounter own, rootAreas;
        row.widget->GetRedrawAreaEvent().Connect(&own);
        root.widget->GetRedrawAreaEvent().Connect(&rootAreas);

        row.widget->InvalidateRect(row.rectangle);

        EXPECT_TRUE(host.invalidated.empty()) << Text(host.invalidated);
        EXPECT_TRUE(own.areas.empty());
        EXPECT_TRUE(rootAreas.areas.empty());
        row.widget->GetRedrawAreaEvent().Disconnect(&own);
        root.widget->GetRedrawAreaEvent().Disconnect(&rootAreas);
        // The same widgets serve all rows, so each row undoes its hiding and shows the host again
        // before the next one starts.
        if (row.hidden != nullptr)
            row.hidden->SetVisible(true);
        host.shown = true;
    }
    // The loose widget has no parent to delete it, unlike inPanel, which goes with the panel.
    delete loose.widget;
}

TEST_F(LightWidgetTree, AWidgetIsShownOnlyWhileItsLightParentsAndTheHostAre)
{
    // root > panel > inner > leaf: a hidden widget hides all below it, and they show again with it.
    FillWidget& panel = Add(C2DRectangle(10, 10, 60, 60));
    FillWidget inner(C2DRectangle(5, 5, 40, 40)), leaf(C2DRectangle(5, 5, 20, 20));
    panel.widget->AddChild(inner.widget, true);
    inner.widget->AddChild(leaf.widget, true);
    struct Row
    {
        char const* name;
        CLightWidget* hidden; // null: none
        bool hostShown;
        // What IsShown should answer at each level. A hidden widget takes itself and everything
        // below it out, but not its parent: with inner hidden, the panel is still shown.
        bool panel, inner, leaf; // shown
    } const rows[] = {
        {"nothing hidden", nullptr, true, true, true, true},
        {"the panel hidden", panel.widget, true, false, false, false},
        {"the inner widget hidden", inner.widget, true, true, false, false},
        {"the leaf hidden", leaf.widget, true, true, true, false},
        {"the host hidden", nullptr, false, false, false, false},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (row.hidden != nullptr)
            row.hidden->SetVisible(false);
        host.shown = row.hostShown;
        EXPECT_EQ(row.hostShown, root.widget->IsShown());
        EXPECT_EQ(row.panel, panel.widget->IsShown());
        EXPECT_EQ(row.inner, inner.widget->IsShown());
        EXPECT_EQ(row.leaf, leaf.widget->IsShown());
        // The leaf's own flag is false only in the row that hides the leaf itself. Hiding a parent
        // or the host changes IsShown but leaves IsVisible true.
        EXPECT_EQ(row.hidden != leaf.widget, leaf.widget->IsVisible()) << "its own flag stays";
        if (row.hidden != nullptr)
            row.hidden->SetVisible(true);
        host.shown = true;
        EXPECT_TRUE(leaf.widget->IsShown()) << "shown again with what was hidden";
    }
}

TEST_F(LightWidgetTree, GraphicsThatRedrawASubRectangleInvalidateOnlyThatPartOfTheHost)
{
    FillWidget& child = Add(C2DRectangle(20, 30, 40, 40));
    host.invalidated.clear();
    // The drawer speaks in the widget's coordinates, so the host gets the area moved by the
    // widget's position: 20 + 5 and 30 + 6 give (25, 36), with the size unchanged.
    child.drawer->Announce(C2DRectangle(5, 6, 7, 8));
    EXPECT_EQ(Text(host.invalidated), Text(std::vector<C2DRectangle>{C2DRectangle(25, 36, 7, 8)}));

    host.invalidated.clear();
    // The position stays at (20, 30) and only the size changes. The old and the new area arrive as
    // two entries, old first, although they overlap.
    child.drawer->SetSize(C2DSize(50, 10));
    EXPECT_EQ(Text(host.invalidated),
              Text(std::vector<C2DRectangle>{C2DRectangle(20, 30, 40, 40), C2DRectangle(20, 30, 50, 10)}))
        << "a size change invalidates the old and the new area";
}

TEST_F(LightWidgetTree, MovingShowingAndFadingAShownWidgetInvalidateOldAndNewAreas)
{
    CLightWidget* child = Add(C2DRectangle(10, 10, 20, 20)).widget;
    // The rows run in order on one widget and each starts where the one before left off. After the
    // first row it is at (50, 50), so moving by (-40, 0) ends at (10, 50). The move made while
    // hidden reports nothing, but its result shows in the next row, which reports the area at (0,
    // 0). Reordering rows changes the expected areas.
    struct Row
    {
        char const* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(CLightWidget&);
        std::vector<C2DRectangle> host;
    } const rows[] = {
        {"moved",
         [](CLightWidget& w) { w.SetPosition(C2DPoint(50, 50)); },
         {C2DRectangle(10, 10, 20, 20), C2DRectangle(50, 50, 20, 20)}},
        {"moved to where it is", [](CLightWidget& w) { w.SetPosition(C2DPoint(50, 50)); }, {}},
        {"moved by nothing", [](CLightWidget& w) { w.MoveBy(C2DPoint(0, 0)); }, {}},
        {"moved by (-40, 0)",
         [](CLightWidget& w) { w.MoveBy(C2DPoint(-40, 0)); },
         {C2DRectangle(50, 50, 20, 20), C2DRectangle(10, 50, 20, 20)}},
        {"hidden", [](CLightWidget& w) { w.SetVisible(false); }, {C2DRectangle(10, 50, 20, 20)}},
        {"moved while hidden", [](CLightWidget& w) { w.SetPosition(C2DPoint(0, 0)); }, {}},
        {"shown", [](CLightWidget& w) { w.SetVisible(true); }, {C2DRectangle(0, 0, 20, 20)}},
        {"faded", [](CLightWidget& w) { w.SetOpacity(0.5f); }, {C2DRectangle(0, 0, 20, 20)}},
        {"faded to a NaN", [](CLightWidget& w) { w.SetOpacity(std::numeric_limits<float>::quiet_NaN()); }, {}},
        {"disabled", [](CLightWidget& w) { w.SetEnabled(false); }, {}},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        host.invalidated.clear();
        row.change(*child);
        EXPECT_EQ(Text(host.invalidated), Text(row.host));
    }
    EXPECT_EQ(child->GetOpacity(), 0.5f) << "a NaN never replaces the stored opacity";
}

// Drawing

class LightWidgetDrawing : public LightWidgetTree
{
protected:
    // The bitmap is 20 pixels wider and higher than the root, so a test can also see that nothing
    // is drawn outside the root.
    LightWidgetDrawing() : target(C2DSize(120, 120), 32), surface(target.CreateDrawSurface()) {}
    void Frame()
    {
        // Black is used by no widget in the pixel tests' visible areas, so a black pixel means
        // that nothing was drawn there in this frame.
        surface->SetFillColor(CColor{0, 0, 0});
        surface->FillRectangle(C2DRectangle(0, 0, 120, 120));
        // A null clip draws the whole tree.
        root.widget->GetRecursiveGraphics()->Draw(*surface, nullptr);
    }
    std::uint32_t At(int x, int y) { return Pixel(target, x, y); }

    // Declared before the surface, which is created from it and so is destroyed first.
    Graphics::CDIBBitmap target;
    std::unique_ptr<Graphics::IDrawSurface> surface;
};

TEST_F(LightWidgetDrawing, LaterChildrenCoverEarlierOnesEveryChildIsClippedToItsParentAndHiddenOnesAreSkipped)
{
    Add(C2DRectangle(10, 10, 30, 30), CColor{0, 255, 0});
    FillWidget& red = Add(C2DRectangle(30, 30, 90, 90), CColor{255, 0, 0});
    FillWidget& hidden = Add(C2DRectangle(0, 0, 5, 5), CColor{255, 255, 0});
    hidden.widget->SetVisible(false);
    // In the window this starts at (30 - 5, 30 + 50) = (25, 80) and would reach (65, 120). Its
    // parent cuts it off left of x 30 and the root below y 100.
    FillWidget grandchild(C2DRectangle(-5, 50, 40, 40), CColor{255, 255, 255});
    red.widget->AddChild(grandchild.widget, true);

    Frame();
    SavePicture(target, "light-widget-tree");

    // The pixels sit on both sides of the edges. At y 90, x 29 is still blue and x 30 white; at y
    // 99, x 64 is white and x 65 red. Pixel (2, 2) stays blue because the yellow child is hidden,
    // and the last two lie outside the root.
    struct Row
    {
        int x, y;
        CColor color;
    } const rows[] = {
        {2, 2, {0, 0, 255}},       {15, 15, {0, 255, 0}}, {35, 35, {255, 0, 0}},
        {30, 90, {255, 255, 255}}, {29, 90, {0, 0, 255}}, {64, 99, {255, 255, 255}},
        {65, 99, {255, 0, 0}},     {100, 100, {0, 0, 0}}, {110, 40, {0, 0, 0}},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE("pixel (" + std::to_string(row.x) + ", " + std::to_string(row.y) + ")");
        EXPECT_EQ(At(row.x, row.y), Opaque(row.color));
    }
}

TEST_F(LightWidgetDrawing, HalfOpacityDrawsThroughA32BitBufferAtAlpha128EveryTime)
{
    FillWidget& white = Add(C2DRectangle(10, 10, 20, 20), CColor{255, 255, 255});
    white.widget->SetOpacity(0.5f);
    ASSERT_FALSE(white.widget->IsBuffered());

    // Two frames show that the second gives the same mix as the first, with nothing of the earlier
    // blend left in the buffer.
    for (int frame = 1; frame <= 2; ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Frame();
        SavePicture(target, "light-widget-half-opacity");
        EXPECT_EQ(white.drawer->draws, frame) << "an unbuffered widget redraws its buffer on every draw";
        // White at 128 over blue gives 255 * 128 / 255 = 128 in red and green, with 1 allowed for
        // rounding. Blue is 255 in both layers and so cannot change.
        std::uint32_t const mixed = At(20, 20);
        EXPECT_NEAR(Red(mixed), 128, 1);
        EXPECT_NEAR(Green(mixed), 128, 1);
        EXPECT_EQ(Blue(mixed), 255) << "white at 128 over the blue root";
        EXPECT_EQ(At(5, 5), Opaque(CColor{0, 0, 255}));
    }
    // The buffer can be reached only through the concrete class, so the interface pointer is cast
    // down. The cast is unchecked and relies on the widget returning its CRecursiveGraphics.
    auto* recursive = static_cast<CLightWidget::CRecursiveGraphics*>(white.widget->GetRecursiveGraphics());
    ASSERT_NE(recursive->GetBuffer(), nullptr);
    EXPECT_EQ(recursive->GetBuffer()->GetBitsPerPixel(), 32);
}

TEST_F(LightWidgetDrawing, AnOpacityOutsideZeroToOneDrawsAsItsNearestEnd)
{
    // The alpha byte must not wrap: above 1 is opaque, below 0 is nothing.
    struct Row
    {
        float opacity;
        CColor seen;
    } const rows[] = {
        {1.5f, {255, 255, 255}},      {100.0f, {255, 255, 255}}, {1e30f, {255, 255, 255}},
        {-0.5f, {0, 0, 255}},         {-1e30f, {0, 0, 255}},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.opacity);
        FillWidget& white = Add(C2DRectangle(10, 10, 20, 20), CColor{255, 255, 255});
        white.widget->SetOpacity(row.opacity);
        Frame();
        EXPECT_EQ(At(20, 20), Opaque(row.seen));
        // Hidden so that the next row's white lies over the blue root again and not over this
        // row's white.
        white.widget->SetVisible(false);
    }
}

TEST_F(LightWidgetDrawing, ABufferedWidgetRedrawsOnlyAfterAnInvalidationAndGetsANewBitmapWhenItsGraphicsResize)
{
    FillWidget& green = Add(C2DRectangle(10, 10, 20, 20), CColor{0, 255, 0});
    green.widget->SetBuffered(true);
    auto* recursive = static_cast<CLightWidget::CRecursiveGraphics*>(green.widget->GetRecursiveGraphics());

    Frame();
    Frame();
    EXPECT_EQ(green.drawer->draws, 1) << "the second frame copies the buffer";
    EXPECT_EQ(At(20, 20), Opaque(CColor{0, 255, 0}));

    // Announcing a single pixel is enough to make the buffer stale; the next frame then asks the
    // drawer once more.
    green.drawer->Announce(C2DRectangle(0, 0, 1, 1));
    Frame();
    EXPECT_EQ(green.drawer->draws, 2);

    // The widget now covers x 10 to 50 and y 10 to 15. Pixel (45, 12) is newly inside and green,
    // while (20, 20) has dropped out and shows the root.
    green.drawer->SetSize(C2DSize(40, 5));
    Frame();
    ASSERT_NE(recursive->GetBuffer(), nullptr);
    EXPECT_EQ(recursive->GetBuffer()->GetSize().width, 40);
    EXPECT_EQ(recursive->GetBuffer()->GetSize().height, 5);
    EXPECT_EQ(At(45, 12), Opaque(CColor{0, 255, 0}));
    EXPECT_EQ(At(20, 20), Opaque(CColor{0, 0, 255}));

    green.widget->SetBuffered(false);
    EXPECT_EQ(recursive->GetBuffer(), nullptr) << "turning buffering off deletes the buffer";
}

// Drawing again only what the host was asked to redraw gives the picture of a full redraw: a
// widget that goes or shrinks leaves nothing of itself behind.
TEST_F(LightWidgetDrawing, RedrawingOnlyTheInvalidatedAreasAfterADeletionOrASizeChangeLeavesNoStalePixels)
{
    struct Row
    {
        char const* name;
        std::function<void(FillWidget& child, FillWidget& panel)> change;
    } const rows[] = {
        {"the child deleted in place, as a close box does", [](FillWidget& child, FillWidget&) { delete child.widget; }},
        {"the child removed, then deleted",
         [](FillWidget& child, FillWidget& panel) {
             // Removing an owned child hands it back to the caller, so the delete that follows is
             // the only one.
             panel.widget->RemoveChild(child.widget);
             delete child.widget;
         }},
        {"the panel holding the child deleted in place", [](FillWidget&, FillWidget& panel) { delete panel.widget; }},
        {"the panel's children let go", [](FillWidget&, FillWidget& panel) { panel.widget->RemoveAllChildren(); }},
        {"the child shrunk from 40 x 40 to 10 x 10",
         [](FillWidget& child, FillWidget&) { child.drawer->SetSize(C2DSize(10, 10)); }},
        {"the child made wider and lower, 60 x 10",
         [](FillWidget& child, FillWidget&) { child.drawer->SetSize(C2DSize(60, 10)); }},
        {"the child hidden, then deleted",
         [](FillWidget& child, FillWidget&) {
             // The hiding reports the area while the widget is still shown; deleting it afterwards
             // happens on a widget that is already hidden.
             child.widget->SetVisible(false);
             delete child.widget;
         }},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        root.widget->RemoveAllChildren();
        children.clear();
        FillWidget& panel = Add(C2DRectangle(10, 10, 90, 90), CColor{0, 128, 0});
        // In the window the child starts at (30, 30) and reaches (70, 70). Only the wrapper is
        // local: the widget belongs to the panel, and several rows delete it, after which
        // child.widget must not be used.
        FillWidget child(C2DRectangle(20, 20, 40, 40), CColor{255, 0, 0});
        panel.widget->AddChild(child.widget, true);
        // Draws the picture before the change, which is what stale pixels would come from, and
        // then forgets the areas reported while building.
        Frame();
        host.invalidated.clear();

        row.change(child, panel);

        for (C2DRectangle const& area : host.invalidated)
        {
            Graphics::CSimple2DRegion const region(area);
            // Saving and restoring the state around each area keeps its clip from cutting down the
            // next one.
            surface->SaveState();
            surface->ClipToRectangle(area);
            // Clears the area to the background first, as parts of it may no longer be covered by
            // any widget.
            surface->SetFillColor(CColor{0, 0, 0});
            surface->FillRectangle(area);
            root.widget->GetRecursiveGraphics()->Draw(*surface, &region);
            surface->RestoreState();
        }
        // The reference picture: the tree as it is after the change, drawn completely on a fresh
        // bitmap.
        Graphics::CDIBBitmap full(C2DSize(120, 120), 32);
        {
            std::unique_ptr<Graphics::IDrawSurface> fresh(full.CreateDrawSurface());
            fresh->SetFillColor(CColor{0, 0, 0});
            fresh->FillRectangle(C2DRectangle(0, 0, 120, 120));
            root.widget->GetRecursiveGraphics()->Draw(*fresh, nullptr);
        }
        // Counts the pixels in which the two pictures differ. An area that was not invalidated
        // keeps its old pixels in the target and shows up here.
        int stale = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                stale += At(x, y) != Pixel(full, x, y) ? 1 : 0;
        EXPECT_EQ(stale, 0) << "invalidated: " << Text(host.invalidated);
    }
}

TEST_F(LightWidgetDrawing, AClipDrawsOnlyItsPartAndReachesTheChildrenInTheirCoordinates)
{
    FillWidget& child = Add(C2DRectangle(40, 40, 40, 40), CColor{255, 0, 0});
    surface->SetFillColor(CColor{0, 0, 0});
    surface->FillRectangle(C2DRectangle(0, 0, 120, 120));
    // The child starts at (40, 40), so in its own coordinates this clip is (10, 10, 10, 10). Pixel
    // (55, 55) lies in both, while (45, 45) lies in the child but outside the clip.
    Graphics::CSimple2DRegion clip(C2DRectangle(50, 50, 10, 10));
    root.widget->GetRecursiveGraphics()->Draw(*surface, &clip);
    EXPECT_EQ(At(55, 55), Opaque(CColor{255, 0, 0}));
    EXPECT_EQ(At(45, 45), Opaque(CColor{0, 0, 0})) << "outside the clip nothing is drawn";
    EXPECT_EQ(child.drawer->draws, 1);

    Graphics::CSimple2DRegion apart(C2DRectangle(0, 0, 10, 10));
    root.widget->GetRecursiveGraphics()->Draw(*surface, &apart);
    EXPECT_EQ(child.drawer->draws, 1) << "a child outside the clip is not asked to draw";
}

// Tree

TEST_F(LightWidgetTree, AddingAPresentChildOnlyChangesItsOwnedFlag)
{
    int alive = 0;
    {
        FillWidget child(C2DRectangle(10, 10, 10, 10), CColor{}, false, &alive);
        root.widget->AddChild(child.widget, false);
        EXPECT_EQ(Text(host.invalidated), Text(std::vector<C2DRectangle>{C2DRectangle(10, 10, 10, 10)}));
        host.invalidated.clear();

        root.widget->AddChild(child.widget, true);
        // Setting the same parent from the child's side has to behave like adding it again: no
        // second entry in the list and no redraw.
        child.widget->SetParent(root.widget, true);
        EXPECT_TRUE(host.invalidated.empty()) << Text(host.invalidated);
        EXPECT_EQ(Children().size(), 1u);
        EXPECT_EQ(child.widget->GetParent(), root.widget);
    }
    // The wrapper is already gone, but its widget is still in the tree. The count can reach 0 only
    // if the root deletes it, which needs the flag changed by the second AddChild.
    root.widget->RemoveAllChildren();
    EXPECT_EQ(alive, 0) << "the child became owned and went with the parent's children";
}

TEST(LightWidgetChildren, AddingAndRemovingCostTheSameWhateverTheNumberOfSiblings)
{
    // n children added to a widget without host and removed, oldest last. A search of the
    // child list makes 8 times the children cost about 64 times.
    std::vector<std::unique_ptr<FillWidget>> kids;
    for (int i = 0; i < 8000; ++i)
        kids.push_back(std::make_unique<FillWidget>(C2DRectangle(0, 0, 1, 1)));
    FillWidget parent(C2DRectangle(0, 0, 10, 10));
    auto const addAndRemove = [&](int n) {
        // Added without ownership, so the widgets survive the removal and can be used again in the
        // next measured run.
        for (int i = 0; i < n; ++i)
            parent.widget->AddChild(kids[size_t(i)]->widget, false);
        // Removing the newest first is the worst case for a search from the front: 1,000 children
        // would take about 500,000 steps and 8,000 about 32 million, the 64 times named above.
        for (int i = n - 1; i >= 0; --i)
            parent.widget->RemoveChild(kids[size_t(i)]->widget);
    };
    // The lambda indexes kids without a check, so the list filled above must hold at least the
    // largest number of children measured.
    double const growth = Orvex::Testing::GrowthRatio(addAndRemove, 1000);
    EXPECT_LT(growth, Orvex::Testing::kLinearGrowthBound) << "1,000 to 8,000 children";
    for (auto& kid : kids)
        delete kid->widget;
    delete parent.widget;
}

TEST_F(LightWidgetTree, RemovingAStrangerReturnsFalseAndChangesNothing)
{
    FillWidget& child = Add(C2DRectangle(0, 0, 10, 10));
    FillWidget other(C2DRectangle(0, 0, 10, 10));
    FillWidget stranger(C2DRectangle(0, 0, 10, 10));
    other.widget->AddChild(stranger.widget, false);
    host.invalidated.clear();

    // RemoveChild returns true only when the child was present and owned, which tells the caller
    // that it now has to delete it. False therefore means either not a child or a child that was
    // not owned, as the calls further down show.
    EXPECT_FALSE(root.widget->RemoveChild(stranger.widget));
    EXPECT_FALSE(root.widget->RemoveChild(nullptr));
    EXPECT_EQ(stranger.widget->GetParent(), other.widget);
    EXPECT_EQ(Children(), std::vector<ILightWidget*>{child.widget});
    EXPECT_TRUE(host.invalidated.empty());

    EXPECT_FALSE(other.widget->RemoveChild(stranger.widget)) << "it was not owned";
    EXPECT_EQ(stranger.widget->GetParent(), nullptr);
    EXPECT_TRUE(root.widget->RemoveChild(child.widget)) << "it was owned";
    delete child.widget;
    delete other.widget;
    delete stranger.widget;
}

TEST_F(LightWidgetTree, BringingToFrontMovesAChildLastAndTheLastOneKeepsTheOrderButStillRedraws)
{
    CLightWidget* a = Add(C2DRectangle(0, 0, 10, 10)).widget;
    CLightWidget* b = Add(C2DRectangle(20, 0, 10, 10)).widget;
    host.invalidated.clear();
    // It is already the last child, so the order cannot change, yet the area still has to be
    // redrawn.
    b->BringToFront();
    EXPECT_EQ(Children(), (std::vector<ILightWidget*>{a, b}));
    EXPECT_FALSE(host.invalidated.empty());
    EXPECT_EQ(Text(host.invalidated.back()), Text(C2DRectangle(20, 0, 10, 10)));

    a->BringToFront();
    EXPECT_EQ(Children(), (std::vector<ILightWidget*>{b, a}));
    // Moving a child within the list must not cost it its parent or its host.
    EXPECT_EQ(a->GetParent(), root.widget);
    EXPECT_EQ(a->GetHostWidget(), &host);
}

TEST_F(LightWidgetTree, ChildrenLeftByRemoveAllChildrenOutliveTheirFormerParent)
{
    int alive = 0;
    FillWidget parent(C2DRectangle(0, 0, 50, 50), CColor{}, false, &alive);
    FillWidget kept(C2DRectangle(0, 0, 10, 10), CColor{}, false, &alive);
    FillWidget owned(C2DRectangle(10, 0, 10, 10), CColor{}, false, &alive);
    root.widget->AddChild(parent.widget, false);
    parent.widget->AddChild(kept.widget, false);
    parent.widget->AddChild(owned.widget, true);
    host.invalidated.clear();

    // Only kept and parent are left after this: a child added without ownership is let go, with
    // its parent pointer reset, and the owned one is deleted.
    parent.widget->RemoveAllChildren();
    EXPECT_EQ(alive, 2) << "the owned child is deleted";
    EXPECT_EQ(host.invalidated.size(), 2u) << "each child's area is invalidated";
    EXPECT_EQ(kept.widget->GetParent(), nullptr);

    // Takes the parent out of the tree without deleting it, as the root does not own it, so the
    // child added next is released by the parent's destructor and not by RemoveAllChildren.
    root.widget->RemoveChild(parent.widget);
    parent.widget->AddChild(kept.widget, false);
    delete parent.widget; // the destructor lets the kept child go as well
    EXPECT_EQ(kept.widget->GetParent(), nullptr);
    EXPECT_EQ(kept.widget->GetHostWidget(), nullptr);
    EXPECT_EQ(kept.widget->GetInputManager(), nullptr);
    EXPECT_FALSE(kept.widget->IsShown());
    kept.widget->SetParent(root.widget, false);
    EXPECT_EQ(kept.widget->GetHostWidget(), &host);
    // The root was given no ownership either, so the test removes and deletes the widget itself,
    // which brings the count from 1 to 0.
    root.widget->RemoveChild(kept.widget);
    delete kept.widget;
    EXPECT_EQ(alive, 0);
}

TEST_F(LightWidgetTree, DestroyingAShownTreeAsksNoWidgetWhoseGraphicsAreGoneForItsSize)
{
    FillWidget& panel = Add(C2DRectangle(10, 10, 50, 50));
    FillWidget inner(C2DRectangle(5, 5, 10, 10));
    FillWidget innermost(C2DRectangle(1, 1, 2, 2));
    panel.widget->AddChild(inner.widget, true);
    inner.widget->AddChild(innermost.widget, true);
    // A condition for the test to mean anything: a widget that is not shown drops its
    // invalidations early and would not reach the graphics during destruction.
    ASSERT_TRUE(innermost.widget->IsShown());
    delete root.widget; // would call a pure virtual function if the children invalidated on the way
    // Keeps the fixture's destructor from deleting the root a second time.
    root.widget = nullptr;
    children.clear();
}

TEST_F(LightWidgetTree, AttachingAChildToAHostTakesItOutOfItsParent)
{
    CLightWidget* child = Add(C2DRectangle(0, 0, 10, 10)).widget;
    FakeHost other;
    child->AttachToHost(&other, nullptr);
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetHostWidget(), &other);
    EXPECT_EQ(child->GetInputManager(), nullptr);
    // Leaving the root also ended the root's ownership, so the test deletes the child, and does so
    // while the other host still exists.
    delete child;
}

TEST_F(LightWidgetTree, SettingTheHeldCursorAgainKeepsAValidCursor)
{
    CLightWidget* w = Add(C2DRectangle(0, 0, 10, 10)).widget;
    ASSERT_NE(w->GetCursor(), nullptr) << "the arrow at construction";
    void* const native = w->GetCursor()->GetNativeCursor();
    // The argument is the very object the widget holds. A setter that deleted the old cursor
    // before taking over the new one would read freed memory.
    w->SetCursor(w->GetCursor());
    ASSERT_NE(w->GetCursor(), nullptr);
    // Compares the native handles and not the CCursor pointers, so the widget may keep the object
    // or replace it by an equal one.
    EXPECT_EQ(w->GetCursor()->GetNativeCursor(), native);
    w->SetCursor(nullptr);
    EXPECT_EQ(w->GetCursor(), nullptr);
}

TEST_F(LightWidgetTree, PositionsAddUpAlongTheTreeAndTheClippedRectangleIsWhatTheAncestorsLeave)
{
    FillWidget& panel = Add(C2DRectangle(10, 20, 50, 40));
    FillWidget inner(C2DRectangle(30, 30, 40, 40));
    panel.widget->AddChild(inner.widget, true);
    EXPECT_EQ(inner.widget->GetPositionInWindow(), C2DPoint(40, 50));
    // In the window the inner widget spans x 40 to 80 and y 50 to 90, and the panel x 10 to 60 and
    // y 20 to 60. They share x 40 to 60 and y 50 to 60, which is (40, 50, 20, 10).
    EXPECT_EQ(Text(GetLightWidgetClippedRectangle(inner.widget)), Text(C2DRectangle(40, 50, 20, 10)));

    FillWidget loose(C2DRectangle(5, 5, 10, 10));
    C2DPoint point(3, 4);
    LightWidgetPointToScreen(loose.widget, point);
    EXPECT_EQ(point, C2DPoint(3, 4)) << "without host the point stays";
    delete loose.widget;
}

TEST_F(LightWidgetTree, TheRecursiveHitTestCountsHiddenChildrenAndTheOwnOneDoesNot)
{
    FillWidget& child = Add(C2DRectangle(10, 10, 10, 10));
    // The root's own graphics are made to miss, so a hit at (15, 15) can come only from the child.
    root.drawer->hit = false;
    child.widget->SetVisible(false);
    EXPECT_FALSE(root.widget->HitTest(C2DPoint(15, 15)));
    EXPECT_TRUE(root.widget->GetRecursiveGraphics()->HitTest(C2DPoint(15, 15)));
    child.drawer->hit = false;
    EXPECT_FALSE(root.widget->GetRecursiveGraphics()->HitTest(C2DPoint(15, 15)));
}

} // namespace
