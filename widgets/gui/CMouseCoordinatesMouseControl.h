#pragma once

#include "gui/CMouseTarget.h"

namespace Orvex::Graphics {
class IConst2DSize;
}

namespace Orvex::DataModel::Controls {
class IParamControl;
}

namespace Orvex::DataModel::GUIWidgets {

/// The XY pad's mouse: while the mouse moves over the area, x follows it from left (0) to
/// right (1) and y from bottom (0) to top (1), without an edit gesture. Every event is passed
/// on afterwards.
///
/// [main-thread] The size source and the controls are borrowed and outlive this control.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget
{
public:
    CMouseCoordinatesMouseControl(GUI::IMouseTarget* next, Graphics::IConst2DSize const& size,
                                  Controls::IParamControl* x, Controls::IParamControl* y);

    /// Only inside 0 <= x < width and 0 <= y < height; an axis one pixel long is never set.
    void OnMouseHover(GUI::IMouseEvent const& event) override;

private:
    Graphics::IConst2DSize const& m_size;
    Controls::IParamControl* m_x;
    Controls::IParamControl* m_y;
};

} // namespace Orvex::DataModel::GUIWidgets
