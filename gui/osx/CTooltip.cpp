/*
 * Joins the tool tip to its held text, constructed before CTooltipBase borrows it.
 */
#include "gui/osx/CTooltip.h"

namespace Orvex::GUI::Widgets {

CTooltip::CTooltip() : THolder(""), CTooltipBase(&held) {}

void CTooltip::SetText(char const* text) { held.SetValue(text); }

} // namespace Orvex::GUI::Widgets
