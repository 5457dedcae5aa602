#pragma once

#include "core/ICommand.h"

namespace Orvex::Core {

/// Binds an argument to a TArgCommand or TConstArgCommand, giving a plain ICommand (to hand
/// one call with one argument to a thread invoker). The argument is stored as declared: a
/// value is copied, a pointer or a reference is kept as such and must stay valid until the
/// wrapper has executed.
template <class C>
class TArgCommandWrapper : public virtual ICommand
{
public:
    using TArgument = typename C::TArgument;

    TArgCommandWrapper(C const& command, TArgument argument)
        : command(command), argument(static_cast<TArgument>(argument))
    {
    }

    void Execute() override { command.Execute(static_cast<TArgument>(argument)); }

private:
    C command;
    TArgument argument;
};

} // namespace Orvex::Core
