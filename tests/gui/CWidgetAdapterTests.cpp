/*
 * Tests the adapters that stand in as widgets for Cocoa views the framework did not make.
 * GetOrAdaptWidget puts such a view under a runtime subclass of its own class and enters it in a
 * registry, which FindWidgetForNativeView reads. The tests act on the view with plain Objective-C
 * messages, then check the adapter's events, the view's class and the log of messages its Cocoa
 * class received. An adapter ends either with its view's dealloc or when a test deletes it, and
 * the second way gives the view its former class back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StubWidgetRoot.h"
#include "WidgetsSupport.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/RuntimeClasses.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace NativeViews;
using GuiStubs::Counter;
using namespace WidgetsSupport;

namespace {

std::string AdapterClassName(char const* cocoaClass)
{
    // The result is a new[] buffer that belongs to the caller, so it is copied into a string
    // before it is freed.
    char* name = MakeRuntimeClassName((std::string("GUIWidgetAdapter_") + cocoaClass).c_str());
    std::string text = name;
    delete[] name;
    return text;
}

/// A view of the counting Cocoa class, held by its superview only.
id NewCountingView(id superview, NSRect frame)
{
    // The new instance starts with one reference and the superview adds its own. Releasing ours
    // leaves the superview's as the last, so removeFromSuperview deallocates the view. The
    // returned pointer carries no ownership.
    id view = objc_msgSend<id>(class_createInstance(CocoaViewClass(), 0), S("initWithFrame:"), frame);
    AddSubview(superview, view);
    objc_msgSend(view, S("release"));
    return view;
}

class WidgetAdapterTest : public ::testing::Test
{
protected:
    // Initialisation follows the declaration order: the window comes from the fixture and the
    // content view from the window.
    Fixture fixture;
    id window = fixture.Window(NSMakeRect(100, 100, 200, 150));
    id content = ContentView(window);
};

TEST_F(WidgetAdapterTest, AForeignViewIsAdoptedOnceUnderAClassNamedAfterItsOwn)
{
    id view = fixture.View(NSMakeRect(0, 0, 50, 50));
    id sibling = fixture.View(NSMakeRect(60, 0, 50, 50));
    // Read before the adoption, because adopting changes the class of the live object.
    Class const own = object_getClass(view);

    IWidget* adapter = GetOrAdaptWidget(view);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(object_getClassName(view), AdapterClassName("NativeTestPlainView"));
    // Being a subclass of the former class is what lets unhandled messages fall through to the
    // view's own methods.
    EXPECT_EQ(class_getSuperclass(object_getClass(view)), own);
    EXPECT_EQ(GetOrAdaptWidget(view), adapter) << "found through the registry the second time";
    EXPECT_EQ(FindWidgetForNativeView(view), GetWidgetBase(view));
    EXPECT_EQ(adapter->GetNativeView(), view);

    IWidget* other = GetOrAdaptWidget(sibling);
    EXPECT_NE(other, adapter);
    EXPECT_EQ(object_getClass(sibling), object_getClass(view)) << "a second view of the class shares its class";

    EXPECT_EQ(GetOrAdaptWidget(nil), nullptr);
    // The views are still alive here, so their adapters have to be deleted by hand.
    delete dynamic_cast<CWidgetAdapter*>(adapter);
    delete dynamic_cast<CWidgetAdapter*>(other);
}

TEST_F(WidgetAdapterTest, AFrameworkViewAnswersWithItsOwnWidget)
{
    TestWidget widget;
    widget.SetSize(Core::C2DSize(20, 20));
    ASSERT_TRUE(widget.CreateIn(content));
    id view = static_cast<id>(widget.GetNativeView());
    Class const before = object_getClass(view);
    EXPECT_EQ(GetOrAdaptWidget(view), static_cast<IWidget*>(&widget));
    EXPECT_EQ(object_getClass(view), before);
    EXPECT_EQ(FindWidgetForNativeView(view), nullptr) << "no adapter was made";
}

TEST_F(WidgetAdapterTest, AnAdoptedViewKeepsItsCocoaBehaviourAndItsDeallocRunsOnceWhenTheHostLetsItGo)
{
    id view = NewCountingView(content, NSMakeRect(10, 10, 40, 40));
    IWidget* adapter = GetOrAdaptWidget(view);
    Counter deleted, destroyed;
    // Two separate events are watched: the deletion of the adapter object and the destruction of
    // the widget's view.
    FindWidgetForNativeView(view)->GetObjectDeletedEvent().Connect(&deleted);
    adapter->GetDestroyEvent().Connect(&destroyed);
    Sent().clear();

    id down = NewMouseEvent(view, NSLeftMouseDown, 5, 5);
    objc_msgSend(view, S("mouseDown:"), down);
    objc_msgSend(down, S("release"));
    EXPECT_EQ(SentCount("mouseDown:"), 1) << "the former class takes what the adapter does not";
    // The view covers 10 to 50 on both axes, so (20, 20) lies inside it.
    EXPECT_EQ(objc_msgSend<id>(content, S("hitTest:"), NSMakePoint(20, 20)), view);

    // This drops the last reference and runs dealloc, which also ends the adapter. The adapter
    // pointer must not be used after this line.
    objc_msgSend(view, S("removeFromSuperview"));
    EXPECT_EQ(SentCount("dealloc"), 1);
    EXPECT_EQ(destroyed.count, 1);
    EXPECT_EQ(deleted.count, 1) << "the adapter ended with its view";
    EXPECT_EQ(FindWidgetForNativeView(view), nullptr) << "the registry forgot the view";
}

TEST_F(WidgetAdapterTest, DeletingAnAdapterGivesTheViewItsClassBackWhereItIs)
{
    id view = fixture.View(NSMakeRect(10, 20, 30, 40));
    AddSubview(content, view);
    Class const own = object_getClass(view);
    IWidget* adapter = GetOrAdaptWidget(view);

    delete dynamic_cast<CWidgetAdapter*>(adapter);
    EXPECT_EQ(object_getClass(view), own);
    EXPECT_EQ(objc_msgSend<id>(view, S("superview")), content);
    EXPECT_TRUE(NSEqualRects(Frame(view), NSMakeRect(10, 20, 30, 40)));
    EXPECT_EQ(FindWidgetForNativeView(view), nullptr);
    EXPECT_EQ(objc_msgSend<NSUInteger>(objc_msgSend<id>(view, S("trackingAreas")), S("count")), 0u)
        << "its tracking area went with the adapter";
}

TEST_F(WidgetAdapterTest, AnAdoptedViewThatGrowsNotifiesAndKeepsItsSubviewsFromTheTop)
{
    id view = fixture.View(NSMakeRect(0, 0, 100, 100));
    AddSubview(content, view);
    // The child's top edge is at 80 + 10 = 90, which is 10 below the top of the 100-high view. At
    // a height of 150 the same distance puts its origin at 150 - 10 - 10 = 130.
    id child = fixture.View(NSMakeRect(5, 80, 10, 10));
    AddSubview(view, child);
    IWidget* adapter = GetOrAdaptWidget(view);
    Counter sized;
    adapter->GetSizeChangedEvent().Connect(&sized);

    objc_msgSend(view, S("setFrame:"), NSMakeRect(0, 0, 100, 150)); // the host resizes it
    EXPECT_EQ(sized.count, 1);
    EXPECT_EQ(Frame(child).origin.y, 130);
    delete dynamic_cast<CWidgetAdapter*>(adapter);
}

TEST_F(WidgetAdapterTest, ChildrenAndParentsAreWidgetsWithForeignViewsAdopted)
{
    TestWidget parent, first, last;
    parent.SetSize(Core::C2DSize(100, 100));
    ASSERT_TRUE(parent.CreateIn(content));
    ASSERT_TRUE(first.CreateInWidget(parent));
    // Added between the two framework widgets, so the iteration has to follow the order of the
    // subviews and adopt this one on the way.
    id foreign = fixture.View(NSMakeRect(0, 0, 10, 10));
    AddSubview(static_cast<id>(parent.GetNativeView()), foreign);
    ASSERT_TRUE(last.CreateInWidget(parent));

    std::unique_ptr<Containers::I2WaysIterator<IWidget*>> children(parent.CreateChildrenIterator());
    EXPECT_TRUE(children->IsDone()) << "nothing before First";
    children->First();
    EXPECT_EQ(children->GetCurrent(), static_cast<IWidget*>(&first));
    children->Next();
    ASSERT_NE(children->GetCurrent(), nullptr);
    EXPECT_EQ(children->GetCurrent(), GetWidgetBase(foreign)) << "the foreign view was adopted";
    EXPECT_EQ(children->GetCurrent()->GetNativeView(), foreign);
    children->Next();
    EXPECT_EQ(children->GetCurrent(), static_cast<IWidget*>(&last));
    children->Next();
    EXPECT_TRUE(children->IsDone());
    EXPECT_EQ(children->GetCurrent(), nullptr);
    // Last and Previous work again after the iteration has run off the end.
    children->Last();
    EXPECT_EQ(children->GetCurrent(), static_cast<IWidget*>(&last));
    children->Previous();
    EXPECT_EQ(children->GetCurrent()->GetNativeView(), foreign);

    EXPECT_EQ(first.GetParent(), static_cast<IWidget*>(&parent));
    IWidget* contentWidget = parent.GetParent();
    ASSERT_NE(contentWidget, nullptr);
    EXPECT_EQ(contentWidget->GetNativeView(), content) << "the content view adopted";
    EXPECT_EQ(contentWidget->GetParent(), nullptr) << "a content view has no parent widget";
    TestWidget orphan;
    EXPECT_EQ(orphan.GetParent(), nullptr);
    ASSERT_TRUE(orphan.CreateIn(foreign));
    EXPECT_EQ(orphan.GetParent(), GetWidgetBase(foreign)) << "a foreign superview is adopted as parent";
    // The orphan's view leaves the foreign view before the adapter of that view is deleted.
    orphan.Destroy();
    delete dynamic_cast<CWidgetAdapter*>(GetWidgetBase(foreign));
}

} // namespace
