#pragma once

#include "graphics/CBitmap.h"
#include "graphics/ISharedBitmap.h"

namespace Orvex::Graphics {

/// A bitmap whose clones share its pixels.
class CSharedBitmap : public CBitmap, public virtual ISharedBitmap
{
public:
    /// A new record over the context, taking over the caller's reference.
    explicit CSharedBitmap(CGContextRef context) : CBitmap(context) {}

    ISharedBitmap* Clone() override { return new CSharedBitmap(m_record); }
    ISharedBitmap* CloneConst() const override { return new CSharedBitmap(m_record); }
    int GetReferenceCount() const override { return m_record->referenceCount; }

protected:
    explicit CSharedBitmap(CSharedBitmapRecord* record) : CBitmap(record) {}
};

} // namespace Orvex::Graphics
