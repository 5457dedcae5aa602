#pragma once

#include "core/C2DPoint.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CImageCatalog.h"
#include "widgets/gui/WidgetStateValues.h"

namespace Orvex::DataModel::Controls {
class IParamViewer;
}

namespace Orvex::DataModel::GUIWidgets {

/// The joystick's drawer: the thumb image of the current state, centred on the point that the
/// x and y positions give inside the area shrunk by the margins (y = 1 at the top). Only the
/// thumb is painted and hit. Redraws the old and the new thumb rectangle when a position or
/// the size changes, everything when the state or a margin does. The normal (state 1) image
/// gives the thumb's size in every state.
///
/// [main-thread] State and viewers are borrowed and outlive the drawer.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
    using TState = Core::TIConstValue<PushableWidget::EStateValue>;

    CImageJoystickGraphics(TState& state, Controls::IParamViewer* x, Controls::IParamViewer* y);
    ~CImageJoystickGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    /// The current state's image at the thumb, through its mask (threshold 0.2).
    bool HitTest(Core::C2DPoint const& point) override;
    bool IsTransparent() const override { return true; }

    /// The thumb image of a state slot (0 to 4), opaque or through its alpha channel.
    void SetStateImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask);
    void SetStateAlphaImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                            unsigned char opacity);
    /// Pixels kept free on each side of the travel; a change notifies the margins event and
    /// redraws everything.
    void SetHMargin(int margin);
    void SetVMargin(int margin);
    /// The thumb images by state.
    Graphics::CDynamicImageCatalog& GetImages() { return m_images; }
    int GetHMargin() const { return m_hMargin; }
    int GetVMargin() const { return m_vMargin; }
    Core::IEventProvider& GetMarginsChangedEvent() { return m_marginsChangedEvent; }

    /// The top-left corner of the thumb for the current positions and size.
    Core::C2DPoint GetThumbPosition() const;
    void MoveThumb();
    void RedrawAll();

private:
    Core::C2DSize ThumbSize() const { return m_images.GetImageSize(PushableWidget::kNormal); }

    Core::C2DPoint m_previous;
    Graphics::CDynamicImageCatalog m_images{5};
    TState& m_state;
    Controls::IParamViewer* m_x;
    Controls::IParamViewer* m_y;
    int m_hMargin = 0;
    int m_vMargin = 0;
    Core::TCommand<CImageJoystickGraphics> m_thumbCommand{this, &CImageJoystickGraphics::MoveThumb};
    Core::TCommand<CImageJoystickGraphics> m_redrawCommand{this, &CImageJoystickGraphics::RedrawAll};
    Core::CEventProvider m_marginsChangedEvent;
};

} // namespace Orvex::DataModel::GUIWidgets
