/*
 * Checks where a tool tip is registered with Cocoa, when the registration is renewed, and which
 * text the user gets at a screen point. Views of a run-time NSView subclass log registrations and
 * removals in the global gCalls, in order, while TipAt and OrvexUserToolTipAt ask for the tip as
 * the user would see it; a null answer means no tip, "" an empty one. The tests put the tool tip
 * on a plain widget, a light widget drawn inside a host, a window and a real native widget.
 * Clearing gCalls before a step makes the indexes count from that step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StubWidgetRoot.h"
#include "WidgetsSupport.h"
#include "core/CEventProvider.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/osx/CFrameWindow.h"
#include "gui/osx/CTooltip.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace Orvex::GUI::Widgets;
using namespace NativeViews;

namespace {

/// What the tool-tip views were sent, in order.
struct ToolTipCall
{
    bool added;
    NSToolTipTag tag;
    NSRect rect;
};
std::vector<ToolTipCall> gCalls;

NSToolTipTag RecordingAdd(id self, SEL cmd, NSRect rect, id owner, void* userData)
{
    // Names NSView outright rather than the superclass of the object's class, so the call cannot
    // come back here if the view is given a further subclass.
    objc_super super{self, objc_getClass("NSView")};
    NSToolTipTag const tag = objc_msgSendSuper<NSToolTipTag>(&super, cmd, rect, owner, userData);
    gCalls.push_back({true, tag, rect});
    return tag;
}

void RecordingRemove(id self, SEL cmd, NSToolTipTag tag)
{
    gCalls.push_back({false, tag, NSZeroRect});
    objc_super super{self, objc_getClass("NSView")};
    objc_msgSendSuper(&super, cmd, tag);
}

/// A new view (retain count 1) that records its tool-tip calls.
id NewRecordingView(NSRect frame)
{
    // Registered once per process; a second allocation under the same name would return Nil.
    static Class const cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSView"), "TooltipsTestView", 0);
        // The type string has to match the function: q for the returned tag, @: for self and
        // selector, f for the four coordinates, @ for the owner and ^v for the user data.
        class_addMethod(c, S("addToolTipRect:owner:userData:"), objc_imp(RecordingAdd),
                        "q@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}@^v");
        class_addMethod(c, S("removeToolTip:"), objc_imp(RecordingRemove), "v@:q");
        objc_registerClassPair(c);
        return c;
    }();
    return objc_msgSend<id>(class_createInstance(cls, 0), S("initWithFrame:"), frame);
}

/// A widget over a view the test made; a size change notifies as a created widget's does, and
/// points with x at or beyond refuseFrom miss it.
class TestWidget : public GuiStubs::StubWidgetRoot
{
public:
    void Attach(id view) { SetView(view); }
    void SetSizeImpl(Core::C2DSize const& size) override
    {
        StubWidgetRoot::SetSizeImpl(size);
        m_sizeChangedEvent.Notify();
    }
    bool HitTest(Core::C2DPoint const& point) override
    {
        return point.x < refuseFrom && StubWidgetRoot::HitTest(point);
    }
    int refuseFrom = 1 << 20;
};

/// A text source that answers null.
class NullText : public Core::TIConstValue<char const*>
{
public:
    char const* GetValue() const override { return nullptr; }
    Core::IEventProvider& GetValueChangedEvent() override { return changed; }
    Core::CEventProvider changed;
};

bool SameRect(NSRect a, NSRect b) { return NSEqualRects(a, b); }

class TooltipTest : public ::testing::Test
{
protected:
    TooltipTest()
    {
        gCalls.clear();
        // Content at (100, 100) on the screen; the widgets' views at (10, 10) and (10, 50).
        window = fixture.Window(NSMakeRect(100, 100, 300, 200));
        objc_msgSend(window, S("orderFront:"), nil);
        id content = objc_msgSend<id>(window, S("contentView"));
        for (int i = 0; i < 2; ++i)
        {
            views[i] = NewRecordingView(NSMakeRect(10, 10 + 40 * i, 100, 20));
            AddSubview(content, views[i]);
            objc_msgSend(views[i], S("release")); // the content view holds it
            widgets[i].Attach(views[i]);
        }
    }

    /// The tip the user sees at a point of the first widget's view (bottom-left origin).
    static char const* TipAt(CGFloat x, CGFloat y) { return OrvexUserToolTipAt(NSMakePoint(110 + x, 110 + y)); }

    Fixture fixture;
    id window = nil;
    id views[2] = {nil, nil};
    TestWidget widgets[2];
};

TEST_F(TooltipTest, ARectangleCoversTheWidgetAndASizeChangeReplacesItUnderANewTag)
{
    CTooltip tooltip;
    EXPECT_TRUE(tooltip.CreateInWidget(widgets[0]));
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_TRUE(gCalls[0].added);
    EXPECT_TRUE(SameRect(gCalls[0].rect, NSMakeRect(0, 0, 100, 20)));
    NSToolTipTag const first = gCalls[0].tag;

    widgets[0].SetPosition(Core::C2DPoint(30, 30));
    EXPECT_EQ(gCalls.size(), 1u) << "only size changes register again";

    gCalls.clear();
    widgets[0].SetSize(Core::C2DSize(200, 20));
    // NSView has no call that resizes a tool-tip rectangle, so a new size takes a removal and an
    // addition, in that order.
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_FALSE(gCalls[0].added);
    EXPECT_EQ(gCalls[0].tag, first);
    EXPECT_TRUE(gCalls[1].added);
    EXPECT_TRUE(SameRect(gCalls[1].rect, NSMakeRect(0, 0, 200, 20)));
    EXPECT_NE(gCalls[1].tag, first);
}

TEST_F(TooltipTest, CreatingInASecondWidgetLeavesTheFirstAndDestructionLeavesBoth)
{
    {
        CTooltip tooltip;
        tooltip.CreateInWidget(widgets[0]);
        NSToolTipTag const first = gCalls.back().tag;
        gCalls.clear();
        tooltip.CreateInWidget(widgets[1]);
        // The log does not say which view was called, so the removal is tied to the first widget
        // by its tag.
        ASSERT_EQ(gCalls.size(), 2u);
        EXPECT_FALSE(gCalls[0].added);
        EXPECT_EQ(gCalls[0].tag, first);
        EXPECT_TRUE(gCalls[1].added);

        gCalls.clear();
        widgets[0].SetSize(Core::C2DSize(50, 20));
        EXPECT_TRUE(gCalls.empty()) << "the first widget's size is no longer followed";
    }
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_FALSE(gCalls[0].added) << "destruction removes the rectangle";
    gCalls.clear();
    widgets[1].SetSize(Core::C2DSize(60, 20));
    EXPECT_TRUE(gCalls.empty()) << "a destroyed tool tip follows nothing";
    // Screen point (115, 155) is (15, 55) in the content and (5, 5) in the second view, which
    // starts at (10, 50): a spot inside the rectangle just removed.
    EXPECT_EQ(TipAt(5, 45), nullptr);
}

TEST_F(TooltipTest, TheTextShownIsTheOneLastSetWithoutANativeUpdate)
{
    CTooltip tooltip;
    // EXPECT_STREQ takes two null pointers as equal but null and "" as different, so it tells no
    // tip from an empty one.
    EXPECT_STREQ(TipAt(50, 10), nullptr) << "before creation";
    tooltip.CreateInWidget(widgets[0]);
    EXPECT_STREQ(TipAt(50, 10), "") << "the empty text at first";
    gCalls.clear();
    tooltip.SetText("Gain");
    EXPECT_STREQ(TipAt(50, 10), "Gain");
    tooltip.SetText("Pan");
    EXPECT_STREQ(TipAt(50, 10), "Pan");

    tooltip.SetBackgroundColor(Graphics::CColor(255, 0, 0));
    tooltip.SetTextColor(Graphics::CColor(0, 0, 255));
    tooltip.SetDelay(2000);
    tooltip.SetShowTime(100);
    tooltip.SetShowOnClick(false);
    EXPECT_STREQ(TipAt(50, 10), "Pan") << "the colour, delay and show setters change nothing shown";
    EXPECT_TRUE(gCalls.empty()) << "no native update at all";
}

TEST_F(TooltipTest, AnswersOnlyWhereTheWidgetsHitTestTakesThePointAndANullTextAsEmpty)
{
    NullText source;
    CTooltipBase tooltip(&source);
    widgets[0].refuseFrom = 80;
    tooltip.CreateInWidget(widgets[0]);
    struct Row
    {
        CGFloat x;
        char const* tip;
    };
    // The four points all lie in the 100 wide rectangle, so the hit test makes the difference: 79
    // is below 80 and the null text comes back as "", while 85 and 99 are refused and give no tip.
    for (Row const row : {Row{5, ""}, Row{79, ""}, Row{85, nullptr}, Row{99, nullptr}})
    {
        SCOPED_TRACE(row.x);
        EXPECT_STREQ(TipAt(row.x, 10), row.tip);
    }
}

/// A light widget of one colour; hits where hitTest says.
std::unique_ptr<LightWidgets::CGraphicsLightWidget> NewLight(Core::C2DRectangle const& r, bool hitTest = true)
{
    // The hitTest flag goes to the drawer, so the widget's refusal of a point comes from its
    // graphics.
    auto light = std::make_unique<LightWidgets::CGraphicsLightWidget>(
        new Graphics::CColorDrawer(Graphics::CColor(0, 0, 255), hitTest), true);
    light->SetPosition(Core::C2DPoint(r.x, r.y));
    light->SetSize(Core::C2DSize(r.width, r.height));
    return light;
}

TEST_F(TooltipTest, InALightWidgetTheRectangleIsItsUnclippedPartOfTheHostAndFollowsItsSize)
{
    // A root of 50 x 20 in the first widget, and a child of 40 x 10 at (30, 5) that it clips.
    auto root = NewLight(Core::C2DRectangle(0, 0, 50, 20));
    auto child = NewLight(Core::C2DRectangle(30, 5, 40, 10));
    root->AddChild(child.get(), false);
    root->AttachToHost(&widgets[0], nullptr);

    CTooltip tooltip;
    tooltip.SetText("Cutoff");
    EXPECT_TRUE(tooltip.CreateInLightWidget(*child));
    ASSERT_EQ(gCalls.size(), 1u);
    // Host coordinates (30, 5, 20, 10) in a 20 high view with a bottom-left origin.
    EXPECT_TRUE(SameRect(gCalls[0].rect, NSMakeRect(30, 5, 20, 10)));

    EXPECT_STREQ(TipAt(35, 10), "Cutoff");

    gCalls.clear();
    child->SetSize(Core::C2DSize(10, 10));
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_FALSE(gCalls[0].added);
    EXPECT_TRUE(SameRect(gCalls[1].rect, NSMakeRect(30, 5, 10, 10)));
    gCalls.clear();
    child->SetPosition(Core::C2DPoint(0, 0));
    EXPECT_TRUE(gCalls.empty()) << "a move without a size change keeps the rectangle";
    // The child now covers x 0 to 10, while the registered rectangle still runs from 30 to 40; the
    // point is in the rectangle but fails the child's hit test.
    EXPECT_STREQ(TipAt(35, 10), nullptr) << "the old rectangle, but the light widget is no longer there";

    tooltip.Detach();
    // child is destroyed before root, as the later local, so root has to let go of it first.
    root->RemoveAllChildren();
}

TEST_F(TooltipTest, ALightWidgetsHitTestDecidesAndAnUnhostedOneRegistersOnceItHasAHost)
{
    auto root = NewLight(Core::C2DRectangle(0, 0, 100, 20), false); // refuses every point
    CTooltip tooltip;
    tooltip.SetText("Mix");
    EXPECT_FALSE(tooltip.CreateInLightWidget(*root)) << "no host yet";
    EXPECT_TRUE(gCalls.empty());

    root->AttachToHost(&widgets[0], nullptr);
    // The creation that returned false still left the tool tip following the widget; this size
    // change, with a host now present, registers the rectangle.
    root->SetSize(Core::C2DSize(90, 20));
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_TRUE(gCalls[0].added);
    EXPECT_TRUE(SameRect(gCalls[0].rect, NSMakeRect(0, 0, 90, 20)));
    // Registration does not depend on the hit test, which counts when a tip is asked for, so the
    // rectangle exists and shows nothing.
    EXPECT_STREQ(TipAt(20, 10), nullptr) << "the light widget's hit test refuses the point";
}

TEST_F(TooltipTest, AHiddenLightWidgetShowsNoTip)
{
    // Seen at the back, and a widget in front of it that is hidden itself or through its parent:
    // over the hidden one the tip of the widget seen there shows.
    auto root = NewLight(Core::C2DRectangle(0, 0, 100, 20));
    auto seen = NewLight(Core::C2DRectangle(0, 0, 100, 20));
    auto group = NewLight(Core::C2DRectangle(0, 0, 100, 20));
    auto front = NewLight(Core::C2DRectangle(20, 0, 40, 20));
    // Children added later lie in front: group covers seen completely, and front covers x 20 to
    // 60.
    root->AddChild(seen.get(), false);
    root->AddChild(group.get(), false);
    group->AddChild(front.get(), false);
    root->AttachToHost(&widgets[0], nullptr);
    CTooltip back;
    back.SetText("Seen");
    ASSERT_TRUE(back.CreateInLightWidget(*seen));
    CTooltip over;
    over.SetText("Front");
    ASSERT_TRUE(over.CreateInLightWidget(*front));
    EXPECT_STREQ(TipAt(30, 10), "Front") << "both shown: the front one";

    // The second case leaves front's own visibility alone and hides it through group, so a check
    // of the widget's own flag would not be enough.
    const struct
    {
        const char* name;
        ILightWidget* hidden;
    } cases[] = {{"the widget hidden", front.get()}, {"its parent hidden", group.get()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.hidden->SetVisible(false);
        EXPECT_STREQ(TipAt(30, 10), "Seen") << "not the hidden widget's text";
        EXPECT_STREQ(TipAt(80, 10), "Seen") << "beside it";
        c.hidden->SetVisible(true);
        EXPECT_STREQ(TipAt(30, 10), "Front");
    }
    over.Detach();
    back.Detach();
    // The widgets are destroyed in the order front, group, seen, root, so children go before their
    // parents and have to be taken out here.
    group->RemoveAllChildren();
    root->RemoveAllChildren();
}

TEST(Tooltip, InAWindowItCoversTheContentWidgetAndWithoutOneRegistersNothing)
{
    Fixture fixture;
    CFrameWindow window;
    window.SetPosition(Core::C2DPoint(100, 100));
    window.SetSize(Core::C2DSize(300, 200));
    CTooltip tooltip; // after the window: it goes first
    tooltip.SetText("Editor");
    EXPECT_FALSE(tooltip.CreateInWindow(window)) << "no native window, no content widget";

    ASSERT_TRUE(window.CreateWithNativeParent(nullptr));
    window.SetVisible(true);
    id native = static_cast<id>(window.GetNativeHandle());
    ASSERT_NE(native, nil);
    EXPECT_TRUE(tooltip.CreateInWindow(window));
    NSRect const content = objc_msgSend<NSRect>(native, S("contentRectForFrameRect:"), Frame(native));
    struct Row
    {
        char const* name;
        CGFloat dx, dy;
    };
    // Given as fractions of the content, so the points hold whatever the frame takes for its
    // borders; in a content of 300 x 200 the second is (6, 194), near the top left.
    for (Row const row : {Row{"the middle", 0.5f, 0.5f}, Row{"near a corner", 0.02f, 0.97f}})
    {
        SCOPED_TRACE(row.name);
        NSPoint const at = NSMakePoint(content.origin.x + content.size.width * row.dx,
                                       content.origin.y + content.size.height * row.dy);
        EXPECT_STREQ(OrvexUserToolTipAt(at), "Editor");
    }
    tooltip.Detach();
    EXPECT_STREQ(OrvexUserToolTipAt(NSMakePoint(content.origin.x + 10, content.origin.y + 10)), nullptr);
}

TEST(Tooltip, OverANativeWidgetTheTipFollowsItsFrameWhenItGrows)
{
    Fixture fixture;
    id window = fixture.Window(NSMakeRect(100, 100, 300, 200));
    objc_msgSend(window, S("orderFront:"), nil);
    // Qualified, because the stub-based TestWidget above would be found otherwise; this one
    // creates a native view of its own.
    WidgetsSupport::TestWidget widget;
    widget.SetPosition(Core::C2DPoint(10, 10));
    widget.SetSize(Core::C2DSize(100, 20));
    ASSERT_TRUE(widget.CreateIn(WidgetsSupport::ContentView(window)));
    CTooltip tooltip;
    tooltip.SetText("Wide");
    tooltip.CreateInWidget(widget);

    // Both screen points are fixed before the widget grows: x = 150 lies outside a width of 100
    // and inside 200, and the widget's position does not change.
    NSPoint const far = WidgetsSupport::ScreenPoint(static_cast<id>(widget.GetNativeView()), 150, 10);
    NSPoint const near = WidgetsSupport::ScreenPoint(static_cast<id>(widget.GetNativeView()), 50, 10);
    EXPECT_STREQ(OrvexUserToolTipAt(near), "Wide");
    EXPECT_STREQ(OrvexUserToolTipAt(far), nullptr) << "beyond the widget";
    widget.SetSize(Core::C2DSize(200, 20)); // through the view's frame change
    EXPECT_STREQ(OrvexUserToolTipAt(far), "Wide") << "the new rectangle covers the grown part";
    EXPECT_STREQ(OrvexUserToolTipAt(near), "Wide");
}

} // namespace
