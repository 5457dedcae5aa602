// Layers: an off-screen 32-bit bitmap of their own, drawn like an image.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/coregraphics/KitPrivate.h"

namespace OrvexCG {

// Keeps an off-screen bitmap together with the context that draws into it. Creation allocates
// cleared pixels and then a bitmap context over them; callers draw through that context. Drawing
// the layer wraps the same pixels in a temporary image and passes it to CGContextDrawImage, so it
// shows what the bitmap holds at that moment.
struct Layer : Payload
{
    // The context holds a pointer into this buffer, so it must not be resized once the context
    // exists.
    std::vector<uint32_t> pixels;
    size_t width = 0, height = 0;
    // The size as asked for, while width and height are rounded up: 10.2 is kept here and 11
    // there.
    CGSize size{0, 0};
    CGContextRef context = nullptr;
    // The body runs before the members are destroyed, so the context is released while its pixels
    // still exist.
    ~Layer() override { CGContextRelease(context); }
};

namespace {

Layer* LayerOf(CGLayerRef layer, const char* caller) { return As<Layer>(layer, "CGLayer", caller); }

void DrawLayer(CGContextRef context, CGRect rect, CGLayerRef layer, const char* caller)
{
    Layer* l = LayerOf(layer, caller);
    if (l == nullptr || ContextOf(context, caller) == nullptr)
        return;
    // No copy and no release callback: the layer keeps ownership of the pixels, and the size is
    // given in bytes, four per pixel.
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, l->pixels.data(), l->pixels.size() * 4, nullptr);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGImageRef image = CGImageCreate(l->width, l->height, 8, 32, 4 * l->width, space, 0x2002, provider, nullptr, true,
                                     kCGRenderingIntentDefault);
    // The image holds its own references to space and provider, so both can go before the drawing.
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);
    CGContextDrawImage(context, rect, image);
    CGImageRelease(image);
}

} // namespace

} // namespace OrvexCG

using namespace OrvexCG;

CGLayerRef CGLayerCreateWithContext(CGContextRef context, CGSize size, CFDictionaryRef)
{
    if (ContextOf(context, "CGLayerCreateWithContext") == nullptr)
        return nullptr;
    const double w = std::ceil(double(size.width)), h = std::ceil(double(size.height));
    // Written as a negated test so that a NaN side, which fails every comparison, is refused too.
    if (!(w >= 1 && h >= 1 && w <= 32767 && h <= 32767))
    {
        std::fprintf(stderr, "CoreGraphics: CGLayerCreateWithContext needs a size of 1 to 32767 on each side\n");
        return nullptr;
    }
    auto* payload = new Layer;
    payload->width = size_t(w);
    payload->height = size_t(h);
    payload->size = size;
    // Zero words are fully transparent. The buffer gets its final size here, before the context
    // takes its address.
    payload->pixels.assign(payload->width * payload->height, 0);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    payload->context = CGBitmapContextCreate(payload->pixels.data(), payload->width, payload->height, 8,
                                             4 * payload->width, space, 0x2002);
    CGColorSpaceRelease(space);
    return static_cast<CGLayerRef>(NewObject(KitClass("CGLayer"), payload));
}

CGContextRef CGLayerGetContext(CGLayerRef layer)
{
    Layer* l = LayerOf(layer, "CGLayerGetContext");
    return l ? l->context : nullptr;
}

CGSize CGLayerGetSize(CGLayerRef layer)
{
    Layer* l = LayerOf(layer, "CGLayerGetSize");
    // Returns the unrounded size, which can be smaller than the bitmap.
    return l ? l->size : CGSizeMake(0, 0);
}

CGLayerRef CGLayerRetain(CGLayerRef layer)
{
    if (layer != nullptr)
        CFRetain(layer);
    return layer;
}

void CGLayerRelease(CGLayerRef layer)
{
    if (layer != nullptr)
        CFRelease(layer);
}

void CGContextDrawLayerAtPoint(CGContextRef context, CGPoint point, CGLayerRef layer)
{
    Layer* l = LayerOf(layer, "CGContextDrawLayerAtPoint");
    if (l != nullptr)
        DrawLayer(context, CGRectMake(point.x, point.y, CGFloat(l->width), CGFloat(l->height)), layer,
                  "CGContextDrawLayerAtPoint");
}

void CGContextDrawLayerInRect(CGContextRef context, CGRect rect, CGLayerRef layer)
{
    DrawLayer(context, rect, layer, "CGContextDrawLayerInRect");
}
