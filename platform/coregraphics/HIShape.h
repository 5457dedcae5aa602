#pragma once
// The Carbon HIShape subset: exact regions made of rectangles, immutable or mutable. A shape
// is a list of disjoint rectangles; union and intersection are exact (no rounding to pixels).
// Every shape is an object of the runtime (CFRelease frees it).

#include <cstdint>

#include "platform/coregraphics/CoreGraphics.h"

struct OrvexHIShape;
typedef const struct OrvexHIShape* HIShapeRef;
typedef struct OrvexHIShape* HIMutableShapeRef;
typedef int32_t OSStatus;

enum : OSStatus
{
    noErr = 0,
    paramErr = -50,
};

extern "C" {

ORVEX_CF_EXPORT HIShapeRef HIShapeCreateEmpty(void);
/// The rectangle (standardised); an empty one gives an empty shape.
ORVEX_CF_EXPORT HIShapeRef HIShapeCreateWithRect(const CGRect* rect);
ORVEX_CF_EXPORT HIMutableShapeRef HIShapeCreateMutable(void);
ORVEX_CF_EXPORT HIMutableShapeRef HIShapeCreateMutableWithRect(const CGRect* rect);
ORVEX_CF_EXPORT HIMutableShapeRef HIShapeCreateMutableCopy(HIShapeRef shape);
/// result becomes shape1 united with shape2; result may be one of them. paramErr for a
/// result that is not mutable.
ORVEX_CF_EXPORT OSStatus HIShapeUnion(HIShapeRef shape1, HIShapeRef shape2, HIMutableShapeRef result);
/// result becomes the intersection of shape1 and shape2; result may be one of them.
ORVEX_CF_EXPORT OSStatus HIShapeIntersect(HIShapeRef shape1, HIShapeRef shape2, HIMutableShapeRef result);
ORVEX_CF_EXPORT OSStatus HIShapeOffset(HIMutableShapeRef shape, CGFloat dx, CGFloat dy);
/// Writes the bounding box to *bounds and returns bounds; (0, 0, 0, 0) for an empty shape.
ORVEX_CF_EXPORT CGRect* HIShapeGetBounds(HIShapeRef shape, CGRect* bounds);
ORVEX_CF_EXPORT Boolean HIShapeIsEmpty(HIShapeRef shape);

} // extern "C"
