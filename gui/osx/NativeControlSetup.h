#pragma once

#include "platform/objc/runtime.h"

// Messages that the native controls of the toolkit share. Each does nothing for a nil control.
// [main-thread]

namespace Orvex::GUI {

/// The control's title from UTF-8 (null: the empty title).
void SetControlTitle(id control, char const* text);
/// The control's target (not retained by AppKit) and action.
void SetControlAction(id control, id target, SEL action);

} // namespace Orvex::GUI
