#pragma once

#include "gui/EventIndexes.h"
#include "gui/IPositionEvent.h"

namespace Orvex::GUI {

/// A mouse event: its position in the receiving view's own coordinates (top-left origin), the
/// modifiers (EModifier) and the buttons (EMouseButton) down.
class IMouseEvent : public IPositionEvent
{
public:
    virtual bool IsModifierDown(int modifier) const = 0;
    virtual bool IsButtonDown(int button) const = 0;
    virtual bool IsAnyButtonDown() const = 0;
};

} // namespace Orvex::GUI
