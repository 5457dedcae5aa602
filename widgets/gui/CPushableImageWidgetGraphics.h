#pragma once

#include "core/C2DRectangle.h"
#include "core/TCommand.h"
#include "core/TConstArgCommand.h"
#include "core/TIArgNotify.h"
#include "core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CMultiFilmStripDrawer.h"
#include "widgets/gui/WidgetStateValues.h"

namespace Orvex::DataModel::GUIWidgets {

/// Shows one whole image per pushable state (toggle switches and action buttons): the state's
/// value picks the slot. An empty slot draws nothing and counts as transparent.
///
/// [main-thread] The state is borrowed and must outlive the drawer.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    using TState = Core::TIConstValue<PushableWidget::EStateValue>;

    explicit CPushableImageWidgetGraphics(TState& state);
    ~CPushableImageWidgetGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    /// Against the current image and its mask (threshold 0.2).
    bool HitTest(Core::C2DPoint const& point) override;
    bool IsTransparent() const override;

    /// An opaque image for the state slot (0 to 4); mask: the hit-test mask, or null.
    void SetStateImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask);
    /// An image drawn through its alpha channel with the opacity (0 to 255).
    void SetStateAlphaImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                            unsigned char opacity);
    /// The largest width and the largest height over the images become the size.
    void FitSizeToImages();
    /// Shows the state's current slot; redraws only when the slot changed.
    void UpdateImage();

    Graphics::CMultiImageDrawer& GetImageDrawer() { return m_imageDrawer; }

private:
    using TRedrawForwarder =
        Core::TConstArgCommand<Core::TIArgNotify<Core::C2DRectangle const&>, Core::C2DRectangle const&>;

    TState& m_state;
    Graphics::CMultiImageDrawer m_imageDrawer;
    Core::TCommand<CPushableImageWidgetGraphics> m_stateCommand;
    TRedrawForwarder m_redrawForwarder;
};

} // namespace Orvex::DataModel::GUIWidgets
