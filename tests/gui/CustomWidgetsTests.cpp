/*
 * Checks that custom and isolation widgets become the expected native views, keep their children
 * when the view changes parent, and give up the old view when created again. Each test gets its
 * own window from the fixture and puts foreign host views into its content view. The widgets are
 * then created in those views, a parent before its child, and the checks read the result back from
 * the native view tree as well as from the widgets.
 */
#include <gtest/gtest.h>

#include "StubWidgetRoot.h"
#include "WidgetsSupport.h"
#include "gui/NativeServices.h"
#include "gui/osx/CCustomWidget.h"
#include "gui/osx/RuntimeClasses.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace NativeViews;
using GuiStubs::Counter;
using namespace WidgetsSupport;

namespace {

class CustomWidgetsTest : public ::testing::Test
{
protected:
    /// A foreign view standing for a host's, in the content view.
    id HostView(NSRect frame)
    {
        id view = fixture.View(frame);
        AddSubview(content, view);
        return view;
    }

    // Stays ahead of window and content: their initializers call it, and members are initialized
    // in declaration order.
    Fixture fixture;
    id window = fixture.Window(NSMakeRect(100, 100, 300, 200));
    id content = ContentView(window);
};

TEST_F(CustomWidgetsTest, CustomAndIsolationWidgetsMakePlainFrameworkViews)
{
    CIsolationWidget isolation;
    isolation.SetSize(Core::C2DSize(100, 80));
    EXPECT_FALSE(isolation.CreateInNativeView(window)) << "a window is no view";
    ASSERT_TRUE(isolation.CreateInNativeView(HostView(NSMakeRect(0, 0, 150, 150))));
    CCustomWidget custom;
    custom.SetSize(Core::C2DSize(10, 10));
    ASSERT_TRUE(custom.CreateInWidget(isolation));

    // The caller owns this array and frees it with delete[]; the checks in between are EXPECTs, so
    // a failing one still reaches that line.
    char* name = MakeRuntimeClassName("CWidget_NSView");
    EXPECT_STREQ(object_getClassName(static_cast<id>(isolation.GetNativeView())), name);
    EXPECT_STREQ(object_getClassName(static_cast<id>(custom.GetNativeView())), name);
    delete[] name;
    EXPECT_EQ(custom.GetParent(), static_cast<IWidget*>(&isolation));
}

TEST_F(CustomWidgetsTest, AnIsolationWidgetMovedIntoAnotherParentKeepsItsChildren)
{
    CIsolationWidget isolation;
    isolation.SetPosition(Core::C2DPoint(5, 6));
    isolation.SetSize(Core::C2DSize(100, 80));
    ASSERT_TRUE(isolation.CreateInNativeView(HostView(NSMakeRect(0, 0, 150, 150))));
    CCustomWidget child;
    child.SetSize(Core::C2DSize(10, 10));
    ASSERT_TRUE(child.CreateInWidget(isolation));
    id view = static_cast<id>(isolation.GetNativeView());
    CCustomWidget frameworkHost;
    frameworkHost.SetPosition(Core::C2DPoint(150, 0));
    frameworkHost.SetSize(Core::C2DSize(150, 150));
    ASSERT_TRUE(frameworkHost.CreateDefaultView(content));

    // Both parents exist before the first move, so the second case moves the view on from the
    // first case's parent, not from the view it was created in.
    const struct
    {
        char const* what;
        id parent;
    } cases[] = {
        {"into a foreign view", HostView(NSMakeRect(150, 0, 150, 150))},
        {"into a framework widget's view", static_cast<id>(frameworkHost.GetNativeView())},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetNativeParent(view, c.parent);
        EXPECT_EQ(objc_msgSend<id>(view, S("superview")), c.parent);
        EXPECT_EQ(isolation.GetNativeView(), view) << "the same view, not a new one";
        EXPECT_EQ(isolation.GetPosition(), Core::C2DPoint(5, 6));
        // Ends the test if the child is gone, because front() needs a container that is not empty.
        ASSERT_EQ(Subviews(view).size(), 1u);
        EXPECT_EQ(Subviews(view).front(), child.GetNativeView());
    }
}

TEST_F(CustomWidgetsTest, CreatingAnIsolationWidgetAgainFirstDestroysItsOldView)
{
    id first = HostView(NSMakeRect(0, 0, 150, 150));
    id second = HostView(NSMakeRect(150, 0, 150, 150));
    CIsolationWidget isolation;
    isolation.SetSize(Core::C2DSize(50, 50));
    Counter destroyed;
    isolation.GetDestroyEvent().Connect(&destroyed);
    ASSERT_TRUE(isolation.CreateInNativeView(first));
    ASSERT_TRUE(isolation.CreateInNativeView(second));
    // The first creation has no old view to destroy, so the single event comes from the second.
    EXPECT_EQ(destroyed.count, 1);
    EXPECT_TRUE(Subviews(first).empty());
    ASSERT_EQ(Subviews(second).size(), 1u);
    EXPECT_EQ(Subviews(second).front(), isolation.GetNativeView());
}

} // namespace
