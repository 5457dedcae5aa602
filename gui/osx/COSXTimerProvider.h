#pragma once

#include "core/ITimerProvider.h"
#include "platform/foundation/CoreFoundation.h"

#include <unordered_map>

namespace Orvex::GUI {

/// Runs commands periodically on one thread's run loop through Core Foundation run-loop
/// timers in the common modes, so that they fire while the loop runs in its default mode and
/// while modal windows, panels, menus and mouse tracking run it. One timer per command; the commands stay their owners'. [loop-thread]: all
/// operations and the commands run on the run loop's own thread; nothing is locked.
class COSXTimerProvider : public System::ITimerProvider
{
public:
    /// runLoop: not retained; null makes a provider that ignores every timer.
    explicit COSXTimerProvider(CFRunLoopRef runLoop);
    COSXTimerProvider(COSXTimerProvider const&) = delete;
    COSXTimerProvider& operator=(COSXTimerProvider const&) = delete;
    /// Stops every timer; the commands are not deleted.
    ~COSXTimerProvider() override;

    /// Runs the command every periodMs from one period from now; a command already scheduled
    /// starts again with the new period. Nothing (false) for a null command or without a loop.
    bool AddTimer(int periodMs, Core::ICommand* command) override;
    /// Stops the command's timer; with deleteCommand also deletes the command and nulls the
    /// pointer, timer or not.
    void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

private:
    void Stop(CFRunLoopTimerRef timer);

    CFRunLoopRef m_runLoop;
    std::unordered_map<Core::ICommand*, CFRunLoopTimerRef> m_timers; ///< one retain each
};

} // namespace Orvex::GUI
