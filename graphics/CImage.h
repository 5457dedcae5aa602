#pragma once

#include "graphics/CSharedImageRecord.h"
#include "graphics/IImage.h"

namespace Orvex::Graphics {

/// An image holding one reference of a shared record.
class CImage : public virtual IImage
{
public:
    /// Takes over the caller's reference of the native image (may be null) into a new record.
    explicit CImage(CGImageRef nativeImage);
    /// Shares the record, adding one reference.
    explicit CImage(CSharedImageRecord* record);
    CImage(CImage const&) = delete;
    CImage& operator=(CImage const&) = delete;
    /// Releases this object's reference; the last one frees the native image.
    ~CImage() override;

    CGImageRef GetNativeImage() const override { return m_record->native; }
    CGImageRef GetNativeImage() override { return m_record->native; }
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;

protected:
    CSharedImageRecord* m_record;
};

} // namespace Orvex::Graphics
