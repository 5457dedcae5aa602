#pragma once

#include <memory>

#include "core/TCommand.h"
#include "gui/opengl/COpenGLWidget.h"
#include "gui/opengl/I3DObject.h"

namespace Orvex::GUI::OpenGL {

/// The OpenGL widget whose scene is a tree of 3D objects: it owns the root, draws it inside the
/// view transform while it is visible, and redraws whenever the tree announces a change.
/// [main-thread]; the root's changed event must be notified on that thread.
class CGUI3DObjectViewer : public COpenGLWidget
{
public:
    /// Takes ownership of root (not null) for the viewer's life.
    explicit CGUI3DObjectViewer(I3DObject* root);
    /// Stops following the root, then deletes it.
    ~CGUI3DObjectViewer() override;

    /// The root's Draw when it is visible; nothing otherwise.
    void DrawScene() override;
    I3DObject& GetRoot() { return *m_root; }

private:
    std::unique_ptr<I3DObject> m_root;
    Core::TCommand<IWidgetBase> m_refreshCommand;
};

} // namespace Orvex::GUI::OpenGL
