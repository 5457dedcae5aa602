/*
 * Checks the last-message object, the proxy that announces its changes on a timer, and the
 * controller that owns the setting lists. A message can be changed with Set, which notifies at
 * once, or with Store, which leaves the notification to a later NotifyStored call. The proxy
 * passes the message's numbers through directly but holds back its own event until a tick, which
 * the tests trigger by hand through a timer provider of their own. Two tests run a second thread
 * against the message and the setting lists to exercise reading during writing.
 */
#include "audio/plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/plugin/CMIDIController.h"
#include "core/ITimerProvider.h"
#include "tests/plugin/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace Orvex::Audio::Plugin {
namespace {

using Testing::EventLog;

// A message to copy from.
class CFixedMessage : public CMIDICCMessage
{
public:
    CFixedMessage(int channel, int controller, int value)
    {
        SetChannel(channel);
        SetController(controller);
        SetValue(value);
    }
};

TEST(CMIDICCMessage, NotifiesOnlyChangesUnlessForced)
{
    CMIDICCMessage message;
    EXPECT_EQ(message.GetChannel(), 0);
    EXPECT_EQ(message.GetController(), 0);
    EXPECT_EQ(message.GetValue(), 0);
    EventLog log;
    log.Listen(message.GetChangedEvent(), "changed");

    // Zero is the value a new message already has, so this neither notifies nor counts.
    message.SetValue(0);
    EXPECT_TRUE(log.entries.empty());
    message.Set(CFixedMessage(2, 7, 100), false);
    EXPECT_EQ(log.entries.size(), 1u) << "three numbers, one notification";
    EXPECT_EQ(message.GetChannel(), 2);
    EXPECT_EQ(message.GetController(), 7);
    EXPECT_EQ(message.GetValue(), 100);

    message.Set(CFixedMessage(2, 7, 100), false);
    EXPECT_EQ(log.entries.size(), 1u);
    // The second argument forces a notification even though all three numbers are equal.
    message.Set(CFixedMessage(2, 7, 100), true);
    EXPECT_EQ(log.entries.size(), 2u);
    // The count follows the notifications: one for the first Set, none for the equal one, one for
    // the forced one.
    EXPECT_EQ(message.GetChangeCount(), 2u);
}

TEST(CMIDICCMessage, StoresCountOnTheWriterAndAreNotifiedOncePerRunByTheOtherSide)
{
    CMIDICCMessage message;
    EventLog log;
    log.Listen(message.GetChangedEvent(), "changed");
    EXPECT_FALSE(message.NotifyStored()) << "nothing stored yet";

    // Unlike Set without force, Store counts an equal message as well, so two identical calls give
    // a count of 2.
    message.Store(1, 7, 64);
    message.Store(1, 7, 64);
    EXPECT_TRUE(log.entries.empty()) << "storing notifies nothing";
    EXPECT_EQ(message.GetChangeCount(), 2u) << "a repeated message counts too";
    EXPECT_EQ(message.GetChannel(), 1);
    EXPECT_EQ(message.GetController(), 7);
    EXPECT_EQ(message.GetValue(), 64);

    EXPECT_TRUE(message.NotifyStored());
    EXPECT_EQ(log.entries.size(), 1u) << "two stores, one notification";
    // The first call used up everything stored so far, so a second one finds nothing and returns
    // false.
    EXPECT_FALSE(message.NotifyStored());
    EXPECT_EQ(log.entries.size(), 1u);

    // A store after that makes the message pending again.
    message.Store(16, 1, 0);
    EXPECT_TRUE(message.NotifyStored());
    EXPECT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(message.GetChannel(), 16);
}

// Keeps the registered timers; a test fires them by hand.
class CManualTimers : public System::ITimerProvider
{
public:
    bool AddTimer(int periodMs, Core::ICommand* command) override
    {
        timers.push_back({periodMs, command});
        return true;
    }
    void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override
    {
        // The entry goes before the command is deleted, so the list never keeps a pointer to a
        // destroyed command.
        timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const auto& t) { return t.second == command; }),
                     timers.end());
        if (deleteCommand)
        {
            delete command;
            // The pointer is passed by reference, so this clears the caller's own variable.
            // Without deleteCommand it is left as it was.
            command = nullptr;
        }
    }
    void Tick()
    {
        // A command must not add or remove timers while it runs, as that would invalidate this
        // loop over the vector.
        for (auto& timer : timers)
            timer.second->Execute();
    }
    std::vector<std::pair<int, Core::ICommand*>> timers;
};

TEST(CConstMIDICCMessageTimerProxy, NotifiesOnceOnTheTickAfterAnyNumberOfChanges)
{
    CMIDICCMessage message;
    CManualTimers timers;
    CConstMIDICCMessageTimerProxy proxy(&message, &timers);
    ASSERT_EQ(timers.timers.size(), 1u);
    // The proxy registers itself on construction, with a period of 50 milliseconds unless told
    // otherwise.
    EXPECT_EQ(timers.timers[0].first, 50);
    EventLog log;
    log.Listen(proxy.GetChangedEvent(), "changed");

    timers.Tick();
    EXPECT_TRUE(log.entries.empty()) << "no change, no notification";

    // Three changes fall between two ticks and must end in one notification.
    message.SetValue(1);
    message.SetValue(2);
    message.Set(CFixedMessage(5, 9, 3), false);
    EXPECT_TRUE(log.entries.empty()) << "nothing before the tick";
    EXPECT_EQ(proxy.GetValue(), 3) << "the numbers are the source's at once";
    EXPECT_EQ(proxy.GetChannel(), 5);
    EXPECT_EQ(proxy.GetController(), 9);
    timers.Tick();
    EXPECT_EQ(log.entries.size(), 1u);
    // Nothing has changed since the previous tick, so the count stays at one.
    timers.Tick();
    EXPECT_EQ(log.entries.size(), 1u);

    // The numbers stay the same, so the proxy cannot be comparing values to find a change; a
    // forced repeat has to count as one.
    message.Set(CFixedMessage(5, 9, 3), true);
    timers.Tick();
    EXPECT_EQ(log.entries.size(), 2u) << "a forced repeat is announced too";
}

TEST(CConstMIDICCMessageTimerProxy, ReregistersItsTimerWithANewPeriodAndRemovesItWhenDestroyed)
{
    CMIDICCMessage message;
    CManualTimers timers;
    {
        CConstMIDICCMessageTimerProxy proxy(&message, &timers);
        // The old timer must be replaced, not joined by another: one entry remains, now with
        // period 100, and the tick below shows that it still drives the proxy.
        proxy.SetRefreshTime(100);
        EXPECT_EQ(proxy.GetRefreshTime(), 100);
        ASSERT_EQ(timers.timers.size(), 1u);
        EXPECT_EQ(timers.timers[0].first, 100);
        EventLog log;
        log.Listen(proxy.GetChangedEvent(), "changed");
        message.SetValue(64);
        timers.Tick();
        EXPECT_EQ(log.entries.size(), 1u);
    }
    // The inner block has ended the proxy's life while the provider still exists. An entry left
    // here would be a pointer to a destroyed command.
    EXPECT_TRUE(timers.timers.empty());
}

TEST(CConstMIDICCMessageTimerProxy, ThreadWritingTheMessageWhileTheTimerThreadRefreshes)
{
    CMIDICCMessage message;
    CManualTimers timers;
    CConstMIDICCMessageTimerProxy proxy(&message, &timers);
    EventLog log;
    log.Listen(proxy.GetChangedEvent(), "changed");

    std::atomic<bool> done(false);
    std::thread audio([&] {
        // Writes channels 1 to 16 and controllers and values 0 to 127, each forced so that every
        // pass counts as a change.
        for (int i = 0; i < 20000; ++i)
            message.Set(CFixedMessage(1 + i % 16, i % 128, (i * 7) % 128), true);
        done = true;
    });
    while (!done)
    {
        timers.Tick();
        const int channel = proxy.GetChannel();
        // Zero is allowed because the proxy may be read before the first write.
        EXPECT_TRUE(channel >= 0 && channel <= 16);
    }
    // Joining first makes the last write visible to the final tick. That tick also guarantees a
    // notification if the writer finished before the loop above ran at all.
    audio.join();
    timers.Tick();
    EXPECT_GE(log.entries.size(), 1u);
    // The last pass has i = 19999, and 139993 % 128 is 89.
    EXPECT_EQ(proxy.GetValue(), (19999 * 7) % 128);
}

TEST(CMIDIController, SizesItsVectorsToTheParametersWithDefaultRecords)
{
    struct Case
    {
        int inputs;
        int outputs;
    };
    // No outputs is a valid size. Every row needs at least one input, because the last check reads
    // element 0.
    const Case cases[] = {{3, 2}, {1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.inputs) + " inputs, " + std::to_string(c.outputs) + " outputs");
        CMIDIController controller(c.inputs, c.outputs);
        // A const view, so the checks below go through the read-only access.
        const CMIDIController& view = controller;
        ASSERT_EQ(view.GetMIDIInputSettings().GetCount(), c.inputs);
        ASSERT_EQ(view.GetMIDIOutputSettings().GetCount(), c.outputs);
        ASSERT_EQ(view.GetAutomationOutputSettings().GetCount(), c.outputs);
        for (int i = 0; i < c.inputs; ++i)
        {
            const IMIDICCSetting& s = view.GetMIDIInputSettings().GetAt(i);
            EXPECT_FALSE(s.IsEnabled());
            EXPECT_EQ(s.GetChannel(), 0);
            EXPECT_EQ(s.GetCurve(), DataModel::Objects::eParamValueCurveLinear);
        }
        for (int i = 0; i < c.outputs; ++i)
            EXPECT_TRUE(view.GetAutomationOutputSettings().GetAt(i).IsEnabled());
        IMIDICCMessage& last = controller.GetLastMessage();
        EXPECT_EQ(last.GetChannel() + last.GetController() + last.GetValue(), 0);
        // Both kinds of access must lead to the same element, so that an edit through one is seen
        // through the other.
        EXPECT_EQ(&controller.GetMIDIInputSettings().GetAtMutable(0), &view.GetMIDIInputSettings().GetAt(0));
    }
}

TEST(CMIDIController, ThreadEditingRecordsWhileTheAudioThreadReadsThem)
{
    CMIDIController controller(4, 1);
    std::atomic<bool> done(false);
    std::thread audio([&] {
        const Containers::IVector<IMIDICCSetting>& inputs = controller.GetMIDIInputSettings();
        long sum = 0;
        // Adding the numbers up gives the reads a use. Controllers are never negative here, so
        // neither is the sum, whichever edits the thread happens to see.
        while (!done)
            for (int i = 0; i < inputs.GetCount(); ++i)
                sum += inputs.GetAt(i).IsEnabled() ? inputs.GetAt(i).GetController() : 0;
        EXPECT_GE(sum, 0);
    });
    for (int n = 0; n < 20000; ++n)
    {
        // The record index n % 4 is even exactly when n is, so records 0 and 2 are switched on and
        // 1 and 3 stay off. The growing maximum makes nearly every pass a real change.
        IMIDICCSetting& s = controller.GetMIDIInputSettings().GetAtMutable(n % 4);
        s.SetController(n % 128);
        s.SetEnabled(n % 2 == 0);
        s.SetMax(static_cast<float>(n));
    }
    // Must come before the join, since the reading thread loops until it sees this flag.
    done = true;
    audio.join();
}

} // namespace
} // namespace Orvex::Audio::Plugin
