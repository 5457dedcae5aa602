/*
 * Routes the plot objects' drawing calls to OpenGL through one replaceable instance. Callers fetch
 * it with PlotGL(), and each default method hands its arguments unchanged to the matching gl
 * function, so a context must be current. SetPlotGL() switches the target for all later PlotGL()
 * calls.
 */
#include "widgets/opengl/PlotGL.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

class COpenGL : public IPlotGL
{
public:
    void PolygonMode(GLenum face, GLenum mode) override { glPolygonMode(face, mode); }
    void Begin(GLenum mode) override { glBegin(mode); }
    void End() override { glEnd(); }
    void Color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override { glColor4f(r, g, b, a); }
    void Vertex3f(GLfloat x, GLfloat y, GLfloat z) override { glVertex3f(x, y, z); }
    void EnableClientState(GLenum array) override { glEnableClientState(array); }
    void DisableClientState(GLenum array) override { glDisableClientState(array); }
    void VertexPointer(GLint size, GLenum type, GLsizei stride, void const* pointer) override
    {
        glVertexPointer(size, type, stride, pointer);
    }
    void ColorPointer(GLint size, GLenum type, GLsizei stride, void const* pointer) override
    {
        glColorPointer(size, type, stride, pointer);
    }
    void DrawElements(GLenum mode, GLsizei count, GLenum type, void const* indices) override
    {
        glDrawElements(mode, count, type, indices);
    }
};

COpenGL g_openGL;
IPlotGL* g_current = &g_openGL;

} // namespace

IPlotGL& PlotGL() { return *g_current; }

IPlotGL* SetPlotGL(IPlotGL* gl)
{
    IPlotGL* previous = g_current;
    // Null selects g_openGL, so g_current is never null and PlotGL() can dereference it unchecked.
    // Handing the returned pointer back later restores the earlier instance.
    g_current = gl != nullptr ? gl : &g_openGL;
    return previous;
}

} // namespace Orvex::DataModel::GUIWidgets
