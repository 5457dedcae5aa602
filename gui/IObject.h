#pragma once

#include "core/C2DPoint.h"
#include "core/IEnable.h"
#include "core/IEventProvider.h"
#include "core/TIArgEventProvider.h"
#include "core/I2DSize.h"

namespace Orvex::GUI {

class IEvent;

/// What every GUI object (native widget, light widget, window) shares. Positions are in the
/// parent's coordinates with the origin at the top-left, sizes in pixels.
class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize
{
public:
    /// The native window the object is in, or null.
    virtual void* GetNativeWindow() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    /// Visible, and no ancestor hidden.
    virtual bool IsShown() const = 0;
    virtual Core::IEventProvider& GetVisibleChangedEvent() = 0;
    virtual void SetPosition(Core::C2DPoint const& position) = 0;
    virtual void MoveBy(Core::C2DPoint const& offset) = 0;
    virtual Core::C2DPoint GetPosition() = 0;
    virtual void BringToFront() = 0;
    virtual bool IsTransparent() const = 0;
    virtual void SetFocus(bool focus) = 0;
    virtual bool IsFocused() const = 0;
    virtual Core::IEventProvider& GetFocusChangedEvent() = 0;
    /// 0 to 1.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityChangedEvent() = 0;
    /// Notified with every native call the object handled.
    virtual Core::TIArgEventProvider<IEvent const&>& GetEventNotifier() = 0;
};

} // namespace Orvex::GUI
