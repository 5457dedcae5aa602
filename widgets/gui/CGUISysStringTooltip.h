#pragma once

#include "core/TRefHolder.h"
#include "gui/osx/CTooltipBase.h"
#include "widgets/controls/CStringViewer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native tool tip that shows a string object's current text (element TOOLTIP with a
/// "string_id").
///
/// [main-thread] No locks. The string is borrowed: it must outlive the tool tip or be replaced
/// through the string viewer's Connect first.
class CGUISysStringTooltip : public Core::TRefHolder<Controls::CStringViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    /// balloon: accepted and not used; the native tool tip has no style.
    CGUISysStringTooltip(Controls::CStringViewer::TConstString& string, bool balloon);
    ~CGUISysStringTooltip() override;

    Controls::CStringViewer& GetStringViewer() { return held; }
};

} // namespace Orvex::DataModel::GUIWidgets
