/*
 * Runs a held command only while a flag allows it, and announces changes of that flag.
 */
#include "datamodel/CAction.h"

namespace Orvex::DataModel::Objects {

CAction::CAction(Core::ICommand* initialCommand, bool owned) : command(initialCommand, owned ? 1 : 0) {}

CAction::~CAction() = default;

void CAction::SetEnabled(bool enable)
{
    if (enable == enabled)
        return;
    // Stored before notifying, so listeners that call IsEnabled see the new state.
    enabled = enable;
    enabledChangedEvent.Notify();
}

void CAction::Execute()
{
    if (enabled && command.GetPointer() != nullptr)
        command.GetPointer()->Execute();
}

} // namespace Orvex::DataModel::Objects
