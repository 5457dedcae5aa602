#pragma once

#include "core/THolder.h"
#include "datamodel/CCaptureText.h"
#include "gui/osx/CTooltipBase.h"

namespace Orvex::GUI::Widgets {

/// A tool tip with a text of its own, "" at first. [main-thread]
class CTooltip : public Core::THolder<DataModel::CCaptureText, 0>, public CTooltipBase
{
public:
    CTooltip();

    /// The next showing shows this text (null gives ""); nothing native changes now.
    void SetText(char const* text);
};

} // namespace Orvex::GUI::Widgets
