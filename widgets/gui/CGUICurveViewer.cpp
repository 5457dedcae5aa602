/*
 * Samples a curve along its x axis and draws it as a polyline or as bars. Draw chooses the sample
 * count and spacing, then hands over to DrawCurve or DrawBars, which ask the viewer for the
 * curve's position at each sample and turn it into pixels. Viewer and size events drive two
 * commands: one requests a redraw, the other tells listeners that the extra pixels may have
 * changed. HitTest evaluates the curve afresh and does not depend on an earlier Draw.
 */
#include "widgets/gui/CGUICurveViewer.h"

#include <cmath>

#include "core/C2DRectangle.h"
#include "graphics/IDrawSurface.h"
#include "widgets/controls/IParamViewerConfig.h"
#include "widgets/gui/PlotGeometry.h"

namespace Orvex::DataModel::GUIWidgets {

using Core::C2DFloatPoint;
using Core::C2DPoint;

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer)
    : m_viewer(&viewer), m_extraPixelsCommand(this, &CCurveGraphics::NotifyExtraPixelsChanged),
      m_redrawCommand(this, &CCurveGraphics::RedrawAll)
{
    m_viewer->GetZoomChangedEvent().ConnectRef(m_extraPixelsCommand);
    GetSizeChangedEventImpl().ConnectRef(m_extraPixelsCommand);
    m_viewer->GetChangedEvent().ConnectRef(m_redrawCommand);
}

// The commands are members, so they are disconnected here, while they and the borrowed viewer
// still exist.
CCurveGraphics::~CCurveGraphics()
{
    m_viewer->GetChangedEvent().Disconnect(&m_redrawCommand);
    GetSizeChangedEventImpl().Disconnect(&m_extraPixelsCommand);
    m_viewer->GetZoomChangedEvent().Disconnect(&m_extraPixelsCommand);
}

void CCurveGraphics::RedrawAll()
{
    const Core::C2DSize size = GetSize();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CCurveGraphics::SetColor(Graphics::CColor const& color)
{
    if (color.r == m_color.r && color.g == m_color.g && color.b == m_color.b)
        return;
    m_color = color;
    RedrawAll();
}

void CCurveGraphics::SetPenStyle(int style)
{
    if (style == m_penStyle)
        return;
    m_penStyle = style;
    RedrawAll();
}

void CCurveGraphics::SetGraphStyle(int style)
{
    if (style == m_graphStyle)
        return;
    m_graphStyle = style;
    RedrawAll();
}

void CCurveGraphics::SetAntiAlias(bool antiAlias)
{
    if (antiAlias == m_antiAlias)
        return;
    m_antiAlias = antiAlias;
    RedrawAll();
}

void CCurveGraphics::SetSampleRate(float rate)
{
    if (rate == m_sampleRate)
        return;
    m_sampleRate = rate;
    RedrawAll();
}

float CCurveGraphics::GetXExtraPixels() const
{
    // At zoom 3 a 200-pixel width stands for 600 pixels in all, so 400 are hidden; at zoom 1 the
    // result is 0.
    return (m_viewer->GetXConfig().GetZoom() - 1.0f) * float(GetSize().width);
}

float CCurveGraphics::GetYExtraPixels() const
{
    return (m_viewer->GetYConfig().GetZoom() - 1.0f) * float(GetSize().height);
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    const int width = GetSize().width;
    const int height = GetSize().height;
    if (width < 1 || height < 1)
        return;
    const bool vertical = m_viewer->IsVertical();
    const int length = vertical ? height : width;
    const float visible = m_viewer->GetXConfig().GetVisiblePositionsCount();
    int n = 0;
    float xStep = 0.0f;
    float yStep = 0.0f;
    if (visible > -1.5f && visible < -0.5f) // continuous: samples per pixel
    {
        // A sample rate of 0 gives step 0, which the check before drawing turns into an empty
        // graph instead of a division by zero.
        xStep = yStep = m_sampleRate == 0.0f ? 0.0f : 1.0f / m_sampleRate;
        const float wanted = float(length) * m_sampleRate + 0.5f;
        n = Plot::CapCount(wanted);
        // At the cap the samples are spread over the extent that all of them would cover.
        if (n == Plot::kMaxSamples && wanted > float(Plot::kMaxSamples))
            xStep = yStep = float(double(xStep) * (std::floor(double(wanted)) - 1.0) / double(n - 1));
    }
    else
    {
        n = Plot::CapCount(visible);
        // One position has no spacing, and n - 1 below would be zero.
        if (n < 2)
            return;
        // The first and last positions sit on the edge pixels: 5 positions over 101 pixels are 25
        // apart, at 0, 25, 50, 75 and 100.
        xStep = float(width - 1) / float(n - 1);
        yStep = float(height - 1) / float(n - 1);
    }
    // The negated comparisons also reject NaN steps. Both axes are tested, whichever one the
    // samples run along.
    if (!(xStep > 0.0f) || n < 2 || !(yStep > 0.0f))
        return;
    surface.SetTransparentMode(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);
    const float step = vertical ? yStep : xStep;
    if (m_graphStyle == 1)
        DrawBars(surface, step, length);
    else
        DrawCurve(surface, n, step, length);
}

void CCurveGraphics::DrawCurve(Graphics::IDrawSurface& surface, int n, float step, int length)
{
    const bool vertical = m_viewer->IsVertical();
    const int width = GetSize().width;
    const int height = GetSize().height;
    // Turns a pixel coordinate into the curve's 0 to 1 argument: on a 101-pixel axis, pixel 25
    // asks for 0.25.
    const float scale = 1.0f / float(length - 1);
    // The value coordinate of a position, larger positions higher (or further right).
    auto floatValue = [&](float p) {
        return vertical ? p * float(width - 1) : float(height - 1) - p * float(height - 1);
    };
    // Returns false for a position that has no pixel, so the caller can drop the sample. The row
    // is mirrored after rounding: at height 101, position 0.25 becomes 25 and then row 75.
    auto intValue = [&](float p, int& v) {
        if (!Plot::ToPixel(p * float(vertical ? width - 1 : height - 1), v))
            return false;
        if (!vertical)
            v = (height - 1) - v;
        return true;
    };
    float s = 0.0f;
    float last = 0.0f;
    if (m_antiAlias)
    {
        m_floatPoints.assign(size_t(n), C2DFloatPoint());
        for (int k = 0; k < n; ++k, s += step)
        {
            // Kept separately because s has already moved one step past the final sample when the
            // loop ends.
            last = s;
            const float v = floatValue(m_viewer->GetCurvePositionAt(s * scale, false));
            m_floatPoints[size_t(k)] = vertical ? C2DFloatPoint(v, s) : C2DFloatPoint(s, v);
        }
        surface.DrawFloatPolyline(m_floatPoints.data(), n);
        // The samples can stop short of the edge: ten of them 10 pixels apart end at 90 on a
        // 101-pixel axis. One more line then joins the last point to the curve's end at argument
        // 1.
        if (last < float(length - 1))
        {
            const float v = floatValue(m_viewer->GetCurvePositionAt(1.0f, false));
            surface.DrawFloatLine(m_floatPoints[size_t(n - 1)],
                                  vertical ? C2DFloatPoint(v, float(height - 1)) : C2DFloatPoint(float(width - 1), v));
        }
        return;
    }
    m_points.assign(size_t(n), C2DPoint());
    int count = 0;
    for (int k = 0; k < n; ++k, s += step)
    {
        last = s;
        int v = 0;
        int at = 0;
        // A dropped sample does not advance count, so the points stay packed and the polyline
        // joins its neighbours directly.
        if (!intValue(m_viewer->GetCurvePositionAt(s * scale, false), v) || !Plot::ToPixel(s, at))
            continue;
        m_points[size_t(count++)] = vertical ? C2DPoint(v, at) : C2DPoint(at, v);
    }
    surface.DrawPolyline(m_points.data(), count);
    int v = 0;
    // Without a kept point there is nothing to extend, and count - 1 would index before the
    // buffer.
    if (count > 0 && last < float(length - 1) && intValue(m_viewer->GetCurvePositionAt(1.0f, false), v))
        surface.DrawLine(m_points[size_t(count - 1)], vertical ? C2DPoint(v, height - 1) : C2DPoint(width - 1, v));
}

void CCurveGraphics::DrawBars(Graphics::IDrawSurface& surface, float step, int length)
{
    const bool vertical = m_viewer->IsVertical();
    const int width = GetSize().width;
    const int height = GetSize().height;
    const float extent = float(vertical ? width - 1 : height - 1);
    // Bars start at the y parameter's default position, so they can point either way from that
    // line.
    const float base = m_viewer->GetYConfig().GetDefaultPosition(false);
    const float divisor = float(length - 1);
    if (m_antiAlias)
    {
        auto value = [&](float p) { return vertical ? p * extent : extent - p * extent; };
        const float baseLine = value(base);
        float s = 0.0f;
        // The loop is bounded by the axis length, not by the count from Draw; kMaxSamples stops it
        // when the step is very small.
        for (int k = 0; s < float(length) && k < Plot::kMaxSamples; ++k, s += step)
        {
            const float v = value(m_viewer->GetCurvePositionAt(s / divisor, false));
            const C2DFloatPoint curve = vertical ? C2DFloatPoint(v, s) : C2DFloatPoint(s, v);
            // A bar of no length is drawn as a point, so that a sample on the base line still
            // leaves a mark.
            if (v == baseLine)
                surface.DrawFloatPoint(curve);
            else
                surface.DrawFloatLine(vertical ? C2DFloatPoint(baseLine, s) : C2DFloatPoint(s, baseLine), curve);
        }
        return;
    }
    auto value = [&](float p, int& v) {
        if (!Plot::ToPixel(p * extent, v))
            return false;
        if (!vertical)
            v = int(extent) - v;
        return true;
    };
    int baseLine = 0;
    if (!value(base, baseLine))
        return;
    float s = 0.0f;
    for (int k = 0; s < float(length) && k < Plot::kMaxSamples; ++k, s += step)
    {
        // The coordinate is rounded before the curve is evaluated, so each bar shows the value of
        // the very pixel it stands on; DrawCurve instead evaluates at the unrounded s.
        const int at = Plot::Round(s);
        int v = 0;
        if (!value(m_viewer->GetCurvePositionAt(float(at) / divisor, false), v))
            continue;
        const C2DPoint curve = vertical ? C2DPoint(v, at) : C2DPoint(at, v);
        if (v == baseLine)
            surface.DrawPoint(curve);
        else
            surface.DrawLine(vertical ? C2DPoint(baseLine, at) : C2DPoint(at, baseLine), curve);
    }
}

bool CCurveGraphics::HitTest(Core::C2DPoint const& point)
{
    const int width = GetSize().width;
    const int height = GetSize().height;
    const float t = float(point.x) / float(width - 1);
    int f = 0;
    if (!Plot::ToPixel((1.0f - m_viewer->GetCurvePositionAt(t, false)) * float(height - 1), f))
        return false;
    // With the curve at row 75, rows 73 to 76 count as a hit.
    if (m_graphStyle != 1)
        return f - 2 <= point.y && point.y < f + 2;
    int z = 0;
    if (!Plot::ToPixel((1.0f - m_viewer->GetYConfig().GetDefaultPosition(false)) * float(height - 1), z))
        return false;
    // The hit area runs from the base line to the curve on whichever side the curve lies. With the
    // base at row 50, a curve at row 20 is hit on rows 20 to 49, and one at row 80 on rows 50 to
    // 80.
    return point.y < z ? point.y >= f : point.y <= f;
}

// m_graphics keeps a pointer to m_viewer and disconnects from it when destroyed, so m_viewer must
// stay declared first.
CGUICurveViewer::CGUICurveViewer(Controls::ICurveViewer::TConstCurve& curve) : m_viewer(curve), m_graphics(m_viewer)
{
    ConnectGraphicsEvents();
    SetAcceptsMouse(false);
}

CGUICurveViewer::~CGUICurveViewer() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
