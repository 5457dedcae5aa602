/*
 * Holds a view of translation, rotation and scale, and draws a scene through it with
 * fixed-function OpenGL. Setters, the wheel and drags change the view, request a redraw and,
 * except for scale, notify a change event. InitGL sets the projection and fixed state; DrawGL
 * builds the model-view matrix from the view and calls DrawScene, which a derived class can
 * replace. Drag reads the projection back from the context to relate mouse positions to the scene,
 * so it depends on what InitGL set up. Angles are stored in radians and cross the public interface
 * in degrees.
 */
#include "gui/opengl/COpenGLWidget.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "gui/IMouseEvent.h"
#include "gui/IMouseWheelEvent.h"
#include "gui/opengl/ViewTransform.h"

#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

namespace Orvex::GUI::OpenGL {

namespace {

double const kRadiansPerDegree = 0.017453292519943295;
float const kWheelStep = 0.3f;
float const kFineWheelStep = 0.03f;
float const kNearestZ = 0.0f;
float const kFarthestZ = -10.0f;

float ToRadians(float degrees) { return float(double(degrees) * kRadiansPerDegree); }

float ToDegrees(float radians) { return float(180.0 * double(radians) * (1.0 / M_PI)); }

// Emits three vertices, each with its own colour, which smooth shading blends across the face.
// Valid only between glBegin and glEnd.
void Triangle(float const (&a)[3], float const (&ca)[3], float const (&b)[3], float const (&cb)[3], float const (&c)[3],
              float const (&cc)[3])
{
    glColor3f(ca[0], ca[1], ca[2]);
    glVertex3f(a[0], a[1], a[2]);
    glColor3f(cb[0], cb[1], cb[2]);
    glVertex3f(b[0], b[1], b[2]);
    glColor3f(cc[0], cc[1], cc[2]);
    glVertex3f(c[0], c[1], c[2]);
}

// Draws four sides and no base. Each base corner has the same colour in both sides that meet
// there, so the blend runs on across the edges.
void Pyramid()
{
    float const apex[3] = {0, 1, 0}, red[3] = {1, 0, 0}, green[3] = {0, 1, 0}, blue[3] = {0, 0, 1};
    float const frontLeft[3] = {-1, -1, 1}, frontRight[3] = {1, -1, 1};
    float const backRight[3] = {1, -1, -1}, backLeft[3] = {-1, -1, -1};
    glBegin(GL_TRIANGLES);
    Triangle(apex, red, frontLeft, green, frontRight, blue);
    Triangle(apex, red, frontRight, blue, backRight, green);
    Triangle(apex, red, backRight, green, backLeft, blue);
    Triangle(apex, red, backLeft, blue, frontLeft, green);
    glEnd();
}

void Cube()
{
    glBegin(GL_QUADS);
    glColor3f(0, 1, 0); // top
    glVertex3f(1, 1, -1), glVertex3f(-1, 1, -1), glVertex3f(-1, 1, 1), glVertex3f(1, 1, 1);
    glColor3f(1, 0.5f, 0); // bottom
    glVertex3f(1, -1, 1), glVertex3f(-1, -1, 1), glVertex3f(-1, -1, -1), glVertex3f(1, -1, -1);
    glColor3f(1, 0, 0); // front
    glVertex3f(1, 1, 1), glVertex3f(-1, 1, 1), glVertex3f(-1, -1, 1), glVertex3f(1, -1, 1);
    glColor3f(1, 1, 0); // back
    glVertex3f(1, -1, -1), glVertex3f(-1, -1, -1), glVertex3f(-1, 1, -1), glVertex3f(1, 1, -1);
    glColor3f(0, 0, 1); // left
    glVertex3f(-1, 1, 1), glVertex3f(-1, 1, -1), glVertex3f(-1, -1, -1), glVertex3f(-1, -1, 1);
    glColor3f(1, 0, 1); // right
    glVertex3f(1, 1, -1), glVertex3f(1, 1, 1), glVertex3f(1, -1, 1), glVertex3f(1, -1, -1);
    glEnd();
}

} // namespace

COpenGLWidget::COpenGLWidget() : m_mouseTarget(*this, CWidget::GetMouseTarget()) {}

// The value is stored before the event, so listeners read the new one, and a listener that writes
// the same value back ends the chain at the comparison. NaN equals nothing, so it is stored and
// announced on each call.
void COpenGLWidget::SetComponent(float& component, float value, Core::CEventProvider& event)
{
    if (value == component)
        return;
    component = value;
    Invalidate();
    event.Notify();
}

void COpenGLWidget::SetTranslationX(float x) { SetComponent(m_tx, x, m_txChanged); }
void COpenGLWidget::SetTranslationY(float y) { SetComponent(m_ty, y, m_tyChanged); }
void COpenGLWidget::SetTranslationZ(float z) { SetComponent(m_tz, z, m_tzChanged); }

float COpenGLWidget::GetRotationX() const { return ToDegrees(m_rx); }
float COpenGLWidget::GetRotationY() const { return ToDegrees(m_ry); }
float COpenGLWidget::GetRotationZ() const { return ToDegrees(m_rz); }
// The comparison with the old value happens in radians, after rounding to float; 90 degrees is
// stored as about 1.5708, and the getter converts it back.
void COpenGLWidget::SetRotationX(float degrees) { SetComponent(m_rx, ToRadians(degrees), m_rxChanged); }
void COpenGLWidget::SetRotationY(float degrees) { SetComponent(m_ry, ToRadians(degrees), m_ryChanged); }
void COpenGLWidget::SetRotationZ(float degrees) { SetComponent(m_rz, ToRadians(degrees), m_rzChanged); }

void COpenGLWidget::SetScaleX(float x)
{
    if (x == m_sx)
        return;
    m_sx = x;
    Invalidate();
}

void COpenGLWidget::SetScaleY(float y)
{
    if (y == m_sy)
        return;
    m_sy = y;
    Invalidate();
}

void COpenGLWidget::SetScaleZ(float z)
{
    if (z == m_sz)
        return;
    m_sz = z;
    Invalidate();
}

// The default rotations take effect at the next ResetView; setting them neither redraws nor
// notifies.
void COpenGLWidget::SetDefaultRotationX(float degrees) { m_homeRx = ToRadians(degrees); }
void COpenGLWidget::SetDefaultRotationY(float degrees) { m_homeRy = ToRadians(degrees); }
void COpenGLWidget::SetDefaultRotationZ(float degrees) { m_homeRz = ToRadians(degrees); }

// All six values are in place before the first event, so a listener sees the complete new view.
// The events fire even for values that did not change, and the scale is left alone.
void COpenGLWidget::ResetView()
{
    m_rx = m_homeRx;
    m_ry = m_homeRy;
    m_rz = m_homeRz;
    m_tx = m_homeTx;
    m_ty = m_homeTy;
    m_tz = m_homeTz;
    Invalidate();
    for (Core::CEventProvider* event :
         {&m_txChanged, &m_tyChanged, &m_tzChanged, &m_rxChanged, &m_ryChanged, &m_rzChanged})
        event->Notify();
}

void COpenGLWidget::InitGL()
{
    Core::C2DSize const size = GetSize();
    glViewport(0, 0, size.width, size.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A view without height (or width) still gets a finite projection.
    float const aspect = size.width > 0 && size.height > 0 ? float(size.width) / float(size.height) : 1.0f;
    gluPerspective(45.0, double(aspect), double(0.1f), 100.0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Later matrix calls must act on the model-view matrix, not on the projection just set.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later fragment at the same depth draw over an earlier one.
    glDepthFunc(GL_LEQUAL);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_MULTISAMPLE); // without sample buffers (OSMesa) it does nothing
}

void COpenGLWidget::DrawGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The last matrix call acts on a vertex first: scale, then rotation, then translation. With
    // scale 2, no rotation and translation (0, 0, -5), the point (1, 0, 0) lands at (2, 0, -5).
    glTranslatef(m_tx, m_ty, m_tz);
    float rotation[16];
    MakeRotationMatrix(m_rx, m_ry, m_rz, rotation);
    glMultMatrixf(rotation);
    glScalef(m_sx, m_sy, m_sz);
    DrawScene();
    glPopMatrix();
}

void COpenGLWidget::DrawScene()
{
    glTranslatef(-1.5f, 0, 0);
    Pyramid();
    // Relative to the previous shift: -1.5 + 3 puts the cube at x 1.5. DrawGL's glPopMatrix undoes
    // both shifts.
    glTranslatef(3, 0, 0);
    Cube();
}

void COpenGLWidget::Wheel(int delta, bool fine)
{
    float const step = float(delta) * (fine ? kFineWheelStep : kWheelStep);
    // A positive delta moves the scene away: from -5, a delta of 2 gives -5.6, or -5.06 in fine
    // mode. The setter has no such limits, so a value of -20 set there jumps to -10 on a wheel
    // step of delta 1.
    float const z = std::clamp(m_tz - step, kFarthestZ, kNearestZ);
    if (z == m_tz)
        return;
    m_tz = z;
    Invalidate();
    m_tzChanged.Notify();
}

void COpenGLWidget::Drag(Core::C2DPoint from, Core::C2DPoint to, bool inPlane)
{
    Core::C2DSize const size = GetSize();
    if (size.width <= 1 || size.height <= 1)
        return;
    float const w = float(size.width), h = float(size.height);
    CProjection projection;
    {
        // The context is needed just for these reads; the block ends before any listener is
        // notified.
        CCurrentContext current(*this);
        if (current.Active())
        {
            glGetIntegerv(GL_VIEWPORT, projection.viewport);
            glGetDoublev(GL_PROJECTION_MATRIX, projection.matrix);
        }
    }
    if (inPlane)
    {
        // Both mouse positions are mapped at the depth of the current translation, so the shift is
        // measured where the scene's origin lies. The y difference is taken in the opposite sense
        // to x.
        C3DVector const a = PlanePoint(projection, from, m_tz);
        C3DVector const b = PlanePoint(projection, to, m_tz);
        SetTranslationX(m_tx + (b.x - a.x));
        SetTranslationY(m_ty + (a.y - b.y));
        return;
    }
    Core::C2DFloatPoint const centre = TrackballCentre(projection, {m_tx, m_ty, m_tz}, w, h);
    C3DVector const u = TrackballVector(from, centre, w, h);
    C3DVector const v = TrackballVector(to, centre, w, h);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    float const d = std::clamp(u.x * v.x + u.y * v.y + u.z * v.z, -1.0f, 1.0f);
    float const angle = std::acos(d) * 180.0f * float(1.0 / M_PI);
    // The cross product is the turning axis: u (0, 0, 1) and v (1, 0, 0) give a dot product of 0,
    // so 90 degrees, about the axis (0, 1, 0).
    C3DVector const axis{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    float const length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Parallel vectors give no axis to divide by. The negated comparison also turns away a NaN
    // length.
    if (!(length > kTrackballEpsilon))
        return;
    {
        CCurrentContext current(*this);
        if (current.Active())
        {
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glLoadIdentity();
            // Multiplied in before the stored rotation, so the new turn acts after it, about the
            // view's axes rather than the object's. The product is then split back into three
            // angles, the only form in which the rotation is kept.
            glRotatef(angle, axis.x / length, axis.y / length, axis.z / length);
            float rotation[16], m[16];
            MakeRotationMatrix(m_rx, m_ry, m_rz, rotation);
            glMultMatrixf(rotation);
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
            ExtractRotationAngles(m, m_rx, m_ry, m_rz);
            glPopMatrix();
        }
    }
    // The angles were written without their setters, so the redraw and events follow here, once
    // all three are final.
    Invalidate();
    m_rxChanged.Notify();
    m_ryChanged.Notify();
    m_rzChanged.Notify();
}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
    m_widget.m_capture.BeginCapture();
    m_lastPosition = event.GetPosition();
    m_dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(IMouseEvent const&)
{
    m_dragging = false;
    m_widget.m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(IMouseEvent const&)
{
    m_widget.m_capture.BeginCapture();
    m_widget.ResetView();
    m_widget.m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseDrag(IMouseEvent const& event)
{
    // Ignores drags that did not start with a left press on this widget, as no start position was
    // recorded for them.
    if (!m_dragging)
        return;
    Core::C2DPoint const p = event.GetPosition();
    bool const inPlane =
        event.IsModifierDown(kControlModifier) || (event.IsButtonDown(kLeftButton) && event.IsButtonDown(kRightButton));
    m_widget.Drag(m_lastPosition, p, inPlane);
    // Each event covers only its own step: positions 10, 14 and 20 give the moves 10 to 14 and 14
    // to 20.
    m_lastPosition = p;
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(IMouseWheelEvent const& event)
{
    m_widget.m_capture.BeginCapture();
    m_widget.Wheel(event.GetDelta(), event.IsModifierDown(kShiftModifier));
    m_widget.m_capture.EndCapture();
}

} // namespace Orvex::GUI::OpenGL
