#pragma once

#include "graphics/CImageGraphics.h"
#include "gui/CLightWidget.h"

namespace Orvex::Graphics {

/// The light widget of the skin's image element: one embedded image drawer, its graphics for
/// its whole life. The skin sets image, draw mode and size on that drawer.
class CBitmapLightWidget : public GUI::CLightWidget
{
public:
    CBitmapLightWidget();
    ~CBitmapLightWidget() override;

    I2DGraphics* GetGraphics() override { return &m_drawer; }
    CImageGraphics& GetImageGraphics() { return m_drawer; }

private:
    CImageGraphics m_drawer;
};

} // namespace Orvex::Graphics
