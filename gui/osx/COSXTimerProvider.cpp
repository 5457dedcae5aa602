/*
 * Maps each command to one run-loop timer and carries the command to the timer callback as the
 * context's info pointer. A map entry owns the timer's creation reference until Stop, which
 * RemoveTimer and the destructor share, gives it up.
 */
#include "gui/osx/COSXTimerProvider.h"

#include "core/ICommand.h"
#include "gui/osx/OSXSystemServices.h"

namespace Orvex::GUI {

COSXTimerProvider::COSXTimerProvider(CFRunLoopRef runLoop) : m_runLoop(runLoop) {}

COSXTimerProvider::~COSXTimerProvider()
{
    for (auto const& entry : m_timers)
        Stop(entry.second);
}

bool COSXTimerProvider::AddTimer(int periodMs, Core::ICommand* command)
{
    if (m_runLoop == nullptr || command == nullptr)
        return false;
    Core::ICommand* scheduled = command;
    // Otherwise the new entry would overwrite the old timer's, which would keep firing with no way
    // left to stop it.
    RemoveTimer(scheduled, false);
    CFTimeInterval const period = periodMs * 0.001;
    // With no retain callback the timer does not keep the command alive, so the command must
    // outlive it.
    CFRunLoopTimerContext context{0, command, nullptr, nullptr, nullptr};
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + period, period, 0, 0,
                                                   RunLoopTimerCallback, &context);
    if (timer == nullptr)
        return false;
    // The common modes: skin and editor timers also run while a modal window, a panel or a
    // menu runs the loop.
    CFRunLoopAddTimer(m_runLoop, timer, kCFRunLoopCommonModes);
    m_timers[command] = timer;
    return true;
}

void COSXTimerProvider::RemoveTimer(Core::ICommand*& command, bool deleteCommand)
{
    if (m_runLoop != nullptr)
    {
        auto it = m_timers.find(command);
        if (it != m_timers.end())
        {
            Stop(it->second);
            m_timers.erase(it);
        }
    }
    // Comes after the timer is stopped, so that it cannot fire into a deleted command.
    if (deleteCommand && command != nullptr)
    {
        delete command;
        command = nullptr;
    }
}

void COSXTimerProvider::Stop(CFRunLoopTimerRef timer)
{
    CFRunLoopRemoveTimer(m_runLoop, timer, kCFRunLoopCommonModes);
    CFRelease(timer);
}

} // namespace Orvex::GUI
