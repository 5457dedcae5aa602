// Where a widget element's widget goes (a child of the light parent, or an adapter of its own),
// the attributes every widget understands, and its layout cell.

#include "SkinUITestSupport.h"

#include "SkinEngine/LookupObject.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/osx/CLightWidgetAdapter.h"

#include <memory>

namespace {

using namespace SkinUITest;
using Orvex::SkinEngine::CSkinUIElementsHandler;
namespace Layout = Orvex::Layout;
namespace SkinEngine = Orvex::SkinEngine;
using Attributes = Orvex::Containers::IConstNamedAttributes;

/// What one widget element placed: its widget and the pair it left open.
struct CPlaced
{
    // Stays null for an NW element, whose start callback fills native instead.
    GUI::ILightWidget* light = nullptr;
    GUI::IWidget* native = nullptr; // the adapter or native widget of a native element
    // Read from the handler right after placement, so it is the pair that the element's children
    // are placed into.
    CSkinUIElementsHandler::CWidgetPair open;
    // What the start callback returned to the parser; false marks an element that failed but was
    // still recorded.
    bool result = false;
};

// The context shared by the element callbacks and the tests: the callbacks append to it while a
// skin is parsed, and the tests read it afterwards.
struct CPlacements
{
    // In the order of the start tags, so a parent comes before its children: <LW><LW/><NW/></LW>
    // gives outer, child, native at 0, 1, 2. The tests pick their elements by this index.
    std::vector<CPlaced> placed;
    Layout::CGroupLayoutCell* root = nullptr;
};

// The cast is unchecked: the context has to be the CPlacements pointer that Register puts into
// each CExtraElement.
CPlacements& Of(void* context) { return *static_cast<CPlacements*>(context); }

// LW: a light widget ("mouse_default" "on" makes it mouse-sensitive by default).
bool LightStart(void* context, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
    CPlaced placed;
    placed.light = new GUI::LightWidgets::CGraphicsLightWidget(
        new Orvex::Graphics::CColorDrawer(Orvex::Graphics::CColor(0, 0, 0), true), true);
    handler.PushFontAndTextColor(attributes);
    // Only the default is decided here; the widget's own mouse_sensitive attribute can still
    // override it during placement, as the rows of the common attributes test show.
    const bool mouse = Orvex::Containers::AttributeEquals(attributes, "mouse_default", "on");
    placed.result = handler.PlaceLightWidget(placed.light, attributes, mouse, {20, 10}, false, false, true);
    // Has to follow PlaceLightWidget, since before that call the handler still reports the parents
    // of the enclosing element.
    placed.open = {handler.GetCurrentNativeParent(), handler.GetCurrentLightParent()};
    // Recorded whatever the result, so that a test can look at the widget of an element that
    // failed.
    Of(context).placed.push_back(placed);
    return placed.result;
}

// NW: a native widget (an adapter, as a native widget element would make one).
bool NativeStart(void* context, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
    CPlaced placed;
    auto* widget =
        new GUI::CLightWidgetAdapter(new GUI::LightWidgets::CGraphicsLightWidget(
                                         new Orvex::Graphics::CColorDrawer(Orvex::Graphics::CColor(), true), true),
                                     true);
    placed.native = widget;
    handler.PushFontAndTextColor(attributes);
    // The attributes go first, and a failure there skips the placement; the entry is recorded in
    // either case.
    placed.result = handler.ApplyNativeWidgetAttributes(*widget, attributes) &&
                    handler.PlaceNativeWidget(widget, attributes, {20, 10}, false, false, true);
    placed.open = {handler.GetCurrentNativeParent(), handler.GetCurrentLightParent()};
    Of(context).placed.push_back(placed);
    return placed.result;
}

// Shared by LW and NW: OnWidgetEnd closes what the start callback opened, so each started widget
// element needs its end call before the next sibling is placed.
bool WidgetEnd(void*, CSkinUIElementsHandler& handler) { return handler.OnWidgetEnd(); }

class WidgetPlacement : public ::testing::Test
{
protected:
    // The elements have to be known to the factory before a test parses a skin that uses them.
    WidgetPlacement() { Register(skin, placements); }

    static void Register(CProbeSkin& skin, CPlacements& placements)
    {
        // The element keeps the address of placements as its context, so the object must stay in
        // place for as long as the skin may call back.
        CSkinUIElementsHandler::CExtraElement light{"LW", nullptr, &LightStart, &WidgetEnd, &placements};
        CSkinUIElementsHandler::CExtraElement native{"NW", nullptr, &NativeStart, &WidgetEnd, &placements};
        skin.factory.GetElementsHandler().AddExtraElement(light);
        skin.factory.GetElementsHandler().AddExtraElement(native);
        skin.factory.GetElementsHandler().AddExtraElement(SkinUITest::RootElement(&placements.root));
    }

    /// Parses the body inside a root cell; false when the parse failed.
    bool Parse(std::string const& body) { return skin.Parse("<ROOT>" + body + "</ROOT>"); }

    // Looks at the open pair and not at placed.native, so it also finds the adapter that a light
    // widget was given. Null when there is no native part or it is of another type.
    GUI::CLightWidgetAdapter* AdapterOf(CPlaced const& placed)
    {
        return dynamic_cast<GUI::CLightWidgetAdapter*>(placed.open.native);
    }

    // Declared before skin and therefore destroyed after it, because the elements registered in
    // the skin hold its address.
    CPlacements placements;
    CProbeSkin skin;
};

TEST_F(WidgetPlacement, ALightWidgetIsAChildOfTheLightParentOrGetsAnAdapterOfItsOwn)
{
    ASSERT_TRUE(Parse("<LW><LW/><LW system_widget=\"true\"/><NW><LW/></NW></LW>")) << skin.Log();
    // Start order: 0 is the outer LW, 1 its plain child, 2 the system_widget one, 3 the NW and 4
    // the LW inside the NW.
    ASSERT_EQ(5u, placements.placed.size());
    // In light mode the skin's background is the light parent of the top-level widget.
    CPlaced const& outer = placements.placed[0];
    EXPECT_NE(nullptr, outer.light->GetParent());
    EXPECT_EQ(nullptr, outer.open.native);
    EXPECT_EQ(outer.light, outer.open.light);
    // Nested: a direct child, its pair (none, widget).
    CPlaced const& child = placements.placed[1];
    EXPECT_EQ(outer.light, child.light->GetParent());
    EXPECT_EQ(nullptr, child.open.native);
    EXPECT_EQ(child.light, child.open.light);
    // "system_widget": an adapter hosting it although a light parent is open.
    CPlaced const& system = placements.placed[2];
    ASSERT_NE(nullptr, AdapterOf(system));
    EXPECT_EQ(system.light, AdapterOf(system)->GetRootLightWidget());
    EXPECT_EQ(system.light, system.open.light);
    EXPECT_EQ(nullptr, system.light->GetParent());
    // Inside a native widget element: the pair has no light part, so an adapter again.
    CPlaced const& native = placements.placed[3];
    EXPECT_EQ(native.native, native.open.native);
    EXPECT_EQ(nullptr, native.open.light);
    EXPECT_NE(nullptr, AdapterOf(placements.placed[4]));
}

TEST_F(WidgetPlacement, WithoutLightModeEveryLightWidgetGetsAnAdapter)
{
    // Calls the skin directly because the fixture's Parse has no way to pass attributes of the
    // skin. The inner LW matters most: even inside another light widget it gets an adapter and no
    // light parent.
    ASSERT_TRUE(skin.Parse("<ROOT><LW><LW/></LW></ROOT>", "light_mode=\"false\"")) << skin.Log();
    ASSERT_EQ(2u, placements.placed.size());
    for (CPlaced const& placed : placements.placed)
    {
        ASSERT_NE(nullptr, AdapterOf(placed));
        EXPECT_EQ(placed.light, AdapterOf(placed)->GetRootLightWidget());
        EXPECT_EQ(nullptr, placed.light->GetParent());
    }
}

TEST_F(WidgetPlacement, ASystemWidgetsAdapterTakesVisibleAndOpacityWhileTheHostedWidgetTakesTheMouse)
{
    ASSERT_TRUE(
        Parse("<LW><LW system_widget=\"true\" visible=\"false\" opacity=\"0.5\" mouse_sensitive=\"true\"/></LW>"))
        << skin.Log();
    ASSERT_EQ(2u, placements.placed.size());
    CPlaced const& placed = placements.placed[1];
    GUI::CLightWidgetAdapter* adapter = AdapterOf(placed);
    ASSERT_NE(nullptr, adapter);
    EXPECT_FALSE(adapter->IsVisible());
    EXPECT_EQ(0.5f, adapter->GetOpacity());
    // The hosted widget keeps its defaults, visible and opaque, which shows that the two
    // attributes went to the adapter alone.
    EXPECT_TRUE(placed.light->IsVisible());
    EXPECT_EQ(1.0f, placed.light->GetOpacity());
    EXPECT_TRUE(placed.light->AcceptsMouse());
}

TEST_F(WidgetPlacement, TheCommonAttributesOfALightWidget)
{
    struct CRow
    {
        const char* attributes;
        float opacity;
        bool visible, buffered, mouse;
    };
    // Opacity is clamped to 0..1: "150%" is 1.5 and ends as 1, "-0.5" ends as 0, while an empty
    // text leaves 1. The switches react to the exact words: "no" and "TRUE" leave the default
    // standing. When buffered and anti_flicker disagree, buffered wins.
    const CRow rows[] = {
        {"", 1, true, false, false},
        {"opacity=\"150%\"", 1, true, false, false},
        {"opacity=\"-0.5\"", 0, true, false, false},
        {"opacity=\"50%\"", 0.5f, true, false, false},
        {"opacity=\"0.25\"", 0.25f, true, false, false},
        {"opacity=\"\"", 1, true, false, false},
        {"visible=\"no\"", 1, true, false, false},
        {"visible=\"false\"", 1, false, false, false},
        {"buffered=\"false\" anti_flicker=\"true\"", 1, true, false, false},
        {"anti_flicker=\"true\"", 1, true, true, false},
        {"buffered=\"true\"", 1, true, true, false},
        {"mouse_sensitive=\"TRUE\"", 1, true, false, false},
        {"mouse_sensitive=\"true\"", 1, true, false, true},
        {"mouse_default=\"on\"", 1, true, false, true},
        {"mouse_default=\"on\" mouse_sensitive=\"no\"", 1, true, false, true},
        {"mouse_default=\"on\" mouse_sensitive=\"false\"", 1, true, false, false},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        // The fixture and its skin are reused for each row and the callbacks append, so without
        // this the second row would find four entries instead of two.
        placements.placed.clear();
        ASSERT_TRUE(Parse(std::string("<LW><LW ") + row.attributes + "/></LW>")) << skin.Log();
        ASSERT_EQ(2u, placements.placed.size());
        GUI::ILightWidget* widget = placements.placed[1].light;
        EXPECT_EQ(row.opacity, widget->GetOpacity());
        EXPECT_EQ(row.visible, widget->IsVisible());
        EXPECT_EQ(row.buffered, widget->IsBuffered());
        EXPECT_EQ(row.mouse, widget->AcceptsMouse());
    }
}

TEST_F(WidgetPlacement, TheOffscreenModeOfANativeWidget)
{
    struct CRow
    {
        const char* attributes;
        int mode;
    };
    // With no attribute the mode is 2, and the unknown word "Card" falls back to it.
    // buffered="false" beats "card" and gives 0, while buffered="true" leaves the 1 of "card".
    // Here anti_flicker="no" does count as off, unlike visible="no" on a light widget.
    const CRow rows[] = {
        {"", 2},
        {"offscreen_type=\"card\"", 1},
        {"offscreen_type=\"none\"", 0},
        {"offscreen_type=\"Card\"", 2},
        {"offscreen_type=\"card\" buffered=\"false\"", 0},
        {"offscreen_type=\"card\" buffered=\"true\"", 1},
        {"anti_flicker=\"true\"", 2},
        {"anti_flicker=\"no\"", 0},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        placements.placed.clear();
        ASSERT_TRUE(Parse(std::string("<NW ") + row.attributes + "/>")) << skin.Log();
        ASSERT_EQ(1u, placements.placed.size());
        auto* widget = dynamic_cast<GUI::CLightWidgetAdapter*>(placements.placed[0].native);
        ASSERT_NE(nullptr, widget);
        EXPECT_EQ(row.mode, widget->GetOffscreenMode());
    }
}

TEST_F(WidgetPlacement, PublishedWidgetPropertiesFollowTheWidget)
{
    ASSERT_TRUE(Parse("<LW><LW id=\"w\" opacity=\"0.5\"/></LW>"
                      "<MODEL><EXPOSED_OBJECTS object_ids=\"w.mouse_over;w.focus;w.opacity;w.visible\"/></MODEL>"))
        << skin.Log();
    auto const& objects = skin.window.skinData.GetModel().GetConstAllObjects();
    // Looked up as a const parameter, while the three below are looked up as writable ones.
    auto* mouseOver = SkinEngine::LookupObject<SkinEngine::TConstParamObject>(objects, "w.mouse_over", false);
    auto* opacity = SkinEngine::LookupObject<SkinEngine::TParamObject>(objects, "w.opacity", false);
    auto* visible = SkinEngine::LookupObject<SkinEngine::TParamObject>(objects, "w.visible", false);
    auto* focus = SkinEngine::LookupObject<SkinEngine::TParamObject>(objects, "w.focus", false);
    ASSERT_NE(nullptr, mouseOver);
    ASSERT_NE(nullptr, opacity);
    ASSERT_NE(nullptr, visible);
    ASSERT_NE(nullptr, focus);
    EXPECT_STREQ("w.opacity", opacity->GetInfo().GetName());
    // The default is the opacity from the skin text, 0.5, and not the general default of 1.
    EXPECT_EQ(0.5f, opacity->GetInfo().GetDefault());
    EXPECT_EQ(0.0f, mouseOver->GetInfo().GetDefault());
    EXPECT_EQ(0.0f, focus->GetInfo().GetDefault());
    EXPECT_STREQ("Show", [&] {
        // Static, so that the returned pointer is still valid when EXPECT_STREQ reads it after the
        // lambda has ended. The buffer from ValueToText belongs to the caller, who frees it with
        // delete[].
        static std::string text;
        char* out = nullptr;
        visible->GetInfo().GetValueToText()->ValueToText(1, &out);
        text = out;
        delete[] out;
        return text.c_str();
    }());
    GUI::ILightWidget* widget = placements.placed[1].light;
    // Checked in both directions: a write to the object reaches the widget (0.25), and a change of
    // the widget shows in the object (0.75).
    opacity->SetValue(0.25f);
    EXPECT_EQ(0.25f, widget->GetOpacity());
    widget->SetOpacity(0.75f);
    EXPECT_EQ(0.75f, opacity->GetValue());
    visible->SetValue(0.0f);
    EXPECT_FALSE(widget->IsVisible());
}

TEST_F(WidgetPlacement, AFailedPublicationFailsTheElementButItsWidgetIsStillPlacedAndPushed)
{
    // Both inner widgets publish under the id "w", so the second one collides on w.opacity and the
    // whole parse reports failure.
    EXPECT_FALSE(Parse("<LW><LW id=\"w\"/><LW id=\"w\"><LW/></LW></LW>"
                       "<MODEL><EXPOSED_OBJECTS object_ids=\"w.opacity;w.visible\"/></MODEL>"));
    EXPECT_NE(std::string::npos, skin.Log().find("'w.opacity' : this object identifier already exists")) << skin.Log();
    // The fourth entry is the child of the failing element: the parser went on into it after the
    // failure.
    ASSERT_EQ(4u, placements.placed.size());
    EXPECT_FALSE(placements.placed[2].result);
    EXPECT_EQ(placements.placed[1].light->GetParent(), placements.placed[0].light);
    EXPECT_EQ(placements.placed[2].light->GetParent(), placements.placed[0].light);
    // The child hangs below the failed widget, so that widget was pushed as light parent despite
    // its false result.
    EXPECT_EQ(placements.placed[3].light->GetParent(), placements.placed[2].light);
}

} // namespace
