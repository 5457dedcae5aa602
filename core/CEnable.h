#pragma once

#include "core/CEventProvider.h"
#include "core/IEnable.h"

namespace Orvex::Core {

/// An enabled flag, true at construction, that notifies its event on every real change.
class CEnable : public virtual IEnable
{
public:
    CEnable() = default;

    bool IsEnabled() const override;
    IEventProvider& GetEnabledChangedEvent() override;
    /// Does nothing when the flag already has that value.
    void SetEnabled(bool enabled) override;

private:
    bool enabled = true;
    CEventProvider enabledChangedEvent;
};

} // namespace Orvex::Core
