#pragma once

#include "core/CEventProvider.h"
#include "core/TOwnership.h"
#include "datamodel/CActionInfo.h"
#include "datamodel/IAction.h"

namespace Orvex::DataModel::Objects {

/// A named command that runs only while enabled; enabled after construction. Used on the
/// GUI thread; takes no lock.
class CAction : public virtual IAction
{
public:
    /// The command (may be null) is deleted with the action when owned.
    CAction(Core::ICommand* command, bool owned);
    CAction(CAction const&) = delete;
    CAction& operator=(CAction const&) = delete;
    ~CAction() override;

    bool IsEnabled() const override { return enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return enabledChangedEvent; }
    IConstActionInfo const& GetInfo() const override { return info; }
    /// Notifies the enabled-changed event only when the flag changes.
    void SetEnabled(bool enable) override;
    /// Runs the command when enabled and when there is one; otherwise does nothing.
    void Execute() override;

    /// The description, unnamed at first, for the creator to name and picture.
    CActionInfo& GetActionInfo() { return info; }

private:
    CActionInfo info;
    Core::TOwnership<Core::ICommand> command;
    Core::CEventProvider enabledChangedEvent;
    bool enabled = true;
};

} // namespace Orvex::DataModel::Objects
