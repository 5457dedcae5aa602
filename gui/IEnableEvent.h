#pragma once

#include "gui/IEvent.h"

namespace Orvex::GUI {

/// A change of the enabled state.
class IEnableEvent : public IEvent
{
public:
    virtual bool IsEnabled() const = 0;
};

} // namespace Orvex::GUI
