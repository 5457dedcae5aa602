/*
 * Picks one frame of one film strip from a viewer's position and a state value, and hands
 * painting, hit testing and transparency to the strip drawer. Position and state events both run
 * UpdateFrame through m_updateCommand, while the strip drawer's redraw event is passed on as this
 * drawer's own. m_frameCount and the strip drawer's frame count have to agree, since UpdateFrame
 * computes with the first and picks a frame in the second; SetImagesCount changes both.
 */
#include "widgets/gui/TParamFilmStripGraphics.h"

#include <algorithm>

#include "widgets/gui/WidgetStateValues.h"

namespace Orvex::DataModel::GUIWidgets {

template <class TStateValue, int kSlots>
TParamFilmStripGraphics<TStateValue, kSlots>::TParamFilmStripGraphics(Controls::IParamViewer& viewer, TState& state)
    : m_viewer(viewer), m_state(state), m_updateCommand(this, &TParamFilmStripGraphics::UpdateFrame),
      m_redrawForwarder(&redrawEvent, &Core::TIArgNotify<Core::C2DRectangle const&>::Notify)
{
    m_stripDrawer.GetStrips().SetImageCount(kSlots);
    m_stripDrawer.SetFrameCount(m_frameCount);
    m_viewer.GetPositionChangedEvent().ConnectRef(m_updateCommand);
    m_state.GetValueChangedEvent().ConnectRef(m_updateCommand);
    m_stripDrawer.GetRedrawEvent().ConnectRef(m_redrawForwarder);
    // The first frame is chosen directly, without waiting for an event, once the strips and the
    // frame count are set.
    UpdateFrame();
}

template <class TStateValue, int kSlots>
TParamFilmStripGraphics<TStateValue, kSlots>::~TParamFilmStripGraphics()
{
    // The viewer and the state outlive this drawer, so their events must not keep a pointer to its
    // command.
    m_viewer.GetPositionChangedEvent().Disconnect(&m_updateCommand);
    m_state.GetValueChangedEvent().Disconnect(&m_updateCommand);
    // m_redrawForwarder is declared after m_stripDrawer and so is destroyed before it; the link
    // has to go first.
    m_stripDrawer.GetRedrawEvent().Disconnect(&m_redrawForwarder);
}

template <class TStateValue, int kSlots>
void TParamFilmStripGraphics<TStateValue, kSlots>::Draw(Graphics::IDrawSurface& surface,
                                                        Graphics::ISimple2DRegion const* clip)
{
    m_stripDrawer.Draw(surface, clip);
}

template <class TStateValue, int kSlots>
bool TParamFilmStripGraphics<TStateValue, kSlots>::HitTest(Core::C2DPoint const& point)
{
    return m_stripDrawer.HitTest(point);
}

template <class TStateValue, int kSlots>
bool TParamFilmStripGraphics<TStateValue, kSlots>::IsTransparent() const
{
    return m_stripDrawer.IsTransparent();
}

template <class TStateValue, int kSlots>
void TParamFilmStripGraphics<TStateValue, kSlots>::SetSize(Core::C2DSize const& size)
{
    const Core::C2DSize kept(std::max(0, size.width), std::max(0, size.height));
    m_stripDrawer.SetSize(kept);
    SetSizeImpl(kept);
}

template <class TStateValue, int kSlots>
void TParamFilmStripGraphics<TStateValue, kSlots>::SetImagesCount(int count)
{
    const int frames = std::max(1, count);
    m_stripDrawer.GetStrips().SetImageCount(kSlots);
    // Should this raise a position event, UpdateFrame still finds the old count in both places;
    // the call at the end settles the frame for the new one.
    m_viewer.SetPositionsCount(frames);
    m_frameCount = frames;
    m_stripDrawer.SetFrameCount(frames);
    UpdateFrame();
}

template <class TStateValue, int kSlots>
void TParamFilmStripGraphics<TStateValue, kSlots>::SetStateImage(int slot, Graphics::ISharedImage const& image,
                                                                 Graphics::ISharedBitmap const* mask)
{
    m_stripDrawer.GetStrips().SetImage(slot, image, mask);
}

template <class TStateValue, int kSlots>
void TParamFilmStripGraphics<TStateValue, kSlots>::SetStateAlphaImage(int slot, Graphics::ISharedImage const& image,
                                                                      Graphics::ISharedBitmap const* mask,
                                                                      unsigned char opacity)
{
    m_stripDrawer.GetStrips().SetAlphaImage(slot, image, mask, opacity);
}

template <class TStateValue, int kSlots>
void TParamFilmStripGraphics<TStateValue, kSlots>::FitSizeToImages()
{
    m_stripDrawer.FitSizeToFrames();
    // The strip drawer has already sized itself; going through SetSize gives this drawer the same
    // size.
    SetSize(m_stripDrawer.GetSize());
}

template <class TStateValue, int kSlots>
void TParamFilmStripGraphics<TStateValue, kSlots>::UpdateFrame()
{
    // Worked out in double and held at the strip: a skin's "images_count" may reach the int range.
    const double position = double(m_viewer.GetPosition());
    const double last = double(m_frameCount - 1);
    // Rounds to the nearest frame: with 5 frames, 0.6 gives 0.6 x 4 + 0.5 = 2.9, so frame 2, and
    // 1.0 gives 4.5, held at 4. Zero, negative and NaN positions fail the test and show frame 0.
    const int frame = position > 0.0 ? int(std::min(position * last + 0.5, last)) : 0;
    m_stripDrawer.SetFrame(frame);
    // The state's number is the strip's slot, so kPushed (4) shows the last of the five pushable
    // strips.
    m_stripDrawer.SetCurrentImage(int(m_state.GetValue()));
}

// The member definitions live in this source file, so each state type in use needs its own
// instantiation here to link.
template class TParamFilmStripGraphics<PushableWidget::EStateValue, PushableWidget::kStateCount>;
template class TParamFilmStripGraphics<InactiveWidget::EStateValue, InactiveWidget::kStateCount>;

} // namespace Orvex::DataModel::GUIWidgets
