#pragma once

#include "gui/CLightWidget.h"
#include "widgets/gui/CImageGroupBoxGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A passive frame drawn from nine images that stretches without distorting its borders; it
/// takes no part in mouse hit testing unless SetAcceptsMouse(true).
///
/// [main-thread]
class CGUIImageGroupBox : public GUI::CLightWidget
{
public:
    CGUIImageGroupBox();
    ~CGUIImageGroupBox() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    CImageGroupBoxGraphics& GetGroupBoxGraphics() { return m_drawer; }

private:
    CImageGroupBoxGraphics m_drawer;
};

} // namespace Orvex::DataModel::GUIWidgets
