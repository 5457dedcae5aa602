#pragma once

#include "core/C2DPoint.h"
#include "gui/IEvent.h"

namespace Orvex::GUI {

/// An event at a position: top-left origin, in the coordinates the event names.
class IPositionEvent : public IEvent
{
public:
    virtual Core::C2DPoint GetPosition() const = 0;
};

} // namespace Orvex::GUI
