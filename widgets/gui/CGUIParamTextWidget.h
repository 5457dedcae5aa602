#pragma once

#include "graphics/CTextDrawer.h"
#include "gui/CLightWidget.h"
#include "widgets/controls/CParamTextViewer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A light widget that shows a float parameter's current text (element PARAM_TEXT, and the
/// unit label of the fine-edit dialog) in the system text colours. It ignores the mouse.
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the widget or be
/// replaced through the viewer's Connect first.
class CGUIParamTextWidget : public GUI::CLightWidget
{
public:
    explicit CGUIParamTextWidget(Controls::IParamTextViewer::TConstParam& param,
                                 Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIParamTextWidget() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    /// The binding, for the value format and rebinding.
    Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
    Graphics::CTextDrawer& GetDrawer() { return m_drawer; }

private:
    Controls::CParamTextViewer m_textViewer;
    Graphics::CTextDrawer m_drawer;
};

} // namespace Orvex::DataModel::GUIWidgets
