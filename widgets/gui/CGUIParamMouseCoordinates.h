#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/C2DEmptyGraphics.h"
#include "widgets/gui/CMouseCoordinatesMouseControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// The XY pad: an invisible area whose x and y parameters follow the mouse moving over it
/// (no click needed), to publish the mouse position over a display.
///
/// [main-thread] The parameters are borrowed (see CParamControl).
class CGUIParamMouseCoordinates : public GUI::CLightWidget
{
public:
    CGUIParamMouseCoordinates(Controls::IParamControl::TParam& x, Controls::IParamControl::TParam& y);
    ~CGUIParamMouseCoordinates() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_mouse; }

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Graphics::C2DEmptyGraphics m_drawer{true, true};
    CMouseCoordinatesMouseControl m_mouse;
};

} // namespace Orvex::DataModel::GUIWidgets
