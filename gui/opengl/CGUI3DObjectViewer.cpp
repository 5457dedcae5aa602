/*
 * Links a root object's change event to the widget's Invalidate, so a change announced by the tree
 * requests a redraw, which reaches the root through DrawScene; the destructor cuts the link before
 * deleting the root.
 */
#include "gui/opengl/CGUI3DObjectViewer.h"

#include <cassert>

#include "core/IEventProvider.h"

namespace Orvex::GUI::OpenGL {

CGUI3DObjectViewer::CGUI3DObjectViewer(I3DObject* root) : m_root(root), m_refreshCommand(this, &IWidgetBase::Invalidate)
{
    assert(root != nullptr && "a 3D viewer draws a root object");
    m_root->GetChangedEvent().ConnectRef(m_refreshCommand);
}

CGUI3DObjectViewer::~CGUI3DObjectViewer()
{
    m_root->GetChangedEvent().Disconnect(&m_refreshCommand);
    m_root.reset();
}

void CGUI3DObjectViewer::DrawScene()
{
    if (m_root->IsVisible())
        m_root->Draw();
}

} // namespace Orvex::GUI::OpenGL
