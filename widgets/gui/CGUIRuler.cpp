#include "widgets/gui/CGUIRuler.h"

#include <cmath>

#include "core/C2DRectangle.h"
#include "datamodel/IConstParamInfo.h"
#include "graphics/IDrawSurface.h"
#include "widgets/gui/PlotGeometry.h"

namespace Orvex::DataModel::GUIWidgets {

using Core::C2DPoint;

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& config)
    : m_config(&config), m_labelText(m_labelValue), m_labelDrawer(m_labelText),
      m_redrawCommand(this, &CGUIRulerGraphics::RedrawAll)
{
    m_labelDrawer.SetTransparent(true);
    m_labelDrawer.SetAutoSizeBoth(true);
    m_config->GetConfigChangedEvent().ConnectRef(m_redrawCommand);
}

CGUIRulerGraphics::~CGUIRulerGraphics() { m_config->GetConfigChangedEvent().Disconnect(&m_redrawCommand); }

void CGUIRulerGraphics::RedrawAll()
{
    const Core::C2DSize size = GetSize();
    redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CGUIRulerGraphics::SetVertical(int vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    RedrawAll();
}

void CGUIRulerGraphics::SetMargin(int margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    RedrawAll();
}

void CGUIRulerGraphics::SetCentered(bool centered)
{
    if (centered == m_centered)
        return;
    m_centered = centered;
    RedrawAll();
}

void CGUIRulerGraphics::SetTextColor(Graphics::CColor const& color)
{
    Graphics::CColor const& old = m_labelDrawer.GetTextColor();
    if (color.r == old.r && color.g == old.g && color.b == old.b)
        return;
    m_labelDrawer.SetTextColor(color);
    RedrawAll();
}

void CGUIRulerGraphics::SetFont(Graphics::IFont const& font)
{
    m_labelDrawer.SetFont(font);
    RedrawAll();
}

void CGUIRulerGraphics::FitHeightToText()
{
    const int height = m_labelDrawer.MeasureText(0, nullptr).height;
    if (height != 0)
        SetSize(Core::C2DSize(GetSize().width, height));
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    const int width = GetSize().width;
    const int height = GetSize().height;
    surface.SetTransparentMode(true);
    float count = m_config->GetVisiblePositionsCount();
    if (count == -1.0f)
        count = float(width);
    if (!(count > 1.0f))
        return;
    m_labelValue.GetParamInfo().CopyFrom(m_config->GetParamInfo());
    const double step = double(1.0f / (count - 1.0f));
    const double origin = m_config->GetDefaultPosition(false);
    if (!std::isfinite(origin))
        return;
    const bool vertical = m_vertical != 0;
    const int margin = m_margin;
    C2DPoint at; // the corner the origin has been moved to so far
    auto label = [&](double p) {
        m_labelValue.SetValue(m_config->PositionToValue(float(p)));
        const Core::C2DSize size = m_labelDrawer.GetSize();
        C2DPoint corner;
        int offset = 0;
        if (vertical)
        {
            Plot::ToPixel(float(p) * float(height - 1 - 2 * margin), offset);
            corner =
                C2DPoint((width - 1) - size.width, (height - margin) - offset - (m_centered ? size.height / 2 : 0));
        }
        else
        {
            Plot::ToPixel(float(p) * float(width - 1 - 2 * margin), offset);
            corner = C2DPoint(margin + offset - (m_centered ? size.width / 2 : 0), 0);
        }
        surface.SetOrigin(C2DPoint(corner.x - at.x, corner.y - at.y));
        at = corner;
        m_labelDrawer.Draw(surface, nullptr);
    };
    const double low = -step / 2.0;
    const double high = 1.0 + step / 2.0;
    label(origin);
    Plot::WalkSteps(
        origin, step, [&](double p) { return p < low; }, [&](double p) { return p <= high; }, label);
    Plot::WalkSteps(
        origin, -step, [&](double p) { return p > high; }, [&](double p) { return p >= low; }, label);
}

CGUIRuler::CGUIRuler(Objects::IConstParamInfo const& info, Controls::EParamBinding binding)
    : m_config(info, binding), m_graphics(m_config)
{
    ConnectGraphicsEvents();
    SetAcceptsMouse(false);
}

CGUIRuler::~CGUIRuler() { DisconnectGraphicsEvents(); }

CGUICurveRuler::CGUICurveRuler(Controls::ICurveViewer::TConstCurve& curve, bool vertical)
    : m_viewer(curve), m_graphics(vertical ? m_viewer.GetYConfig() : m_viewer.GetXConfig())
{
    m_graphics.SetVertical(vertical ? 1 : 0);
    SetAcceptsMouse(false);
    ConnectGraphicsEvents();
}

CGUICurveRuler::~CGUICurveRuler() { DisconnectGraphicsEvents(); }

} // namespace Orvex::DataModel::GUIWidgets
