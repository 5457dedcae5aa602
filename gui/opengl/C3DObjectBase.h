#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "gui/opengl/I3DObject.h"

namespace Orvex::GUI::OpenGL {

/// The common part of every 3D object: visibility, opacity, position, owned children and the
/// change event that carries a change up the tree through visible ancestors. A derived class
/// draws its own content in DrawContent. [main-thread]
class C3DObjectBase : public I3DObject
{
public:
    C3DObjectBase();
    /// Disconnects from each child's change event, then deletes the children.
    ~C3DObjectBase() override;
    C3DObjectBase(C3DObjectBase const&) = delete;
    C3DObjectBase& operator=(C3DObjectBase const&) = delete;

    /// Notifies when the flag changes, in both directions.
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_visible; }
    /// Stores a changed value (NaN counts as unchanged); notifies only while visible.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    /// Stores the three coordinates and notifies.
    void SetPosition(float x, float y, float z) override;
    /// Push, translate by the position, the content, each visible child in insertion order, pop.
    void Draw() override;
    /// Connects to the child's change event and notifies.
    void AddChild(I3DObject* child) override;
    /// Disconnects from the child's change event, deletes it and notifies.
    void RemoveChild(I3DObject* child) override;
    Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }
    std::size_t GetChildCount() const { return m_children.size(); }
    /// In insertion order; index below GetChildCount.
    I3DObject& GetChild(std::size_t index) const { return *m_children[index]; }

    /// The object's own drawing, in its coordinates (the position already applied).
    virtual void DrawContent() = 0;

protected:
    /// Notifies the change event while visible; what a child's change runs.
    void NotifyChanged();
    /// Connected to what else should reach NotifyChanged (a viewer's changed event, say).
    Core::ICommand& ChildChangedCommand() { return m_childChangedCommand; }

private:
    Core::TCommand<C3DObjectBase> m_childChangedCommand;
    float m_opacity = 1.0f;
    bool m_visible = true;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
    Core::CEventProvider m_changedEvent;
    std::vector<std::unique_ptr<I3DObject>> m_children;
};

} // namespace Orvex::GUI::OpenGL
