#include <gtest/gtest.h>

#include "core/ICommand.h"
#include "gui/osx/COSXTimerProvider.h"
#include "platform/foundation/Foundation.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace Orvex;
using namespace Orvex::GUI;

namespace {

/// Counts its runs; tells when it is deleted.
class CTick : public Core::ICommand
{
public:
    explicit CTick(bool* deleted = nullptr) : deleted(deleted) {}
    ~CTick() override
    {
        if (deleted)
            *deleted = true;
    }
    void Execute() override { ++count; }
    int count = 0;
    bool* deleted;
};

void RunLoopFor(CFStringRef mode, double seconds)
{
    CFAbsoluteTime const end = CFAbsoluteTimeGetCurrent() + seconds;
    while (CFAbsoluteTimeGetCurrent() < end)
        CFRunLoopRunInMode(mode, end - CFAbsoluteTimeGetCurrent(), false);
}

/// Runs the loop in the mode until the command has run count times; a hang is left to a 30 s
/// watchdog. Each run of the loop is one pass over its due timers (a run of no time), which fires
/// a timer once at most however late it is; gives the most runs of the command in one pass.
int RunLoopUntil(CFStringRef mode, CTick const& tick, int count)
{
    CFAbsoluteTime const deadline = CFAbsoluteTimeGetCurrent() + 30.0;
    int mostInAPass = 0;
    while (tick.count < count && CFAbsoluteTimeGetCurrent() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        int const before = tick.count;
        CFRunLoopRunInMode(mode, 0, true);
        mostInAPass = std::max(mostInAPass, tick.count - before);
    }
    return mostInAPass;
}

TEST(COSXTimerProvider, RunsOneTimerPerCommandInTheDefaultModeAndInModalRunsAndMenus)
{
    COSXTimerProvider provider(CFRunLoopGetCurrent());
    CTick tick;
    EXPECT_TRUE(provider.AddTimer(100, &tick));
    EXPECT_TRUE(provider.AddTimer(100, &tick)); // the same command: rescheduled, not doubled
    // Five ticks take at least 0.5 s with one timer, 0.3 s with two; a load only lengthens it.
    // Two timers would also fire together, in one pass of the loop.
    CFAbsoluteTime const start = CFAbsoluteTimeGetCurrent();
    EXPECT_EQ(1, RunLoopUntil(kCFRunLoopDefaultMode, tick, 5)) << "one timer for the command, not two";
    EXPECT_GE(tick.count, 5);
    EXPECT_GE(CFAbsoluteTimeGetCurrent() - start, 0.4) << "one timer for the command, not two";

    // Modal windows and panels, and menus and mouse tracking, run the loop in modes of their own.
    struct
    {
        char const* name;
        NSString* mode;
    } const modes[] = {{"modal panel", NSModalPanelRunLoopMode}, {"event tracking", NSEventTrackingRunLoopMode}};
    for (auto const& m : modes)
    {
        SCOPED_TRACE(m.name);
        int const before = tick.count;
        RunLoopUntil(reinterpret_cast<CFStringRef>(m.mode), tick, before + 2);
        EXPECT_GE(tick.count - before, 2) << "the timer fires while the loop runs in this mode";
    }

    Core::ICommand* command = &tick;
    provider.RemoveTimer(command, false);
    EXPECT_EQ(command, &tick);
    int const stopped = tick.count;
    RunLoopFor(kCFRunLoopDefaultMode, 0.25);
    RunLoopFor(reinterpret_cast<CFStringRef>(NSModalPanelRunLoopMode), 0.25);
    EXPECT_EQ(tick.count, stopped);
}

TEST(COSXTimerProvider, RemovingOneCommandsTimerLeavesTheOthersScheduled)
{
    COSXTimerProvider provider(CFRunLoopGetCurrent());
    CTick removed;
    CTick kept;
    ASSERT_TRUE(provider.AddTimer(20, &removed));
    ASSERT_TRUE(provider.AddTimer(20, &kept));
    Core::ICommand* command = &removed;
    provider.RemoveTimer(command, false);
    // A watchdog far above the 20 ms period: the kept timer fires a few times.
    CFAbsoluteTime const deadline = CFAbsoluteTimeGetCurrent() + 10.0;
    while (kept.count < 3 && CFAbsoluteTimeGetCurrent() < deadline)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false);
    EXPECT_GE(kept.count, 3) << "the other command keeps its timer";
    EXPECT_EQ(removed.count, 0);

    // Removing it again, or a command never added, leaves the kept timer alone too.
    provider.RemoveTimer(command, false);
    CTick stranger;
    Core::ICommand* never = &stranger;
    provider.RemoveTimer(never, false);
    int const before = kept.count;
    while (kept.count < before + 2 && CFAbsoluteTimeGetCurrent() < deadline)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false);
    EXPECT_GE(kept.count, before + 2);
    EXPECT_EQ(removed.count, 0);
}

TEST(COSXTimerProvider, AProviderWithoutARunLoopOrCommandDoesNothing)
{
    CTick tick;
    COSXTimerProvider idle(nullptr);
    EXPECT_FALSE(idle.AddTimer(10, &tick));
    COSXTimerProvider provider(CFRunLoopGetCurrent());
    EXPECT_FALSE(provider.AddTimer(10, nullptr));
    RunLoopFor(kCFRunLoopDefaultMode, 0.1);
    EXPECT_EQ(tick.count, 0);

    // Deleting on request does not need a timer, nor a run loop.
    bool deleted = false;
    Core::ICommand* owned = new CTick(&deleted);
    idle.RemoveTimer(owned, true);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(owned, nullptr);
    deleted = false;
    owned = new CTick(&deleted);
    provider.RemoveTimer(owned, true);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(owned, nullptr);
    Core::ICommand* none = nullptr;
    provider.RemoveTimer(none, true);
}

TEST(COSXTimerProvider, DestroyingTheProviderStopsItsTimersAndLeavesTheirCommands)
{
    bool deleted = false;
    CTick tick(&deleted);
    auto provider = std::make_unique<COSXTimerProvider>(CFRunLoopGetCurrent());
    provider->AddTimer(20, &tick);
    RunLoopFor(kCFRunLoopDefaultMode, 0.1);
    EXPECT_GT(tick.count, 0);
    provider.reset();
    int const stopped = tick.count;
    RunLoopFor(kCFRunLoopDefaultMode, 0.1);
    EXPECT_EQ(tick.count, stopped);
    EXPECT_FALSE(deleted) << "the commands are their owners'";
}


// A tick that, at its first run, removes its own timer (deleting itself, as a one-shot does),
// another command's timer, or the whole provider.
TEST(COSXTimerProvider, ACommandThatRemovesATimerOrTheProviderWhileItRunsLeavesTheOthersRunning)
{
    struct Changing : Core::ICommand
    {
        void Execute() override
        {
            ++*runs;
            std::function<void()> const run = std::move(change);
            change = nullptr;
            if (run)
                run();
        }
        int* runs;
        std::function<void()> change;
    };
    enum class Victim { Itself, Other, Provider };
    struct Row
    {
        char const* name;
        Victim victim;
    } const rows[] = {{"its own timer", Victim::Itself}, {"the other timer", Victim::Other},
                      {"the provider", Victim::Provider}};
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* provider = new COSXTimerProvider(CFRunLoopGetCurrent());
        int runs = 0;
        bool otherDeleted = false;
        auto* changing = new Changing;
        changing->runs = &runs;
        auto* other = new CTick(&otherDeleted);
        ASSERT_TRUE(provider->AddTimer(10, changing));
        ASSERT_TRUE(provider->AddTimer(10, other));
        switch (row.victim)
        {
        case Victim::Itself:
            changing->change = [provider, changing] {
                Core::ICommand* self = changing;
                provider->RemoveTimer(self, true);
            };
            break;
        case Victim::Other:
            changing->change = [provider, other] {
                Core::ICommand* command = other;
                provider->RemoveTimer(command, true);
            };
            break;
        case Victim::Provider: changing->change = [&provider] { delete provider; provider = nullptr; }; break;
        }
        CFAbsoluteTime const deadline = CFAbsoluteTimeGetCurrent() + 20.0;
        while (runs == 0 && CFAbsoluteTimeGetCurrent() < deadline)
            CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false);
        ASSERT_GE(runs, 1);
        int const first = runs;
        int const otherBefore = otherDeleted ? 0 : other->count;
        // Until the timers left have fired twice more (a watchdog far above their period).
        auto const runUntil = [deadline](std::function<bool()> const& done) {
            while (!done() && CFAbsoluteTimeGetCurrent() < deadline)
                CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false);
        };
        if (row.victim == Victim::Itself)
            runUntil([&] { return other->count >= otherBefore + 2; });
        else if (row.victim == Victim::Other)
            runUntil([&] { return runs >= first + 2; });
        else
            RunLoopFor(kCFRunLoopDefaultMode, 0.1);
        switch (row.victim)
        {
        case Victim::Itself:
            EXPECT_EQ(runs, 1) << "its timer is gone";
            EXPECT_GE(other->count, otherBefore + 2) << "the other timer keeps running";
            break;
        case Victim::Other:
            EXPECT_TRUE(otherDeleted);
            EXPECT_GE(runs, first + 2) << "its own timer keeps running";
            break;
        case Victim::Provider:
            EXPECT_EQ(runs, 1) << "no timer is left";
            EXPECT_EQ(other->count, otherBefore);
            break;
        }
        if (provider != nullptr)
        {
            Core::ICommand* command = changing;
            if (row.victim != Victim::Itself)
                provider->RemoveTimer(command, true);
            command = other;
            if (!otherDeleted)
                provider->RemoveTimer(command, true);
            delete provider;
        }
        else
        {
            delete changing;
            delete other;
        }
    }
}

} // namespace
