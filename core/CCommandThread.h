#pragma once

#include "core/CThread.h"
#include "core/ICommand.h"
#include "core/TOwnership.h"

namespace Orvex {
namespace System {

/// A thread that executes one command.
class CCommandThread : public CThread
{
public:
    /// Holds the command (deleted with this object when owned); starts when startNow.
    CCommandThread(Core::ICommand* command, bool owned, bool startNow);
    ~CCommandThread() override;

private:
    static void RunCommand(void* self);

    Core::TOwnership<Core::ICommand> command;
};

} // namespace System
} // namespace Orvex
