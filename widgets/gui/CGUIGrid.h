#pragma once

#include <vector>

#include "core/CColor.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "gui/CLightWidget.h"
#include "widgets/controls/CCurveViewer.h"
#include "widgets/controls/CParamViewerConfig.h"

namespace Orvex::DataModel::GUIWidgets {

/// Grid lines at the visible positions of two configurations, counted outward from each
/// default's position, with origin lines at the defaults and subdivision lines between grid
/// lines. Each walk starts at its first line inside the area (however far the zoom moved the
/// default away), so a draw costs the lines inside the area, each distinct subdivision offset
/// drawn once per grid line; an axis whose default position is not finite draws nothing. The pen is set before each run of lines of one kind.
///
/// [main-thread] The configurations are borrowed and must outlive the drawer.
class CGridGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig);
    ~CGridGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const&) override { return true; }
    bool IsTransparent() const override { return true; }

    /// Each redraws the whole area when the value changed.
    void SetXGridEnabled(bool enabled);
    void SetYGridEnabled(bool enabled);
    void SetColor(Graphics::CColor const& color);
    void SetPenStyle(int style);
    void SetOriginColor(Graphics::CColor const& color);
    void SetOriginPenStyle(int style);
    void SetSubdivColor(Graphics::CColor const& color);
    void SetSubdivPenStyle(int style);
    /// Subdivision lines between two grid lines.
    void SetXSubdivCount(int count);
    void SetYSubdivCount(int count);

    Graphics::CColor const& GetColor() const { return m_grid.color; }
    Graphics::CColor const& GetOriginColor() const { return m_origin.color; }
    Graphics::CColor const& GetSubdivColor() const { return m_subdiv.color; }
    bool IsXGridEnabled() const { return m_xEnabled; }
    bool IsYGridEnabled() const { return m_yEnabled; }
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    /// Notified at zoom and size changes.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChangedEvent; }

    void RedrawAll();

private:
    enum EPen
    {
        kNoPen,
        kGridPen,
        kOriginPen,
        kSubdivPen
    };
    struct SPen
    {
        Graphics::CColor color;
        int style = 0;
    };
    void NotifyExtraPixelsChanged() { m_extraPixelsChangedEvent.Notify(); }
    void SetPen(Graphics::IDrawSurface& surface, EPen pen);
    void DrawVerticalLines(Graphics::IDrawSurface& surface, double step, double origin);
    void DrawHorizontalLines(Graphics::IDrawSurface& surface, double step, double origin);

    Controls::IParamViewerConfig* m_xConfig;
    Controls::IParamViewerConfig* m_yConfig;
    bool m_xEnabled = true;
    bool m_yEnabled = true;
    SPen m_grid;
    SPen m_origin;
    SPen m_subdiv;
    Core::CEventProvider m_extraPixelsChangedEvent;
    int m_xSubdivCount = 0;
    int m_ySubdivCount = 0;
    Core::TCommand<CGridGraphics> m_extraPixelsCommand;
    Core::TCommand<CGridGraphics> m_redrawCommand;
    EPen m_pen = kNoPen;        // the pen last set during a draw
    std::vector<int> m_offsets; // the subdivision offsets of the axis being drawn
};

/// The grid element GRID: its own two configurations on parameter descriptions. Passive.
///
/// [main-thread] The descriptions are borrowed (see CParamViewerConfig).
class CGUIGrid : public GUI::CLightWidget
{
public:
    CGUIGrid(Objects::IConstParamInfo const& xInfo, Objects::IConstParamInfo const& yInfo);
    ~CGUIGrid() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CParamViewerConfig& GetXConfig() { return m_xConfig; }
    Controls::CParamViewerConfig& GetYConfig() { return m_yConfig; }
    CGridGraphics& GetGridGraphics() { return m_graphics; }

private:
    Controls::CParamViewerConfig m_xConfig;
    Controls::CParamViewerConfig m_yConfig;
    CGridGraphics m_graphics;
};

/// The grid element CURVE_GRID: the grid of a curve viewer's two configurations, so that it
/// matches a curve graph with the same settings. The orientation does not change it. Passive.
///
/// [main-thread] The curve is borrowed (see CCurveViewer).
class CGUICurveGridViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveGridViewer(Controls::ICurveViewer::TConstCurve& curve);
    ~CGUICurveGridViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CCurveViewer& GetViewer() { return m_viewer; }
    CGridGraphics& GetGridGraphics() { return m_graphics; }

private:
    Controls::CCurveViewer m_viewer;
    CGridGraphics m_graphics;
};

} // namespace Orvex::DataModel::GUIWidgets
