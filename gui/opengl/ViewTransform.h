#pragma once

#include "core/C2DFloatPoint.h"
#include "core/C2DPoint.h"

// The arithmetic of the OpenGL widget's view transform, its virtual trackball and its moves in
// the plane of the viewpoint. One convention throughout: the rotation R of three angles is
// written row by row and handed to GL, which reads columns, so the scene turns by the transpose
// of R; the trackball and the angle extraction read matrices the same way.

namespace Orvex::GUI::OpenGL {

/// A vector or point of 3D space.
struct C3DVector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

/// The projection and viewport read from GL, as GLU takes them. The identity and an empty
/// viewport until read.
struct CProjection
{
    double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int viewport[4] = {0, 0, 0, 0};
};

/// R = Rz(rz) * Ry(ry) * Rx(rx), angles in radians, each factor the right-handed rotation about
/// its axis for column vectors; its 16 values row by row (glMultMatrixf's argument).
void MakeRotationMatrix(float rx, float ry, float rz, float m[16]);

/// The angles (radians) from which MakeRotationMatrix rebuilds m: 16 floats as GL reads a
/// matrix back (m[k] in column k / 4, row k % 4). At the poles (m[8] exactly -1 or 1) only
/// rx - rz or rx + rz is fixed: rz is 0 there.
void ExtractRotationAngles(float const m[16], float& rx, float& ry, float& rz);

/// Where the trackball turns around, in view coordinates (top-left origin): (tx, ty, tz)
/// projected with the identity model matrix, or the middle of the view when the point cannot be
/// projected (it lies in the eye plane, as the initial tz = 0 does).
Core::C2DFloatPoint TrackballCentre(CProjection const& projection, C3DVector const& translation, float width,
                                    float height);

/// The unit vector of the virtual trackball under point q (view coordinates) around centre c,
/// for a width x height view (both above 1); (0, 0, 0) when it has no length.
C3DVector TrackballVector(Core::C2DPoint q, Core::C2DFloatPoint c, float width, float height);

/// The point of the plane z = planeZ under window point q (taken as it is, not flipped): the
/// line between q unprojected at depth 0 and at depth 1, cut by the plane; (0, 0, planeZ) when
/// the line runs along the plane or the projection cannot be inverted.
C3DVector PlanePoint(CProjection const& projection, Core::C2DPoint q, float planeZ);

/// Below this length the trackball's vectors and rotation axes count as zero.
inline constexpr float kTrackballEpsilon = 4.37114e-05f;

} // namespace Orvex::GUI::OpenGL
