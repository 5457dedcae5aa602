#pragma once

#include "core/CColor.h"
#include "core/TCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CHSVColorRange.h"
#include "gui/CLightWidget.h"
#include "widgets/controls/CParamViewerConfig.h"

namespace Orvex::DataModel::GUIWidgets {

/// The colour legend of a parameter: a gradient from the low to the high colour along one
/// axis, each cell coloured for the parameter value displayed there, drawn as one stretched
/// blit of a cell bitmap that grows and never shrinks. A scale of one cell (one visible
/// position) is that cell's colour; a zero-length axis draws nothing. At most
/// Plot::kMaxBitmapSide cells, the longest bitmap there can be.
///
/// [main-thread] The configuration is borrowed and must outlive the drawer.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase
{
public:
    explicit CColorScaleGraphics(Controls::IParamViewerConfig& config);
    ~CColorScaleGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const&) override { return true; }
    bool IsTransparent() const override { return false; }

    /// Both always redraw the whole area.
    void SetLowColor(Graphics::CColor const& color);
    void SetHighColor(Graphics::CColor const& color);
    /// 0 horizontal (low values left), otherwise vertical (low values at the bottom); redraws
    /// when it changed.
    void SetVertical(int vertical);
    int GetVertical() const { return m_vertical; }
    /// The cells of the last draw, from its top-left pixel.
    Graphics::CDIBBitmap const& GetCellBitmap() const { return m_cells; }

    void RedrawAll();

private:
    Core::TCommand<CColorScaleGraphics> m_redrawCommand;
    int m_vertical = 0;
    Controls::IParamViewerConfig* m_config;
    Graphics::CHSVColorRange m_range;
    Graphics::CDIBBitmap m_cells;
};

/// The colour scale element COLOR_SCALE: its own configuration on a parameter description.
/// Passive.
///
/// [main-thread] The description is borrowed (see CParamViewerConfig).
class CGUIColorScaleViewer : public GUI::CLightWidget
{
public:
    explicit CGUIColorScaleViewer(Objects::IConstParamInfo const& info,
                                  Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIColorScaleViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewerConfig& GetConfig() { return m_config; }
    CColorScaleGraphics& GetScaleGraphics() { return m_graphics; }

private:
    Controls::CParamViewerConfig m_config;
    CColorScaleGraphics m_graphics;
};

} // namespace Orvex::DataModel::GUIWidgets
