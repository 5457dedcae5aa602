#pragma once

#include "graphics/C2DGraphicsBase.h"
#include "graphics/CImageCatalog.h"

namespace Orvex::Graphics {

/// Shows one frame of one film strip: a strip is one image of all frames stacked vertically
/// (or side by side); the catalog holds one strip per slot (a widget state each). Only
/// SetCurrentImage and SetFrame announce redraws.
class CMultiFilmStripDrawer : public C2DGraphicsBase
{
public:
    CMultiFilmStripDrawer() = default;

    void Draw(IDrawSurface& surface, ISimple2DRegion const* clip) override;
    /// The point moved to the current frame, against the strip's mask or picture.
    bool HitTest(Core::C2DPoint const& point) override;
    bool IsTransparent() const override { return m_strips.IsTransparent(m_currentStrip); }

    /// The owner fills it directly.
    CDynamicImageCatalog& GetStrips() { return m_strips; }
    /// Redraws unless both slots show the same picture.
    void SetCurrentImage(int strip);
    int GetCurrentImage() const { return m_currentStrip; }
    void SetFrame(int frame);
    int GetFrame() const { return m_currentFrame; }
    /// Frames of every strip; a count below 1 counts as 1. No redraw (the owner redraws).
    void SetFrameCount(int count) { m_frameCount = count; }
    int GetFrameCount() const { return m_frameCount; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    bool IsVertical() const { return m_vertical; }
    /// The size of one frame of the largest strip.
    void FitSizeToFrames();
    /// Where the current frame starts in the current strip.
    Core::C2DPoint GetFrameOffset() const;

private:
    int FrameCount() const { return m_frameCount > 0 ? m_frameCount : 1; }

    CDynamicImageCatalog m_strips;
    int m_frameCount = 1;
    bool m_vertical = true;
    int m_currentStrip = 0;
    int m_currentFrame = 0;
};

/// Shows one of several whole images, chosen by index.
class CMultiImageDrawer : public C2DGraphicsBase
{
public:
    CMultiImageDrawer() = default;

    void Draw(IDrawSurface& surface, ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const& point) override;
    bool IsTransparent() const override { return m_images.IsTransparent(m_currentImage); }

    CDynamicImageCatalog& GetImages() { return m_images; }
    /// Redraws the whole area on a new index (the pictures are not compared).
    void SetCurrentImage(int index);
    int GetCurrentImage() const { return m_currentImage; }
    /// The largest width and the largest height over all slots.
    Core::C2DSize GetMaxImageSize() const;
    void FitSizeToImages() { SetSizeImpl(GetMaxImageSize()); }

private:
    CDynamicImageCatalog m_images;
    int m_currentImage = 0;
};

} // namespace Orvex::Graphics
