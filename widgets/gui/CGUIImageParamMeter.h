#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamViewer.h"
#include "widgets/gui/CGUIImageParamMeterGraphics.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The image meter: a read-only film-strip display of a parameter, the frame chosen as the
/// knob chooses its frame, a normal and a disabled strip. It takes no part in mouse hit
/// testing.
///
/// [main-thread] The parameter is borrowed (see CParamViewer).
class CGUIImageParamMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamMeter(Controls::IParamViewer::TConstParam& param,
                                 Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIImageParamMeter() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewer& GetViewer() { return m_viewer; }
    CInactiveWidgetState& GetInactiveState() { return m_state; }
    CGUIImageParamMeterGraphics& GetMeterGraphics() { return m_graphics; }

private:
    Controls::CParamViewer m_viewer;
    CInactiveWidgetState m_state;
    CGUIImageParamMeterGraphics m_graphics;
};

} // namespace Orvex::DataModel::GUIWidgets
