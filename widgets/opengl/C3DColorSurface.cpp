/*
 * Samples the heights of a surface over an x-y grid and draws them as indexed quads or triangles.
 * DrawContent drives it all: AxisSamples sizes the grid, Sample fills the vertices and colours
 * column by column, and Index joins them. Samples and indices are cached apart, each with the
 * figures it was built for. Viewer events and colour setters merely mark the samples stale; the
 * rebuilding waits for the next draw.
 */
#include "widgets/opengl/C3DColorSurface.h"

#include <algorithm>
#include <cmath>

#include "widgets/controls/IParamViewerConfig.h"
#include "widgets/opengl/PlotGL.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

// Compares red, green and blue only; the alpha that is drawn comes from GetOpacity.
bool Same(Graphics::CColor const& a, Graphics::CColor const& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

/// Samples and their spacing along an axis; 0 samples when it draws nothing.
void AxisSamples(Controls::IParamViewerConfig const& config, int& samples, float& step)
{
    // A continuous axis gets 128 samples with 127 gaps, which together span 1.0.
    const int total = config.GetTotalPositionsCount();
    if (total == -1)
    {
        samples = 128;
        step = 1.0f / 127.0f;
    }
    else
    {
        samples = total;
        if (samples < 2)
        {
            // The step stays unset here; DrawContent gives up on fewer than 2 samples before using
            // it.
            samples = 0;
            return;
        }
        step = 1.0f / float(samples - 1);
    }
    // The visible count sets the spacing but not the number of samples: 11 positions with 6
    // visible are 1 / 5 = 0.2 apart and extend over 2.0, twice the display.
    const float visible = config.GetVisiblePositionsCount();
    if (visible > 1.0f)
        step = 1.0f / (visible - 1.0f);
    // The step is stretched before the count is cut, as it needs the old count: 2049 samples at
    // 1/2048 become 1024 at 1/1023, still 1.0 in all.
    if (samples > C3DColorSurface::kMaxAxisSamples)
    {
        // The same extent with fewer samples.
        step = float(double(step) * double(samples - 1) / double(C3DColorSurface::kMaxAxisSamples - 1));
        samples = C3DColorSurface::kMaxAxisSamples;
    }
}

} // namespace

C3DColorSurface::C3DColorSurface(Controls::ISurfaceViewer::TConstSurface& surface)
    : m_viewer(surface), m_highColor(255, 255, 255)
{
    m_range.SetStartColor(m_lowColor);
    m_range.SetEndColor(m_highColor);
    m_viewer.GetChangedEvent().ConnectRef(ChildChangedCommand());
    // This command only clears m_samplesValid, so several changes between two frames cost one
    // resampling.
    m_viewer.GetChangedEvent().ConnectRef(m_samplesChanged);
    m_viewer.GetZoomChangedEvent().ConnectRef(m_samplesChanged);
}

C3DColorSurface::~C3DColorSurface()
{
    // m_samplesChanged is declared after m_viewer and is destroyed before it, so the viewer's
    // events have to let go of it here.
    m_viewer.GetZoomChangedEvent().Disconnect(&m_samplesChanged);
    m_viewer.GetChangedEvent().Disconnect(&m_samplesChanged);
    m_viewer.GetChangedEvent().Disconnect(&ChildChangedCommand());
}

void C3DColorSurface::SetDrawStyle(int style)
{
    if (style == m_drawStyle)
        return;
    // The samples stay valid, since the style affects only the polygon mode and the indices.
    m_drawStyle = style;
    NotifyChanged();
}

void C3DColorSurface::SetLowColor(Graphics::CColor const& color)
{
    if (Same(color, m_lowColor))
        return;
    m_lowColor = color;
    m_range.SetStartColor(color);
    // Colours are stored per vertex, so a new end colour means sampling again.
    m_samplesValid = false;
    NotifyChanged();
}

void C3DColorSurface::SetHighColor(Graphics::CColor const& color)
{
    if (Same(color, m_highColor))
        return;
    m_highColor = color;
    m_range.SetEndColor(color);
    m_samplesValid = false;
    NotifyChanged();
}

void C3DColorSurface::Sample(float x, float y0, float yStep, int rows, float alpha)
{
    for (int j = 0; j < rows; ++j)
    {
        const float y = y0 + float(j) * yStep;
        const float h = m_viewer.GetSurfacePositionAt(x, y, false);
        // Only the colour lookup is clamped: a height of 1.3 takes the colour of 1.0 while its
        // vertex stays at 1.3. NaN is tested first because min and max do not handle it
        // dependably.
        const float lookup = std::isnan(h) ? 0.0f : std::min(1.0f, std::max(0.0f, h));
        SColor c;
        m_range.GetFloatColor(lookup, c.r, c.g, c.b);
        c.a = alpha;
        // Both arrays grow in step, so one index serves both; row j of column i lands at i x rows
        // + j, which Index relies on.
        m_colors.push_back(c);
        m_vertices.push_back({x, y, h});
    }
}

void C3DColorSurface::Index(int columns, int rows, bool triangles)
{
    m_indices.clear();
    // Needs at least 2 columns and 2 rows, which DrawContent has checked. The largest filled grid
    // takes 6 x 1023 x 1023 = 6,279,174 indices.
    m_indices.reserve(size_t(triangles ? 6 : 4) * size_t(columns - 1) * size_t(rows - 1));
    for (int i = 0; i + 1 < columns; ++i)
    {
        // With 3 rows, column 0 starts at 0 and column 1 at 3, so the first quad is 0, 3, 4, 1.
        const GLuint here = GLuint(i) * GLuint(rows), there = here + GLuint(rows);
        for (int j = 0; j + 1 < rows; ++j)
        {
            // Quad (i, j): (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1).
            const GLuint a = here + GLuint(j), b = there + GLuint(j), c = there + GLuint(j + 1),
                         d = here + GLuint(j + 1);
            if (triangles)
                m_indices.insert(m_indices.end(), {a, b, c, a, c, d});
            else
                m_indices.insert(m_indices.end(), {a, b, c, d});
        }
    }
    m_indexedColumns = columns;
    m_indexedRows = rows;
    m_indexedTriangles = triangles;
}

void C3DColorSurface::DrawContent()
{
    int columns = 0;
    int rows = 0;
    float xStep = 0.0f;
    float yStep = 0.0f;
    AxisSamples(m_viewer.GetXConfig(), columns, xStep);
    AxisSamples(m_viewer.GetYConfig(), rows, yStep);
    // Leaves before any GL call, so the polygon mode stays as it was.
    if (columns < 2 || rows < 2)
        return;
    IPlotGL& gl = PlotGL();
    gl.PolygonMode(GL_FRONT_AND_BACK, m_drawStyle == kPoints      ? GL_POINT
                                      : m_drawStyle == kWireframe ? GL_LINE
                                                                  : GL_FILL);
    const float x0 = m_viewer.GetXConfig().GetMinPosition(false);
    const float y0 = m_viewer.GetYConfig().GetMinPosition(false);
    const float alpha = GetOpacity();
    // The grid figures are compared as well as the flag, so a grid that moved without clearing it
    // is still resampled.
    if (!m_samplesValid || columns != m_sampledColumns || rows != m_sampledRows || x0 != m_sampledX0 ||
        y0 != m_sampledY0 || xStep != m_sampledXStep || yStep != m_sampledYStep)
    {
        m_vertices.clear();
        m_colors.clear();
        m_vertices.reserve(size_t(columns) * size_t(rows));
        m_colors.reserve(size_t(columns) * size_t(rows));
        for (int i = 0; i < columns; ++i)
            Sample(x0 + float(i) * xStep, y0, yStep, rows, alpha);
        m_colorsAlpha = alpha;
        m_samplesValid = true;
        m_sampledColumns = columns;
        m_sampledRows = rows;
        m_sampledX0 = x0;
        m_sampledY0 = y0;
        m_sampledXStep = xStep;
        m_sampledYStep = yStep;
    }
    else if (!(alpha == m_colorsAlpha))
    {
        // Opacity alone changed: the heights and colours stand, and the surface is not evaluated
        // again.
        for (SColor& c : m_colors)
            c.a = alpha;
        m_colorsAlpha = alpha;
    }
    const bool filled = m_drawStyle != kPoints && m_drawStyle != kWireframe;
    // Points and wireframe share the quad indices, so switching between them rebuilds nothing.
    if (columns != m_indexedColumns || rows != m_indexedRows || filled != m_indexedTriangles)
        Index(columns, rows, filled);
    // The stride of 0 passed below tells GL that elements follow each other without padding.
    static_assert(sizeof(SVertex) == 3 * sizeof(float) && sizeof(SColor) == 4 * sizeof(float),
                  "the arrays are drawn tightly packed");
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.VertexPointer(3, GL_FLOAT, 0, m_vertices.data());
    gl.ColorPointer(4, GL_FLOAT, 0, m_colors.data());
    // GL reads the vectors' own memory during this call, so they must not change after the
    // pointers are set. Indices are 32-bit because 1024 x 1024 vertices exceed the 65,536 that 16
    // bits can address.
    gl.DrawElements(m_indexedTriangles ? GL_TRIANGLES : GL_QUADS, GLsizei(m_indices.size()), GL_UNSIGNED_INT,
                    m_indices.data());
    gl.DisableClientState(GL_COLOR_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);
}

} // namespace Orvex::DataModel::GUIWidgets
