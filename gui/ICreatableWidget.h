#pragma once

#include "gui/IChildCreate.h"
#include "gui/IWidget.h"

namespace Orvex::GUI {

/// A widget that can be created as a child.
class ICreatableWidget : public virtual IWidget, public virtual IChildCreate
{
};

} // namespace Orvex::GUI
