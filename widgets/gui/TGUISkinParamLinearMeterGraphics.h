#pragma once

#include <algorithm>
#include <memory>

#include "core/C2DRectangle.h"
#include "core/TCommand.h"
#include "core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CMultiFilmStripDrawer.h"
#include "graphics/IDrawSurface.h"
#include "graphics/ISimple2DRegion.h"
#include "widgets/controls/IParamViewer.h"
#include "widgets/gui/CMultiBitmapLinearDrawer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A linear track with a thumb at the viewer's position: places the track and the thumb so
/// that their hot spots line up across the axis and the thumb's hot spot travels from the
/// margin before to the last pixel before the margin after, and computes the size that holds
/// both. kSlots pictures per set; the slot comes from the widget's own state through
/// GetStateImageIndex. The owner sets the centers, margins, direction and pictures on the
/// members, then FitSizeToImages on both drawers and SetSize (GetRequiredSize).
///
/// [main-thread] The viewer and the source state are borrowed and must outlive the drawer.
template <class TState, int kSlots, class TSource>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    using TSourceState = Core::TIConstValue<TSource>;

    /// Size (0, 0), centers (-1, -1), every set kSlots empty slots. The owner runs UpdateState
    /// and UpdatePosition once afterwards.
    TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, TSourceState& state)
        : m_viewer(viewer), m_sourceState(state),
          m_positionCommand(this, &TGUISkinParamLinearMeterGraphics::UpdatePosition),
          m_stateCommand(this, &TGUISkinParamLinearMeterGraphics::UpdateState)
    {
        m_track.GetNormalSet().SetImageCount(kSlots);
        m_track.GetSelectedSet().SetImageCount(kSlots);
        m_thumb.GetImages().SetImageCount(kSlots);
        m_viewer.GetPositionChangedEvent().ConnectRef(m_positionCommand);
        m_viewer.GetReverseChangedEvent().ConnectRef(m_positionCommand);
        m_sourceState.GetValueChangedEvent().ConnectRef(m_stateCommand);
    }
    ~TGUISkinParamLinearMeterGraphics() override
    {
        m_viewer.GetPositionChangedEvent().Disconnect(&m_positionCommand);
        m_viewer.GetReverseChangedEvent().Disconnect(&m_positionCommand);
        m_sourceState.GetValueChangedEvent().Disconnect(&m_stateCommand);
    }

    /// The track within the region (moved to the track's place), then the whole thumb.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override
    {
        const Core::C2DPoint trackOrigin = GetTrackOrigin();
        surface.SaveState();
        surface.SetOrigin(trackOrigin);
        if (clip != nullptr)
        {
            std::unique_ptr<Graphics::ISimple2DRegion> moved(clip->Clone());
            moved->Offset(Core::C2DPoint(-trackOrigin.x, -trackOrigin.y));
            m_track.Draw(surface, moved.get());
        }
        else
            m_track.Draw(surface, nullptr);
        surface.RestoreState();
        surface.SaveState();
        surface.SetOrigin(GetThumbOrigin());
        m_thumb.Draw(surface, nullptr);
        surface.RestoreState();
    }
    /// The track first, then the thumb.
    bool HitTest(Core::C2DPoint const& point) override
    {
        const Core::C2DPoint track = GetTrackOrigin();
        if (m_track.HitTest(Core::C2DPoint(point.x - track.x, point.y - track.y)))
            return true;
        const Core::C2DPoint thumb = GetThumbOrigin();
        return m_thumb.HitTest(Core::C2DPoint(point.x - thumb.x, point.y - thumb.y));
    }
    /// The track is transparent, or smaller than the required size (the thumb reaches
    /// outside it, so part of the area is not covered).
    bool IsTransparent() const override
    {
        const Core::C2DSize track = m_track.GetSize();
        const Core::C2DSize required = GetRequiredSize();
        return m_track.IsTransparent() || track.width < required.width || track.height < required.height;
    }
    /// Stores the size; the track's length becomes the new length minus what the thumb
    /// overhangs at both ends (not below 0), its other side unchanged.
    void SetSize(Core::C2DSize const& size) override
    {
        SetSizeImpl(size);
        const Core::C2DSize stored = GetSizeImpl();
        Core::C2DSize track = m_track.GetSize();
        const int overhang = HasThumb() ? OverhangBefore() + OverhangAfter() : 0;
        if (m_track.IsHorizontal())
            track.width = std::max(0, stored.width - overhang);
        else
            track.height = std::max(0, stored.height - overhang);
        m_track.SetSize(track);
    }

    /// The slot shown for the widget's state.
    virtual TState GetStateImageIndex(TSource state) const = 0;

    /// Both drawers show the slot of the widget's state; redraws the whole area.
    void UpdateState()
    {
        const int slot = int(GetStateImageIndex(m_sourceState.GetValue()));
        m_track.SetStateIndex(slot);
        m_thumb.SetCurrentImage(slot);
        RedrawAll();
    }
    /// The track follows the viewer's position and reverse flag; redraws the whole area.
    void UpdatePosition()
    {
        m_track.SetPosition(m_viewer.GetPosition());
        m_track.SetReverse(m_viewer.IsReversed());
        RedrawAll();
    }

    /// The track and the thumb at their hot spots, the length with the thumb's overhang at
    /// both ends of the range.
    Core::C2DSize GetRequiredSize() const
    {
        const Core::C2DSize track = m_track.GetSize();
        const Core::C2DSize thumb = ThumbSize();
        const Core::C2DPoint c = ThumbCenter(), k = TrackCenter();
        if (m_track.IsHorizontal())
        {
            const int height = std::max(thumb.height - c.y, track.height - k.y) + std::max(c.y, k.y);
            const int width = track.width + (HasThumb() ? OverhangBefore() + OverhangAfter() : 0);
            return Core::C2DSize(width, height);
        }
        const int width = std::max(thumb.width - c.x, track.width - k.x) + std::max(c.x, k.x);
        const int height = track.height + (HasThumb() ? OverhangBefore() + OverhangAfter() : 0);
        return Core::C2DSize(width, height);
    }
    Core::C2DPoint GetTrackOrigin() const
    {
        const Core::C2DPoint c = ThumbCenter(), k = TrackCenter();
        if (m_track.IsHorizontal())
            return Core::C2DPoint(std::max(0, c.x - m_track.GetMarginBefore()), std::max(c.y, k.y) - k.y);
        return Core::C2DPoint(std::max(c.x, k.x) - k.x, std::max(0, c.y - m_track.GetMarginAfter()));
    }
    Core::C2DPoint GetThumbOrigin() const
    {
        const Core::C2DPoint c = ThumbCenter(), k = TrackCenter(), track = GetTrackOrigin();
        const Core::C2DSize size = m_track.GetSize();
        const int mb = m_track.GetMarginBefore(), ma = m_track.GetMarginAfter();
        const float p = m_track.GetPosition();
        if (m_track.IsHorizontal())
        {
            const int along = int(double(float(size.width - ma - mb - 1) * p) + 0.5);
            return Core::C2DPoint(track.x + mb + along - c.x, std::max(c.y, k.y) - c.y);
        }
        const int along = int(double(float(size.height - ma - mb - 1) * (1.0f - p)) + 0.5);
        return Core::C2DPoint(std::max(c.x, k.x) - c.x, track.y + ma + along - c.y);
    }

    /// Hot spot of the track across the axis; -1 on a side means its picture's center.
    void SetTrackCenter(Core::C2DPoint const& center) { m_trackCenter = center; }
    /// Hot spot of the thumb; -1 on a side means the largest thumb's center.
    void SetThumbCenter(Core::C2DPoint const& center) { m_thumbCenter = center; }
    CMultiBitmapLinearDrawer& GetTrackDrawer() { return m_track; }
    Graphics::CMultiImageDrawer& GetThumbDrawer() { return m_thumb; }

private:
    void RedrawAll()
    {
        const Core::C2DSize size = GetSizeImpl();
        redrawEvent.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
    }
    Core::C2DSize ThumbSize() const { return m_thumb.GetMaxImageSize(); }
    bool HasThumb() const
    {
        const Core::C2DSize thumb = ThumbSize();
        return (m_track.IsHorizontal() ? thumb.width : thumb.height) != 0;
    }
    Core::C2DPoint TrackCenter() const
    {
        const Core::C2DSize size = m_track.GetSize();
        return Core::C2DPoint(m_trackCenter.x == -1 ? (size.width - 1) / 2 : m_trackCenter.x,
                              m_trackCenter.y == -1 ? (size.height - 1) / 2 : m_trackCenter.y);
    }
    Core::C2DPoint ThumbCenter() const
    {
        const Core::C2DSize size = ThumbSize();
        return Core::C2DPoint(m_thumbCenter.x == -1 ? (size.width - 1) / 2 : m_thumbCenter.x,
                              m_thumbCenter.y == -1 ? (size.height - 1) / 2 : m_thumbCenter.y);
    }
    /// What the thumb reaches beyond the track's start when the value sits there.
    int OverhangBefore() const
    {
        const Core::C2DPoint c = ThumbCenter();
        const Core::C2DSize thumb = ThumbSize();
        if (m_track.IsHorizontal())
            return std::max(0, c.x - m_track.GetMarginBefore());
        return std::max(0, thumb.height - 1 - c.y - m_track.GetMarginBefore());
    }
    /// What it reaches beyond the track's end.
    int OverhangAfter() const
    {
        const Core::C2DPoint c = ThumbCenter();
        const Core::C2DSize thumb = ThumbSize();
        if (m_track.IsHorizontal())
            return std::max(0, thumb.width - 1 - c.x - m_track.GetMarginAfter());
        return std::max(0, c.y - m_track.GetMarginAfter());
    }

    Core::C2DPoint m_trackCenter{-1, -1};
    Core::C2DPoint m_thumbCenter{-1, -1};
    CMultiBitmapLinearDrawer m_track;
    Graphics::CMultiImageDrawer m_thumb;
    Controls::IParamViewer& m_viewer;
    TSourceState& m_sourceState;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_positionCommand;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_stateCommand;
};

} // namespace Orvex::DataModel::GUIWidgets
