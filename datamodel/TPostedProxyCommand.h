#pragma once

#include <atomic>

#include "core/ICommand.h"
#include "core/IThreadInvoker.h"

namespace Orvex::DataModel {

/// A command that a proxy posts, not owned, to its own thread, as often as it likes, and that
/// stays safe when the proxy dies with runs still queued: the proxy releases it instead of
/// deleting it, and from then on each queued run does nothing, the last one deleting it.
///
/// Threads: Post on any thread; Execute and Release on the invoker's (the proxy's) thread.
/// The owner releases it only once nothing can post it any more.
template <class T>
class TPostedProxyCommand : public Core::ICommand
{
public:
    using TMethod = void (T::*)();

    TPostedProxyCommand(T* object, TMethod method) : object(object), method(method) {}
    TPostedProxyCommand(TPostedProxyCommand const&) = delete;
    TPostedProxyCommand& operator=(TPostedProxyCommand const&) = delete;

    /// [any-thread] Queues one more run on the invoker's thread. Allocates nothing.
    void PostTo(System::IThreadInvoker& invoker)
    {
        queued.fetch_add(1);
        if (!invoker.Post(this, false))
            queued.fetch_sub(1);
    }

    /// Runs the member, or, once released, does nothing and deletes the command with its last
    /// queued run. Touches nothing of the command after the member has run.
    void Execute() override
    {
        const int stillQueued = queued.fetch_sub(1) - 1;
        if (T* target = object)
        {
            (target->*method)();
            return;
        }
        if (stillQueued == 0)
            delete this;
    }

    /// Instead of deleting it: deletes it now when no run is queued, otherwise leaves the
    /// deletion to the last queued run.
    void Release()
    {
        if (queued.load() == 0)
        {
            delete this;
            return;
        }
        object = nullptr;
    }

private:
    ~TPostedProxyCommand() override = default;

    T* object;
    TMethod method;
    std::atomic<int> queued{0};
};

} // namespace Orvex::DataModel
