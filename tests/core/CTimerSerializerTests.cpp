/*
 * Checks a serializer that serves many periodic clients from a single timer on a provider. It
 * rounds the periods up to multiples of 10 ms, registers their greatest common divisor as the base
 * period, and runs a client once enough base ticks have passed. Adding, removing, enabling or
 * changing the provider may therefore re-register that one timer. A fake provider ticks on request
 * and records its calls, so the tests can follow both the base period and the ticks at which
 * clients run.
 */
#include "core/CTimerSerializer.h"
#include "core/TCommand.h"

#include "tests/core/TimerTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Orvex;
using namespace OrvexTest;
using System::CTimerSerializer;

namespace {

/// Records the enabled state each time the serializer notifies its enabled-changed event.
class CEnabledRecorder
{
public:
    explicit CEnabledRecorder(CTimerSerializer& serializer)
        : serializer(serializer), listener(this, &CEnabledRecorder::Changed)
    {
        serializer.GetEnabledChangedEvent().Connect(&listener);
    }
    // Disconnects the member listener before it is destroyed; the serializer must still exist at
    // this point.
    ~CEnabledRecorder() { serializer.GetEnabledChangedEvent().Disconnect(&listener); }
    void Changed() { seen.push_back(serializer.IsEnabled()); }

    CTimerSerializer& serializer;
    Core::TCommand<CEnabledRecorder> listener;
    std::vector<bool> seen;
};

/// Ticks the serializer through the provider, noting the tick numbers at which each client
/// ran.
class CTickLog
{
public:
    void Tick(CFakeTimerProvider& provider)
    {
        // Raised before the provider ticks, so clients that run during the first tick record 1.
        ++tick;
        provider.Tick();
    }
    ICommand* Client(std::string name)
    {
        // The name is copied into the command, but the log is captured by address, so the log must
        // stay where it is while its clients can run.
        clients.push_back(new CFunctionCommand([this, name] { runs[name].push_back(tick); }));
        return clients.back();
    }
    ~CTickLog()
    {
        // The log owns the commands it hands out, so they must not be removed from a serializer
        // with the delete flag set.
        for (ICommand* client : clients)
            delete client;
    }

    int tick = 0;
    std::map<std::string, std::vector<int>> runs;
    std::vector<ICommand*> clients;
};

} // namespace

TEST(CTimerSerializer, RaisesEachPeriodToAMultipleOfTenMilliseconds)
{
    // Zero and negative periods are raised to 10, the smallest period served. INT_MAX cannot be
    // rounded up without overflow, so it gets 2147483640, the largest multiple of 10 that fits in
    // an int.
    struct Case
    {
        int requested;
        int served;
    } const cases[] = {{0, 10}, {-5, 10}, {9, 10}, {10, 10}, {15, 20}, {20, 20}, {101, 110}, {INT_MAX, 2147483640}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.requested);
        CFakeTimerProvider provider;
        CTimerSerializer serializer(&provider);
        CCountingCommand client;
        serializer.AddTimer(c.requested, &client);
        EXPECT_EQ(provider.OnlyPeriod(), c.served);
    }
}

TEST(CTimerSerializer, ServesThirtyAndFortyFiveOnATenMillisecondBase)
{
    CFakeTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CTickLog log;
    serializer.AddTimer(30, log.Client("30"));
    serializer.AddTimer(45, log.Client("45"));
    // 45 is raised to 50, and the greatest common divisor of 30 and 50 is 10. The first client
    // then runs at every third tick and the second at every fifth, which the 15 ticks below
    // confirm.
    EXPECT_EQ(provider.OnlyPeriod(), 10);
    for (int i = 0; i < 15; ++i)
        log.Tick(provider);
    EXPECT_EQ(log.runs["30"], (std::vector<int>{3, 6, 9, 12, 15}));
    EXPECT_EQ(log.runs["45"], (std::vector<int>{5, 10, 15}));
}

TEST(CTimerSerializer, RemovingTheClientThatSetTheBaseReRegistersAtTheNewDivisor)
{
    CFakeTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CCountingCommand hundred, hundredFifty;
    serializer.AddTimer(100, &hundred);
    serializer.AddTimer(150, &hundredFifty);
    // 50 is the greatest common divisor of 100 and 150, although neither client asked for it.
    EXPECT_EQ(provider.OnlyPeriod(), 50);

    CEnabledRecorder recorder(serializer);
    // Drops the calls made while the clients were added, so that the later check sees the removal
    // alone.
    provider.TakeCalls();
    ICommand* removed = &hundredFifty;
    serializer.RemoveTimer(removed, false);
    // Without the delete flag the caller's pointer is left as it was.
    EXPECT_EQ(removed, &hundredFifty);
    EXPECT_EQ(provider.OnlyPeriod(), 100);
    EXPECT_EQ(provider.TakeCalls(), (std::vector<std::string>{"remove", "add 100"}));
    // Moving to another base period passes through a disabled state, so listeners hear of it
    // twice: first disabled, then enabled again.
    EXPECT_EQ(recorder.seen, (std::vector<bool>{false, true}));

    // Same base period: nothing is re-registered, nobody is told.
    CCountingCommand twoHundred;
    // The divisor of 100 and 200 is still 100, so the registered timer can stay.
    serializer.AddTimer(200, &twoHundred);
    EXPECT_TRUE(provider.TakeCalls().empty());
    EXPECT_EQ(recorder.seen.size(), 2u);
}

TEST(CTimerSerializer, WithoutClientsRegistersNothingAndStaysEnabled)
{
    CFakeTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CCountingCommand first, second;
    serializer.AddTimer(40, &first);
    ICommand* removed = &first;
    serializer.RemoveTimer(removed, false);
    EXPECT_EQ(provider.Count(), 0u);
    // Having no timer is not the same as being disabled: the enabled state survives the last
    // removal, and the next client is registered without another SetEnabled call.
    EXPECT_TRUE(serializer.IsEnabled());

    serializer.AddTimer(70, &second);
    EXPECT_EQ(provider.OnlyPeriod(), 70);
    provider.Tick();
    EXPECT_EQ(first.runs, 0);
    EXPECT_EQ(second.runs, 1);
}

TEST(CTimerSerializer, DisabledAcceptsClientsAndRegistersOnlyWhenEnabled)
{
    CFakeTimerProvider provider;
    CTimerSerializer serializer(&provider);
    serializer.SetEnabled(false);
    CCountingCommand client;
    serializer.AddTimer(20, &client);
    EXPECT_EQ(provider.Count(), 0u);

    CEnabledRecorder recorder(serializer);
    // Setting the state it already has sends no notification.
    serializer.SetEnabled(false);
    EXPECT_TRUE(recorder.seen.empty());
    serializer.SetEnabled(true);
    // The client accepted while disabled is registered now, with its own period.
    EXPECT_EQ(provider.OnlyPeriod(), 20);
    EXPECT_EQ(recorder.seen, (std::vector<bool>{true}));
}

TEST(CTimerSerializer, RemovingAClientThatWasNeverAddedDeletesItWhenAsked)
{
    CFakeTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CCountingCommand kept;
    serializer.AddTimer(10, &kept);

    std::atomic<bool> destroyed{false};
    ICommand* stranger = new CCountingCommand(&destroyed);
    serializer.RemoveTimer(stranger, true);
    EXPECT_TRUE(destroyed);
    // RemoveTimer takes the pointer by reference and nulls it after deleting the command, even
    // when the command was never a client.
    EXPECT_EQ(stranger, nullptr);

    CCountingCommand other;
    ICommand* notAdded = &other;
    serializer.RemoveTimer(notAdded, false);
    // Without the delete flag, removing a command that was never added changes nothing, and the
    // real client keeps running.
    EXPECT_EQ(notAdded, &other);
    provider.Tick();
    EXPECT_EQ(kept.runs, 1);
}

TEST(CTimerSerializer, ACommandAddedTwiceIsTwoClients)
{
    CFakeTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CCountingCommand client;
    serializer.AddTimer(10, &client);
    serializer.AddTimer(20, &client);
    for (int i = 0; i < 2; ++i)
        provider.Tick();
    EXPECT_EQ(client.runs, 3); // twice at 10 ms, once at 20 ms

    ICommand* removed = &client;
    serializer.RemoveTimer(removed, false); // the first client, the 10 ms one
    // A removal takes away one entry, so the second entry of the same command remains and sets the
    // base to 20.
    EXPECT_EQ(provider.OnlyPeriod(), 20);
}

TEST(CTimerSerializer, ResetCountersPutsEveryClientBackInPhase)
{
    CFakeTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CTickLog log;
    serializer.AddTimer(30, log.Client("30"));
    serializer.AddTimer(10, log.Client("10"));
    log.Tick(provider);
    log.Tick(provider);
    // Two of the three ticks the 30 ms client waits for have passed. The reset starts its count
    // again, so it runs at tick 5 instead of tick 3.
    serializer.ResetCounters();
    for (int i = 0; i < 3; ++i)
        log.Tick(provider);
    EXPECT_EQ(log.runs["30"], (std::vector<int>{5}));
}

TEST(CTimerSerializer, ClientsMayRemoveThemselvesAndOthersDuringATick)
{
    CFakeTimerProvider provider;
    CTimerSerializer serializer(&provider);
    std::vector<std::string> ran;
    // The commands capture these variables by reference, because the first one needs the address
    // of the second before that has been created.
    ICommand* first = nullptr;
    ICommand* second = nullptr;
    CCountingCommand third, added;
    bool addedOnce = false;
    first = new CFunctionCommand([&] {
        ran.push_back("first");
        serializer.RemoveTimer(second, true); // the next one: must not run in this walk
        serializer.RemoveTimer(first, true);  // itself, deleted as its last act
    });
    second = new CFunctionCommand([&] { ran.push_back("second"); });
    // The flag keeps the second tick from adding the same command again.
    CFunctionCommand adder([&] {
        ran.push_back("adder");
        if (!addedOnce)
            serializer.AddTimer(10, &added); // added during the walk: runs from the next tick
        addedOnce = true;
    });
    serializer.AddTimer(10, first);
    serializer.AddTimer(10, second);
    serializer.AddTimer(10, &adder);

    provider.Tick();
    // The first client removes the second and itself, yet the walk must still reach the adder that
    // follows them.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "adder"}));
    // Both variables were nulled by RemoveTimer through the captured references.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(added.runs, 0);
    ran.clear();
    provider.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"adder"}));
    // The client added during the first walk was skipped there and has its first run now.
    EXPECT_EQ(added.runs, 1);
}

TEST(CTimerSerializer, DestroyingItRemovesItsTimerFromTheProvider)
{
    CFakeTimerProvider provider;
    CCountingCommand client;
    {
        CTimerSerializer serializer(&provider);
        serializer.AddTimer(50, &client);
        EXPECT_EQ(provider.Count(), 1u);
    }
    // Without the removal the provider would keep a timer that refers to a destroyed serializer.
    EXPECT_EQ(provider.Count(), 0u);
}

TEST(CTimerSerializer, SetTimerProviderMovesTheTimer)
{
    CFakeTimerProvider before, after;
    CTimerSerializer serializer(&before);
    CCountingCommand client;
    serializer.AddTimer(30, &client);
    // The timer is withdrawn from the old provider and registered with the new one at the same
    // period.
    serializer.SetTimerProvider(&after);
    EXPECT_EQ(before.Count(), 0u);
    EXPECT_EQ(after.OnlyPeriod(), 30);
    before.Tick();
    after.Tick();
    // Both providers ticked, but the single run shows that the old one no longer reaches the
    // client.
    EXPECT_EQ(client.runs, 1);
}
