// Rectangles and affine transforms.

#include <cmath>

#include "platform/coregraphics/CoreGraphics.h"

namespace {

// Reads rectangle edges and builds, combines, inverts and applies affine transforms, all by value
// with no changing shared state. The edge getters first turn a negative size into a positive one,
// so x 10 with width -4 reads as 6 to 10. Translate, scale and rotate each make a simple transform
// and hand it to the concatenation as the first step, so they act in the input space of the
// transform they extend.
CGRect Standard(CGRect r)
{
    if (r.size.width < 0)
    {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0)
    {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

} // namespace

extern "C" {

const CGAffineTransform CGAffineTransformIdentity = {1, 0, 0, 1, 0, 0};
const CGRect CGRectZero = {{0, 0}, {0, 0}};

CGFloat CGRectGetMinX(CGRect rect) { return Standard(rect).origin.x; }
CGFloat CGRectGetMaxX(CGRect rect) { return Standard(rect).origin.x + Standard(rect).size.width; }
CGFloat CGRectGetMinY(CGRect rect) { return Standard(rect).origin.y; }
CGFloat CGRectGetMaxY(CGRect rect) { return Standard(rect).origin.y + Standard(rect).size.height; }
// Needs no standardising: flipping the sign of a nonzero side cannot make it zero.
bool CGRectIsEmpty(CGRect rect) { return rect.size.width == 0 || rect.size.height == 0; }

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty)
{
    return CGAffineTransform{a, b, c, d, tx, ty};
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) { return {1, 0, 0, 1, tx, ty}; }

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }

CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle)
{
    const CGFloat c = std::cos(angle);
    const CGFloat s = std::sin(angle);
    return {c, s, -s, c, 0, 0};
}

CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2)
{
    return {t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,           t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty)
{
    // The new step runs before t: translating a scale of 2 by 3 gives tx = 3 * 2 = 6.
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy)
{
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle)
{
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CGAffineTransform CGAffineTransformInvert(CGAffineTransform t)
{
    const CGFloat det = t.a * t.d - t.b * t.c;
    // The test is exact, so a tiny nonzero determinant still divides. The caller gets no other
    // sign that t came back unchanged.
    if (det == 0)
        return t;
    const CGFloat a = t.d / det, b = -t.b / det, c = -t.c / det, d = t.a / det;
    // The old translation goes through the inverted matrix and is negated: scale 2 with tx 6 gives
    // 0.5 and -3, so 1 maps to 8 and back to 1.
    return {a, b, c, d, -(t.tx * a + t.ty * c), -(t.tx * b + t.ty * d)};
}

bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2)
{
    // Exact float comparison without tolerance; a NaN in either transform makes them unequal.
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t)
{
    return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

} // extern "C"
