#pragma once

#include "core/C2DPoint.h"
#include "core/C2DRectangle.h"
#include "core/C2DSize.h"
#include "platform/appkit/AppKit.h"

// The arithmetic between framework coordinates (integers, origin at the top-left, y growing
// downward) and AppKit's (floats, origin at the bottom-left unless a view is flipped). A flip
// works against the height H of a reference frame and counts rows as pixels: the top row of a
// reference H high is H - 1. Float to integer conversions truncate toward zero; sizes read from
// AppKit are rounded as trunc(v + 0.5) in double precision.

namespace Orvex::GUI {

/// The top row of a reference height: max(H - 1, 0).
CGFloat TopRow(CGFloat height);
/// A size read from AppKit: trunc(v + 0.5) in double precision.
int RoundSize(CGFloat value);
/// The rounded size of a frame.
Core::C2DSize RoundedSize(NSSize size);

/// (p.x, trunc(TopRow(H) - p.y)).
NSPoint FlipPointToNative(CGFloat height, Core::C2DPoint const& p);
/// (trunc(q.x), trunc(TopRow(H) - q.y)).
Core::C2DPoint FlipPointFromNative(CGFloat height, NSPoint q);
/// (r.x, trunc(TopRow(H) - r.y) - TopRow(r.height), r.width, r.height).
NSRect FlipRectangleToNative(CGFloat height, Core::C2DRectangle const& r);
/// (trunc(n.x), trunc(TopRow(H) - n.y - TopRow(n.height)), rounded width, rounded height).
Core::C2DRectangle RectangleFromNative(CGFloat height, NSRect n);

/// Only the number type changes: for flipped views and missing reference objects.
NSPoint PlainPointToNative(Core::C2DPoint const& p);
Core::C2DPoint PlainPointFromNative(NSPoint q);
NSRect PlainRectangleToNative(Core::C2DRectangle const& r);
/// (trunc(n.x), trunc(n.y), rounded width, rounded height).
Core::C2DRectangle PlainRectangleFromNative(NSRect n);

} // namespace Orvex::GUI
