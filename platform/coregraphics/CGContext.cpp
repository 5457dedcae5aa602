// Bitmap and view contexts over cairo. CG's device space is y-up with memory row 0 at the
// top; cairo's is y-down. cairo's matrix is always the CTM followed by the flip (1, 0, 0, -1,
// 0, height). Grey and 1-5-5-5 pixels (and 32-bit rows cairo cannot address) are drawn
// through a 32-bit scratch surface that is filled from the pixels before each operation and
// written back after it, so that pixels written directly by the caller are always seen.

#include <cmath>
#include <cstring>

#include "platform/coregraphics/KitPrivate.h"

namespace OrvexCG {

Context::~Context()
{
    if (cr)
        cairo_destroy(cr);
    if (surface)
        cairo_surface_destroy(surface);
    if (space)
        CFRelease(space);
    if (backing)
        CFRelease(backing);
}

void Context::SyncMatrix()
{
    const CGAffineTransform flip{1, 0, 0, -1, 0, CGFloat(height)};
    const CGAffineTransform m = CGAffineTransformConcat(state.ctm, flip);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
    // A singular matrix would put cairo in a lasting error state; CG draws nothing then.
    if (cairo_matrix_invert(&matrix) == CAIRO_STATUS_SUCCESS)
    {
        cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
        cairo_set_matrix(cr, &matrix);
    }
}

void Context::SetTextSpace()
{
    const CGAffineTransform flip{1, 0, 0, -1, 0, CGFloat(height)};
    const CGAffineTransform m = CGAffineTransformConcat(textMatrix, CGAffineTransformConcat(state.ctm, flip));
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
    if (cairo_matrix_invert(&matrix) == CAIRO_STATUS_SUCCESS)
    {
        cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
        cairo_set_matrix(cr, &matrix);
    }
}

void Context::SetSource(const CGFloat rgba[4])
{
    cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], double(rgba[3]) * state.alpha);
}

void Context::BeginDrawing()
{
    if (direct)
        cairo_surface_mark_dirty(surface);
    else
    {
        cairo_surface_flush(surface);
        unsigned char* scratch = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (size_t y = 0; y < height; ++y)
            RowToARGB(format, data + y * bytesPerRow, reinterpret_cast<uint32_t*>(scratch + y * stride), width);
        cairo_surface_mark_dirty(surface);
    }
    cairo_set_antialias(cr, state.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, state.lineWidth);
    SyncMatrix();
}

void Context::EndDrawing()
{
    cairo_surface_flush(surface);
    if (direct)
        return;
    const unsigned char* scratch = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (size_t y = 0; y < height; ++y)
        RowFromARGB(format, reinterpret_cast<const uint32_t*>(scratch + y * stride), data + y * bytesPerRow, width);
}

Context* ContextOf(CGContextRef context, const char* caller)
{
    // Every drawing call comes here: look the class up once, not under the lock each time.
    static const Class cls = KitClass("CGContext");
    return static_cast<Context*>(PayloadOf(context, cls, caller));
}

namespace {

CGContextRef NewContext(Context* payload, cairo_surface_t* surface)
{
    payload->surface = surface;
    payload->cr = cairo_create(surface);
    if (cairo_status(payload->cr) != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "CoreGraphics: cairo refused a %zu x %zu context: %s\n", payload->width, payload->height,
                     cairo_status_to_string(cairo_status(payload->cr)));
        delete payload;
        return nullptr;
    }
    payload->SyncMatrix();
    return static_cast<CGContextRef>(NewObject(KitClass("CGContext"), payload));
}

/// Runs paint with the current path set aside, so that it survives painting.
template <class F>
void KeepingPath(cairo_t* cr, F paint)
{
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    paint();
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

CGRect Standard(CGRect r)
{
    return CGRectMake(CGRectGetMinX(r), CGRectGetMinY(r), CGRectGetMaxX(r) - CGRectGetMinX(r),
                      CGRectGetMaxY(r) - CGRectGetMinY(r));
}

void SetRGBA(CGFloat target[4], CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    target[0] = r;
    target[1] = g;
    target[2] = b;
    target[3] = a;
}

void ConcatToCTM(CGContextRef context, CGAffineTransform t, const char* caller)
{
    if (Context* c = ContextOf(context, caller))
    {
        c->state.ctm = CGAffineTransformConcat(t, c->state.ctm);
        c->SyncMatrix();
    }
}

} // namespace
} // namespace OrvexCG

using namespace OrvexCG;

extern "C" {

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent, size_t bytesPerRow,
                                   CGColorSpaceRef space, CGBitmapInfo bitmapInfo)
{
    ColorSpace* spacePayload = ColorSpaceOf(space, "CGBitmapContextCreate");
    if (spacePayload == nullptr)
        return nullptr;
    Format format;
    const size_t bitsPerPixel = bitsPerComponent == 5 ? 16 : bitsPerComponent * (spacePayload->components == 1 ? 1 : 4);
    if (!FormatOf(bitsPerComponent, bitsPerPixel, spacePayload->components, bitmapInfo, format) ||
        format == Format::RGB24 || format == Format::RGBA32Last)
    {
        std::fprintf(stderr,
                     "CoreGraphics: CGBitmapContextCreate has no format of %zu bits per component, %zu colour "
                     "components, bitmap info 0x%x\n",
                     bitsPerComponent, spacePayload->components, unsigned(bitmapInfo));
        return nullptr;
    }
    if (data == nullptr || width == 0 || height == 0 || width > 32767 || height > 32767 ||
        bytesPerRow < width * bitsPerPixel / 8 || (format == Format::RGB555 && bytesPerRow % 2 != 0))
    {
        std::fprintf(stderr, "CoreGraphics: CGBitmapContextCreate of %zu x %zu, %zu bytes per row%s: refused\n", width,
                     height, bytesPerRow, data ? "" : ", no memory");
        return nullptr;
    }
    auto* payload = new Context;
    payload->data = static_cast<unsigned char*>(data);
    payload->width = width;
    payload->height = height;
    payload->bitsPerComponent = bitsPerComponent;
    payload->bytesPerRow = bytesPerRow;
    payload->bitmapInfo = bitmapInfo;
    payload->format = format;
    payload->space = static_cast<CGColorSpaceRef>(const_cast<void*>(CFRetain(space)));
    payload->isBitmap = true;
    payload->direct = format == Format::BGRA32 && bytesPerRow % 4 == 0 && reinterpret_cast<uintptr_t>(data) % 4 == 0;
    cairo_surface_t* surface = payload->direct
                                   ? cairo_image_surface_create_for_data(payload->data, CAIRO_FORMAT_ARGB32, int(width),
                                                                         int(height), int(bytesPerRow))
                                   : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    return NewContext(payload, surface);
}

CGContextRef OrvexCGViewContextCreate(CGContextRef backing)
{
    Context* b = ContextOf(backing, "OrvexCGViewContextCreate");
    if (b == nullptr || !b->isBitmap || !b->direct)
    {
        std::fprintf(stderr, "CoreGraphics: a view context needs a 32-bit bitmap context as its backing\n");
        return nullptr;
    }
    auto* payload = new Context;
    payload->data = b->data;
    payload->width = b->width;
    payload->height = b->height;
    payload->bitsPerComponent = b->bitsPerComponent;
    payload->bytesPerRow = b->bytesPerRow;
    payload->bitmapInfo = b->bitmapInfo;
    payload->format = b->format;
    payload->space = static_cast<CGColorSpaceRef>(const_cast<void*>(CFRetain(b->space)));
    payload->backing = CGContextRetain(backing);
    payload->direct = true;
    return NewContext(payload,
                      cairo_image_surface_create_for_data(payload->data, CAIRO_FORMAT_ARGB32, int(payload->width),
                                                          int(payload->height), int(payload->bytesPerRow)));
}

void* CGBitmapContextGetData(CGContextRef context)
{
    Context* c = ContextOf(context, "CGBitmapContextGetData");
    return c && c->isBitmap ? c->data : nullptr;
}

size_t CGBitmapContextGetWidth(CGContextRef context)
{
    Context* c = ContextOf(context, "CGBitmapContextGetWidth");
    return c && c->isBitmap ? c->width : 0;
}

size_t CGBitmapContextGetHeight(CGContextRef context)
{
    Context* c = ContextOf(context, "CGBitmapContextGetHeight");
    return c && c->isBitmap ? c->height : 0;
}

size_t CGBitmapContextGetBitsPerComponent(CGContextRef context)
{
    Context* c = ContextOf(context, "CGBitmapContextGetBitsPerComponent");
    return c && c->isBitmap ? c->bitsPerComponent : 0;
}

size_t CGBitmapContextGetBitsPerPixel(CGContextRef context)
{
    Context* c = ContextOf(context, "CGBitmapContextGetBitsPerPixel");
    return c && c->isBitmap ? BitsPerPixelOf(c->format) : 0;
}

size_t CGBitmapContextGetBytesPerRow(CGContextRef context)
{
    Context* c = ContextOf(context, "CGBitmapContextGetBytesPerRow");
    return c && c->isBitmap ? c->bytesPerRow : 0;
}

CGColorSpaceRef CGBitmapContextGetColorSpace(CGContextRef context)
{
    Context* c = ContextOf(context, "CGBitmapContextGetColorSpace");
    return c && c->isBitmap ? c->space : nullptr;
}

CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context)
{
    Context* c = ContextOf(context, "CGBitmapContextGetBitmapInfo");
    return c && c->isBitmap ? c->bitmapInfo : 0;
}

CGImageRef CGBitmapContextCreateImage(CGContextRef context)
{
    Context* c = ContextOf(context, "CGBitmapContextCreateImage");
    if (c == nullptr || !c->isBitmap)
        return nullptr;
    const size_t size = c->bytesPerRow * c->height;
    unsigned char* copy = new unsigned char[size];
    std::memcpy(copy, c->data, size);
    CGDataProviderRef provider =
        CGDataProviderCreateWithData(nullptr, copy, size, [](void*, const void* bytes, size_t) {
            delete[] static_cast<const unsigned char*>(bytes);
        });
    CGImageRef image = NewImage(c->width, c->height, c->format, c->bytesPerRow, c->space, provider, 0, true);
    CGDataProviderRelease(provider);
    return image;
}

CGContextRef CGContextRetain(CGContextRef context)
{
    if (context)
        CFRetain(context);
    return context;
}

void CGContextRelease(CGContextRef context)
{
    if (context)
        CFRelease(context);
}

void CGContextSaveGState(CGContextRef context)
{
    if (Context* c = ContextOf(context, "CGContextSaveGState"))
    {
        c->saved.push_back(c->state);
        cairo_save(c->cr);
    }
}

void CGContextRestoreGState(CGContextRef context)
{
    Context* c = ContextOf(context, "CGContextRestoreGState");
    if (c == nullptr)
        return;
    if (c->saved.empty() || (!c->layers.empty() && c->saved.size() <= c->layers.back()))
    {
        std::fprintf(stderr, "CoreGraphics: CGContextRestoreGState without a matching save: ignored\n");
        return;
    }
    c->state = c->saved.back();
    c->saved.pop_back();
    cairo_restore(c->cr);
    c->SyncMatrix();
}

CGAffineTransform CGContextGetCTM(CGContextRef context)
{
    Context* c = ContextOf(context, "CGContextGetCTM");
    return c ? c->state.ctm : CGAffineTransformIdentity;
}

void CGContextConcatCTM(CGContextRef context, CGAffineTransform t) { ConcatToCTM(context, t, "CGContextConcatCTM"); }

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty)
{
    ConcatToCTM(context, CGAffineTransformMakeTranslation(tx, ty), "CGContextTranslateCTM");
}

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy)
{
    ConcatToCTM(context, CGAffineTransformMakeScale(sx, sy), "CGContextScaleCTM");
}

void CGContextRotateCTM(CGContextRef context, CGFloat angle)
{
    ConcatToCTM(context, CGAffineTransformMakeRotation(angle), "CGContextRotateCTM");
}

void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    if (Context* c = ContextOf(context, "CGContextSetRGBStrokeColor"))
        SetRGBA(c->state.stroke, r, g, b, a);
}

void CGContextSetRGBFillColor(CGContextRef context, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    if (Context* c = ContextOf(context, "CGContextSetRGBFillColor"))
        SetRGBA(c->state.fill, r, g, b, a);
}

void CGContextSetStrokeColorWithColor(CGContextRef context, CGColorRef color)
{
    Context* c = ContextOf(context, "CGContextSetStrokeColorWithColor");
    Color* payload = As<Color>(color, "CGColor", "CGContextSetStrokeColorWithColor");
    if (c && payload)
        payload->ToRGBA(c->state.stroke);
}

void CGContextSetFillColorWithColor(CGContextRef context, CGColorRef color)
{
    Context* c = ContextOf(context, "CGContextSetFillColorWithColor");
    Color* payload = As<Color>(color, "CGColor", "CGContextSetFillColorWithColor");
    if (c && payload)
        payload->ToRGBA(c->state.fill);
}

void CGContextSetAlpha(CGContextRef context, CGFloat alpha)
{
    if (Context* c = ContextOf(context, "CGContextSetAlpha"))
        c->state.alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
}

void CGContextSetShouldAntialias(CGContextRef context, bool shouldAntialias)
{
    if (Context* c = ContextOf(context, "CGContextSetShouldAntialias"))
        c->state.antialias = shouldAntialias;
}

void CGContextSetLineWidth(CGContextRef context, CGFloat width)
{
    if (Context* c = ContextOf(context, "CGContextSetLineWidth"))
        c->state.lineWidth = width;
}

void CGContextClipToRect(CGContextRef context, CGRect rect)
{
    Context* c = ContextOf(context, "CGContextClipToRect");
    if (c == nullptr)
        return;
    const CGRect r = Standard(rect);
    KeepingPath(c->cr, [&] {
        cairo_rectangle(c->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_clip(c->cr);
    });
}

void CGContextClipToRects(CGContextRef context, const CGRect* rects, size_t count)
{
    Context* c = ContextOf(context, "CGContextClipToRects");
    if (c == nullptr)
        return;
    if (rects == nullptr)
        count = 0;
    // One orientation for every rectangle: the winding rule then fills their union.
    KeepingPath(c->cr, [&] {
        for (size_t i = 0; i < count; ++i)
        {
            const CGRect r = Standard(rects[i]);
            cairo_rectangle(c->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
        }
        cairo_set_fill_rule(c->cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(c->cr);
    });
}

CGRect CGContextGetClipBoundingBox(CGContextRef context)
{
    Context* c = ContextOf(context, "CGContextGetClipBoundingBox");
    if (c == nullptr)
        return CGRectZero;
    double x1, y1, x2, y2;
    cairo_clip_extents(c->cr, &x1, &y1, &x2, &y2);
    return CGRectMake(CGFloat(x1), CGFloat(y1), CGFloat(x2 - x1), CGFloat(y2 - y1));
}

void CGContextBeginPath(CGContextRef context)
{
    if (Context* c = ContextOf(context, "CGContextBeginPath"))
        cairo_new_path(c->cr);
}

void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y)
{
    if (Context* c = ContextOf(context, "CGContextMoveToPoint"))
        cairo_move_to(c->cr, x, y);
}

void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y)
{
    if (Context* c = ContextOf(context, "CGContextAddLineToPoint"))
        cairo_line_to(c->cr, x, y);
}

void CGContextAddRect(CGContextRef context, CGRect rect)
{
    if (Context* c = ContextOf(context, "CGContextAddRect"))
        cairo_rectangle(c->cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void CGContextClosePath(CGContextRef context)
{
    if (Context* c = ContextOf(context, "CGContextClosePath"))
        cairo_close_path(c->cr);
}

void CGContextStrokePath(CGContextRef context)
{
    Context* c = ContextOf(context, "CGContextStrokePath");
    if (c == nullptr)
        return;
    c->BeginDrawing();
    c->SetSource(c->state.stroke);
    cairo_stroke(c->cr);
    c->EndDrawing();
}

void CGContextFillPath(CGContextRef context)
{
    Context* c = ContextOf(context, "CGContextFillPath");
    if (c == nullptr)
        return;
    c->BeginDrawing();
    c->SetSource(c->state.fill);
    cairo_fill(c->cr);
    c->EndDrawing();
}

void CGContextStrokeLineSegments(CGContextRef context, const CGPoint* points, size_t count)
{
    Context* c = ContextOf(context, "CGContextStrokeLineSegments");
    if (c == nullptr || points == nullptr || count < 2)
        return;
    c->BeginDrawing();
    KeepingPath(c->cr, [&] {
        for (size_t i = 0; i + 1 < count; i += 2)
        {
            cairo_move_to(c->cr, points[i].x, points[i].y);
            cairo_line_to(c->cr, points[i + 1].x, points[i + 1].y);
        }
        c->SetSource(c->state.stroke);
        cairo_stroke(c->cr);
    });
    c->EndDrawing();
}

void CGContextFillRect(CGContextRef context, CGRect rect)
{
    Context* c = ContextOf(context, "CGContextFillRect");
    if (c == nullptr)
        return;
    c->BeginDrawing();
    KeepingPath(c->cr, [&] {
        cairo_rectangle(c->cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        c->SetSource(c->state.fill);
        cairo_fill(c->cr);
    });
    c->EndDrawing();
}

void CGContextSetTextMatrix(CGContextRef context, CGAffineTransform matrix)
{
    if (Context* c = ContextOf(context, "CGContextSetTextMatrix"))
        c->textMatrix = matrix;
}

CGAffineTransform CGContextGetTextMatrix(CGContextRef context)
{
    Context* c = ContextOf(context, "CGContextGetTextMatrix");
    return c ? c->textMatrix : CGAffineTransformIdentity;
}

void CGContextSetTextPosition(CGContextRef context, CGFloat x, CGFloat y)
{
    if (Context* c = ContextOf(context, "CGContextSetTextPosition"))
    {
        c->textMatrix.tx = x;
        c->textMatrix.ty = y;
    }
}

CGPoint CGContextGetTextPosition(CGContextRef context)
{
    Context* c = ContextOf(context, "CGContextGetTextPosition");
    return c ? CGPointMake(c->textMatrix.tx, c->textMatrix.ty) : CGPointMake(0, 0);
}

void CGContextBeginTransparencyLayer(CGContextRef context, CFDictionaryRef)
{
    Context* c = ContextOf(context, "CGContextBeginTransparencyLayer");
    if (c == nullptr)
        return;
    CGContextSaveGState(context);
    c->layers.push_back(c->saved.size());
    c->state.alpha = 1;
    cairo_push_group(c->cr);
}

void CGContextEndTransparencyLayer(CGContextRef context)
{
    Context* c = ContextOf(context, "CGContextEndTransparencyLayer");
    if (c == nullptr)
        return;
    if (c->layers.empty())
    {
        std::fprintf(stderr, "CoreGraphics: CGContextEndTransparencyLayer without a begin: ignored\n");
        return;
    }
    // Saves left open inside the layer end with it.
    while (c->saved.size() > c->layers.back())
    {
        c->state = c->saved.back();
        c->saved.pop_back();
        cairo_restore(c->cr);
    }
    c->layers.pop_back();
    cairo_pattern_t* layer = cairo_pop_group(c->cr);
    // The alpha in force at the begin composites the layer; cairo's matrix is the begin's
    // again, the one the layer's pattern was made for.
    c->state = c->saved.back();
    c->saved.pop_back();
    cairo_restore(c->cr);
    c->BeginDrawing();
    cairo_set_source(c->cr, layer);
    cairo_paint_with_alpha(c->cr, c->state.alpha);
    c->EndDrawing();
    cairo_pattern_destroy(layer);
}

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image)
{
    Context* c = ContextOf(context, "CGContextDrawImage");
    Image* img = ImageOf(image, "CGContextDrawImage");
    const CGRect r = Standard(rect);
    if (c == nullptr || img == nullptr || r.size.width == 0 || r.size.height == 0)
        return;
    c->BeginDrawing();
    if (!RecordDrawnImage(c, r, img->width, img->height))
    {
        c->EndDrawing();
        return;
    }
    cairo_surface_t* source = img->Surface();
    KeepingPath(c->cr, [&] {
        cairo_save(c->cr);
        // Image space (rows down from the top) into the rectangle, top row at its top.
        cairo_translate(c->cr, r.origin.x, double(r.origin.y) + r.size.height);
        cairo_scale(c->cr, double(r.size.width) / double(img->width), -double(r.size.height) / double(img->height));
        cairo_rectangle(c->cr, 0, 0, double(img->width), double(img->height));
        cairo_clip(c->cr);
        cairo_set_source_surface(c->cr, source, 0, 0);
        cairo_pattern_t* pattern = cairo_get_source(c->cr);
        cairo_pattern_set_filter(pattern, img->interpolate ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(c->cr, c->state.alpha);
        cairo_restore(c->cr);
    });
    c->EndDrawing();
    cairo_surface_destroy(source);
}

} // extern "C"
