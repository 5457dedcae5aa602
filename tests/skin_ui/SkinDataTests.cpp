/*
 * Drives a CGUISkinData through capture gestures, Unload and Clear, and checks what it does to the
 * things it holds. Two fake captures let a test fire begin and end events by hand, while two
 * listeners count the combined events the skin data sends on. The other fakes append a line to one
 * shared journal when they are disabled, detached, disconnected, removed or destroyed, so one
 * vector comparison checks both which calls came and in what order. The Unload test empties the
 * journal after its setup, so calls made while building are not compared.
 */
#include "skin_ui/CGUISkinData.h"

#include "../support/CountingListener.h"
#include "core/CEventProvider.h"
#include "core/IDisconnect.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/IChildCreate.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutCell.h"
#include "gui/layout/ITableLayoutRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Journal = std::vector<std::string>;

/// An edit gesture source whose events the test fires by hand.
struct CFakeCapture : Core::IConstCapture
{
    Core::IEventProvider& GetBeginCaptureEvent() override { return begin; }
    Core::IEventProvider& GetEndCaptureEvent() override { return end; }
    // Stays false even between begin and end, so a true from the skin data can only come from the
    // events it heard.
    bool IsCaptured() const override { return false; }
    Core::CEventProvider begin;
    Core::CEventProvider end;
};

/// A layout cell that writes what is done to it into the journal.
class CJournalCell : public Layout::CLayoutCell
{
public:
    CJournalCell(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    ~CJournalCell() override { m_journal.push_back("delete " + m_name); }
    void Clear() override {}
    void UpdateSize() override { ClearDirty(); }
    void Place(Core::C2DPoint const& point) override { StorePosition(point); }
    // The line is written before the base class acts, so whatever the base call sets off comes
    // later in the journal.
    void EnableLayout(bool enable) override
    {
        m_journal.push_back((enable ? "enable " : "disable ") + m_name);
        CLayoutCell::EnableLayout(enable);
    }
    void DetachFromParent() override
    {
        m_journal.push_back("detach " + m_name);
        CLayoutCell::DetachFromParent();
    }

private:
    Journal& m_journal;
    std::string m_name;
};

struct CJournalDisconnectable : Core::IDisconnect
{
    CJournalDisconnectable(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    ~CJournalDisconnectable() override { journal.push_back("delete " + name); }
    void Disconnect() override { journal.push_back("disconnect " + name); }
    Journal& journal;
    std::string name;
};

// Its create calls fail without a trace; the one line it can write comes from its destructor, so
// the journal shows exactly when it is deleted.
struct CJournalWidget : GUI::IChildCreate
{
    CJournalWidget(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    ~CJournalWidget() override { journal.push_back("delete " + name); }
    bool CreateInLightWidget(GUI::ILightWidget&) override { return false; }
    bool CreateInWidget(GUI::IWidget&) override { return false; }
    bool CreateInWindow(GUI::IWindow&) override { return false; }
    Journal& journal;
    std::string name;
};

struct CJournalRow : Layout::ITableLayoutRow
{
    CJournalRow(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    // The row frees itself, so it must come from new and must not be touched after this call. It
    // has no destructor line: a plain delete would leave nothing in the journal and fail the
    // comparison.
    void Remove() override
    {
        journal.push_back("remove " + name);
        delete this;
    }
    Journal& journal;
    std::string name;
};

/// A light widget that writes when it leaves its parent and when it dies.
class CJournalLightWidget : public GUI::LightWidgets::CGraphicsLightWidget
{
public:
    CJournalLightWidget(Journal& journal, std::string name)
        : CGraphicsLightWidget(new Graphics::C2DRectangleGraphics, true), m_journal(journal), m_name(std::move(name))
    {
    }
    ~CJournalLightWidget() override { m_journal.push_back("delete " + m_name); }
    // Only a step from some parent to none is written; a first AddChild leaves no line. GetParent
    // has to be read before the base call replaces the parent.
    void SetParent(GUI::ILightWidget* parent, bool owned) override
    {
        // Leaving a parent re-enters through its RemoveChild: the outer call is the one.
        if (parent == nullptr && GetParent() != nullptr && !m_leaving)
            m_journal.push_back("unparent " + m_name);
        // The old value is put back, not false: a nested call saves true and restores true, so the
        // guard holds until the outer call restores its own false.
        const bool leaving = m_leaving;
        m_leaving = true;
        CGraphicsLightWidget::SetParent(parent, owned);
        m_leaving = leaving;
    }

private:
    Journal& m_journal;
    std::string m_name;
    bool m_leaving = false;
};

class SkinData : public ::testing::Test
{
protected:
    // The captures outlive the skin data, which lets go of them when it goes.
    CFakeCapture first;
    CFakeCapture second;
    // Declared before the skin data and so destroyed after it: fakes deleted along with the skin
    // data can still write here.
    Journal journal;
    CGUISkinData data{nullptr, nullptr, nullptr};
    OrvexTest::CListening begins{data.GetBeginCaptureEvent()};
    OrvexTest::CListening ends{data.GetEndCaptureEvent()};
};

// The open gestures number 1, 2, 1, 0. Only the steps from 0 to 1 and from 1 to 0 are passed on,
// hence one begin and one end.
TEST_F(SkinData, OverlappingGesturesOfTwoObjectsLookLikeOneGesture)
{
    data.RegisterCaptureObject(&first);
    data.RegisterCaptureObject(&second);
    first.begin.Notify();
    EXPECT_TRUE(data.IsCaptured());
    second.begin.Notify();
    second.end.Notify();
    EXPECT_TRUE(data.IsCaptured()) << "one gesture is still open";
    EXPECT_EQ(0, ends.Count());
    first.end.Notify();
    EXPECT_FALSE(data.IsCaptured());
    EXPECT_EQ(1, begins.Count());
    EXPECT_EQ(1, ends.Count());
}

// With a depth of -1 after the stray end, the next begin would only reach 0 and the gesture would
// go unseen.
TEST_F(SkinData, AStrayEndChangesNothingAndTheNextGestureIsSeen)
{
    data.RegisterCaptureObject(&first);
    first.end.Notify();
    EXPECT_FALSE(data.IsCaptured());
    EXPECT_EQ(0, ends.Count());
    first.begin.Notify();
    EXPECT_TRUE(data.IsCaptured()) << "the stray end must not have made the depth negative";
    EXPECT_EQ(1, begins.Count());
    first.end.Notify();
    EXPECT_EQ(1, ends.Count());
}

// The first half holds whether a double entry counts once (1, 2, 1, 0) or twice (2, 3, 2, 0):
// either way one begin is sent and the last end closes the gesture.
TEST_F(SkinData, UnregisteringAnObjectRegisteredTwiceForgetsBothEntries)
{
    data.RegisterCaptureObject(&first);
    data.RegisterCaptureObject(&first);
    data.RegisterCaptureObject(&second);
    first.begin.Notify();
    second.begin.Notify();
    second.end.Notify();
    EXPECT_TRUE(data.IsCaptured());
    first.end.Notify();
    EXPECT_FALSE(data.IsCaptured());
    EXPECT_EQ(1, begins.Count());

    // One call has to drop both entries; one left behind would turn the last first.begin into a
    // third begin.
    data.UnregisterCaptureObject(&first);
    second.begin.Notify();
    EXPECT_EQ(2, begins.Count()) << "the other object stays registered";
    second.end.Notify();
    first.begin.Notify();
    EXPECT_FALSE(data.IsCaptured());
    EXPECT_EQ(2, begins.Count());
}

TEST_F(SkinData, ClearDuringAGestureNotifiesNothingAndForgetsTheObjects)
{
    data.RegisterCaptureObject(&first);
    first.begin.Notify();
    // The listeners have seen a begin and get no matching end; the open gesture is simply
    // forgotten.
    data.Clear();
    EXPECT_FALSE(data.IsCaptured());
    EXPECT_EQ(0, ends.Count());
    first.begin.Notify();
    first.end.Notify();
    EXPECT_EQ(1, begins.Count());
    EXPECT_EQ(0, ends.Count());
}

TEST_F(SkinData, UnloadFreezesEveryCellBeforeTheFirstDetachThenDisconnectsAndKeepsTheWidgets)
{
    Layout::CGroupLayoutCell parent(0, 0, 0, 0, 0, Layout::ELayoutType(0));
    auto* a = new CJournalCell(journal, "a");
    auto* b = new CJournalCell(journal, "b");
    parent.AddCell(a, Layout::CLayoutOptions(), false);
    parent.AddCell(b, Layout::CLayoutOptions(), false);
    journal.clear();
    data.AddLayoutCell(a);
    data.AddLayoutCell(b);
    data.AddDisconnectable(new CJournalDisconnectable(journal, "1"));
    data.AddDisconnectable(new CJournalDisconnectable(journal, "2"));
    data.AddWidget(new CJournalWidget(journal, "w"));
    GUI::LightWidgets::CGraphicsLightWidget lightParent(new Graphics::C2DRectangleGraphics, true);
    auto* light = new CJournalLightWidget(journal, "l");
    lightParent.AddChild(light, false);
    data.AddLightWidget(light);
    // Switched on first, so that finding it off afterwards proves Unload did it.
    data.GetModel().SetEnabled(true);
    journal.clear();

    // Working cell by cell would give "disable a", "detach a", "disable b" instead. No "delete a"
    // or "delete w" appears, since cells and widgets survive an Unload.
    data.Unload();
    EXPECT_EQ((Journal{"disable a", "disable b", "detach a", "detach b", "unparent l", "disconnect 1", "delete 1",
                       "disconnect 2", "delete 2"}),
              journal);
    EXPECT_EQ(nullptr, light->GetParent());
    EXPECT_FALSE(data.GetModel().IsEnabled()) << "the model stops first";
    EXPECT_FALSE(a->HasParent());

    journal.clear();
    // The cells are still held and go through the same steps again, but the light widget has no
    // parent left to leave and writes nothing.
    data.Unload();
    EXPECT_EQ((Journal{"disable a", "disable b", "detach a", "detach b"}), journal) << "the disconnectables ran once";
}

// Things are added in mixed order (w1, r, c, w2, l), so the expected journal shows that the kind
// decides the order first and the order of adding only within a kind.
TEST_F(SkinData, ClearDeletesCellsThenRemovesRowsThenDeletesWidgetsAndStaysReusable)
{
    data.GetModel().SetName("skin");
    data.AddWidget(new CJournalWidget(journal, "w1"));
    data.AddObject(new CJournalRow(journal, "r"));
    data.AddLayoutCell(new CJournalCell(journal, "c"));
    data.AddWidget(new CJournalWidget(journal, "w2"));
    data.AddLightWidget(new CJournalLightWidget(journal, "l"));
    data.AddFontFile("fonts/a.ttf");

    data.Clear();
    EXPECT_EQ((Journal{"disable c", "detach c", "delete c", "remove r", "delete w1", "delete w2", "delete l"}),
              journal);
    // The model's name is not part of what Clear empties.
    EXPECT_STREQ("skin", data.GetModel().GetName());

    journal.clear();
    data.AddWidget(new CJournalWidget(journal, "w3"));
    data.Clear();
    EXPECT_EQ((Journal{"delete w3"}), journal) << "nothing of the first skin is held twice";
}

} // namespace
} // namespace Orvex::SkinEngine
