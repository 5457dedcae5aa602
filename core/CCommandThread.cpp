/*
 * Runs a command through a static entry function that gets the object as its argument; a null
 * command does nothing.
 */
#include "core/CCommandThread.h"

namespace Orvex {
namespace System {

CCommandThread::CCommandThread(Core::ICommand* command, bool owned, bool startNow)
    : CThread(&CCommandThread::RunCommand, this, false), command(command, owned ? 1 : 0)
{
    // Starts only here, once the command member that RunCommand reads exists.
    if (startNow)
        Start();
}

CCommandThread::~CCommandThread() {}

void CCommandThread::RunCommand(void* self)
{
    if (Core::ICommand* command = static_cast<CCommandThread*>(self)->command.GetPointer())
        command->Execute();
}

} // namespace System
} // namespace Orvex
