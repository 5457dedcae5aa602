#pragma once

#include "core/C2DRectangle.h"
#include "core/TCommand.h"
#include "core/TConstArgCommand.h"
#include "core/TIArgNotify.h"
#include "core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CMultiFilmStripDrawer.h"
#include "widgets/controls/IParamViewer.h"

namespace Orvex::DataModel::GUIWidgets {

/// What the knob's and the image meter's drawers share: one film strip per state slot, the
/// state value picking the strip and the viewer's position the frame,
/// frame = trunc(p x (frames - 1) + 0.5) in single precision. The frame count is also the
/// viewer's positions count, so a parameter moves in frame steps.
///
/// [main-thread] The viewer and the state are borrowed and must outlive the drawer.
template <class TStateValue, int kSlots>
class TParamFilmStripGraphics : public Graphics::C2DGraphicsBase
{
public:
    using TState = Core::TIConstValue<TStateValue>;

    /// Two frames, kSlots empty strips, vertical strips; shows the frame of the current
    /// position at once.
    TParamFilmStripGraphics(Controls::IParamViewer& viewer, TState& state);
    ~TParamFilmStripGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const& point) override;
    bool IsTransparent() const override;
    /// Negative sides become 0; the strip drawer takes the size first, then this drawer.
    void SetSize(Core::C2DSize const& size) override;

    /// Frames per strip and the viewer's positions count. A count below 1 counts as 1: there
    /// is no strip geometry without a frame.
    void SetImagesCount(int count);
    int GetImagesCount() const { return m_frameCount; }
    /// Frames stacked top to bottom (true, the default) or side by side. No redraw: set it
    /// before the images.
    void SetVerticalStrip(bool vertical) { m_stripDrawer.SetVertical(vertical); }
    /// The opaque strip of a state slot; mask: the hit-test mask, or null.
    void SetStateImage(int slot, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask);
    void SetStateAlphaImage(int slot, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                            unsigned char opacity);
    /// One frame of the largest strip becomes the size.
    void FitSizeToImages();
    /// Chooses frame and strip; the strip drawer redraws only what changed.
    void UpdateFrame();

    Graphics::CMultiFilmStripDrawer& GetStripDrawer() { return m_stripDrawer; }

private:
    using TRedrawForwarder =
        Core::TConstArgCommand<Core::TIArgNotify<Core::C2DRectangle const&>, Core::C2DRectangle const&>;

    Controls::IParamViewer& m_viewer;
    TState& m_state;
    Graphics::CMultiFilmStripDrawer m_stripDrawer;
    Core::TCommand<TParamFilmStripGraphics> m_updateCommand;
    TRedrawForwarder m_redrawForwarder;
    int m_frameCount = 2;
};

} // namespace Orvex::DataModel::GUIWidgets
