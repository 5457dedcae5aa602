#pragma once

#include "core/CCriticalSection.h"
#include "core/ICommand.h"
#include "core/IThreadInvoker.h"
#include "core/TOwnership.h"
#include "platform/objc/runtime.h"

#include <atomic>
#include <memory>

struct NSThread;

namespace Orvex::GUI {

class COSXThreadInvoker;
struct COSXThreadInvokerState;

/// One command on its way through the target thread's run loop.
struct CallbackStruct
{
    Core::TOwnership<Core::ICommand> command;
    id callbackObject;        ///< carries the record; released after its one delivery
    COSXThreadInvoker* owner; ///< the invoker that made the record
    /// The owner's pending set and locks, kept alive for a callback that arrives while the
    /// owner goes away.
    std::shared_ptr<COSXThreadInvokerState> ownerState;
};

/// The thread invoker over a native thread: commands travel to the thread's run loop through
/// performSelector:onThread:withObject:waitUntilDone:, each in a callback object of a run-time
/// class of this bundle that points back to its record.
class COSXThreadInvoker : public virtual System::IThreadInvoker
{
public:
    /// thread: the target, not retained; null makes an invoker that refuses every command.
    explicit COSXThreadInvoker(NSThread* thread);
    COSXThreadInvoker(COSXThreadInvoker const&) = delete;
    COSXThreadInvoker& operator=(COSXThreadInvoker const&) = delete;

    /// [any-thread] Runs the command on the target thread and returns after it ran (at once on
    /// the target thread itself). False, and an owned command deleted, without a thread.
    bool Invoke(Core::ICommand* command, bool owned) override;
    /// [any-thread] Queues the command for a later pass of the target thread's run loop.
    /// False, and an owned command deleted, without a thread.
    bool Post(Core::ICommand* command, bool owned) override;
    /// Releases the pending callbacks first. May run inside one of this invoker's commands.
    ~COSXThreadInvoker() override;

    /// [any-thread] Binds the invoker to another thread (null unbinds it: later commands are
    /// refused and owned ones deleted). Commands already on their way stay with the thread
    /// they were sent to; a Post racing the change goes to the old thread or the new one.
    void SetThread(NSThread* thread) { targetThread.store(thread, std::memory_order_release); }

    /// [any-thread] Drops every pending command without running it (owned ones are deleted);
    /// their callback objects, when they arrive, only release themselves. Returns after a
    /// command of this invoker that is running on another thread has finished.
    void ReleasePendingCallbacks();

private:
    bool Call(Core::ICommand* command, bool owned, bool wait);
    static void OnCallback(id self, SEL selector);

    /// The pending records (owned), the set lock guarding them and the call lock held while a
    /// command runs and while pending records are released; shared with the records.
    std::shared_ptr<COSXThreadInvokerState> state;
    std::atomic<NSThread*> targetThread;
};

} // namespace Orvex::GUI
