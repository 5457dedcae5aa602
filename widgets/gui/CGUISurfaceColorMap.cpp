#include "widgets/gui/CGUISurfaceColorMap.h"

#include <algorithm>
#include <cstdint>

#include "core/C2DRectangle.h"
#include "graphics/IDrawSurface.h"
#include "widgets/controls/IParamViewerConfig.h"
#include "widgets/gui/PlotGeometry.h"

namespace Orvex::DataModel::GUIWidgets {

using Core::C2DRectangle;
using Core::C2DSize;

namespace {

bool Same(Graphics::CColor const& a, Graphics::CColor const& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

/// Cells along an axis: per visible position, or per pixel at the sample rate; capped.
int CellCount(Controls::IParamViewerConfig const& config, int length, float sampleRate)
{
    const float visible = config.GetVisiblePositionsCount();
    const float count = visible != -1.0f ? visible + 0.5f : float(length) * sampleRate;
    return std::min(Plot::CapCount(count), Plot::kMaxMapCells);
}

} // namespace

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer)
    : m_viewer(&viewer), m_highColor(255, 255, 255), m_cells(C2DSize(0, 0), 32),
      m_extraPixelsCommand(this, &CGUISurfaceColorMapDrawer::NotifyExtraPixelsChanged),
      m_redrawCommand(this, &CGUISurfaceColorMapDrawer::OnSurfaceChanged)
{
    m_range.SetStartColor(m_lowColor);
    m_range.SetEndColor(m_highColor);
    GetSizeChangedEventImpl().ConnectRef(m_extraPixelsCommand);
    m_viewer->GetZoomChangedEvent().ConnectRef(m_extraPixelsCommand);
    m_viewer->GetChangedEvent().ConnectRef(m_redrawCommand);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
    m_viewer->GetChangedEvent().Disconnect(&m_redrawCommand);
    m_viewer->GetZoomChangedEvent().Disconnect(&m_extraPixelsCommand);
    GetSizeChangedEventImpl().Disconnect(&m_extraPixelsCommand);
}

void CGUISurfaceColorMapDrawer::RedrawAll()
{
    const C2DSize size = GetSize();
    redrawEvent.Notify(C2DRectangle(0, 0, size.width, size.height));
}

void CGUISurfaceColorMapDrawer::OnSurfaceChanged()
{
    m_filledColumns = 0;
    RedrawAll();
}

void CGUISurfaceColorMapDrawer::SetLowColor(Graphics::CColor const& color)
{
    if (Same(color, m_lowColor))
        return;
    m_lowColor = color;
    m_range.SetStartColor(color);
    m_filledColumns = 0;
    m_settingsChangedEvent.Notify();
}

void CGUISurfaceColorMapDrawer::SetHighColor(Graphics::CColor const& color)
{
    if (Same(color, m_highColor))
        return;
    m_highColor = color;
    m_range.SetEndColor(color);
    m_filledColumns = 0;
    m_settingsChangedEvent.Notify();
}

void CGUISurfaceColorMapDrawer::SetSampleRate(float rate)
{
    if (rate == m_sampleRate)
        return;
    m_sampleRate = rate;
    m_settingsChangedEvent.Notify();
}

void CGUISurfaceColorMapDrawer::SetAntiAlias(bool antiAlias)
{
    if (antiAlias == m_antiAlias)
        return;
    m_antiAlias = antiAlias;
    m_settingsChangedEvent.Notify();
}

float CGUISurfaceColorMapDrawer::GetXExtraPixels() const
{
    return (m_viewer->GetXConfig().GetZoom() - 1.0f) * float(GetSize().width);
}

float CGUISurfaceColorMapDrawer::GetYExtraPixels() const
{
    return (m_viewer->GetYConfig().GetZoom() - 1.0f) * float(GetSize().height);
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    const int width = GetSize().width;
    const int height = GetSize().height;
    const int nx = CellCount(m_viewer->GetXConfig(), width, m_sampleRate);
    const int ny = CellCount(m_viewer->GetYConfig(), height, m_sampleRate);
    // The bitmap grows to the cells or the area; past kMaxMapCells the area would only add
    // pixels that no cell uses.
    const C2DSize have = m_cells.GetSize();
    const int columns = std::max(nx, std::min(width, Plot::kMaxMapCells));
    const int rows = std::max(ny, std::min(height, Plot::kMaxMapCells));
    if ((have.width < columns || have.height < rows) && columns > 0 && rows > 0)
    {
        m_cells.Resize(C2DSize(std::max(columns, have.width), std::max(rows, have.height)));
        m_filledColumns = 0;
    }
    auto* words = static_cast<std::uint32_t*>(m_cells.GetData());
    const size_t stride = size_t(m_cells.GetSize().width);
    const bool filled = nx == m_filledColumns && ny == m_filledRows;
    if (nx > 1 && ny > 1 && words != nullptr && !filled)
    {
        const float xStep = 1.0f / float(nx - 1);
        const float yStep = 1.0f / float(ny - 1);
        float x = 0.0f;
        for (int i = 0; i < nx; ++i, x += xStep)
        {
            float y = 0.0f;
            for (int j = 0; j < ny; ++j, y += yStep)
            {
                Graphics::CColor color;
                m_range.GetColor(m_viewer->GetSurfacePositionAt(x, y, true), color);
                words[size_t(ny - 1 - j) * stride + size_t(i)] =
                    0xFF000000u | std::uint32_t(color.r) << 16 | std::uint32_t(color.g) << 8 | color.b;
            }
        }
        m_filledColumns = nx;
        m_filledRows = ny;
    }
    surface.DrawBitmapStretched(m_cells, C2DRectangle(0, 0, nx, ny), C2DRectangle(0, 0, width, height));
}

CGUISurfaceColorMap::CGUISurfaceColorMap(Controls::ISurfaceViewer::TConstSurface& surface)
    : m_viewer(surface), m_drawer(m_viewer)
{
    SetAcceptsMouse(false);
    ConnectGraphicsEvents();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
