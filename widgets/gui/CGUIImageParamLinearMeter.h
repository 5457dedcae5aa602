#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamViewer.h"
#include "widgets/gui/CGUIImageParamLinearMeterGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// The image linear meter: a read-only track filled up to the parameter's position, with a
/// thumb there; the disabled pictures while the widget is disabled. It takes no part in mouse
/// hit testing.
///
/// [main-thread] The parameter is borrowed (see CParamViewer).
class CGUIImageParamLinearMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamLinearMeter(Controls::IParamViewer::TConstParam& param,
                                       Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIImageParamLinearMeter() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewer& GetViewer() { return m_viewer; }
    CGUIImageParamLinearMeterGraphics& GetMeterGraphics() { return m_graphics; }

private:
    Controls::CParamViewer m_viewer;
    CGUIImageParamLinearMeterGraphics m_graphics;
};

} // namespace Orvex::DataModel::GUIWidgets
