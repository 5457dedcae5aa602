/*
 * Links a state value to a multi-image drawer: a state change calls UpdateImage, which selects the
 * slot with that number, and the inner drawer's redraw events are passed on as this object's own.
 * Drawing, hit tests and transparency are answered by the inner drawer.
 */
#include "widgets/gui/CPushableImageWidgetGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(TState& state)
    : m_state(state), m_stateCommand(this, &CPushableImageWidgetGraphics::UpdateImage),
      m_redrawForwarder(&redrawEvent, &Core::TIArgNotify<Core::C2DRectangle const&>::Notify)
{
    // The slots must exist before SetCurrentImage picks one below.
    m_imageDrawer.GetImages().SetImageCount(PushableWidget::kStateCount);
    m_state.GetValueChangedEvent().ConnectRef(m_stateCommand);
    m_imageDrawer.GetRedrawEvent().ConnectRef(m_redrawForwarder);
    // The command reports later changes only, so the starting state is applied by hand.
    m_imageDrawer.SetCurrentImage(m_state.GetValue());
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics()
{
    // Both commands are members, and the borrowed state outlives them; left connected, its event
    // would call into a destroyed object.
    m_state.GetValueChangedEvent().Disconnect(&m_stateCommand);
    m_imageDrawer.GetRedrawEvent().Disconnect(&m_redrawForwarder);
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip)
{
    m_imageDrawer.Draw(surface, clip);
}

bool CPushableImageWidgetGraphics::HitTest(Core::C2DPoint const& point) { return m_imageDrawer.HitTest(point); }

bool CPushableImageWidgetGraphics::IsTransparent() const { return m_imageDrawer.IsTransparent(); }

void CPushableImageWidgetGraphics::SetStateImage(int state, Graphics::ISharedImage const& image,
                                                 Graphics::ISharedBitmap const* mask)
{
    m_imageDrawer.GetImages().SetImage(state, image, mask);
}

void CPushableImageWidgetGraphics::SetStateAlphaImage(int state, Graphics::ISharedImage const& image,
                                                      Graphics::ISharedBitmap const* mask, unsigned char opacity)
{
    m_imageDrawer.GetImages().SetAlphaImage(state, image, mask, opacity);
}

void CPushableImageWidgetGraphics::FitSizeToImages()
{
    m_imageDrawer.FitSizeToImages();
    // This object keeps a size apart from the inner drawer's, so it is copied over here; the image
    // setters do not do this, so call this after them.
    SetSizeImpl(m_imageDrawer.GetSize());
}

void CPushableImageWidgetGraphics::UpdateImage() { m_imageDrawer.SetCurrentImage(m_state.GetValue()); }

} // namespace Orvex::DataModel::GUIWidgets
