#pragma once

#include "core/I2WaysIterator.h"
#include "core/TValue.h"
#include "gui/IWidgetBase.h"

namespace Orvex::Graphics {
class I2DGraphics;
}

namespace Orvex::GUI {

class IInputManager;
class IKeyboardTarget;
class IMouseTarget;
class IWidget;

/// A window-less widget in a tree under one native widget (its host): positioned in its
/// parent's coordinates, sized by its graphics, drawn into the host's view. [main-thread]
class ILightWidget : public virtual IWidgetBase
{
public:
    /// The native widget hosting the tree; null when not attached.
    virtual IWidget* GetHostWidget() = 0;
    virtual IInputManager* GetInputManager() = 0;
    /// Called by the host on the root; both borrowed.
    virtual void AttachToHost(IWidget* host, IInputManager* inputManager) = 0;
    virtual ILightWidget* GetParent() = 0;
    /// Leaves the current parent and joins the new one (null: none).
    virtual void SetParent(ILightWidget* parent, bool owned) = 0;
    /// An owned child is deleted by this widget; a present child only gets the new flag.
    virtual void AddChild(ILightWidget* child, bool owned) = 0;
    /// Never deletes; true when the child was owned, false when it was not or was no child.
    virtual bool RemoveChild(ILightWidget* child) = 0;
    virtual void RemoveAllChildren() = 0;
    /// A new iterator over the children, first drawn first; the caller deletes it.
    virtual Containers::I2WaysIterator<ILightWidget>* CreateChildrenIterator() = 0;
    /// What the widget itself looks like.
    virtual Graphics::I2DGraphics* GetGraphics() = 0;
    virtual Graphics::I2DGraphics const* GetConstGraphics() const = 0;
    /// Draws the widget with all its children.
    virtual Graphics::I2DGraphics* GetRecursiveGraphics() = 0;
    virtual IKeyboardTarget* GetKeyboardTarget() = 0;
    virtual IMouseTarget* GetMouseTarget() = 0;
    virtual Core::TValue<EWidgetState>& GetState() = 0;
    virtual void SetBuffered(bool buffered) = 0;
    virtual bool IsBuffered() const = 0;
};

} // namespace Orvex::GUI
