#pragma once

#include "graphics/IImage.h"

namespace Orvex::Graphics {

/// An image whose native picture is shared, by reference count, with all its copies.
class ISharedImage : public virtual IImage
{
public:
    /// A new image on the same native picture; the caller owns it.
    virtual ISharedImage* Clone() = 0;
    virtual ISharedImage* CloneConst() const = 0;
    /// How many image objects share the native picture.
    virtual int GetReferenceCount() const = 0;
};

} // namespace Orvex::Graphics
