#pragma once

#include "core/ICommand.h"
#include "core/IThreadInvoker.h"
#include "core/TCommand.h"

#include <memory>

namespace Orvex {
namespace System {

/// A command whose execution posts a bound member call to an invoker's thread and returns
/// at once. The object must stay alive until the command is destroyed; calls still waiting
/// in the invoker then do nothing.
///
/// Destroy it on the invoker's thread (or once no posted call can be running): the cut link
/// is a plain flag, not a lock.
template <class T>
class TAsyncCommand : public Core::ICommand
{
public:
    using TMethod = typename Core::TCommand<T>::TMethod;

    /// Borrows the object and the invoker.
    TAsyncCommand(T* object, TMethod method, IThreadInvoker* invoker)
        : link(std::make_shared<CLink>(object, method)), invoker(invoker)
    {
    }
    TAsyncCommand(TAsyncCommand const&) = delete;
    TAsyncCommand& operator=(TAsyncCommand const&) = delete;

    /// Cuts the link that the waiting calls run through.
    ~TAsyncCommand() override { link->alive = false; }

    /// Posts one call (owned by the invoker) per execution; the result is ignored.
    void Execute() override { invoker->Post(new CPostedCall(link), true); }

private:
    /// The bound call, shared with the calls on their way; alive until the command goes.
    struct CLink
    {
        CLink(T* object, TMethod method) : command(object, method) {}
        Core::TCommand<T> command;
        bool alive = true;
    };

    /// One waiting call: runs the bound member while the command exists, nothing afterwards.
    class CPostedCall : public Core::ICommand
    {
    public:
        explicit CPostedCall(std::shared_ptr<CLink> link) : link(std::move(link)) {}
        void Execute() override
        {
            if (link->alive)
                link->command.Execute();
        }

    private:
        std::shared_ptr<CLink> link;
    };

    std::shared_ptr<CLink> link;
    IThreadInvoker* invoker;
};

} // namespace System
} // namespace Orvex
