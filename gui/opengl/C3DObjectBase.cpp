/*
 * Keeps a tree of owned 3D objects, draws it recursively and passes change notices upwards. A
 * child's event runs NotifyChanged in its parent, which notifies its own event only while visible,
 * so a change below a hidden object stops there. Connections are cut before a child is deleted.
 */
#include "gui/opengl/C3DObjectBase.h"

#include <GL/gl.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Orvex::GUI::OpenGL {

C3DObjectBase::C3DObjectBase() : m_childChangedCommand(this, &C3DObjectBase::NotifyChanged) {}

C3DObjectBase::~C3DObjectBase()
{
    for (std::unique_ptr<I3DObject>& child : m_children)
    {
        child->GetChangedEvent().Disconnect(&m_childChangedCommand);
        child.reset();
    }
}

void C3DObjectBase::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Notifies directly: NotifyChanged would swallow the notice of hiding, since the flag is
    // already false.
    m_changedEvent.Notify();
}

void C3DObjectBase::SetOpacity(float opacity)
{
    if (std::isnan(opacity) || opacity == m_opacity)
        return;
    m_opacity = opacity;
    NotifyChanged();
}

void C3DObjectBase::SetPosition(float x, float y, float z)
{
    m_x = x;
    m_y = y;
    m_z = z;
    m_changedEvent.Notify();
}

void C3DObjectBase::Draw()
{
    glPushMatrix();
    // Stays in force for the children too: a child at x 1 in an object at x 2 is drawn at x 3.
    glTranslatef(m_x, m_y, m_z);
    DrawContent();
    for (std::unique_ptr<I3DObject> const& child : m_children)
        if (child->IsVisible())
            child->Draw();
    glPopMatrix();
}

void C3DObjectBase::AddChild(I3DObject* child)
{
    // The child must not be in a tree already, as each entry deletes its object.
    assert(child != nullptr && child != this && "a 3D object takes a new child of its own");
    child->GetChangedEvent().ConnectRef(m_childChangedCommand);
    m_children.emplace_back(child);
    m_changedEvent.Notify();
}

void C3DObjectBase::RemoveChild(I3DObject* child)
{
    auto found = std::find_if(m_children.begin(), m_children.end(),
                              [child](std::unique_ptr<I3DObject> const& own) { return own.get() == child; });
    if (found == m_children.end())
        return;
    child->GetChangedEvent().Disconnect(&m_childChangedCommand);
    // Deletes the child, so the caller's pointer is dead from here on.
    m_children.erase(found);
    m_changedEvent.Notify();
}

void C3DObjectBase::NotifyChanged()
{
    if (m_visible)
        m_changedEvent.Notify();
}

} // namespace Orvex::GUI::OpenGL
