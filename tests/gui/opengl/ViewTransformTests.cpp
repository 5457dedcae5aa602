/*
 * Checks the maths that turns a scene and maps the mouse into it, partly against matrices read
 * back from GL. Rotation matrices are written row by row, go through ThroughGL into the modelview
 * matrix, and are then turned back into angles. Camera supplies the projection and viewport for
 * the trackball centre and plane point tests. Tests that call either helper first hold a
 * GLTest::CCurrentContext, because GL calls need a current context; the pole, trackball vector and
 * singular projection tests work on plain numbers.
 */
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cmath>

#include "GLTestSupport.h"
#include "gui/opengl/ViewTransform.h"

using namespace Orvex::GUI::OpenGL;
using Orvex::Core::C2DFloatPoint;
using Orvex::Core::C2DPoint;

namespace {

float const kPi = 3.14159265358979f;

/// The matrix GL holds after multiplying the identity by the rows of R, read back.
void ThroughGL(float const rows[16], float out[16])
{
    // glMultMatrixf and glGetFloatv share the column-major layout, so the sixteen numbers come
    // back in the same places. Only their meaning changes: rows[1], row 0 column 1 of R, is row 1
    // column 0 for GL.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMultMatrixf(rows);
    glGetFloatv(GL_MODELVIEW_MATRIX, out);
}

/// The projection of a width x height view with the widget's camera (45 degrees, 0.1 to 100).
CProjection Camera(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The height must not be zero, as it divides the width. The float division and 0.1f keep
    // single-precision rounding in the arguments.
    gluPerspective(45.0, double(float(width) / float(height)), double(0.1f), 100.0);
    CProjection p;
    glGetDoublev(GL_PROJECTION_MATRIX, p.matrix);
    glGetIntegerv(GL_VIEWPORT, p.viewport);
    // Leaves the modelview matrix selected, so that later matrix calls do not change the
    // projection.
    glMatrixMode(GL_MODELVIEW);
    return p;
}

} // namespace

TEST(ViewTransform, GLTurnsTheSceneByTheTransposeOfTheRotationWrittenRowByRow)
{
    GLTest::CCurrentContext gl(1, 1);
    float rows[16], m[16];
    MakeRotationMatrix(0, 0, kPi / 2, rows); // R turns x into y
    ThroughGL(rows, m);
    // The x axis (the first column of the GL matrix) goes to -y.
    EXPECT_NEAR(0.0f, m[0], 1e-6f);
    // rows[1] is -sin(90 degrees) = -1, which GL reads as the y entry of its first column.
    EXPECT_NEAR(-1.0f, m[1], 1e-6f);
    EXPECT_NEAR(0.0f, m[2], 1e-6f);
}

// Here ry stays strictly between -90 and 90 degrees, away from the poles. At ry = 1.57 the
// elements carrying rx and rz shrink by cos(ry), about 0.0008, so a rounding error of 6e-8 grows
// to about 7.5e-5, still within the 2e-4 allowed.
TEST(ViewTransform, TheAnglesExtractedFromTheMatrixGLHoldsAreTheAnglesItWasBuiltFrom)
{
    GLTest::CCurrentContext gl(1, 1);
    const struct
    {
        float rx, ry, rz;
    } cases[] = {
        {0, 0, 0},           {0.5f, 0, 0},         {0, 0.5f, 0},         {0, 0, 0.5f},         {0.3f, -0.7f, 1.1f},
        {-2.5f, 1.2f, 3.0f}, {3.1f, -1.5f, -3.1f}, {1.0f, 1.57f, -0.4f}, {-1.7f, 0.01f, 2.2f},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(testing::Message() << row.rx << ", " << row.ry << ", " << row.rz);
        // 9 is no angle of the table, so an output left unwritten fails.
        float rows[16], m[16], rx = 9, ry = 9, rz = 9;
        MakeRotationMatrix(row.rx, row.ry, row.rz, rows);
        ThroughGL(rows, m);
        ExtractRotationAngles(m, rx, ry, rz);
        EXPECT_NEAR(row.rx, rx, 2e-4f);
        EXPECT_NEAR(row.ry, ry, 2e-4f);
        EXPECT_NEAR(row.rz, rz, 2e-4f);
    }
}

// With ry at a quarter turn, only a combination of rx and rz shows in the matrix. Many pairs then
// give the same matrix, so the rebuilt matrix is compared and not the angles.
TEST(ViewTransform, AtThePolesTheExtractedAnglesWithRzZeroRebuildTheMatrix)
{
    const struct
    {
        float rx, ry, rz;
        float m8;
    } cases[] = {
        {0.4f, kPi / 2, 0.9f, -1.0f},
        {-2.0f, kPi / 2, 1.5f, -1.0f},
        {0.4f, -kPi / 2, 0.9f, 1.0f},
        {3.0f, -kPi / 2, 2.0f, 1.0f},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(testing::Message() << row.rx << ", " << row.ry << ", " << row.rz);
        float m[16], rebuilt[16], rx = 9, ry = 9, rz = 9;
        MakeRotationMatrix(row.rx, row.ry, row.rz, m);
        // m[8] is -sin(ry); it must be exactly -1 or 1, or the row would not sit at a pole.
        ASSERT_EQ(row.m8, m[8]);
        ExtractRotationAngles(m, rx, ry, rz);
        EXPECT_EQ(0.0f, rz);
        MakeRotationMatrix(rx, ry, rz, rebuilt);
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(m[k], rebuilt[k], 1e-5f) << "element " << k;
    }
}

TEST(ViewTransform, TheTrackballCentreIsTheProjectedTranslationOrTheMiddleWhenItCannotBeProjected)
{
    GLTest::CCurrentContext gl(1, 1);
    const CProjection camera = Camera(64, 64);
    const struct
    {
        const char* name;
        C3DVector translation;
        float x, y; // expected, or below / above the middle with -1 / +1 offsets checked by sign
        int xSide, ySide;
    } cases[] = {
        {"on the view axis", {0, 0, -6}, 32, 32, 0, 0},
        // A point in the eye plane has no projection: the initial translation (0, 0, 0).
        {"in the eye plane", {0, 0, 0}, 32, 32, 0, 0},
        {"in the eye plane, off the axis", {2, -1, 0}, 32, 32, 0, 0},
        {"right of the axis", {1, 0, -6}, 0, 32, +1, 0},
        {"above the axis (smaller view y)", {0, 1, -6}, 32, 0, 0, -1},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        const C2DFloatPoint c = TrackballCentre(camera, row.translation, 64, 64);
        // An infinite coordinate could pass the EXPECT_GT checks below, so finiteness is settled
        // first.
        ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
        // One unit sideways at distance 6 is about 12.9 pixels, which puts x near 44.9. Where a
        // side is given, the 0 in the row's x is a filler and is not compared.
        if (row.xSide == 0)
            EXPECT_NEAR(row.x, c.x, 1e-3f);
        else
            EXPECT_GT(row.xSide * (c.x - 32), 1.0f);
        if (row.ySide == 0)
            EXPECT_NEAR(row.y, c.y, 1e-3f);
        else
            EXPECT_GT(row.ySide * (c.y - 32), 1.0f);
    }
}

TEST(ViewTransform, TrackballVectorsAreUnitVectorsOnTheBallOrItsRim)
{
    const C2DFloatPoint centre(32, 32);
    const float r = 1.0f / std::sqrt(2.0f);
    const struct
    {
        const char* name;
        C2DPoint q;
        C3DVector v;
    } cases[] = {
        {"the centre", {32, 32}, {0, 0, 1}},
        {"near the right rim", {63, 32}, {0.9841f, 0, 0.1775f}}, // x = 2 * 31 / 63
        {"beyond the rim", {200, 32}, {1, 0, 0}},
        {"upward is +y", {32, 0}, {0, 1, 0}},
        {"a diagonal beyond the rim", {200, -136}, {r, r, 0}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        const C3DVector v = TrackballVector(row.q, centre, 64, 64);
        EXPECT_NEAR(row.v.x, v.x, 2e-2f);
        EXPECT_NEAR(row.v.y, v.y, 2e-2f);
        EXPECT_NEAR(row.v.z, v.z, 2e-2f);
        // The direction may be off by 2e-2, the length only by 1e-5: a vector that points the
        // right way but is not normalised fails here.
        EXPECT_NEAR(1.0f, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1e-5f);
    }
}

TEST(ViewTransform, PlanePointsFollowTheMouseAcrossThePlaneOfTheTranslation)
{
    GLTest::CCurrentContext gl(1, 1);
    const CProjection camera = Camera(64, 64);
    // At distance 6 the view is 2 * 6 * tan(22.5 degrees) = 4.97 units across 64 pixels.
    const float perPixel = float(2 * 6 * std::tan(22.5 * 3.141592653589793 / 180) / 64);
    const C3DVector middle = PlanePoint(camera, {32, 32}, -6);
    EXPECT_NEAR(0.0f, middle.x, 1e-4f);
    EXPECT_NEAR(0.0f, middle.y, 1e-4f);
    EXPECT_EQ(-6.0f, middle.z);
    const C3DVector right = PlanePoint(camera, {48, 32}, -6);
    // 16 pixels of about 0.0777 units each make about 1.243 units.
    EXPECT_NEAR(16 * perPixel, right.x - middle.x, 1e-3f);
    EXPECT_NEAR(0.0f, right.y - middle.y, 1e-4f);
    // The point is not flipped: a larger view y (further down) is a larger GL y.
    const C3DVector lower = PlanePoint(camera, {32, 40}, -6);
    EXPECT_NEAR(8 * perPixel, lower.y - middle.y, 1e-3f);
}

TEST(ViewTransform, APlanePointOfAProjectionThatCannotBeInvertedIsTheOriginOfThePlane)
{
    CProjection singular;
    for (double& v : singular.matrix)
        v = 0;
    singular.viewport[2] = singular.viewport[3] = 64;
    // A zero matrix has no inverse. The mouse position is not zero, so its coordinates leaking
    // into the result would show.
    const C3DVector p = PlanePoint(singular, {10, 20}, -3);
    EXPECT_EQ(0.0f, p.x);
    EXPECT_EQ(0.0f, p.y);
    EXPECT_EQ(-3.0f, p.z);
}
