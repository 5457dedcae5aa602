#pragma once

#include "graphics/CBitmap.h"

namespace Orvex::Graphics {

/// A bitmap view of a native context that somebody else owns (a draw surface hands one out).
/// Its record does not retain the context; DetachNativeContext gives it back untouched.
class CBitmapAdapter : public CBitmap
{
public:
    /// The caller keeps owning the context.
    explicit CBitmapAdapter(CGContextRef context) : CBitmap(context) {}
    /// Detaches first: an adapter never frees pixels or releases a context it does not own.
    ~CBitmapAdapter() override;

    /// Detaches the current context, then views the new one (not retained).
    void AttachNativeContext(CGContextRef context) override;
    /// Returns the context and forgets it.
    virtual CGContextRef DetachNativeContext();
};

} // namespace Orvex::Graphics
