#pragma once
// A real OSMesa context for the OpenGL tests, drawing into a plain view of its own, and pixel
// reading from its buffer.

#include <GL/gl.h>

#include <cstdint>

#include "../NativeViewsSupport.h"
#include "gui/osx/OSXOpenGL.h"

namespace GLTest {

/// An RGBA colour read back from a buffer, 0 to 255 each.
struct CRGBA
{
    int r, g, b, a;
};

/// The colours are within tolerance of each other, component by component.
inline bool Near(CRGBA x, CRGBA y, int tolerance)
{
    auto close = [tolerance](int p, int q) { return p - q <= tolerance && q - p <= tolerance; };
    return close(x.r, y.r) && close(x.g, y.g) && close(x.b, y.b) && close(x.a, y.a);
}

/// A context bound to a width x height view and current for the life of the object, with the
/// viewport over the whole view, identity matrices and model-view matrix mode.
class CCurrentContext
{
public:
    CCurrentContext(int width, int height) : m_width(width), m_height(height)
    {
        m_view = m_views.View(NSMakeRect(0, 0, float(width), float(height)));
        m_context = Orvex::GUI::CreateOpenGLContext();
        Orvex::GUI::SetOpenGLContextView(m_context, m_view);
        Orvex::GUI::MakeOpenGLContextCurrent(m_context);
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ~CCurrentContext()
    {
        Orvex::GUI::ClearCurrentOpenGLContext();
        Orvex::GUI::DestroyOpenGLContext(m_context);
    }
    CCurrentContext(CCurrentContext const&) = delete;
    CCurrentContext& operator=(CCurrentContext const&) = delete;

    id Context() const { return m_context; }

    /// The pixel in column x and row y, rows counted from the top.
    CRGBA Pixel(int x, int y) const
    {
        glFinish();
        std::uint8_t p[4] = {};
        glReadPixels(x, m_height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

private:
    NativeViews::Fixture m_views;
    int m_width;
    int m_height;
    id m_view = nil;
    id m_context = nil;
};

/// Fills the axis-aligned square (x0, y0)-(x1, y1) at depth 0 in the current transform.
inline void Square(float x0, float y0, float x1, float y1)
{
    glBegin(GL_QUADS);
    glVertex3f(x0, y0, 0);
    glVertex3f(x1, y0, 0);
    glVertex3f(x1, y1, 0);
    glVertex3f(x0, y1, 0);
    glEnd();
}

} // namespace GLTest
