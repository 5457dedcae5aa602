/*
 * Wraps one counted reference to a CSharedImageRecord: a native image gets a new record, a given
 * record must not be null and is acquired, and the destructor releases it.
 */
#include "graphics/CImage.h"

#include "graphics/BitmapContextFunctions.h"

namespace Orvex::Graphics {

CImage::CImage(CGImageRef nativeImage) : m_record(new CSharedImageRecord(nativeImage)) {}

CImage::CImage(CSharedImageRecord* record) : m_record(record) { m_record->Acquire(); }

CImage::~CImage() { CSharedImageRecord::Release(m_record); }

Core::C2DSize CImage::GetSize() const { return GetNativeImageSize(m_record->native); }

int CImage::GetBitsPerPixel() const { return GetNativeImageBitsPerPixel(m_record->native); }

} // namespace Orvex::Graphics
