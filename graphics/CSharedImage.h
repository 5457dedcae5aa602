#pragma once

#include "graphics/CImage.h"
#include "graphics/ISharedImage.h"

namespace Orvex::Graphics {

/// The one image class: copies share the native image through the record.
class CSharedImage : public CImage, public virtual ISharedImage
{
public:
    /// Takes over the caller's reference (no retain); null is allowed.
    explicit CSharedImage(CGImageRef nativeImage) : CImage(nativeImage) {}
    /// Shares another image's record.
    explicit CSharedImage(CSharedImageRecord* record) : CImage(record) {}

    ISharedImage* Clone() override { return new CSharedImage(m_record); }
    ISharedImage* CloneConst() const override { return new CSharedImage(m_record); }
    int GetReferenceCount() const override { return m_record->referenceCount; }
};

} // namespace Orvex::Graphics
