#pragma once

#include "core/I2WaysIterator.h"
#include "gui/ISystemObject.h"
#include "gui/IWidgetBase.h"

namespace Orvex::GUI {

/// A widget backed by a native view.
class IWidget : public virtual IWidgetBase, public virtual ISystemObject
{
public:
    /// The NSView, or null before creation and after destruction.
    virtual void* GetNativeView() = 0;
    virtual void UpdateNative(Core::C2DRectangle const& rectangle, bool flag) = 0;
    /// The widget of the superview; null for a window's content view or a view without one.
    virtual IWidget* GetParent() = 0;
    virtual void SetParent(IWidget& parent) = 0;
    /// A new iterator over the child widgets, back to front; the caller deletes it.
    virtual Containers::I2WaysIterator<IWidget*>* CreateChildrenIterator() = 0;
    virtual void PlaceAbove(IWidget& sibling) = 0;
    /// Below all its siblings.
    virtual void SendToBack() = 0;
    virtual bool CanBecomeKeyView() const = 0;
    virtual void SetCanBecomeKeyView(bool can) = 0;
    virtual Core::C2DPoint GetNativePositionInWindow() = 0;
    virtual Core::C2DPoint GetScreenPosition() = 0;
    virtual void OnCreated() = 0;
    virtual void SetOffscreenMode(int mode) = 0;
    virtual void SetAsyncRedraw(bool async) = 0;
};

} // namespace Orvex::GUI
