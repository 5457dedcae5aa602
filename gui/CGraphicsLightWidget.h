#pragma once

#include "core/TOwnership.h"
#include "gui/CLightWidget.h"

namespace Orvex::GUI::LightWidgets {

/// A light widget that shows any drawer, sized by it and redrawn when it announces a change.
class CGraphicsLightWidget : public CLightWidget
{
public:
    /// graphics: deleted with the widget when owned, else managed by the caller and outliving
    /// the widget.
    CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned);
    ~CGraphicsLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() override { return m_graphics.GetPointer(); }

private:
    Core::TOwnership<Graphics::I2DGraphics> m_graphics;
};

} // namespace Orvex::GUI::LightWidgets
