#pragma once

#include "core/CEventProvider.h"
#include "core/TArgEventProvider.h"
#include "core/I2DGraphics.h"

namespace Orvex::Graphics {

/// The base of every concrete drawer: the size, the size-changed event and the redraw event.
/// Draw, HitTest and IsTransparent stay for the drawer. A new drawer is 0 by 0 with no
/// listeners. GUI thread only; nothing is locked.
class C2DGraphicsBase : public I2DGraphics
{
public:
    C2DGraphicsBase() = default;
    C2DGraphicsBase(C2DGraphicsBase const&) = delete;
    C2DGraphicsBase& operator=(C2DGraphicsBase const&) = delete;
    ~C2DGraphicsBase() override = default;

    Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvent() override { return redrawEvent; }
    void SetSize(Core::C2DSize const& size) override { SetSizeImpl(size); }
    Core::C2DSize GetSize() const override { return GetSizeImpl(); }
    Core::IEventProvider& GetSizeChangedEvent() override { return GetSizeChangedEventImpl(); }

    /// Stores the size, negative sides as 0, and notifies the size-changed event once when it
    /// differs from the stored one. Never notifies the redraw event: a drawer whose picture
    /// depends on its size announces the repaint itself.
    void SetSizeImpl(Core::C2DSize const& size);
    Core::C2DSize GetSizeImpl() const { return size; }
    Core::CEventProvider& GetSizeChangedEventImpl() { return sizeChangedEvent; }

private:
    Core::C2DSize size;
    Core::CEventProvider sizeChangedEvent;

protected:
    // Declared last, so that it goes first: the redraw event, then the size-changed event.
    /// Derived drawers notify it with the area to paint again.
    Core::TArgEventProvider<Core::C2DRectangle const&> redrawEvent;
};

} // namespace Orvex::Graphics
