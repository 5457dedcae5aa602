#pragma once

#include <GL/gl.h>

namespace Orvex::DataModel::GUIWidgets {

/// The OpenGL calls the 3D plot objects draw with: immediate mode, and client vertex and colour
/// arrays drawn by index. The default instance passes them to the current OpenGL context; tests
/// put a recorder in its place.
class IPlotGL
{
public:
    virtual void PolygonMode(GLenum face, GLenum mode) = 0;
    virtual void Begin(GLenum mode) = 0;
    virtual void End() = 0;
    virtual void Color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) = 0;
    virtual void Vertex3f(GLfloat x, GLfloat y, GLfloat z) = 0;
    virtual void EnableClientState(GLenum array) = 0;
    virtual void DisableClientState(GLenum array) = 0;
    /// The arrays are read when drawn: they must stay until then.
    virtual void VertexPointer(GLint size, GLenum type, GLsizei stride, void const* pointer) = 0;
    virtual void ColorPointer(GLint size, GLenum type, GLsizei stride, void const* pointer) = 0;
    virtual void DrawElements(GLenum mode, GLsizei count, GLenum type, void const* indices) = 0;
    virtual ~IPlotGL() = default;
};

/// The instance in use. [main-thread]
IPlotGL& PlotGL();
/// Replaces it (borrowed; null puts the OpenGL one back); returns the previous one.
IPlotGL* SetPlotGL(IPlotGL* gl);

} // namespace Orvex::DataModel::GUIWidgets
