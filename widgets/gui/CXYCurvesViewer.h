#pragma once

#include <cstdint>
#include <vector>

#include "core/C2DFloatPoint.h"
#include "core/C2DPoint.h"
#include "core/CColor.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "gui/CLightWidget.h"
#include "widgets/controls/CCurveViewer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A parametric plot of two curves: at each of the positions count samples t in 0..1 the
/// point (x curve's displayed value, y curve's displayed value), drawn as dots or as one
/// polyline. At most Plot::kMaxSamples samples are drawn (the count is kept as written) into
/// buffers reused between frames. Integer drawing leaves out samples with a NaN coordinate and
/// draws huge or infinite ones at Plot::kPixelLimit.
///
/// [main-thread] The viewers are borrowed and must outlive the drawer.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase
{
public:
    // A fixed integer type: a skin may write any number, which the style then keeps.
    enum EGraphStyle : int32_t
    {
        kDots = 0,
        kCurve = 1
    };

    CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer);
    ~CXYCurvesGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const&) override { return true; }
    bool IsTransparent() const override { return true; }

    /// Each redraws the whole area when the value changed.
    void SetColor(Graphics::CColor const& color);
    void SetPenStyle(int style);
    void SetGraphStyle(EGraphStyle style);
    void SetAntiAlias(bool antiAlias);
    void SetPositionsCount(int count);

    EGraphStyle GetGraphStyle() const { return m_graphStyle; }
    int GetPositionsCount() const { return m_positionsCount; }
    bool GetAntiAlias() const { return m_antiAlias; }
    /// Pixels hidden by the zoom of the x curve's and the y curve's value axes.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChangedEvent; }

    void RedrawAll();

private:
    void NotifyExtraPixelsChanged() { m_extraPixelsChangedEvent.Notify(); }

    Controls::ICurveViewer* m_xViewer;
    Controls::ICurveViewer* m_yViewer;
    Graphics::CColor m_color;
    int m_penStyle = 0;
    EGraphStyle m_graphStyle = kDots;
    Core::CEventProvider m_extraPixelsChangedEvent;
    bool m_antiAlias = false;
    int m_positionsCount = 1024;
    Core::TCommand<CXYCurvesGraphics> m_extraPixelsCommand;
    Core::TCommand<CXYCurvesGraphics> m_redrawCommand;
    std::vector<Core::C2DPoint> m_points;
    std::vector<Core::C2DFloatPoint> m_floatPoints;
};

/// The XY curves graph (element XY_CURVES_GRAPH): one curve plotted against another. Passive.
///
/// [main-thread] The curves are borrowed (see CCurveViewer).
class CXYCurvesViewer : public GUI::CLightWidget
{
public:
    CXYCurvesViewer(Controls::ICurveViewer::TConstCurve& xCurve, Controls::ICurveViewer::TConstCurve& yCurve);
    ~CXYCurvesViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    Controls::CCurveViewer& GetXViewer() { return m_xViewer; }
    Controls::CCurveViewer& GetYViewer() { return m_yViewer; }
    CXYCurvesGraphics& GetCurvesGraphics() { return m_graphics; }

private:
    Controls::CCurveViewer m_xViewer;
    Controls::CCurveViewer m_yViewer;
    CXYCurvesGraphics m_graphics;
};

} // namespace Orvex::DataModel::GUIWidgets
