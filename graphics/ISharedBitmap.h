#pragma once

#include "graphics/IBitmap.h"

namespace Orvex::Graphics {

/// A bitmap whose pixels are shared, by reference count, with its clones.
class ISharedBitmap : public virtual IBitmap
{
public:
    /// A new bitmap on the same pixels; the caller owns it.
    virtual ISharedBitmap* Clone() = 0;
    virtual ISharedBitmap* CloneConst() const = 0;
    virtual int GetReferenceCount() const = 0;
};

} // namespace Orvex::Graphics
