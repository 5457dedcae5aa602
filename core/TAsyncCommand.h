#pragma once

#include "core/ICommand.h"
#include "core/IThreadInvoker.h"
#include "core/TCommand.h"

namespace Orvex {
namespace System {

/// A command whose execution posts a bound member call to an invoker's thread and returns
/// at once. The command and its object must stay alive until every posted call has run.
template <class T>
class TAsyncCommand : public Core::ICommand
{
public:
    using TMethod = typename Core::TCommand<T>::TMethod;

    /// Borrows the object and the invoker.
    TAsyncCommand(T* object, TMethod method, IThreadInvoker* invoker) : command(object, method), invoker(invoker) {}

    /// Posts the bound call (not owned), once per execution; the result is ignored.
    void Execute() override { invoker->Post(&command, false); }

private:
    Core::TCommand<T> command;
    IThreadInvoker* invoker;
};

} // namespace System
} // namespace Orvex
