/*
 * Shows a two-axis position as one thumb image and asks for redraws where it moves.
 * GetThumbPosition computes the thumb's corner afresh from both viewers, the size and the margins;
 * Draw, HitTest and MoveThumb all start from it. The constructor connects two member commands to
 * the events of the viewers, the size and the state, and the destructor disconnects them.
 */
#include "widgets/gui/CImageJoystickGraphics.h"

#include "core/C2DRectangle.h"
#include "graphics/ISimple2DRegion.h"
#include "widgets/controls/IParamViewer.h"

namespace Orvex::DataModel::GUIWidgets {

CImageJoystickGraphics::CImageJoystickGraphics(TState& state, Controls::IParamViewer* x, Controls::IParamViewer* y)
    : m_state(state), m_x(x), m_y(y)
{
    m_x->GetPositionChangedEvent().ConnectRef(m_thumbCommand);
    m_y->GetPositionChangedEvent().ConnectRef(m_thumbCommand);
    GetSizeChangedEvent().ConnectRef(m_thumbCommand);
    m_state.GetValueChangedEvent().ConnectRef(m_redrawCommand);
    // Gives the first MoveThumb an old rectangle to redraw.
    m_previous = GetThumbPosition();
}

CImageJoystickGraphics::~CImageJoystickGraphics()
{
    // The commands are members while the viewers and the state live on, so the events must let go
    // of them before they are destroyed.
    m_x->GetPositionChangedEvent().Disconnect(&m_thumbCommand);
    m_y->GetPositionChangedEvent().Disconnect(&m_thumbCommand);
    GetSizeChangedEvent().Disconnect(&m_thumbCommand);
    m_state.GetValueChangedEvent().Disconnect(&m_redrawCommand);
}

Core::C2DPoint CImageJoystickGraphics::GetThumbPosition() const
{
    Core::C2DSize const size = GetSize();
    Core::C2DSize const thumb = ThumbSize();
    float const px = m_x->GetPosition();
    float const py = m_y->GetPosition();
    float const travelX = float(size.width - 2 * m_hMargin);
    float const travelY = float(size.height - 2 * m_vMargin);
    // Adding 0.5 before the cast rounds to the nearest pixel. Width 100, margin 10, thumb width 20
    // and px = 0.5 give travel 80, fx = 40.5 and x = 40 + 10 - 10 = 40, so the thumb is centred on
    // 50.
    float const fx = px * travelX + 0.5f;
    // Pixel rows grow downwards, so the position is turned round.
    float const fy = (1.0f - py) * travelY + 0.5f;
    return Core::C2DPoint(int(fx) + m_hMargin - thumb.width / 2, int(fy) + m_vMargin - thumb.height / 2);
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip)
{
    Core::C2DPoint const at = GetThumbPosition();
    Core::C2DRectangle rectangle(at, ThumbSize());
    if (clip != nullptr)
        rectangle = clip->GetIntersectionBounds(rectangle);
    if (rectangle.width <= 0 || rectangle.height <= 0)
        return;
    // The source is counted from the thumb's corner: a thumb at x = 40 clipped to start at 45 is
    // read from column 5.
    Core::C2DRectangle source = rectangle;
    source.x -= at.x;
    source.y -= at.y;
    m_images.DrawImagePart(m_state.GetValue(), surface, source, Core::C2DPoint(rectangle.x, rectangle.y));
}

bool CImageJoystickGraphics::HitTest(Core::C2DPoint const& point)
{
    return m_images.HitTest(m_state.GetValue(), point, 0.2f, GetThumbPosition());
}

void CImageJoystickGraphics::SetStateImage(int state, Graphics::ISharedImage const& image,
                                           Graphics::ISharedBitmap const* mask)
{
    m_images.SetImage(state, image, mask);
}

void CImageJoystickGraphics::SetStateAlphaImage(int state, Graphics::ISharedImage const& image,
                                                Graphics::ISharedBitmap const* mask, unsigned char opacity)
{
    m_images.SetAlphaImage(state, image, mask, opacity);
}

void CImageJoystickGraphics::SetHMargin(int margin)
{
    if (margin == m_hMargin)
        return;
    m_hMargin = margin;
    // Sent after the member is set, so listeners read the new margin.
    m_marginsChangedEvent.Notify();
    RedrawAll();
}

void CImageJoystickGraphics::SetVMargin(int margin)
{
    if (margin == m_vMargin)
        return;
    m_vMargin = margin;
    m_marginsChangedEvent.Notify();
    RedrawAll();
}

void CImageJoystickGraphics::MoveThumb()
{
    Core::C2DPoint const at = GetThumbPosition();
    Core::C2DSize const thumb = ThumbSize();
    // Both the place left and the place entered need painting. m_previous is overwritten last
    // because this call still needs the old corner.
    redrawEvent.Notify(Core::C2DRectangle(m_previous, thumb));
    redrawEvent.Notify(Core::C2DRectangle(at, thumb));
    m_previous = at;
}

void CImageJoystickGraphics::RedrawAll() { redrawEvent.Notify(Core::C2DRectangle(Core::C2DPoint(), GetSize())); }

} // namespace Orvex::DataModel::GUIWidgets
