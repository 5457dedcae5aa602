/*
 * Drives an elements handler by direct calls, without parsing skin text, to pin down what
 * restoring, saving, capturing and clearing do to its current entries and its list of waiting
 * commands. A restored state acts as the base that shows through when the stacks are empty, and
 * pushed entries lie on top of it. Recording widgets and tracked commands write into a shared
 * journal, so order and deletion are checked by comparing lists of strings. The last test sets a
 * handler on an item's data inside an outer skin's data and follows a parameter id from one to the
 * other.
 */
#include "skin_ui/CSkinUIElementsHandler.h"

#include "skin_ui/CGUISkinData.h"
#include "SkinUITestSupport.h"
#include "core/CNamedAttributes.h"
#include "datamodel/CCaptureParam.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"

#include <gtest/gtest.h>

namespace Orvex::SkinEngine {
namespace {

using SkinUITest::CRecordingWidget;
using SkinUITest::Journal;

// Logs both its run and its deletion, so the journal tells apart a command that ran, one that was
// dropped unrun and one that leaked. It holds the journal by reference, so the journal must
// outlive it.
struct CTrackedCommand : Core::ICommand
{
    CTrackedCommand(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    ~CTrackedCommand() override { journal.push_back("delete " + name); }
    void Execute() override { journal.push_back("run " + name); }
    Journal& journal;
    std::string name;
};

class HandlerState : public ::testing::Test
{
protected:
    HandlerState()
    {
        // The two cells are members of the fixture, so the group must not be the one to free them.
        // They are added because an insert position has to be a cell of the group.
        group.AddCell(&first, Layout::CLayoutOptions(), false);
        group.AddCell(&second, Layout::CLayoutOptions(), false);
    }
    ~HandlerState() override
    {
        // Members are destroyed in reverse order, so first and second go before group. Taking them
        // out here keeps the group from holding pointers to dead cells when its own turn comes.
        group.RemoveCell(&first, false);
        group.RemoveCell(&second, false);
    }

    // Declaration order matters: the log, parser, data and resources are handed to the handler by
    // address and so come before it, and the journal comes before the widgets that write to it.
    CoreUtilities::CMemMessageLog log;
    Journal journal;
    CGUISkinData data{nullptr, nullptr, &log};
    CSkinParser parser{log};
    GUI::CResourcesManager resources;
    CSkinUIElementsHandler handler{&log, &parser, &data, &resources, nullptr};
    Layout::CGroupLayoutCell group{0, 0, 0, 0, 0, Layout::ELayoutType(0)};
    Layout::CGroupLayoutCell first{0, 0, 0, 0, 0, Layout::ELayoutType(0)};
    Layout::CGroupLayoutCell second{0, 0, 0, 0, 0, Layout::ELayoutType(0)};
    CRecordingWidget window{journal, "window"};
    CRecordingWidget closed{journal, "closed"};
};

TEST_F(HandlerState, RestoreAppliesTheInsertPositionAndLastClosedWidgetAndSaveReadsThemBack)
{
    CSkinUIElementsHandler::CHandlerState state;
    state.container = &group;
    state.insertPosition = &first;
    state.nativeParent = &window;
    state.lastClosed.native = &closed;
    state.textColor = 0x123456;
    state.lightMode = false;
    handler.RestoreState(state);
    // The insert position is kept by the group itself, so restoring a state has to write it into
    // the container.
    EXPECT_EQ(&first, group.GetInsertPosition());
    EXPECT_EQ(&closed, handler.GetLastClosedWidget().native);
    EXPECT_EQ(&window, handler.GetCurrentNativeParent());

    // What changed since is what a save keeps.
    group.SetInsertPosition(&second);
    CRecordingWidget later(journal, "later");
    // Opening and closing a widget makes it the last closed one, while the native parent falls
    // back to window, the state's own.
    handler.PushOpenWidget(&later, nullptr);
    handler.PopOpenWidget();
    const CSkinUIElementsHandler::CHandlerState saved = handler.SaveState();
    EXPECT_EQ(&second, saved.insertPosition);
    EXPECT_EQ(&later, saved.lastClosed.native);
    EXPECT_EQ(&window, saved.nativeParent);
    EXPECT_EQ(0x123456u, saved.textColor);
    EXPECT_FALSE(saved.lightMode);

    // An empty open-widget stack gives back the state's last closed widget.
    handler.PopOpenWidget();
    // The stack is already empty here, so this pop has no widget of its own to report. The last
    // closed widget goes from later back to closed.
    EXPECT_EQ(&closed, handler.GetLastClosedWidget().native);
}

TEST_F(HandlerState, CaptureTakesTheTopsOfTheStacksAndTheStatesLightMode)
{
    CSkinUIElementsHandler::CHandlerState state;
    state.nativeParent = &window;
    state.lightMode = false;
    handler.RestoreState(state);
    Containers::CNamedAttributes attributes;
    attributes.SetValue("text_color", "#0000ff");
    attributes.SetValue("font_size", "31");
    handler.PushFontAndTextColor(attributes);
    handler.PushContainer(&group);
    handler.PushOpenWidget(&closed, nullptr);
    group.SetInsertPosition(&first);

    // Capturing reads the tops of the stacks: the native parent is closed, which was pushed, and
    // not window from the restored state.
    const CSkinUIElementsHandler::CHandlerState captured = handler.CaptureState();
    EXPECT_EQ(&group, captured.container);
    EXPECT_EQ(&first, captured.insertPosition);
    EXPECT_EQ(&closed, captured.nativeParent);
    // Colours are stored with red in the lowest byte, so the blue of "#0000ff" becomes 0xff0000.
    EXPECT_EQ(0xff0000u, captured.textColor);
    EXPECT_EQ(31, captured.font.GetHeight());
    EXPECT_FALSE(captured.lightMode);

    handler.ClearStacks();
    EXPECT_EQ(&window, handler.GetCurrentNativeParent()) << "the state's again";
    // The restored state had no container and the default text colour, so clearing the stacks
    // uncovers null and 0.
    EXPECT_EQ(nullptr, handler.GetCurrentContainer());
    EXPECT_EQ(0u, handler.GetCurrentTextColor());
}

TEST_F(HandlerState, TheOpenListOwnsItsCommandsAndDeletesThemUnrun)
{
    CRecordingWidget a(journal, "a");
    CRecordingWidget b(journal, "b");
    handler.AddWidget(&a, new CTrackedCommand(journal, "a"));
    handler.AddWidget(&b, new CTrackedCommand(journal, "b"));
    // The same widget may have several entries. Removal takes the earliest, so "a again" must
    // still be there after the next line.
    handler.AddWidget(&a, new CTrackedCommand(journal, "a again"));
    handler.RemoveWidget(&a);
    EXPECT_EQ((Journal{"delete a"}), journal) << "the first entry of the widget only";
    // This widget has no entry. The journal checked below shows that removing it deletes nothing.
    handler.RemoveWidget(&closed);
    handler.ClearStacks();
    EXPECT_EQ((Journal{"delete a", "delete b", "delete a again"}), journal);

    journal.clear();
    handler.AddWidget(&b, new CTrackedCommand(journal, "b"));
    // Ending the skin runs a waiting command and then deletes it, in contrast to ClearStacks
    // above, which deletes without running.
    EXPECT_TRUE(handler.OnSkinElementEnd());
    EXPECT_EQ((Journal{"run b", "delete b"}), journal);
}

TEST_F(HandlerState, WithoutAnyParentNothingIsQueued)
{
    CRecordingWidget orphan(journal, "orphan");
    handler.QueueWidgetOpen(&orphan);
    handler.QueueWindowOpen(&orphan);
    EXPECT_TRUE(handler.OnSkinElementEnd());
    EXPECT_TRUE(journal.empty());
}

TEST_F(HandlerState, TheEndOfSkinSwitchesTheRootLayoutWithTheRootEndFlag)
{
    for (bool flag : {true, false})
    {
        SCOPED_TRACE(flag);
        CSkinUIElementsHandler::CHandlerState state;
        state.container = &group;
        handler.RestoreState(state);
        // The layout is first put into the opposite state, so the check can pass only if the end
        // of the skin really switched it.
        group.EnableLayout(!flag);
        handler.SetRootEndFlag(flag);
        handler.OnSkinElementEnd();
        EXPECT_EQ(flag, group.IsLayoutEnabled());
    }
}

TEST(NestedHandler, AnItemHandlerTakesTheOuterRefreshModeAndResolvesIdsInTheOuterModel)
{
    CoreUtilities::CMemMessageLog log;
    CGUISkinData outer{nullptr, nullptr, &log};
    CGUISkinData item{nullptr, nullptr, &log};
    outer.SetRefreshMode(2);
    auto* param = new DataModel::Objects::CCaptureParam;
    outer.GetModel().AddParam("outer_gain", param, 1, true);
    CSkinParser parser{log};
    GUI::CResourcesManager resources;
    CSkinUIElementsHandler handler{&log, &parser, &item, &resources, &outer};

    EXPECT_TRUE(handler.StartModel(Containers::CNamedAttributes()));
    EXPECT_EQ(2, item.GetRefreshMode());
    Journal journal;
    // The widget starts on the item's own fallback parameter, so a later change of its pointer
    // must come from the connection.
    SkinUITest::CBoundWidget widget(journal, "w", item.GetModel().GetFallbackParam());
    Containers::CNamedAttributes attributes;
    attributes.SetValue("param_id", "outer_gain");
    handler.ConnectParam(widget, attributes, nullptr);
    EXPECT_TRUE(handler.OnSkinElementEnd()) << SkinUITest::FormatLog(log);
    // The cast compares addresses of the same base type, which is the one the widget stores.
    EXPECT_EQ(static_cast<TParamObject*>(param), widget.param);
    // Unloading the item must also let go of a parameter that belongs to the outer model. The
    // widget returns to the item's fallback instead of keeping the outer pointer.
    item.Unload();
    EXPECT_EQ(&static_cast<TParamObject&>(item.GetModel().GetFallbackParam()), widget.param);
}

} // namespace
} // namespace Orvex::SkinEngine
