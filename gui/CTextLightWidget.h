#pragma once

#include "datamodel/CCaptureText.h"
#include "graphics/CTextDrawer.h"
#include "gui/CLightWidget.h"

namespace Orvex::GUI::LightWidgets {

/// A light widget showing a text in the system text colours, sized by the measured text.
class CTextLightWidget : public CLightWidget
{
public:
    /// Opaque (transparent false): the text background colour fills the widget behind the
    /// text.
    explicit CTextLightWidget(bool transparent);
    ~CTextLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    /// The text shown; its owner writes it through the value's setter.
    DataModel::CCaptureText& GetText() { return m_text; }
    Graphics::CTextDrawer& GetDrawer() { return m_drawer; }

private:
    DataModel::CCaptureText m_text;
    Graphics::CTextDrawer m_drawer;
};

} // namespace Orvex::GUI::LightWidgets
