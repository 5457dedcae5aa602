/*
 * Holds the conversions as pure arithmetic that asks no view or window: the caller supplies the
 * reference height for a flip, or picks a plain form when nothing is to be flipped. Float results
 * become integers through SaturatedInt alone.
 */
#include "gui/osx/NativeCoordinates.h"

#include "gui/layout/SaturatedInt.h"

namespace Orvex::GUI {

namespace {

// A plain cast would be undefined for a value outside the int range.
int Truncate(CGFloat value) { return Layout::SaturatedInt(static_cast<double>(value)); }

} // namespace

CGFloat TopRow(CGFloat height) { return height - 1 > 0 ? height - 1 : 0; }

// 99.4 gives 99 and 99.5 gives 100.
int RoundSize(CGFloat value) { return Layout::SaturatedInt(static_cast<double>(value) + 0.5); }

Core::C2DSize RoundedSize(NSSize size) { return Core::C2DSize(RoundSize(size.width), RoundSize(size.height)); }

NSPoint FlipPointToNative(CGFloat height, Core::C2DPoint const& p)
{
    return NSMakePoint(static_cast<CGFloat>(p.x), static_cast<CGFloat>(Truncate(TopRow(height) - p.y)));
}

Core::C2DPoint FlipPointFromNative(CGFloat height, NSPoint q)
{
    return Core::C2DPoint(Truncate(q.x), Truncate(TopRow(height) - q.y));
}

NSRect FlipRectangleToNative(CGFloat height, Core::C2DRectangle const& r)
{
    // The native origin is the bottom-left corner, hence the second subtraction. With H = 100, y =
    // 10 and height 20, the top row is 99 - 10 = 89 and the origin 89 - 19 = 70.
    const CGFloat y = static_cast<CGFloat>(Truncate(TopRow(height) - r.y)) - TopRow(static_cast<CGFloat>(r.height));
    return NSMakeRect(static_cast<CGFloat>(r.x), y, static_cast<CGFloat>(r.width), static_cast<CGFloat>(r.height));
}

Core::C2DRectangle RectangleFromNative(CGFloat height, NSRect n)
{
    // Undoes the flip above: 99 - 70 - 19 = 10.
    return Core::C2DRectangle(Truncate(n.origin.x), Truncate(TopRow(height) - n.origin.y - TopRow(n.size.height)),
                              RoundSize(n.size.width), RoundSize(n.size.height));
}

NSPoint PlainPointToNative(Core::C2DPoint const& p)
{
    return NSMakePoint(static_cast<CGFloat>(p.x), static_cast<CGFloat>(p.y));
}

Core::C2DPoint PlainPointFromNative(NSPoint q) { return Core::C2DPoint(Truncate(q.x), Truncate(q.y)); }

NSRect PlainRectangleToNative(Core::C2DRectangle const& r)
{
    return NSMakeRect(static_cast<CGFloat>(r.x), static_cast<CGFloat>(r.y), static_cast<CGFloat>(r.width),
                      static_cast<CGFloat>(r.height));
}

Core::C2DRectangle PlainRectangleFromNative(NSRect n)
{
    return Core::C2DRectangle(Truncate(n.origin.x), Truncate(n.origin.y), RoundSize(n.size.width),
                              RoundSize(n.size.height));
}

} // namespace Orvex::GUI
