#pragma once

#include "core/C2DSize.h"
#include "gui/IEvent.h"

namespace Orvex::GUI {

/// A new size, in pixels.
class ISizeEvent : public IEvent
{
public:
    virtual Core::C2DSize GetSize() const = 0;
};

} // namespace Orvex::GUI
