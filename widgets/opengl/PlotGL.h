#pragma once

#include <GL/gl.h>

namespace Orvex::DataModel::GUIWidgets {

/// The immediate-mode calls the 3D plot objects draw with. The default instance passes them to
/// the current OpenGL context; tests put a recorder in its place.
class IPlotGL
{
public:
    virtual void PolygonMode(GLenum face, GLenum mode) = 0;
    virtual void Begin(GLenum mode) = 0;
    virtual void End() = 0;
    virtual void Color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) = 0;
    virtual void Vertex3f(GLfloat x, GLfloat y, GLfloat z) = 0;
    virtual ~IPlotGL() = default;
};

/// The instance in use. [main-thread]
IPlotGL& PlotGL();
/// Replaces it (borrowed; null puts the OpenGL one back); returns the previous one.
IPlotGL* SetPlotGL(IPlotGL* gl);

} // namespace Orvex::DataModel::GUIWidgets
