// HIShape: a list of disjoint rectangles of positive area.

#include "platform/coregraphics/HIShape.h"

#include <algorithm>

#include "platform/coregraphics/KitPrivate.h"

namespace OrvexCG {
namespace {

struct Box
{
    CGFloat x0, y0, x1, y1;
};

struct Shape : Payload
{
    std::vector<Box> boxes;
    bool isMutable = false;
};

Shape* ShapeOf(HIShapeRef shape, const char* caller) { return As<Shape>(shape, "HIShape", caller); }

Shape* MutableShapeOf(HIMutableShapeRef shape, const char* caller)
{
    Shape* s = ShapeOf(shape, caller);
    if (s && !s->isMutable)
    {
        std::fprintf(stderr, "HIShape: %s needs a mutable shape\n", caller);
        return nullptr;
    }
    return s;
}

OrvexHIShape* NewShape(std::vector<Box> boxes, bool isMutable)
{
    auto* payload = new Shape;
    payload->boxes = std::move(boxes);
    payload->isMutable = isMutable;
    return static_cast<OrvexHIShape*>(NewObject(KitClass("HIShape"), payload));
}

std::vector<Box> BoxesOf(const CGRect* rect)
{
    if (rect == nullptr)
        return {};
    const Box box{CGRectGetMinX(*rect), CGRectGetMinY(*rect), CGRectGetMaxX(*rect), CGRectGetMaxY(*rect)};
    if (!(box.x1 > box.x0 && box.y1 > box.y0))
        return {};
    return {box};
}

/// The parts of r outside cut: up to four boxes, bands above and below, sides between.
void Subtract(const Box& r, const Box& cut, std::vector<Box>& out)
{
    if (cut.x0 >= r.x1 || cut.x1 <= r.x0 || cut.y0 >= r.y1 || cut.y1 <= r.y0)
    {
        out.push_back(r);
        return;
    }
    const CGFloat top = std::max(r.y0, cut.y0), bottom = std::min(r.y1, cut.y1);
    if (cut.y0 > r.y0)
        out.push_back({r.x0, r.y0, r.x1, cut.y0});
    if (cut.y1 < r.y1)
        out.push_back({r.x0, cut.y1, r.x1, r.y1});
    if (cut.x0 > r.x0)
        out.push_back({r.x0, top, cut.x0, bottom});
    if (cut.x1 < r.x1)
        out.push_back({cut.x1, top, r.x1, bottom});
}

std::vector<Box> Union(const std::vector<Box>& a, const std::vector<Box>& b)
{
    std::vector<Box> result = a;
    for (const Box& box : b)
    {
        std::vector<Box> pieces{box};
        for (const Box& existing : result)
        {
            std::vector<Box> left;
            for (const Box& piece : pieces)
                Subtract(piece, existing, left);
            pieces.swap(left);
            if (pieces.empty())
                break;
        }
        result.insert(result.end(), pieces.begin(), pieces.end());
    }
    return result;
}

std::vector<Box> Intersection(const std::vector<Box>& a, const std::vector<Box>& b)
{
    std::vector<Box> result;
    for (const Box& p : a)
        for (const Box& q : b)
        {
            const Box i{std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1), std::min(p.y1, q.y1)};
            if (i.x1 > i.x0 && i.y1 > i.y0)
                result.push_back(i);
        }
    return result;
}

// Stores op(shape1, shape2) in result; paramErr, result untouched, when any of them is not a
// shape (or result is not a mutable one).
OSStatus Combine(HIShapeRef shape1, HIShapeRef shape2, HIMutableShapeRef result,
                 std::vector<Box> (*op)(const std::vector<Box>&, const std::vector<Box>&), const char* caller)
{
    Shape* a = ShapeOf(shape1, caller);
    Shape* b = ShapeOf(shape2, caller);
    Shape* r = MutableShapeOf(result, caller);
    if (a == nullptr || b == nullptr || r == nullptr)
        return paramErr;
    r->boxes = op(a->boxes, b->boxes);
    return noErr;
}

} // namespace
} // namespace OrvexCG

using namespace OrvexCG;

extern "C" {

HIShapeRef HIShapeCreateEmpty(void) { return NewShape({}, false); }

HIShapeRef HIShapeCreateWithRect(const CGRect* rect) { return NewShape(BoxesOf(rect), false); }

HIMutableShapeRef HIShapeCreateMutable(void) { return NewShape({}, true); }

HIMutableShapeRef HIShapeCreateMutableWithRect(const CGRect* rect) { return NewShape(BoxesOf(rect), true); }

HIMutableShapeRef HIShapeCreateMutableCopy(HIShapeRef shape)
{
    Shape* s = ShapeOf(shape, "HIShapeCreateMutableCopy");
    return s ? NewShape(s->boxes, true) : nullptr;
}

OSStatus HIShapeUnion(HIShapeRef shape1, HIShapeRef shape2, HIMutableShapeRef result)
{
    return Combine(shape1, shape2, result, Union, "HIShapeUnion");
}

OSStatus HIShapeIntersect(HIShapeRef shape1, HIShapeRef shape2, HIMutableShapeRef result)
{
    return Combine(shape1, shape2, result, Intersection, "HIShapeIntersect");
}

OSStatus HIShapeOffset(HIMutableShapeRef shape, CGFloat dx, CGFloat dy)
{
    Shape* s = MutableShapeOf(shape, "HIShapeOffset");
    if (s == nullptr)
        return paramErr;
    for (Box& box : s->boxes)
        box = {box.x0 + dx, box.y0 + dy, box.x1 + dx, box.y1 + dy};
    return noErr;
}

CGRect* HIShapeGetBounds(HIShapeRef shape, CGRect* bounds)
{
    Shape* s = ShapeOf(shape, "HIShapeGetBounds");
    if (bounds == nullptr)
        return nullptr;
    *bounds = CGRectZero;
    if (s == nullptr || s->boxes.empty())
        return bounds;
    Box all = s->boxes.front();
    for (const Box& box : s->boxes)
        all = {std::min(all.x0, box.x0), std::min(all.y0, box.y0), std::max(all.x1, box.x1), std::max(all.y1, box.y1)};
    *bounds = CGRectMake(all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0);
    return bounds;
}

Boolean HIShapeIsEmpty(HIShapeRef shape)
{
    Shape* s = ShapeOf(shape, "HIShapeIsEmpty");
    return s == nullptr || s->boxes.empty();
}

} // extern "C"
