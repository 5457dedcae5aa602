/*
 * Fixes the rules by which event providers run their listeners: in connection order, once per
 * entry, and with the list open to change during the walk. Many listeners append a letter to a
 * shared log, so an expected string such as "aRabb" spells out the exact order of calls; others
 * count runs or deletions. The same rules are tried on the plain provider, on the one that passes
 * an argument and on the one for several threads. Most thread tests park one thread inside the
 * provider with a pair of events, watch what another can do meanwhile, and must set the release
 * event before joining.
 */
#include "tests/support/WorkCost.h"
#include "core/CEnable.h"
#include "core/CEvent.h"
#include "core/CEventProvider.h"
#include "core/CMTEventProvider.h"
#include "core/TArgEventProvider.h"
#include "core/TConnectablePointer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Orvex;
using Core::CEventProvider;
using Core::ICommand;

namespace {

// A listener that records its name and then runs an optional action.
class CStep : public ICommand
{
public:
    // The action may be left out, or assigned later when it has to refer to the step itself.
    CStep(std::string& log, char name, std::function<void()> action = {})
        : log(log), name(name), action(std::move(action))
    {
    }
    void Execute() override
    {
        // Logged before the action runs, so the letters of a nested notification come after this
        // one.
        log += name;
        if (action)
            action();
    }

    std::string& log;
    char name;
    std::function<void()> action;
};

class CDeleteCounter : public ICommand
{
public:
    explicit CDeleteCounter(int& deletions) : deletions(deletions) {}
    // Counts the destruction of each instance, copies and temporaries included.
    ~CDeleteCounter() override { ++deletions; }
    void Execute() override {}
    int& deletions;
};

class CArgStep : public Core::TIArgCommand<int>
{
public:
    CArgStep(std::string& log, char name) : log(log), name(name) {}
    void Execute(int value) override { log += name + std::to_string(value); }
    std::string& log;
    char name;
};

} // namespace

TEST(CEventProvider, RunsListenersInConnectionOrderAndOncePerEntry)
{
    std::string log;
    CEventProvider provider;
    CStep a(log, 'a'), b(log, 'b');
    provider.Connect(&a);
    provider.ConnectRef(b);
    // A second connection of the same listener adds an entry rather than being ignored, so a runs
    // at both places.
    provider.Connect(&a);
    provider.Notify();
    EXPECT_EQ(log, "aba");

    log.clear();
    provider.Disconnect(&a); // both entries
    provider.Notify();
    EXPECT_EQ(log, "b");

    log.clear();
    CStep never(log, 'n');
    // Disconnecting a listener that was never connected is allowed and changes nothing.
    provider.Disconnect(&never);
    provider.Notify();
    EXPECT_EQ(log, "b");
}

TEST(CEventProvider, NestedNotificationSkipsTheRunningListenerAndRunsTheOthersAgain)
{
    std::string log;
    CEventProvider provider;
    CStep a(log, 'a');
    // This would recurse without end if the nested pass did not leave out the listener that is
    // still running.
    CStep renotify(log, 'R', [&] { provider.Notify(); });
    CStep b(log, 'b');
    provider.Connect(&a);
    provider.Connect(&renotify);
    provider.Connect(&b);
    provider.Notify();
    // Outer pass a, R; R's nested pass runs a and b but not R; then the outer pass goes on.
    EXPECT_EQ(log, "aRabb");
}

TEST(CEventProvider, ChangesMadeDuringANotificationFollowTheWalk)
{
    struct Row
    {
        char const* what;
        std::function<void(CEventProvider&, ICommand&, ICommand&)> change; // (provider, x, y)
        bool yConnectedBefore;
        bool xConnectedBefore;
        char const* expected;
    };
    // Listeners: a (changes), x before a when xConnectedBefore, y after a when yConnectedBefore.
    Row const rows[] = {
        {"connect during the walk runs in the same pass",
         [](CEventProvider& p, ICommand&, ICommand& y) { p.Connect(&y); }, false, false, "ay"},
        {"disconnect a later listener keeps it from running",
         [](CEventProvider& p, ICommand&, ICommand& y) { p.Disconnect(&y); }, true, false, "a"},
        {"disconnect an earlier listener changes nothing in this pass",
         [](CEventProvider& p, ICommand& x, ICommand&) { p.Disconnect(&x); }, true, true, "xay"},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string log;
        CEventProvider provider;
        CStep x(log, 'x'), y(log, 'y');
        // Lets a make its change on its first run only.
        bool changed = false;
        CStep a(log, 'a', [&] {
            if (!changed)
                row.change(provider, x, y);
            changed = true;
        });
        if (row.xConnectedBefore)
            provider.Connect(&x);
        provider.Connect(&a);
        if (row.yConnectedBefore)
            provider.Connect(&y);
        // In the third row, removing x shifts a and y down by one while a is running. A walk that
        // kept a plain index would then step over y, so "xay" also checks that the position is
        // corrected.
        provider.Notify();
        EXPECT_EQ(log, row.expected);
    }
}

TEST(CEventProvider, ListenerMayDisconnectOrDeleteItselfWhileRunning)
{
    std::string log;
    CEventProvider provider;
    CStep once(log, 'o');
    // Assigned after construction because the action needs the address of the step.
    once.action = [&] { provider.Disconnect(&once); };
    CStep b(log, 'b');
    provider.Connect(&once);
    provider.Connect(&b);
    provider.Notify();
    provider.Notify();
    // The first pass runs o and b, so removing the running entry must not make the walk miss the
    // next one. The second pass runs b alone.
    EXPECT_EQ(log, "obb");

    // A one-shot heap listener that disconnects and deletes itself from inside Notify.
    int deletions = 0;
    ICommand* handle = nullptr;
    struct COneShot : ICommand
    {
        CEventProvider* provider;
        int* deletions;
        // Refers to a pointer outside this object, so that the provider can clear it without
        // writing into deleted memory.
        ICommand** handle;
        ~COneShot() override { ++*deletions; }
        // The object is gone when this call returns, so Execute must touch no member afterwards,
        // and neither may the provider use the listener again.
        void Execute() override { provider->DisconnectAndDelete(*handle, true); }
    };
    auto* oneShot = new COneShot;
    oneShot->provider = &provider;
    oneShot->deletions = &deletions;
    oneShot->handle = &handle;
    handle = oneShot;
    provider.Connect(oneShot);
    log.clear();
    provider.Notify();
    provider.Notify();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(log, "bb");
}

TEST(CEventProvider, DisconnectAndDeleteClearsThePointerOnlyWhenItDeletes)
{
    int deletions = 0;
    CEventProvider provider;
    ICommand* kept = new CDeleteCounter(deletions);
    provider.Connect(kept);
    provider.Connect(kept);
    // DisconnectAndDelete takes the pointer by reference and may clear it, so the address is kept
    // for comparison.
    ICommand* const original = kept;
    // Passing false disconnects without deleting: the caller still owns the listener and its
    // pointer stays usable.
    provider.DisconnectAndDelete(kept, false);
    EXPECT_EQ(kept, original);
    EXPECT_EQ(deletions, 0);

    provider.Connect(kept);
    provider.DisconnectAndDelete(kept, true);
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(deletions, 1);
    provider.Notify(); // the entry is gone: nothing runs on the deleted listener

    // A null pointer is accepted even when deletion is asked for.
    ICommand* none = nullptr;
    provider.DisconnectAndDelete(none, true);
    EXPECT_EQ(none, nullptr);
}

TEST(TArgEventProvider, PassesTheValueUnderTheSameOrderAndReentryRules)
{
    std::string log;
    Core::TArgEventProvider<int> provider;
    CArgStep a(log, 'a'), b(log, 'b');
    struct CRenotify : Core::TIArgCommand<int>
    {
        Core::TArgEventProvider<int>* provider;
        std::string* log;
        void Execute(int value) override
        {
            *log += "R" + std::to_string(value);
            // The nested pass carries its own value. The outer pass goes on with the old one, so b
            // receives 2 first and then 1, giving "a1R1a2b2b1".
            provider->Notify(value + 1);
        }
    } renotify;
    renotify.provider = &provider;
    renotify.log = &log;
    provider.Connect(&a);
    provider.Connect(&renotify);
    provider.ConnectRef(b);
    provider.Notify(1);
    EXPECT_EQ(log, "a1R1a2b2b1");

    log.clear();
    Core::TIArgCommand<int>* listener = &a;
    // Must pass false, since the listener lives on the stack.
    provider.DisconnectAndDelete(listener, false);
    provider.Disconnect(&renotify);
    provider.Notify(3);
    EXPECT_EQ(log, "b3");
}

TEST(CEnable, NotifiesOnceForEachRealChangeOnly)
{
    Core::CEnable enable;
    std::string log;
    CStep listener(log, 'c');
    enable.GetEnabledChangedEvent().Connect(&listener);
    EXPECT_TRUE(enable.IsEnabled());
    // It starts enabled, so this sets the value it already has and must stay silent.
    enable.SetEnabled(true);
    EXPECT_EQ(log, "");
    enable.SetEnabled(false);
    enable.SetEnabled(false);
    EXPECT_FALSE(enable.IsEnabled());
    enable.SetEnabled(true);
    // One c for the change to false and one for the change back; the repeated false adds none.
    EXPECT_EQ(log, "cc");
}

TEST(TConnectablePointer, NotifiesBeforeWithTheOldObjectAndAfterWithTheNewOne)
{
    int fallback = 1, other = 2;
    Core::TConnectablePointer<int> pointer(fallback);
    std::string log;
    // Reads the pointer while the event is running. The log "b1a2" thus shows that the old object
    // is still in place for the first event and the new one for the second.
    CStep before(log, 'b', [&] { log += std::to_string(pointer.GetObject()); });
    CStep after(log, 'a', [&] { log += std::to_string(pointer.GetObject()); });
    pointer.GetBeforeChangeEvent().Connect(&before);
    pointer.GetAfterChangeEvent().Connect(&after);
    // Addresses are compared to show that the pointer refers to the caller's object and holds no
    // copy.
    EXPECT_EQ(&pointer.GetObject(), &fallback);
    pointer.Connect(other);
    EXPECT_EQ(log, "b1a2");
    EXPECT_EQ(&pointer.GetObject(), &other);
}

TEST(CMTEventProvider, ListenerMayConnectAndNotifyAgainFromInsideNotify)
{
    std::string log;
    System::CMTEventProvider provider;
    CStep late(log, 'l');
    CStep a(log, 'a', [&] {
        // True only on the first run of a, when its own letter is the whole log. Later runs do
        // nothing more.
        if (log.size() == 1)
        {
            // Both calls come from the thread that is already notifying, so the provider has to
            // let that thread in again or it would wait for itself.
            provider.ConnectRef(late);
            provider.Notify();
        }
    });
    provider.Connect(&a);
    provider.Notify();
    // Nested pass runs late; the outer pass then reaches it as well.
    EXPECT_EQ(log, "all");
}

TEST(CMTEventProviderThreads, OtherThreadsWaitUntilTheRunningNotificationIsOver)
{
    System::CMTEventProvider provider;
    System::CEvent inside(false), release(false);
    std::string log;
    CStep blocking(log, 'x', [&] {
        inside.Set();
        release.Wait(-1);
    });
    provider.Connect(&blocking);
    std::thread notifier([&] { provider.Notify(); });
    // Waits until the listener is running, so that the connector is sure to meet a busy provider.
    ASSERT_TRUE(inside.Wait(30000));

    std::atomic<bool> connected{false};
    CStep second(log, 'y');
    std::thread connector([&] {
        provider.Connect(&second);
        // Set only after Connect has returned, so false means that it has not got through yet.
        connected = true;
    });
    // Gives the connector time to get in if nothing held it back. A slow thread start cannot make
    // a provider that waits correctly fail here.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(connected) << "Connect ran while another thread was notifying";
    // Has to come before the joins: the notifier waits for this event and the connector waits for
    // the notifier.
    release.Set();
    notifier.join();
    connector.join();
    EXPECT_TRUE(connected);

    // The event is still set, so x does not block this time. The log holds x from the first pass,
    // then x and y from this one.
    provider.Notify();
    EXPECT_EQ(log, "xxy");
}

TEST(CMTEventProviderThreads, ConnectsAndNotifiesFromTwoThreadsWithoutRaces)
{
    System::CMTEventProvider provider;
    std::atomic<int> runs{0};
    struct CCount : ICommand
    {
        // Atomic because either thread may run the listeners: a notification left pending runs on
        // the thread that held the provider.
        std::atomic<int>* runs;
        void Execute() override { ++*runs; }
    } steady, flicker;
    steady.runs = &runs;
    flicker.runs = &runs;
    provider.Connect(&steady);
    std::thread notifier([&] {
        for (int i = 0; i < 500; ++i)
            provider.Notify();
    });
    for (int i = 0; i < 500; ++i)
    {
        // Keeps changing the list while the other thread notifies, so that walks and changes meet
        // at many different points.
        provider.Connect(&flicker);
        provider.Disconnect(&flicker);
    }
    notifier.join();
    // The steady listener owes one run to each of the 500 notifications, even those left pending.
    // How often flicker is caught while connected depends on timing, so only a lower bound can be
    // tested.
    EXPECT_GE(runs, 500);
}

TEST(CMTEventProviderThreads, ANotifyWhileAnotherThreadHoldsTheProviderReturnsAtOnceAndRunsWhenItLetsGo)
{
    System::CMTEventProvider provider;
    System::CEvent inside(false), release(false);
    std::atomic<int> runs{0};
    std::atomic<bool> blockOnce{true};
    std::string log;
    CStep blocking(log, 'x', [&] {
        ++runs;
        // Only the first run parks its thread; the runs left pending go straight through. The
        // count rises before the wait, so the test can already see 1.
        if (blockOnce.exchange(false))
        {
            inside.Set();
            release.Wait(-1);
        }
    });
    provider.Connect(&blocking);
    std::thread holder([&] { provider.Notify(); });
    ASSERT_TRUE(inside.Wait(30000));

    // The real-time thread's notify: it must not wait for the holder.
    std::atomic<bool> returned{false};
    std::thread notifier([&] {
        provider.Notify();
        // A second call shows that pending notifications are counted and not merged into one.
        provider.Notify();
        returned = true;
    });
    // Up to 30 s: the holder lets go only after this check, so a Notify that waits never returns.
    for (int i = 0; i < 6000 && !returned; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(returned) << "Notify waited for the thread holding the provider";
    EXPECT_EQ(runs, 1) << "the listener is still running for the holder";
    release.Set();
    holder.join();
    notifier.join();
    // One run for the holder's own notification and two for those left pending, 1 + 2 = 3.
    EXPECT_EQ(runs, 3) << "each notification left pending ran once, when the holder let go";
}

TEST(CMTEventProviderThreads, ANotifyLeftPendingDuringADisconnectRunsOnceWhenItEndsAndNeverOnTheListenerItRemoved)
{
    System::CMTEventProvider provider;
    System::CEvent inside(false), release(false);
    std::atomic<int> keptRuns{0}, goneRuns{0};
    struct CCount : ICommand
    {
        std::atomic<int>* runs = nullptr;
        void Execute() override { ++*runs; }
    } kept;
    kept.runs = &keptRuns;
    // Deleted by the provider; its destructor holds the disconnecting thread inside the provider.
    struct CSlowToGo : CCount
    {
        System::CEvent* inside = nullptr;
        System::CEvent* release = nullptr;
        ~CSlowToGo() override
        {
            inside->Set();
            release->Wait(-1);
        }
    };
    auto* gone = new CSlowToGo;
    gone->runs = &goneRuns;
    gone->inside = &inside;
    gone->release = &release;
    // Held as the interface type because DisconnectAndDelete clears the pointer it is given. It is
    // read again only after that thread is joined.
    ICommand* handle = gone;
    provider.Connect(handle);
    provider.Connect(&kept);

    std::thread disconnector([&] { provider.DisconnectAndDelete(handle, true); });
    // From here on the disconnecting thread is inside the destructor and still holds the provider.
    ASSERT_TRUE(inside.Wait(30000));
    std::atomic<bool> returned{false};
    std::thread notifier([&] {
        provider.Notify();
        provider.Notify();
        returned = true;
    });
    // Up to 30 s: the holder lets go only after this check, so a Notify that waits never returns.
    for (int i = 0; i < 6000 && !returned; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(returned) << "Notify waited for the disconnecting thread";
    EXPECT_EQ(keptRuns, 0) << "a listener ran while another thread held the provider";
    release.Set();
    disconnector.join();
    notifier.join();
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(keptRuns, 2) << "each notification left pending runs once, when the disconnect ends";
    // The pending notifications walk the list as it is after the removal. Reaching this listener
    // would call a deleted object.
    EXPECT_EQ(goneRuns, 0);
}

TEST(CEventProvider, DisconnectRemovesEveryEntryOfThatListenerAndKeepsTheOthersInOrder)
{
    std::string log;
    CEventProvider provider;
    CStep a(log, 'a');
    CStep b(log, 'b');
    CStep c(log, 'c');
    // Puts a at the front, in the middle and at the end, so one Disconnect has to remove three
    // separate entries and close the gaps without reordering b and c.
    for (CStep* step : {&a, &b, &a, &c, &a})
        provider.Connect(step);
    provider.Disconnect(&a);
    provider.Notify();
    EXPECT_EQ(log, "bc");

    // A running listener that disconnects itself and connects again keeps only the new entry.
    log.clear();
    CStep again(log, 'x');
    bool reconnected = false;
    again.action = [&] {
        // The new entry is reached in the same pass. Without this return it would disconnect and
        // connect itself again each time, and the walk would never end.
        if (reconnected)
            return;
        reconnected = true;
        provider.Disconnect(&again);
        provider.Connect(&again);
    };
    provider.Connect(&again);
    provider.Connect(&a);
    provider.Notify(); // b c x a, then the new entry of x in the same pass
    provider.Notify();
    provider.Disconnect(&again);
    provider.Notify();
    // The passes are "bcxax", "bcax" and "bca". A second x in the middle pass would mean that the
    // old entry had survived.
    EXPECT_EQ(log, "bcxaxbcaxbca");
}

TEST(CEventProvider, DisconnectCostsTheSameWhateverTheLengthOfTheList)
{
    // n listeners connected, then disconnected newest first. A disconnect that searches the
    // list makes 8 times the listeners cost about 64 times.
    int deletions = 0;
    // Built once, outside the measured work, and large enough for the bigger run of 8 * 2,000
    // listeners.
    std::vector<CDeleteCounter> listeners(16000, CDeleteCounter(deletions));
    auto const connectAndDisconnect = [&](int n) {
        // A new provider for each run, so every measurement starts from an empty list.
        CEventProvider provider;
        for (int i = 0; i < n; ++i)
            provider.Connect(&listeners[size_t(i)]);
        // Newest first is the worst order for a search from the front, which would pass all the
        // older entries each time: about 2 million steps for 2,000 listeners and 128 million for
        // 16,000.
        for (int i = n - 1; i >= 0; --i)
            provider.Disconnect(&listeners[size_t(i)]);
    };
    // Compares the cost at two sizes instead of testing a fixed time, so the speed of the machine
    // largely cancels out.
    double const growth = Orvex::Testing::GrowthRatio(connectAndDisconnect, 2000);
    EXPECT_LT(growth, Orvex::Testing::kLinearGrowthBound) << "2,000 to 16,000 listeners";
}
