#pragma once

#include "gui/IEvent.h"

namespace Orvex::GUI {

/// The creation of a native object; what it carries is its implementation's.
class IWindowCreateEvent : public IEvent
{
};

} // namespace Orvex::GUI
