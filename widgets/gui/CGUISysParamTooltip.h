#pragma once

#include "core/TRefHolder.h"
#include "gui/osx/CTooltipBase.h"
#include "widgets/controls/CParamTextViewer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native tool tip that shows a float parameter's current text (element PARAM_TOOLTIP).
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the tool tip or be
/// replaced through the text viewer's Connect first.
class CGUISysParamTooltip : public Core::TRefHolder<Controls::CParamTextViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    /// balloon: accepted and not used; the native tool tip has no style.
    CGUISysParamTooltip(Controls::IParamTextViewer::TConstParam& param, bool balloon,
                        Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUISysParamTooltip() override;

    Controls::CParamTextViewer& GetTextViewer() { return held; }
};

} // namespace Orvex::DataModel::GUIWidgets
