#pragma once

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

/// Draws a curve viewer's curve as one polyline or as bars from the y default's base line,
/// sampled per discrete x position or per pixel at the sample rate. Integer drawing rounds
/// every coordinate; a sample whose position is NaN is left out, a huge or infinite one is
/// drawn at Plot::kPixelLimit. At most Plot::kMaxSamples samples are drawn (the sample rate
/// is kept as written); the point buffer is reused between frames.
///
/// [main-thread] The viewer is borrowed and must outlive the drawer.
class CCurveGraphics : public Graphics::C2DGraphicsBase
{
public:
    explicit CCurveGraphics(Controls::ICurveViewer& viewer);
    ~CCurveGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    /// Always as a horizontal graph: near the curve's row, or between the curve and the base
    /// line for a bar graph.
    bool HitTest(Core::C2DPoint const& point) override;
    bool IsTransparent() const override { return true; }

    /// Each redraws the whole area when the value changed.
    void SetColor(Graphics::CColor const& color);
    void SetPenStyle(int style);
    /// 0 curve, 1 bar graph.
    void SetGraphStyle(int style);
    void SetAntiAlias(bool antiAlias);
    void SetSampleRate(float rate);

    Graphics::CColor const& GetColor() const { return m_color; }
    int GetPenStyle() const { return m_penStyle; }
    int GetGraphStyle() const { return m_graphStyle; }
    bool GetAntiAlias() const { return m_antiAlias; }
    float GetSampleRate() const { return m_sampleRate; }
    /// The pixels of the whole range hidden by the zoom of each axis.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    /// Notified at zoom and size changes.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChangedEvent; }

    void RedrawAll();

private:
    void NotifyExtraPixelsChanged() { m_extraPixelsChangedEvent.Notify(); }
    void DrawCurve(Graphics::IDrawSurface& surface, int n, float step, int length);
    void DrawBars(Graphics::IDrawSurface& surface, float step, int length);

    Controls::ICurveViewer* m_viewer;
    Graphics::CColor m_color;
    int m_penStyle = 0;
    int m_graphStyle = 0;
    Core::CEventProvider m_extraPixelsChangedEvent;
    float m_sampleRate = 1.0f;
    bool m_antiAlias = false;
    Core::TCommand<CCurveGraphics> m_extraPixelsCommand;
    Core::TCommand<CCurveGraphics> m_redrawCommand;
    std::vector<Core::C2DPoint> m_points;
    std::vector<Core::C2DFloatPoint> m_floatPoints;
};

/// The curve graph (element CURVE_GRAPH): a passive light widget showing one curve object.
///
/// [main-thread] The curve is borrowed (see CCurveViewer).
class CGUICurveViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveViewer(Controls::ICurveViewer::TConstCurve& curve);
    ~CGUICurveViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    Controls::CCurveViewer& GetViewer() { return m_viewer; }
    CCurveGraphics& GetCurveGraphics() { return m_graphics; }

private:
    Controls::CCurveViewer m_viewer;
    CCurveGraphics m_graphics;
};

} // namespace Orvex::DataModel::GUIWidgets
