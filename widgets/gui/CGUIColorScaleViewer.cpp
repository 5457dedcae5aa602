/*
 * Paints a parameter's colour gradient in two stages: Draw computes one pixel per cell into a
 * bitmap, then a single stretched blit fills the widget's area. Configuration, colour and
 * orientation changes end in RedrawAll, which only notifies redrawEvent; the colours are computed
 * in the next Draw.
 */
#include "widgets/gui/CGUIColorScaleViewer.h"

#include <algorithm>
#include <cstdint>

#include "core/C2DRectangle.h"
#include "datamodel/IConstParamInfo.h"
#include "graphics/IDrawSurface.h"
#include "math/FunctionsLibrary.h"
#include "widgets/gui/PlotGeometry.h"

namespace Orvex::DataModel::GUIWidgets {

using Core::C2DRectangle;
using Core::C2DSize;

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& config)
    : m_redrawCommand(this, &CColorScaleGraphics::RedrawAll), m_config(&config), m_cells(C2DSize(0, 0), 32)
{
    m_config->GetConfigChangedEvent().ConnectRef(m_redrawCommand);
}

CColorScaleGraphics::~CColorScaleGraphics() { m_config->GetConfigChangedEvent().Disconnect(&m_redrawCommand); }

void CColorScaleGraphics::RedrawAll()
{
    const C2DSize size = GetSize();
    redrawEvent.Notify(C2DRectangle(0, 0, size.width, size.height));
}

void CColorScaleGraphics::SetLowColor(Graphics::CColor const& color)
{
    m_range.SetStartColor(color);
    RedrawAll();
}

void CColorScaleGraphics::SetHighColor(Graphics::CColor const& color)
{
    m_range.SetEndColor(color);
    RedrawAll();
}

void CColorScaleGraphics::SetVertical(int vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    RedrawAll();
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    const int width = GetSize().width;
    const int height = GetSize().height;
    const bool vertical = m_vertical != 0;
    surface.ClipToRectangle(C2DRectangle(0, 0, width, height));
    int n = vertical ? height : width;
    const float visible = m_config->GetVisiblePositionsCount();
    // A count of -1 means a continuous parameter, which keeps one cell per pixel of the axis.
    if (visible != -1.0f)
        n = Plot::CapCount(visible + 0.5f);
    n = std::min(n, Plot::kMaxBitmapSide);
    if (n < 1)
        return;
    // Grow first, so that the source rectangle below always lies inside the bitmap: to the
    // cells or the axis, which past kMaxBitmapSide would only add pixels no cell uses.
    const C2DSize have = m_cells.GetSize();
    const int cells = std::max(n, std::min(vertical ? height : width, Plot::kMaxBitmapSide));
    if (vertical ? have.height < cells : have.width < cells)
        m_cells.Resize(vertical ? C2DSize(1, cells) : C2DSize(cells, 1));
    // At 32 bits a pixel, a row one pixel wide fills a whole word, so words[i] is row i of a
    // vertical strip as well as column i of a horizontal one.
    auto* words = static_cast<std::uint32_t*>(m_cells.GetData());
    if (words == nullptr)
        return;
    const float min = m_config->GetParamInfo().GetMin();
    const float max = m_config->GetParamInfo().GetMax();
    // Five cells give a step of 0.25; a vertical scale starts at 1 and counts down because row 0
    // is the top. A single cell takes step 0 instead of dividing by zero.
    const float step = n > 1 ? 1.0f / float(n - 1) : 0.0f;
    float p = vertical ? 1.0f : 0.0f;
    for (int i = 0; i < n; ++i, p += vertical ? -step : step)
    {
        Graphics::CColor color;
        m_range.GetColor(Math::FunctionsLibrary::Normalize(m_config->PositionToValue(p), min, max), color);
        words[i] = 0xFF000000u | std::uint32_t(color.r) << 16 | std::uint32_t(color.g) << 8 | color.b;
    }
    // Only the first n cells are the source, since a bitmap grown for a longer scale still holds
    // old cells after them.
    surface.DrawBitmapStretched(m_cells, vertical ? C2DRectangle(0, 0, 1, n) : C2DRectangle(0, 0, n, 1),
                                C2DRectangle(0, 0, width, height));
}

// The drawer's destructor disconnects from m_config, so m_config must stay declared before
// m_graphics and thus be destroyed after it.
CGUIColorScaleViewer::CGUIColorScaleViewer(Objects::IConstParamInfo const& info, Controls::EParamBinding binding)
    : m_config(info, binding), m_graphics(m_config)
{
    ConnectGraphicsEvents();
    SetAcceptsMouse(false);
}

CGUIColorScaleViewer::~CGUIColorScaleViewer() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
