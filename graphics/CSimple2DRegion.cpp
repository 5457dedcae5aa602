/*
 * Wraps a mutable HIShape as a region that can be cut, extended, moved and measured in integer
 * rectangles. Each operation turns its rectangle into a temporary shape, combines it with the held
 * one and releases the temporary. A region without a shape reports itself as empty and ignores
 * every change.
 */
#include "graphics/CSimple2DRegion.h"

#include "graphics/FloatToInt.h"

namespace Orvex::Graphics {

namespace {

CGRect RectOf(Core::C2DRectangle const& r)
{
    return CGRectMake(CGFloat(r.x), CGFloat(r.y), CGFloat(r.width), CGFloat(r.height));
}

Core::C2DRectangle BoundsOf(HIShapeRef shape)
{
    CGRect bounds = CGRectZero;
    HIShapeGetBounds(shape, &bounds);
    return SaturatedBox(bounds);
}

} // namespace

CSimple2DRegion::CSimple2DRegion(Core::C2DRectangle const& rectangle)
{
    const CGRect rect = RectOf(rectangle);
    m_shape = HIShapeCreateMutableWithRect(&rect);
}

CSimple2DRegion::~CSimple2DRegion()
{
    // A shape that is not owned is left for its holder to release.
    if (m_owned && m_shape != nullptr)
        CFRelease(m_shape);
}

Core::C2DRectangle CSimple2DRegion::GetBounds() const
{
    return m_shape != nullptr ? BoundsOf(m_shape) : Core::C2DRectangle();
}

bool CSimple2DRegion::IsEmpty() const { return m_shape == nullptr || HIShapeIsEmpty(m_shape); }

ISimple2DRegion* CSimple2DRegion::Clone() const
{
    // The clone of a region without a shape gets an empty one, so unlike the original it can grow
    // through AddRectangle.
    if (m_shape == nullptr)
        return new CSimple2DRegion(Core::C2DRectangle());
    // A copy of the shape keeps later changes to either region away from the other.
    return new CSimple2DRegion(HIShapeCreateMutableCopy(m_shape));
}

void CSimple2DRegion::IntersectRectangle(Core::C2DRectangle const& rectangle)
{
    if (m_shape == nullptr)
        return;
    const CGRect rect = RectOf(rectangle);
    HIShapeRef other = HIShapeCreateWithRect(&rect);
    // The held shape is both input and result, so the region changes in place.
    HIShapeIntersect(m_shape, other, m_shape);
    CFRelease(other);
}

void CSimple2DRegion::AddRectangle(Core::C2DRectangle const& rectangle)
{
    if (m_shape == nullptr)
        return;
    const CGRect rect = RectOf(rectangle);
    HIShapeRef other = HIShapeCreateWithRect(&rect);
    HIShapeUnion(m_shape, other, m_shape);
    CFRelease(other);
}

void CSimple2DRegion::Offset(Core::C2DPoint const& offset)
{
    if (m_shape != nullptr)
        HIShapeOffset(m_shape, CGFloat(offset.x), CGFloat(offset.y));
}

Core::C2DRectangle CSimple2DRegion::GetIntersectionBounds(Core::C2DRectangle const& rectangle) const
{
    if (m_shape == nullptr)
        return Core::C2DRectangle();
    const CGRect rect = RectOf(rectangle);
    HIShapeRef other = HIShapeCreateWithRect(&rect);
    // The result goes into a shape of its own because this query must leave the region as it is.
    HIMutableShapeRef both = HIShapeCreateMutable();
    HIShapeIntersect(m_shape, other, both);
    // The box spans gaps: a region covering x 0 to 10 and 20 to 30, cut with x 5 to 25, gives x =
    // 5 and width 20. It is read before the shape is released.
    const Core::C2DRectangle bounds = BoundsOf(both);
    CFRelease(both);
    CFRelease(other);
    return bounds;
}

} // namespace Orvex::Graphics
