/*
 * Plots one curve against another by sampling both at the same t and turning each pair of values
 * into a pixel. The widget owns the two viewers and lends them to the drawer, which listens to
 * their events. A changed curve or drawing setting redraws the whole area, and Draw then computes
 * the samples afresh. Zoom and size changes are announced separately, as a change of the extra
 * pixels.
 */
#include "widgets/gui/CXYCurvesViewer.h"

#include <algorithm>

#include "core/C2DRectangle.h"
#include "graphics/IDrawSurface.h"
#include "widgets/controls/IParamViewerConfig.h"
#include "widgets/gui/PlotGeometry.h"

namespace Orvex::DataModel::GUIWidgets {

using Core::C2DFloatPoint;
using Core::C2DPoint;

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer)
    : m_xViewer(&xViewer), m_yViewer(&yViewer),
      m_extraPixelsCommand(this, &CXYCurvesGraphics::NotifyExtraPixelsChanged),
      m_redrawCommand(this, &CXYCurvesGraphics::RedrawAll)
{
    // Extra pixels depend on both zooms and on the size, so these three events share one command.
    // It notifies listeners and does not itself redraw.
    m_xViewer->GetZoomChangedEvent().ConnectRef(m_extraPixelsCommand);
    m_yViewer->GetZoomChangedEvent().ConnectRef(m_extraPixelsCommand);
    GetSizeChangedEventImpl().ConnectRef(m_extraPixelsCommand);
    m_xViewer->GetChangedEvent().ConnectRef(m_redrawCommand);
    m_yViewer->GetChangedEvent().ConnectRef(m_redrawCommand);
}

CXYCurvesGraphics::~CXYCurvesGraphics()
{
    // The viewers are borrowed and outlive this drawer, so their events must drop the commands
    // before those are destroyed.
    m_yViewer->GetChangedEvent().Disconnect(&m_redrawCommand);
    m_xViewer->GetChangedEvent().Disconnect(&m_redrawCommand);
    GetSizeChangedEventImpl().Disconnect(&m_extraPixelsCommand);
    m_yViewer->GetZoomChangedEvent().Disconnect(&m_extraPixelsCommand);
    m_xViewer->GetZoomChangedEvent().Disconnect(&m_extraPixelsCommand);
}

void CXYCurvesGraphics::RedrawAll()
{
    const Core::C2DSize size = GetSize();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CXYCurvesGraphics::SetColor(Graphics::CColor const& color)
{
    if (color.r == m_color.r && color.g == m_color.g && color.b == m_color.b)
        return;
    m_color = color;
    RedrawAll();
}

void CXYCurvesGraphics::SetPenStyle(int style)
{
    if (style == m_penStyle)
        return;
    m_penStyle = style;
    RedrawAll();
}

void CXYCurvesGraphics::SetGraphStyle(EGraphStyle style)
{
    if (style == m_graphStyle)
        return;
    m_graphStyle = style;
    RedrawAll();
}

void CXYCurvesGraphics::SetAntiAlias(bool antiAlias)
{
    if (antiAlias == m_antiAlias)
        return;
    m_antiAlias = antiAlias;
    RedrawAll();
}

void CXYCurvesGraphics::SetPositionsCount(int count)
{
    if (count == m_positionsCount)
        return;
    // Stored uncapped, so the getter returns what was written; Draw applies the limit.
    m_positionsCount = count;
    RedrawAll();
}

float CXYCurvesGraphics::GetXExtraPixels() const
{
    // The x curve's values run across the plot's width, so its own value axis (the Y config)
    // supplies the zoom. Zoom 3 on a width of 200 hides 400 pixels; zoom 1 hides none.
    return (m_xViewer->GetYConfig().GetZoom() - 1.0f) * float(GetSize().width);
}

float CXYCurvesGraphics::GetYExtraPixels() const
{
    return (m_yViewer->GetYConfig().GetZoom() - 1.0f) * float(GetSize().height);
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    // A single position would make the step below divide by zero.
    if (m_positionsCount <= 1)
        return;
    const int n = std::min(m_positionsCount, Plot::kMaxSamples);
    const int width = GetSize().width;
    const int height = GetSize().height;
    surface.SaveState();
    surface.SetTransparentMode(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);
    // Both ends are sampled: 5 positions give a step of 0.25 and t = 0, 0.25, 0.5, 0.75, 1. As t
    // is summed up in floats, the last one can differ slightly from 1.
    const float step = 1.0f / float(n - 1);
    float t = 0.0f;
    if (m_antiAlias)
    {
        m_floatPoints.assign(size_t(n), C2DFloatPoint());
        for (int i = 0; i < n; ++i, t += step)
        {
            const float x = m_xViewer->GetCurvePositionAt(t, false);
            const float y = m_yViewer->GetCurvePositionAt(t, false);
            // Value 0 lies on the bottom row and 1 on the top one: with height 100, y = 0 gives 99
            // and y = 1 gives 0.
            m_floatPoints[size_t(i)] =
                C2DFloatPoint(x * float(width - 1), float(height) - y * float(height - 1) - 1.0f);
        }
        // The style may hold a number outside the enum; whatever is not kCurve is drawn as dots.
        if (m_graphStyle == kCurve)
            surface.DrawFloatPolyline(m_floatPoints.data(), n);
        else
            surface.DrawFloatPoints(m_floatPoints.data(), n);
    }
    else
    {
        m_points.assign(size_t(n), C2DPoint());
        int count = 0;
        for (int i = 0; i < n; ++i, t += step)
        {
            int x = 0;
            int y = 0;
            // One unusable coordinate drops the whole sample. count moves on for kept samples
            // alone, so the buffer has no gaps and a polyline joins the neighbours of a dropped
            // sample directly.
            if (!Plot::ToPixel(m_xViewer->GetCurvePositionAt(t, false) * float(width - 1), x) ||
                !Plot::ToPixel(m_yViewer->GetCurvePositionAt(t, false) * float(height - 1), y))
                continue;
            m_points[size_t(count++)] = C2DPoint(x, height - y - 1);
        }
        if (m_graphStyle == kCurve)
            surface.DrawPolyline(m_points.data(), count);
        else
            surface.DrawPoints(m_points.data(), count);
    }
    surface.RestoreState();
}

// The viewers are declared before m_graphics, so they exist when its constructor connects to them
// and still exist when its destructor disconnects.
CXYCurvesViewer::CXYCurvesViewer(Controls::ICurveViewer::TConstCurve& xCurve,
                                 Controls::ICurveViewer::TConstCurve& yCurve)
    : m_xViewer(xCurve), m_yViewer(yCurve), m_graphics(m_xViewer, m_yViewer)
{
    ConnectGraphicsEvents();
    SetAcceptsMouse(false);
}

CXYCurvesViewer::~CXYCurvesViewer() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
