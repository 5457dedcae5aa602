/*
 * Samples two curves at evenly spaced positions and draws the paired values as connected segments
 * above a half-opacity curtain. Changes in either viewer reach this object through its
 * child-changed command, while the setters notify only when a value differs. Ranges, curve values
 * and floor defaults are read again on each draw, so m_points carries nothing over but its
 * storage.
 */
#include "widgets/opengl/C3DXYZCurves.h"

#include <algorithm>

#include "widgets/controls/IParamViewerConfig.h"
#include "widgets/opengl/PlotGL.h"

namespace Orvex::DataModel::GUIWidgets {

C3DXYZCurves::C3DXYZCurves(Controls::ICurveViewer::TConstCurve& xCurve, Controls::ICurveViewer::TConstCurve& yCurve)
    : m_xViewer(xCurve), m_yViewer(yCurve)
{
    m_xViewer.GetChangedEvent().ConnectRef(ChildChangedCommand());
    m_yViewer.GetChangedEvent().ConnectRef(ChildChangedCommand());
}

C3DXYZCurves::~C3DXYZCurves()
{
    // Both connections are undone while the viewers and the base part of this object still exist.
    m_yViewer.GetChangedEvent().Disconnect(&ChildChangedCommand());
    m_xViewer.GetChangedEvent().Disconnect(&ChildChangedCommand());
}

void C3DXYZCurves::SetPositionsCount(int count)
{
    if (count == m_positionsCount)
        return;
    m_positionsCount = count;
    NotifyChanged();
}

void C3DXYZCurves::SetColor(Graphics::CColor const& color)
{
    if (color.r == m_color.r && color.g == m_color.g && color.b == m_color.b)
        return;
    m_color = color;
    NotifyChanged();
}

void C3DXYZCurves::DrawContent()
{
    // Also keeps n - 1 below from being zero and the resize from getting a negative count.
    if (m_positionsCount <= 1)
        return;
    const int n = std::min(m_positionsCount, kMaxPositions);
    const float xMin = m_xViewer.GetXConfig().GetMinPosition(false);
    const float xMax = m_xViewer.GetXConfig().GetMaxPosition(false);
    const float yMin = m_yViewer.GetXConfig().GetMinPosition(false);
    const float yMax = m_yViewer.GetXConfig().GetMaxPosition(false);
    m_points.resize(size_t(n));
    for (int k = 0; k < n; ++k)
    {
        // With n = 5 the fractions are 0, 0.25, 0.5, 0.75 and 1, so both range ends are sampled.
        const float fraction = float(k) / float(n - 1);
        const float xAt = xMin + (xMax - xMin) * fraction;
        const float yAt = yMin + (yMax - yMin) * fraction;
        m_points[size_t(k)] = {m_xViewer.GetCurvePositionAt(xAt, false), m_yViewer.GetCurvePositionAt(yAt, false),
                               (xAt + yAt) * 0.5f};
    }
    IPlotGL& gl = PlotGL();
    const float r = m_color.r / 255.0f;
    const float g = m_color.g / 255.0f;
    const float b = m_color.b / 255.0f;
    auto vertex = [&](SPoint const& p) { gl.Vertex3f(p.x, p.y, p.z); };
    gl.Begin(GL_LINES);
    gl.Color4f(r, g, b, GetOpacity());
    // GL_LINES takes separate vertex pairs, so inner points are sent twice: n points give n - 1
    // segments.
    for (int k = 0; k + 1 < n; ++k)
    {
        vertex(m_points[size_t(k)]);
        vertex(m_points[size_t(k + 1)]);
    }
    gl.End();
    const float floorX = m_xViewer.GetYConfig().GetDefaultPosition(false);
    const float floorY = m_yViewer.GetYConfig().GetDefaultPosition(false);
    gl.Begin(GL_QUADS);
    gl.Color4f(r, g, b, 0.5f * GetOpacity());
    for (int k = 0; k + 1 < n; ++k)
    {
        SPoint const& p = m_points[size_t(k)];
        SPoint const& q = m_points[size_t(k + 1)];
        // The corners go round the outline, floor to p to q to floor; swapping two would make the
        // quad cross itself.
        gl.Vertex3f(floorX, floorY, p.z);
        vertex(p);
        vertex(q);
        gl.Vertex3f(floorX, floorY, q.z);
    }
    gl.End();
}

} // namespace Orvex::DataModel::GUIWidgets
