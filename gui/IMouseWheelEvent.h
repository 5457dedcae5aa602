#pragma once

#include "gui/EventIndexes.h"
#include "gui/IEvent.h"

namespace Orvex::GUI {

/// A scroll-wheel event.
class IMouseWheelEvent : public IEvent
{
public:
    /// Whole lines, positive upward; steps below one line read as 0.
    virtual int GetDelta() const = 0;
    virtual bool IsModifierDown(int modifier) const = 0;
};

} // namespace Orvex::GUI
