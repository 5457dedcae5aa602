#pragma once

namespace Orvex::Core {
class IEventProvider;
}

namespace Orvex::GUI::OpenGL {

/// A node of the tree of 3D objects that a 3D viewer draws: it draws itself and its children
/// with immediate-mode OpenGL inside the current model-view transform. [main-thread]
class I3DObject
{
public:
    /// Hidden objects are not drawn (their parent, or the viewer for the root, skips them).
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    /// Alpha, 0 to 1, of what the object itself draws.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    /// The translation applied before the content and the children are drawn.
    virtual void SetPosition(float x, float y, float z) = 0;
    /// Draws the object and its visible children; needs a current GL context in model-view
    /// matrix mode and leaves the model-view stack as it found it.
    virtual void Draw() = 0;
    /// Takes ownership of child (not null) and draws it after the content and earlier children.
    virtual void AddChild(I3DObject* child) = 0;
    /// Deletes child when it is one of this object's own children; nothing otherwise.
    virtual void RemoveChild(I3DObject* child) = 0;
    /// Notified when anything the object draws changed while the object was visible, and at
    /// every visibility change.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    virtual ~I3DObject() = default;
};

} // namespace Orvex::GUI::OpenGL
