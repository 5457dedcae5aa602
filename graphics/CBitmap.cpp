/*
 * Shares one native context and its pixel buffer among bitmaps and the images made from them,
 * through a reference-counted record. Each holder drops its reference on its own, and the one that
 * drops the last also frees the pixels: DropRecord for a bitmap, ReleaseImageReference for an
 * image. Size, depth and pixel pointer are read from the context on demand, so replacing the
 * record changes them together. The adapter bitmap opts out of this ownership by emptying the
 * record before the base class can free anything.
 */
#include "graphics/CBitmap.h"

#include <cstring>

#include "graphics/BitmapContextFunctions.h"
#include "graphics/CBitmapAdapter.h"
#include "graphics/CBitmapSurface.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "graphics/TDIBPixelAccess.h"
#include "graphics/TDIBSurface.h"

namespace Orvex::Graphics {

namespace {

/// Bytes per row of the pixel layouts by native depth (24: three bytes a pixel); 0 otherwise.
size_t RowBytes(int width, int bitsPerPixel)
{
    switch (bitsPerPixel)
    {
        case 8:
            return size_t(CDIB8MonoIterator::Stride(width));
        case 16:
            return 2 * size_t(CDIB16BGRIterator::Stride(width));
        case 24:
            return size_t(CDIB24BGRIterator::Stride(width));
        case 32:
            return 4 * size_t(width);
        default:
            return 0;
    }
}

IRGBPixelAccess* NewPixelAccess(void* pixels, Core::C2DSize size, int bitsPerPixel)
{
    if (pixels == nullptr)
        return nullptr;
    const int w = size.width, h = size.height;
    switch (bitsPerPixel)
    {
        case 8:
            return new TDIBPixelAccess<CDIB8MonoIterator>(pixels, w, h, CDIB8MonoIterator::Stride(w));
        case 16:
            return new TDIBPixelAccess<CDIB16BGRIterator>(pixels, w, h, CDIB16BGRIterator::Stride(w));
        case 24:
            return new TDIBPixelAccess<CDIB24BGRIterator>(pixels, w, h, CDIB24BGRIterator::Stride(w));
        case 32:
            return new TDIBPixelAccess<CDIB32BGRIterator>(pixels, w, h, CDIB32BGRIterator::Stride(w));
        default:
            return nullptr;
    }
}

/// The data provider of an image made by CreateImage lets go of the pixels: drop the image's
/// reference, and the pixel memory with the last one.
void ReleaseImageReference(void* info, const void* data, size_t)
{
    // The pixel address comes from the provider, not the record, so it can still be used after the
    // record is released.
    if (CSharedBitmapRecord::Release(static_cast<CSharedBitmapRecord*>(info)))
        delete[] static_cast<const unsigned char*>(data);
}

} // namespace

CBitmap::CBitmap(CGContextRef context) : m_record(new CSharedBitmapRecord(context)) {}

CBitmap::CBitmap(CSharedBitmapRecord* record) : m_record(record) { m_record->Acquire(); }

CBitmap::~CBitmap() { DropRecord(); }

void CBitmap::DropRecord()
{
    // The address is fetched before the release because the record may be gone afterwards. With a
    // bitmap and one image sharing the record the count is 2, so nothing is freed here, and the
    // image's release later deletes the pixels.
    void* pixels = m_record->referenceCount == 1 ? GetBitmapContextData(m_record->native) : nullptr;
    CSharedBitmapRecord::Release(m_record);
    m_record = nullptr;
    delete[] static_cast<unsigned char*>(pixels);
}

void CBitmap::AttachNativeContext(CGContextRef context)
{
    // Other holders of the old record keep it and its pixels; only this bitmap moves on. The
    // context passed in must not be the one already held, as this call may release it.
    DropRecord();
    m_record = new CSharedBitmapRecord(context);
}

Core::C2DSize CBitmap::GetSize() const { return GetBitmapContextSize(m_record->native); }

int CBitmap::GetBitsPerPixel() const { return GetBitmapContextBitsPerPixel(m_record->native); }

void const* CBitmap::GetConstData() const { return GetBitmapContextData(m_record->native); }

void* CBitmap::GetData() { return GetBitmapContextData(m_record->native); }

IDrawSurface* CBitmap::CreateDrawSurface() { return CreateAdaptedDrawSurface(); }

// The surface gets a reference to the context, not to the record, so it does not keep the pixel
// memory alive: the pixels still go with the record's last holder.
IAdaptedDrawSurface* CBitmap::CreateAdaptedDrawSurface()
{
    CGContextRef context = GetBitmapContextWithData(m_record->native);
    if (context == nullptr)
        return nullptr;
    // The surface releases this reference when it goes.
    CGContextRetain(context);
    return CreateBitmapSurface(context);
}

void CBitmap::Clear()
{
    void* pixels = GetData();
    if (pixels == nullptr)
        return;
    const Core::C2DSize size = GetSize();
    // A depth without a known layout gives 0 bytes per row, so nothing is cleared.
    std::memset(pixels, 0, RowBytes(size.width, GetBitsPerPixel()) * size_t(size.height));
}

CSharedImage* CBitmap::CreateImage()
{
    CGImageRef image = nullptr;
    if (GetData() != nullptr)
    {
        // The reference is taken before the image exists: when the image cannot be made, its
        // data provider goes at once and its release drops this reference again.
        m_record->Acquire();
        image = CreateImageFromBitmapContext(m_record->native, false, ReleaseImageReference, m_record);
    }
    // A bitmap without pixels still yields an object, holding a null image.
    return new CSharedImage(image);
}

IRGBPixelAccess* CBitmap::CreatePixelAccess() { return NewPixelAccess(GetData(), GetSize(), GetBitsPerPixel()); }

IRGBPixelAccess* CBitmap::CreateConstPixelAccess() const
{
    // Reads the context directly because GetData is not const and GetConstData returns a pointer
    // to const, which the pixel access does not take.
    return NewPixelAccess(GetBitmapContextData(m_record->native), GetSize(), GetBitsPerPixel());
}

void CBitmap::Resize(Core::C2DSize const& size)
{
    const Core::C2DSize current = GetSize();
    const bool differs = size.width != current.width || size.height != current.height;
    CGContextRef context = nullptr;
    // The depth is asked for while the old context is still attached. A plain bitmap without a
    // context reports 0, which has no format, so it stays without pixels.
    if (differs && size.width > 0 && size.height > 0)
        context = CreateBitmapContext(size, GetBitsPerPixel());
    AttachNativeContext(context);
}

CDIBBitmap::CDIBBitmap(Core::C2DSize const& size, int bitsPerPixel)
    : CSharedBitmap(CreateBitmapContext(size, bitsPerPixel)), m_bitsPerPixel(bitsPerPixel)
{
}

// Remembers the last native depth, so a bitmap that has lost its context can still be resized to
// pixels. A bitmap requested at 24 reports 32 once it has a context, since that is the native
// format for 24.
int CDIBBitmap::GetBitsPerPixel() const
{
    if (m_record->native != nullptr)
        m_bitsPerPixel = GetBitmapContextBitsPerPixel(m_record->native);
    return m_bitsPerPixel;
}

// Must run before the base destructor: with the context gone from the record, DropRecord finds no
// pixels to delete, and the adapted memory stays with its owner.
CBitmapAdapter::~CBitmapAdapter() { DetachNativeContext(); }

void CBitmapAdapter::AttachNativeContext(CGContextRef context)
{
    // Detached first for the same reason as in the destructor: the base class would otherwise
    // delete the old context's pixels.
    DetachNativeContext();
    CBitmap::AttachNativeContext(context);
}

CGContextRef CBitmapAdapter::DetachNativeContext()
{
    // Hands the context back without releasing it. Every holder of this record sees it empty
    // afterwards.
    CGContextRef context = m_record->native;
    m_record->native = nullptr;
    return context;
}

} // namespace Orvex::Graphics
