#include "graphics/CDrawSurface.h"

#include "graphics/BitmapContextFunctions.h"
#include "graphics/IDrawLayer.h"
#include "graphics/IImage.h"
#include "graphics/TDIBSurface.h"

namespace Orvex::Graphics {

namespace {

constexpr CGFloat kByteScale = 1.0f / 255.0f;

CGFloat Opacity(unsigned char opacity) { return CGFloat(opacity) / 255.0f; }

/// A native image over the bitmap's pixels, borrowed for one drawing call; null without pixels.
CGImageRef BorrowBitmapImage(IBitmap const& bitmap)
{
    CGContextRef context = GetBitmapContextWithData(bitmap.GetNativeContext());
    return context != nullptr ? CreateImageFromBitmapContext(context, false, nullptr, nullptr) : nullptr;
}

/// The whole image when the part is all of it, else a new sub-image (null when nothing is left).
CGImageRef PartOf(CGImageRef image, Core::C2DRectangle const& part, bool& made)
{
    const Core::C2DSize whole = GetNativeImageSize(image);
    made = !(part.x == 0 && part.y == 0 && part.width == whole.width && part.height == whole.height);
    if (!made)
        return image;
    return CGImageCreateWithImageInRect(
        image, CGRectMake(CGFloat(part.x), CGFloat(part.y), CGFloat(part.width), CGFloat(part.height)));
}

} // namespace

CDrawSurface::CDrawSurface(CGContextRef context) : m_context(context) {}

CDrawSurface::~CDrawSurface()
{
    if (m_adapter)
        m_adapter->DetachNativeContext();
    m_adapter.reset();
    if (m_context != nullptr)
        CGContextRelease(m_context);
}

void CDrawSurface::SetPenColor(CColor const& color)
{
    m_penColor = color;
    if (m_context != nullptr)
        CGContextSetRGBStrokeColor(m_context, color.r * kByteScale, color.g * kByteScale, color.b * kByteScale, 1);
}

void CDrawSurface::StrokeSegment(float x1, float y1, float x2, float y2)
{
    if (m_context == nullptr)
        return;
    const CGPoint segment[2] = {{x1, y1}, {x2, y2}};
    CGContextStrokeLineSegments(m_context, segment, 2);
}

void CDrawSurface::DrawLine(Core::C2DPoint const& from, Core::C2DPoint const& to)
{
    StrokeSegment(float(from.x) + 0.5f, float(from.y) + 0.5f, float(to.x) + 0.5f, float(to.y) + 0.5f);
}

void CDrawSurface::DrawPolyline(Core::C2DPoint const* points, int count)
{
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(Core::C2DPoint const& point)
{
    StrokeSegment(float(point.x) + 1.0f, float(point.y) + 0.5f, float(point.x) + 0.5f, float(point.y) + 0.5f);
}

void CDrawSurface::DrawPoints(Core::C2DPoint const* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawPoint(points[i]);
}

void CDrawSurface::DrawRectangle(Core::C2DRectangle const& r)
{
    if (r.width == 0 || r.height == 0)
        return;
    const Core::C2DPoint corners[5] = {{r.x, r.y},
                                       {r.x + r.width - 1, r.y},
                                       {r.x + r.width - 1, r.y + r.height - 1},
                                       {r.x, r.y + r.height - 1},
                                       {r.x, r.y}};
    for (int i = 0; i < 4; ++i)
        DrawLine(corners[i], corners[i + 1]);
}

void CDrawSurface::DrawFloatLine(Core::C2DFloatPoint const& from, Core::C2DFloatPoint const& to)
{
    StrokeSegment(from.x + 0.5f, from.y + 0.5f, to.x + 0.5f, to.y + 0.5f);
}

void CDrawSurface::DrawFloatPolyline(Core::C2DFloatPoint const* points, int count)
{
    for (int i = 0; i + 1 < count; ++i)
        DrawFloatLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawFloatPoint(Core::C2DFloatPoint const& point)
{
    StrokeSegment(point.x + 1.0f, point.y + 0.5f, point.x + 0.5f, point.y + 0.5f);
}

void CDrawSurface::DrawFloatPoints(Core::C2DFloatPoint const* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawFloatPoint(points[i]);
}

void CDrawSurface::SetFillColor(CColor const& color)
{
    if (m_context != nullptr)
        CGContextSetRGBFillColor(m_context, color.r * kByteScale, color.g * kByteScale, color.b * kByteScale, 1);
}

void CDrawSurface::FillRectangle(Core::C2DRectangle const& r)
{
    if (m_context != nullptr)
        CGContextFillRect(m_context, CGRectMake(CGFloat(r.x), CGFloat(r.y), CGFloat(r.width), CGFloat(r.height)));
}

void CDrawSurface::DrawNativeImage(CGImageRef image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                                   Core::C2DSize const& size)
{
    if (m_context == nullptr || image == nullptr)
        return;
    bool made = false;
    CGImageRef part = PartOf(image, Core::C2DRectangle(source, size), made);
    if (part == nullptr)
        return;
    CGContextSaveGState(m_context);
    CGContextTranslateCTM(m_context, 0, CGFloat(destination.y + size.height));
    CGContextScaleCTM(m_context, 1, -1);
    CGContextDrawImage(m_context, CGRectMake(CGFloat(destination.x), 0, CGFloat(size.width), CGFloat(size.height)),
                       part);
    CGContextRestoreGState(m_context);
    if (made)
        CGImageRelease(part);
}

void CDrawSurface::DrawNativeImageStretched(CGImageRef image, Core::C2DRectangle const& source,
                                            Core::C2DRectangle const& destination)
{
    if (m_context == nullptr || image == nullptr)
        return;
    bool made = false;
    CGImageRef part = PartOf(image, source, made);
    if (part == nullptr)
        return;
    CGContextSaveGState(m_context);
    CGContextTranslateCTM(m_context, 0, CGFloat(destination.y + destination.height));
    CGContextScaleCTM(m_context, 1, -1);
    CGContextDrawImage(m_context,
                       CGRectMake(CGFloat(destination.x), 0, CGFloat(destination.width), CGFloat(destination.height)),
                       part);
    CGContextRestoreGState(m_context);
    if (made)
        CGImageRelease(part);
}

void CDrawSurface::DrawImage(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                             Core::C2DSize const& size)
{
    DrawNativeImage(image.GetNativeImage(), source, destination, size);
}

void CDrawSurface::DrawImageWithAlpha(IImage const& image, Core::C2DPoint const& source,
                                      Core::C2DPoint const& destination, Core::C2DSize const& size,
                                      unsigned char opacity)
{
    if (m_context == nullptr)
        return;
    SaveState();
    CGContextSetAlpha(m_context, Opacity(opacity));
    DrawImage(image, source, destination, size);
    RestoreState();
}

void CDrawSurface::DrawImageStretched(IImage const& image, Core::C2DRectangle const& source,
                                      Core::C2DRectangle const& destination)
{
    DrawNativeImageStretched(image.GetNativeImage(), source, destination);
}

void CDrawSurface::DrawBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                              Core::C2DSize const& size)
{
    if (m_context == nullptr)
        return;
    CGImageRef image = BorrowBitmapImage(bitmap);
    DrawNativeImage(image, source, destination, size);
    ReleaseNativeObject(image);
}

void CDrawSurface::DrawBitmapWithAlpha(IBitmap const& bitmap, Core::C2DPoint const& source,
                                       Core::C2DPoint const& destination, Core::C2DSize const& size,
                                       unsigned char opacity)
{
    if (m_context == nullptr)
        return;
    SaveState();
    CGContextSetAlpha(m_context, Opacity(opacity));
    DrawBitmap(bitmap, source, destination, size);
    RestoreState();
}

void CDrawSurface::DrawBitmapStretched(IBitmap const& bitmap, Core::C2DRectangle const& source,
                                       Core::C2DRectangle const& destination)
{
    if (m_context == nullptr)
        return;
    CGImageRef image = BorrowBitmapImage(bitmap);
    DrawNativeImageStretched(image, source, destination);
    ReleaseNativeObject(image);
}

void CDrawSurface::DrawLayer(IDrawLayer const& layer, Core::C2DPoint const& destination)
{
    CGLayerRef native = layer.GetNativeLayer();
    if (m_context == nullptr || native == nullptr)
        return;
    CGContextSaveGState(m_context);
    CGContextTranslateCTM(m_context, 0, CGFloat(destination.y + layer.GetSize().height));
    CGContextScaleCTM(m_context, 1, -1);
    CGContextDrawLayerAtPoint(m_context, CGPointMake(CGFloat(destination.x), 0), native);
    CGContextRestoreGState(m_context);
}

void CDrawSurface::DrawLayerWithAlpha(IDrawLayer const& layer, Core::C2DPoint const& destination, unsigned char opacity)
{
    if (m_context == nullptr)
        return;
    SaveState();
    CGContextSetAlpha(m_context, Opacity(opacity));
    DrawLayer(layer, destination);
    RestoreState();
}

void CDrawSurface::DrawLayerStretched(IDrawLayer const& layer, Core::C2DRectangle const& d)
{
    CGLayerRef native = layer.GetNativeLayer();
    if (m_context == nullptr || native == nullptr)
        return;
    CGContextDrawLayerInRect(m_context, CGRectMake(CGFloat(d.x), CGFloat(d.y), CGFloat(d.width), CGFloat(d.height)),
                             native);
}

void CDrawSurface::DrawText(char const*, Core::C2DPoint const&) {}

void CDrawSurface::DrawTextInRectangle(char const*, Core::C2DRectangle const&, CTextFormat const&) {}

void CDrawSurface::SetFont(IFont const&) {}

Core::C2DSize CDrawSurface::GetTextSize(char const*) { return Core::C2DSize(0, 0); }

Core::C2DSize CDrawSurface::GetFormattedTextSize(char const* text, CTextFormat const& format, int)
{
    if ((format.flags & CTextFormat::kSingleLine) == 0)
        return Core::C2DSize(0, 0);
    return GetTextSize(text);
}

Core::C2DSize CDrawSurface::GetTextLineSize(char const*) { return Core::C2DSize(0, 0); }

void CDrawSurface::SetOrigin(Core::C2DPoint const& offset)
{
    if (m_context != nullptr)
        CGContextTranslateCTM(m_context, CGFloat(offset.x), CGFloat(offset.y));
}

Core::C2DPoint CDrawSurface::GetOrigin()
{
    if (m_context == nullptr)
        return Core::C2DPoint(0, 0);
    const CGAffineTransform ctm = CGContextGetCTM(m_context);
    return Core::C2DPoint(-int(ctm.tx + 0.5f), -int(ctm.ty + 0.5f));
}

Core::C2DRectangle CDrawSurface::GetClipRectangle()
{
    if (m_context == nullptr)
        return Core::C2DRectangle();
    const CGRect box = CGContextGetClipBoundingBox(m_context);
    return Core::C2DRectangle(int(box.origin.x), int(box.origin.y), int(box.size.width + 0.5f),
                              int(box.size.height + 0.5f));
}

void CDrawSurface::ClipToRectangle(Core::C2DRectangle const& r)
{
    if (m_context != nullptr)
        CGContextClipToRect(m_context, CGRectMake(CGFloat(r.x), CGFloat(r.y), CGFloat(r.width), CGFloat(r.height)));
}

void CDrawSurface::SaveState()
{
    if (m_context != nullptr)
        CGContextSaveGState(m_context);
    m_penStack.push_back(m_penColor);
}

void CDrawSurface::RestoreState()
{
    if (m_context != nullptr)
        CGContextRestoreGState(m_context);
    if (!m_penStack.empty())
    {
        m_penColor = m_penStack.back();
        m_penStack.pop_back();
    }
}

IBitmap* CDrawSurface::GetBitmap()
{
    CGContextRef context = GetBitmapContextWithData(m_context);
    if (context == nullptr)
        return nullptr;
    if (!m_adapter)
        m_adapter = std::make_unique<CBitmapAdapter>(context);
    else if (m_adapter->GetNativeContext() != context)
        m_adapter->AttachNativeContext(context);
    return m_adapter.get();
}

IBitmap const* CDrawSurface::GetConstBitmap() const { return const_cast<CDrawSurface*>(this)->GetBitmap(); }

CGContextRef CDrawSurface::DetachContext()
{
    CGContextRef context = m_context;
    m_context = nullptr;
    if (m_adapter)
        m_adapter->DetachNativeContext();
    m_adapter.reset();
    return context;
}

IDrawSurface* CreateDrawSurfaceForContext(CGContextRef context)
{
    if (context == nullptr)
        return nullptr;
    if (GetBitmapContextWithData(context) != nullptr)
        return CreateDIBSurface(context);
    return new CDrawSurface(context);
}

} // namespace Orvex::Graphics
