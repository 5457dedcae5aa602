// HIShape: a list of disjoint rectangles of positive area.

#include "platform/coregraphics/HIShape.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/coregraphics/KitPrivate.h"

namespace OrvexCG {
namespace {

// Keeps a region as a list of boxes given by their edges, and builds, combines, moves and measures
// such regions. The create functions go through NewShape, which fixes whether the shape may be
// changed later. HIShapeUnion and HIShapeIntersect share Combine, which checks its three shapes
// and then stores the output of Union or Intersection. Both operations rely on boxes that do not
// overlap and have positive area, and both give back boxes of that kind. Emptiness is therefore
// simply an empty list.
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

// Gives null both for something that is not a shape and for an immutable one; its callers turn
// either into paramErr.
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

// The boxes come by value, so passing another shape's list, as HIShapeCreateMutableCopy does,
// makes an independent copy that is then moved in.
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
    // Written as a negated test so that NaN edges, which fail any comparison, also give no boxes.
    // Zero width or height gives none either.
    if (!(box.x1 > box.x0 && box.y1 > box.y0))
        return {};
    return {box};
}

/// The union as bands: the rows between consecutive edges, each holding its merged spans in x
/// order, a band that repeats the spans of the one just above joined to it. A union of
/// banded shapes thus keeps as many boxes as its outline needs and costs in proportion to them.
std::vector<Box> Union(const std::vector<Box>& a, const std::vector<Box>& b)
{
    std::vector<Box> all;
    all.reserve(a.size() + b.size());
    all.insert(all.end(), a.begin(), a.end());
    all.insert(all.end(), b.begin(), b.end());
    // Sorting by top edge lets next walk forward once through the boxes as the bands go down.
    std::sort(all.begin(), all.end(), [](const Box& p, const Box& q) { return p.y0 < q.y0; });
    std::vector<CGFloat> edges;
    edges.reserve(2 * all.size());
    for (const Box& box : all)
    {
        edges.push_back(box.y0);
        edges.push_back(box.y1);
    }
    std::sort(edges.begin(), edges.end());
    // Removing duplicates gives each band a positive height. No box starts or ends inside a band,
    // so a box active in it covers its full height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<Box> result;
    std::vector<const Box*> active;
    std::vector<std::pair<CGFloat, CGFloat>> spans;
    size_t next = 0;
    size_t lastBand = 0, lastBandEnd = 0; // the previous band's boxes in result
    for (size_t e = 0; e + 1 < edges.size(); ++e)
    {
        const CGFloat top = edges[e], bottom = edges[e + 1];
        // The pointers in active stay valid because all is not changed after the sort.
        active.erase(std::remove_if(active.begin(), active.end(), [top](const Box* box) { return box->y1 <= top; }),
                     active.end());
        while (next < all.size() && all[next].y0 <= top)
            active.push_back(&all[next++]);
        spans.clear();
        for (const Box* box : active)
            spans.emplace_back(box->x0, box->x1);
        // Spans are merged in place; merged never passes i, so no unread span is overwritten.
        // Touching spans join as well: (0,4), (3,6), (8,9) become (0,6), (8,9).
        std::sort(spans.begin(), spans.end());
        size_t merged = 0;
        for (size_t i = 0; i < spans.size(); ++i)
        {
            if (merged > 0 && spans[i].first <= spans[merged - 1].second)
                spans[merged - 1].second = std::max(spans[merged - 1].second, spans[i].second);
            else
                spans[merged++] = spans[i];
        }
        spans.resize(merged);
        // A gap between boxes adds nothing. The y1 == top test below then keeps the next band from
        // joining across it.
        if (spans.empty())
            continue;
        // Spans are not empty here, so equal counts also prove that result[lastBand] exists, even
        // on the first band. Boxes (0,0,4,2) and (0,1,4,3) give three bands with span (0,4), which
        // join into (0,0,4,3).
        bool joined = lastBandEnd - lastBand == spans.size() && result[lastBand].y1 == top;
        for (size_t i = 0; joined && i < spans.size(); ++i)
            joined = result[lastBand + i].x0 == spans[i].first && result[lastBand + i].x1 == spans[i].second;
        if (joined)
        {
            for (size_t i = lastBand; i < lastBandEnd; ++i)
                result[i].y1 = bottom;
            continue;
        }
        lastBand = result.size();
        for (const auto& span : spans)
            result.push_back({span.first, top, span.second, bottom});
        lastBandEnd = result.size();
    }
    return result;
}

// Tests each box of one against each of the other, so the cost is the product of their counts.
// Pieces cannot overlap because neither input overlaps itself. Boxes (0,0,4,4) and (2,2,6,6) give
// (2,2,4,4); boxes that only share an edge give nothing.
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
    // The operation builds a new list before the assignment, so result may be the same shape as
    // either operand.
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
    // Moving all boxes by the same amount keeps their arrangement, so no merging is needed.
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
    // Starts from the first box, not from zero, which would draw the origin into the bounds. Boxes
    // (10,10,20,20) and (30,5,40,15) give origin (10, 5) and size 30 by 15.
    Box all = s->boxes.front();
    for (const Box& box : s->boxes)
        all = {std::min(all.x0, box.x0), std::min(all.y0, box.y0), std::max(all.x1, box.x1), std::max(all.y1, box.y1)};
    *bounds = CGRectMake(all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0);
    return bounds;
}

Boolean HIShapeIsEmpty(HIShapeRef shape)
{
    Shape* s = ShapeOf(shape, "HIShapeIsEmpty");
    // Something that is not a shape counts as empty.
    return s == nullptr || s->boxes.empty();
}

} // extern "C"
