/*
 * Checks how the default role passes between buttons, using fake buttons that write each order
 * they receive into one shared journal. The manager is driven in two ways: directly through
 * SetDefaultButton, and through the focus event of buttons it has met before. Comparing the whole
 * journal pins both which buttons were told and in what order, the old one being switched off
 * before the new one is switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/CDefaultButtonManager.h"
#include "gui/IButton.h"
#include "StubWidgetRoot.h"

using namespace Orvex;
using namespace Orvex::GUI;

namespace {

// A button without a native control: records what the manager tells it, and changes focus on
// request.
class FakeButton : public GuiStubs::StubWidgetRoot, public IButton
{
public:
    FakeButton(std::vector<std::string>& journal, char const* name) : journal(journal), name(name) {}

    void SetDefault(bool on) override { journal.push_back(name + (on ? " on" : " off")); }
    void PerformClick() override {}
    void ChangeFocus() { m_focusChangedEvent.Notify(); }
    /// Changes focus once and counts what the manager told the buttons.
    int FocusListeners()
    {
        // Counting entries reveals double registration. With the role elsewhere, one listener
        // gives two entries, the old button's off and this one's on. A second listener would find
        // this button already current and add another off and on, making four.
        size_t const before = journal.size();
        ChangeFocus();
        return static_cast<int>(journal.size() - before);
    }

    bool CanBecomeKeyView() const override { return true; }

    std::vector<std::string>& journal;
    std::string name;
};

using Journal = std::vector<std::string>;

TEST(CDefaultButtonManager, MovesTheDefaultRoleFromOneButtonToTheNextAndRegistersEachOnce)
{
    Journal journal;
    // The buttons are declared before the manager and so outlive it, which its destructor needs in
    // order to disconnect from their focus events.
    FakeButton a(journal, "a"), b(journal, "b");
    {
        CDefaultButtonManager manager;
        EXPECT_EQ(manager.GetDefaultButton(), nullptr);

        manager.SetDefaultButton(&a);
        EXPECT_EQ(journal, (Journal{"a on"}));
        manager.SetDefaultButton(&b);
        EXPECT_EQ(journal, (Journal{"a on", "a off", "b on"}));
        EXPECT_EQ(manager.GetDefaultButton(), &b);

        // The current button again is told off, then on.
        manager.SetDefaultButton(&b);
        manager.SetDefaultButton(&a);
        manager.SetDefaultButton(&b);
        EXPECT_EQ(journal, (Journal{"a on", "a off", "b on", "b off", "b on", "b off", "a on", "a off", "b on"}));

        // Repeated calls registered each button once: one focus change, one hand-over.
        journal.clear();
        // The order of these two checks matters: b holds the role here, and this call hands it to
        // a, which is what makes the next call a hand-over as well.
        EXPECT_EQ(a.FocusListeners(), 2) << "b off, a on: a is registered once";
        EXPECT_EQ(b.FocusListeners(), 2) << "a off, b on: b is registered once";
    }
    journal.clear();
    a.ChangeFocus();
    b.ChangeFocus();
    EXPECT_TRUE(journal.empty()) << "the manager's destructor disconnected from both buttons";
}

TEST(CDefaultButtonManager, NullForgetsTheRecordWithoutTellingTheButton)
{
    Journal journal;
    FakeButton a(journal, "a");
    CDefaultButtonManager manager;
    manager.SetDefaultButton(&a);
    manager.SetDefaultButton(nullptr);
    EXPECT_EQ(manager.GetDefaultButton(), nullptr);
    EXPECT_EQ(journal, (Journal{"a on"})) << "a keeps its native role";
}

TEST(CDefaultButtonManager, ARegisteredButtonWhoseFocusChangesBecomesTheDefault)
{
    Journal journal;
    FakeButton a(journal, "a"), b(journal, "b"), unregistered(journal, "c");
    CDefaultButtonManager manager;
    manager.SetDefaultButton(&a);
    manager.SetDefaultButton(&b);
    journal.clear();

    // The event carries no direction, so the manager treats either kind of focus change as a claim
    // to the role.
    a.ChangeFocus(); // gaining focus
    EXPECT_EQ(manager.GetDefaultButton(), &a);
    b.ChangeFocus(); // losing or gaining: both count
    EXPECT_EQ(manager.GetDefaultButton(), &b);
    unregistered.ChangeFocus();
    EXPECT_EQ(manager.GetDefaultButton(), &b) << "a button that was never registered changes nothing";
    EXPECT_EQ(journal, (Journal{"b off", "a on", "a off", "b on"}));
}

} // namespace
