#pragma once

#include "core/C2DPoint.h"
#include "core/C2DSize.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CImageGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A resizable frame of nine images: four corners drawn once, four edges and a centre tiled
/// over whatever size the box gets. Parts: 0 top-left, 1 top-right, 2 bottom-left,
/// 3 bottom-right, 4 top edge, 5 left edge, 6 right edge, 7 bottom edge, 8 centre. The layout
/// runs on every SetSize with the images present then, so images are set first.
///
/// [main-thread]
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kParts = 9;

    CImageGroupBoxGraphics();

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    /// A part whose rectangle holds the point and that hits it in its own coordinates.
    bool HitTest(Core::C2DPoint const& point) override;
    /// Opaque only when all nine parts have opaque images.
    bool IsTransparent() const override;
    /// Stores the size (negative sides as 0, notified on a change) and lays the parts out,
    /// also when the size did not change.
    void SetSize(Core::C2DSize const& size) override;

    /// An opaque image for the part (0 to 8; another index is ignored); redraws everything.
    void SetPartImage(int part, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mouseMask);
    /// An image drawn through its alpha channel with the opacity.
    void SetPartAlphaImage(int part, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mouseMask,
                           unsigned char opacity);

    /// The part's top-left corner in the box and the size of its drawing rectangle, as the
    /// last layout placed it.
    Core::C2DPoint GetPartPosition(int part) const { return m_positions[part]; }
    Core::C2DSize GetPartArea(int part) const { return m_areas[part]; }

private:
    void Layout();
    void RedrawAll();

    Graphics::CImageGraphics m_parts[kParts];
    Core::C2DPoint m_positions[kParts];
    Core::C2DSize m_areas[kParts];
};

} // namespace Orvex::DataModel::GUIWidgets
