#include "widgets/gui/CGUIGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/C2DRectangle.h"
#include "graphics/IDrawSurface.h"
#include "widgets/gui/PlotGeometry.h"

namespace Orvex::DataModel::GUIWidgets {

using Core::C2DPoint;

namespace {

bool Same(Graphics::CColor const& a, Graphics::CColor const& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

/// R(v) of a position already in pixels, kept inside the int range.
int Pixel(double v)
{
    int pixel = 0;
    Plot::ToPixel(static_cast<float>(v), pixel);
    return pixel;
}

/// The grid step of an axis (1 / (N - 1)), or 0 when the axis has no lines: N = the visible
/// positions, or the axis length when continuous.
double GridStep(Controls::IParamViewerConfig const& config, int length, float& count)
{
    count = config.GetVisiblePositionsCount();
    if (count > -1.5f && count < -0.5f)
        count = float(length);
    if (!(count > 1.0f))
        return 0.0;
    return double(1.0f / (count - 1.0f));
}

/// R(i x s / (k + 1) x (L - 1)) for i = 1..k: where the subdivisions sit from their grid line,
/// each distinct offset once. They grow with i, so a repeat follows its first: once closer
/// than a pixel, subdivisions land on the same line, which drawn again would only paint its own
/// pixels in the same pen.
void SubdivOffsets(int count, double step, int length, std::vector<int>& offsets)
{
    offsets.clear();
    for (int i = 1; i <= count; ++i)
        if (const int offset = Pixel(double(float(i) * float(step) / float(count + 1) * float(length - 1)));
            offsets.empty() || offset != offsets.back())
            offsets.push_back(offset);
}

} // namespace

CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig)
    : m_xConfig(&xConfig), m_yConfig(&yConfig), m_extraPixelsCommand(this, &CGridGraphics::NotifyExtraPixelsChanged),
      m_redrawCommand(this, &CGridGraphics::RedrawAll)
{
    m_xConfig->GetConfigChangedEvent().ConnectRef(m_redrawCommand);
    m_yConfig->GetConfigChangedEvent().ConnectRef(m_redrawCommand);
    GetSizeChangedEventImpl().ConnectRef(m_extraPixelsCommand);
    m_xConfig->GetZoomChangedEvent().ConnectRef(m_extraPixelsCommand);
    m_yConfig->GetZoomChangedEvent().ConnectRef(m_extraPixelsCommand);
}

CGridGraphics::~CGridGraphics()
{
    m_yConfig->GetZoomChangedEvent().Disconnect(&m_extraPixelsCommand);
    m_xConfig->GetZoomChangedEvent().Disconnect(&m_extraPixelsCommand);
    GetSizeChangedEventImpl().Disconnect(&m_extraPixelsCommand);
    m_yConfig->GetConfigChangedEvent().Disconnect(&m_redrawCommand);
    m_xConfig->GetConfigChangedEvent().Disconnect(&m_redrawCommand);
}

void CGridGraphics::RedrawAll()
{
    const Core::C2DSize size = GetSize();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

#define ORVEX_GRID_SETTER(Name, Type, member, equal)                                                                   \
    void CGridGraphics::Name(Type value)                                                                               \
    {                                                                                                                  \
        if (equal)                                                                                                     \
            return;                                                                                                    \
        member = value;                                                                                                \
        RedrawAll();                                                                                                   \
    }
ORVEX_GRID_SETTER(SetXGridEnabled, bool, m_xEnabled, value == m_xEnabled)
ORVEX_GRID_SETTER(SetYGridEnabled, bool, m_yEnabled, value == m_yEnabled)
ORVEX_GRID_SETTER(SetColor, Graphics::CColor const&, m_grid.color, Same(value, m_grid.color))
ORVEX_GRID_SETTER(SetPenStyle, int, m_grid.style, value == m_grid.style)
ORVEX_GRID_SETTER(SetOriginColor, Graphics::CColor const&, m_origin.color, Same(value, m_origin.color))
ORVEX_GRID_SETTER(SetOriginPenStyle, int, m_origin.style, value == m_origin.style)
ORVEX_GRID_SETTER(SetSubdivColor, Graphics::CColor const&, m_subdiv.color, Same(value, m_subdiv.color))
ORVEX_GRID_SETTER(SetSubdivPenStyle, int, m_subdiv.style, value == m_subdiv.style)
ORVEX_GRID_SETTER(SetXSubdivCount, int, m_xSubdivCount, value == m_xSubdivCount)
ORVEX_GRID_SETTER(SetYSubdivCount, int, m_ySubdivCount, value == m_ySubdivCount)
#undef ORVEX_GRID_SETTER

float CGridGraphics::GetXExtraPixels() const { return (m_xConfig->GetZoom() - 1.0f) * float(GetSize().width); }

float CGridGraphics::GetYExtraPixels() const { return (m_yConfig->GetZoom() - 1.0f) * float(GetSize().height); }

void CGridGraphics::SetPen(Graphics::IDrawSurface& surface, EPen pen)
{
    if (pen == m_pen)
        return;
    m_pen = pen;
    SPen const& p = pen == kOriginPen ? m_origin : pen == kSubdivPen ? m_subdiv : m_grid;
    surface.SetPenColor(p.color);
    surface.SetPenStyle(p.style);
}

void CGridGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    const int width = GetSize().width;
    const int height = GetSize().height;
    if (width < 1 || height < 1)
        return;
    surface.SaveState();
    surface.SetTransparentMode(true);
    m_pen = kNoPen;
    float xCount = 0.0f;
    float yCount = 0.0f;
    const double xStep = GridStep(*m_xConfig, width, xCount);
    const double yStep = GridStep(*m_yConfig, height, yCount);
    const double xOrigin = m_xConfig->GetDefaultPosition(false);
    const double yOrigin = m_yConfig->GetDefaultPosition(false);
    const bool xLines = m_xEnabled && std::isfinite(xOrigin);
    const bool yLines = m_yEnabled && std::isfinite(yOrigin);
    if (xLines && xStep > 0.0)
        DrawVerticalLines(surface, xStep, xOrigin);
    if (yLines && yStep > 0.0)
        DrawHorizontalLines(surface, yStep, yOrigin);
    if (xLines && xCount > 0.0f)
    {
        SetPen(surface, kOriginPen);
        const int c = Pixel(double(float(width - 1) * float(xOrigin)));
        surface.DrawLine(C2DPoint(c, 0), C2DPoint(c, height));
    }
    surface.RestoreState();
}

void CGridGraphics::DrawVerticalLines(Graphics::IDrawSurface& surface, double step, double origin)
{
    const int width = GetSize().width;
    const int height = GetSize().height;
    // More subdivisions than pixels add no line a user can see: a skin's count is drawn at most
    // the axis length.
    SubdivOffsets(std::min(m_xSubdivCount, std::max(width, 0)), step, width, m_offsets);
    auto column = [&](double p) { return Pixel(p * double(width - 1)); };
    auto line = [&](EPen pen, int c) {
        SetPen(surface, pen);
        surface.DrawLine(C2DPoint(c, 0), C2DPoint(c, height));
    };
    // Rightward: subdivisions before each line, then the subdivisions of the first line past
    // the right edge that still fall inside.
    // Steps closer than a pixel land on the column just drawn: drawing the same run of lines
    // again would change no pixel, so each column is drawn once per walk.
    int last = std::numeric_limits<int>::min();
    double end = Plot::WalkSteps(
        origin, step, [&](double p) { return column(p) < 0; }, [&](double p) { return column(p) < width; },
        [&](double p) {
            const int c = column(p);
            if (c == std::exchange(last, c))
                return;
            for (int offset : m_offsets)
                line(kSubdivPen, c - offset);
            line(kGridPen, c);
        });
    if (!std::isnan(end))
        for (int offset : m_offsets)
            if (const int c = column(end) - offset; c < width)
                line(kSubdivPen, c);
    // Leftward, mirrored.
    last = std::numeric_limits<int>::min();
    end = Plot::WalkSteps(
        origin, -step, [&](double p) { return column(p) >= width; }, [&](double p) { return column(p) >= 0; },
        [&](double p) {
            const int c = column(p);
            if (c == std::exchange(last, c))
                return;
            for (int offset : m_offsets)
                line(kSubdivPen, c + offset);
            line(kGridPen, c);
        });
    if (!std::isnan(end))
        for (int offset : m_offsets)
            if (const int c = column(end) + offset; c >= 0)
                line(kSubdivPen, c);
}

void CGridGraphics::DrawHorizontalLines(Graphics::IDrawSurface& surface, double step, double origin)
{
    const int width = GetSize().width;
    const int height = GetSize().height;
    SubdivOffsets(std::min(m_ySubdivCount, std::max(height, 0)), step, height, m_offsets);
    auto row = [&](double p) { return (height - 1) - Pixel(p * double(height - 1)); };
    auto line = [&](EPen pen, int r) {
        SetPen(surface, pen);
        surface.DrawLine(C2DPoint(0, r), C2DPoint(width, r));
    };
    line(kOriginPen, row(origin));
    // Upward (rows decrease): subdivisions below each line, then those of the first line above
    // the top that still fall inside.
    int last = std::numeric_limits<int>::min();
    double end = Plot::WalkSteps(
        origin, step, [&](double p) { return row(p) >= height; }, [&](double p) { return row(p) >= 0; },
        [&](double p) {
            const int r = row(p);
            if (r == std::exchange(last, r))
                return;
            for (int offset : m_offsets)
                line(kSubdivPen, r + offset);
            line(kGridPen, r);
        });
    if (!std::isnan(end))
        for (int offset : m_offsets)
            if (const int r = row(end) + offset; r >= 0)
                line(kSubdivPen, r);
    // Downward; the subdivisions of the first line below the area are all drawn (and clipped).
    last = std::numeric_limits<int>::min();
    end = Plot::WalkSteps(
        origin, -step, [&](double p) { return row(p) < 0; }, [&](double p) { return row(p) < height; },
        [&](double p) {
            const int r = row(p);
            if (r == std::exchange(last, r))
                return;
            for (int offset : m_offsets)
                line(kSubdivPen, r - offset);
            line(kGridPen, r);
        });
    if (!std::isnan(end))
        for (int offset : m_offsets)
            line(kSubdivPen, row(end) - offset);
}

CGUIGrid::CGUIGrid(Objects::IConstParamInfo const& xInfo, Objects::IConstParamInfo const& yInfo)
    : m_xConfig(xInfo), m_yConfig(yInfo), m_graphics(m_xConfig, m_yConfig)
{
    ConnectGraphicsEvents();
    SetAcceptsMouse(false);
}

CGUIGrid::~CGUIGrid() { DisconnectGraphicsEvents(); }

CGUICurveGridViewer::CGUICurveGridViewer(Controls::ICurveViewer::TConstCurve& curve)
    : m_viewer(curve), m_graphics(m_viewer.GetXConfig(), m_viewer.GetYConfig())
{
    ConnectGraphicsEvents();
    SetAcceptsMouse(false);
}

CGUICurveGridViewer::~CGUICurveGridViewer() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
