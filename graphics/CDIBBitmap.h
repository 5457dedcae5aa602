#pragma once

#include "graphics/CSharedBitmap.h"

namespace Orvex::Graphics {

/// A framework bitmap of its own zero-filled pixels, y down from the top-left corner. Depths 1
/// and 8 give 8-bit grey, 16 the 1-5-5-5 words, 24 and 32 premultiplied 32-bit words; any
/// other depth, or a side of 0 or less, gives a bitmap without pixels.
class CDIBBitmap : public CSharedBitmap
{
public:
    CDIBBitmap(Core::C2DSize const& size, int bitsPerPixel);

    /// The context's depth, stored for later (1 reads 8, 24 reads 32 once a context exists);
    /// without a context the depth last asked for or read.
    int GetBitsPerPixel() const override;

private:
    mutable int m_bitsPerPixel;
};

} // namespace Orvex::Graphics
