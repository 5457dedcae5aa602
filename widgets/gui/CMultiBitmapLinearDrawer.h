#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CImageCatalog.h"

namespace Orvex::DataModel::GUIWidgets {

/// A linear track cut at a value position: from the start of the range up to the value it
/// shows the selected set's picture of the current slot, beyond it the normal set's, every
/// piece copied from the same place of its picture. Fixed margins at both ends lie outside the
/// travel. Horizontal tracks run left to right, vertical ones bottom to top. Both pictures of
/// a slot are meant to be the size of the whole track.
///
/// [main-thread] Nothing is locked.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase
{
public:
    CMultiBitmapLinearDrawer() = default;

    /// Draws the whole area; the clip is not used.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    /// Against the picture of the set drawn at the point (threshold 0.2); margins and reverse
    /// play no part in the split.
    bool HitTest(Core::C2DPoint const& point) override;
    /// The current slot of either set holds a picture with alpha, or nothing.
    bool IsTransparent() const override;

    /// Each setter redraws the whole area when the value changed.
    void SetHorizontal(bool horizontal);
    void SetReverse(bool reverse);
    void SetStateIndex(int index);
    /// Compared with exact float inequality.
    void SetPosition(float position);
    /// Pixels at the start of the range (left, or bottom) outside the travel.
    void SetMarginBefore(int pixels);
    /// Pixels at the end of the range (right, or top) outside the travel.
    void SetMarginAfter(int pixels);
    /// The largest width and height among all pictures of both sets.
    void FitSizeToImages();

    bool IsHorizontal() const { return m_horizontal; }
    bool IsReversed() const { return m_reverse; }
    int GetStateIndex() const { return m_stateIndex; }
    float GetPosition() const { return m_position; }
    int GetMarginBefore() const { return m_marginBefore; }
    int GetMarginAfter() const { return m_marginAfter; }

    /// Drawn beyond the value; the owner fills it.
    Graphics::CDynamicImageCatalog& GetNormalSet() { return m_normalSet; }
    /// Drawn from the start of the range to the value.
    Graphics::CDynamicImageCatalog& GetSelectedSet() { return m_selectedSet; }

private:
    void RedrawAll();
    void DrawPiece(Graphics::IDrawSurface& surface, bool selected, Core::C2DRectangle const& piece) const;

    Graphics::CDynamicImageCatalog m_normalSet;
    Graphics::CDynamicImageCatalog m_selectedSet;
    float m_position = 0.0f;
    int m_stateIndex = 0;
    bool m_reverse = false;
    bool m_horizontal = false;
    int m_marginBefore = 0;
    int m_marginAfter = 0;
};

} // namespace Orvex::DataModel::GUIWidgets
