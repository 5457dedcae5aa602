/*
 * Converts angles to the matrix handed to GL and back, and maps mouse positions into camera space.
 * No state is kept: callers pass in the projection and viewport. TrackballCentre supplies the
 * point that TrackballVector measures from, while PlanePoint follows the line of sight through a
 * pixel to a plane.
 */
#include "gui/opengl/ViewTransform.h"

#include <GL/glu.h>

#include <cmath>

namespace Orvex::GUI::OpenGL {

namespace {

double const kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

// With only rz = 90 degrees the first four values are 0, -1, 0, 0; GL takes them as its first
// column, so the x axis turns to -y.
void MakeRotationMatrix(float rx, float ry, float rz, float m[16])
{
    float const ca = std::cos(rx), sa = std::sin(rx);
    float const cb = std::cos(ry), sb = std::sin(ry);
    float const cc = std::cos(rz), sc = std::sin(rz);
    // clang-format off
    float const rows[16] = {cc * cb, cc * sb * sa - sc * ca, cc * sb * ca + sc * sa, 0,
                            sc * cb, sc * sb * sa + cc * ca, sc * sb * ca - cc * sa, 0,
                            -sb,     cb * sa,                cb * ca,                0,
                            0,       0,                      0,                      1};
    // clang-format on
    for (int k = 0; k < 16; ++k)
        m[k] = rows[k];
}

void ExtractRotationAngles(float const m[16], float& rx, float& ry, float& rz)
{
    ry = -std::asin(m[8]);
    // For ry = 90, rx = 50 and rz = 20 degrees, m[1] is sin 30 and m[2] is cos 30, so rx comes
    // back as 30 and rz as 0.
    if (m[8] == 1.0f || m[8] == -1.0f)
    {
        // The first row of R is (0, sb * sin(rx), sb * cos(rx)) once rz is 0, with sb = -m[8].
        rx = std::atan2(-m[8] * m[1], -m[8] * m[2]);
        rz = 0.0f;
        return;
    }
    float const s = std::cos(ry) >= 0.0f ? 1.0f : -1.0f;
    // Both arguments carry the factor cos(ry), which cancels in atan2.
    rx = std::atan2(s * m[9], s * m[10]);
    rz = std::atan2(s * m[4], s * m[0]);
}

Core::C2DFloatPoint TrackballCentre(CProjection const& projection, C3DVector const& translation, float width,
                                    float height)
{
    double x = 0, y = 0, z = 0;
    if (gluProject(translation.x, translation.y, translation.z, kIdentity, projection.matrix, projection.viewport, &x,
                   &y, &z) != GL_TRUE)
        return {width / 2.0f, height / 2.0f};
    // GLU counts y from the bottom: 300 in a view 400 high is 100 from the top.
    return {float(x), height - float(y)};
}

C3DVector TrackballVector(Core::C2DPoint q, Core::C2DFloatPoint c, float width, float height)
{
    C3DVector v;
    v.x = 2.0f * (float(q.x) - c.x) / (width - 1.0f);
    v.y = -2.0f * (float(q.y) - c.y) / (height - 1.0f);
    // Outside the unit circle z is 0 and the division by the length pulls the point back to the
    // rim: (1.2, 1.6) becomes (0.6, 0.8).
    float const rest = 1.0f - v.x * v.x - v.y * v.y;
    v.z = rest > 0.0f ? std::sqrt(rest) : 0.0f;
    float const length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // The negated test also catches a NaN length.
    if (!(length > kTrackballEpsilon))
        return {};
    v.x /= length;
    v.y /= length;
    v.z /= length;
    return v;
}

C3DVector PlanePoint(CProjection const& projection, Core::C2DPoint q, float planeZ)
{
    double nx = 0, ny = 0, nz = 0, fx = 0, fy = 0, fz = 0;
    if (gluUnProject(q.x, q.y, 0.0, kIdentity, projection.matrix, projection.viewport, &nx, &ny, &nz) != GL_TRUE ||
        gluUnProject(q.x, q.y, 1.0, kIdentity, projection.matrix, projection.viewport, &fx, &fy, &fz) != GL_TRUE)
        return {0.0f, 0.0f, planeZ};
    C3DVector const n{float(nx), float(ny), float(nz)}, f{float(fx), float(fy), float(fz)};
    if (n.z == f.z)
        return {0.0f, 0.0f, planeZ};
    // n.z = -1, f.z = -101 and planeZ = -11 give t = 0.1. t is not clamped, so a plane outside the
    // depth range extends the line.
    float const t = (n.z - planeZ) / (n.z - f.z);
    return {n.x + t * (f.x - n.x), n.y + t * (f.y - n.y), planeZ};
}

} // namespace Orvex::GUI::OpenGL
