#pragma once

#include "graphics/CSharedBitmapRecord.h"
#include "graphics/IBitmap.h"

namespace Orvex::Graphics {

/// A bitmap holding one reference of a shared record. The pixel memory of a framework bitmap is
/// an array-new buffer freed exactly once, by whoever drops the last reference.
class CBitmap : public virtual IBitmap
{
public:
    /// A new record over the context (or null), count 1; takes over the caller's reference.
    explicit CBitmap(CGContextRef context = nullptr);
    CBitmap(CBitmap const&) = delete;
    CBitmap& operator=(CBitmap const&) = delete;
    /// Frees the pixel memory when this object holds the last reference, then releases it.
    ~CBitmap() override;

    CGContextRef GetNativeContext() const override { return m_record->native; }
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    void const* GetConstData() const override;
    void* GetData() override;
    IDrawSurface* CreateDrawSurface() override;
    IAdaptedDrawSurface* CreateAdaptedDrawSurface() override;
    void Clear() override;
    CSharedImage* CreateImage() override;
    IRGBPixelAccess* CreatePixelAccess() override;
    IRGBPixelAccess* CreateConstPixelAccess() const override;

    /// Drops this object's reference as destruction does, then holds a new record over the
    /// context (count 1, the caller's reference taken over).
    virtual void AttachNativeContext(CGContextRef context);

    /// New zero pixels of that size at the current depth when the size differs and both sides
    /// are above 0; otherwise no pixels at all (the same size included: callers check first).
    void Resize(Core::C2DSize const& size);

protected:
    /// Shares the record, adding one reference.
    explicit CBitmap(CSharedBitmapRecord* record);
    /// Drops this object's reference; the pixel memory goes with the last one.
    void DropRecord();

    CSharedBitmapRecord* m_record;
};

} // namespace Orvex::Graphics
