// NSOpenGLPixelFormat and NSOpenGLContext over OSMesa. Each context renders into its own
// buffer of its view's size (1 x 1 without a view, so that GL calls stay harmless);
// flushBuffer copies the buffer, bottom row first, into the view's visible part of its
// window's backing bitmap. OSMesa has no sample buffers: formats that ask for them are refused.
// The state lives behind the "_formatState" and "_contextState" instance variables.

#include <GL/osmesa.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Holds just the sizes that OSMesa takes when a context is created. Zero, the default, asks for no
// buffer of that kind.
struct FormatState
{
    GLint depth = 0;
    GLint stencil = 0;
    GLint accum = 0;
};

struct ContextState
{
    OSMesaContext mesa = nullptr;
    id view = nil;               // retained
    std::vector<uint8_t> buffer; // r, g, b, a bytes; row 0 is the bottom row
    // The size the buffer was last allocated for, which may lag behind the view's until the next
    // Bind.
    GLsizei width = 0;
    GLsizei height = 0;
};

ptrdiff_t gFormatOffset = 0;
ptrdiff_t gContextOffset = 0;
// Shared by all threads and read at the start of each FormatInit.
bool gRefuseAll = false;
thread_local id tCurrent = nil; // not retained; a context clears itself when it goes

FormatState*& FormatSlot(id format) { return IvarAt<FormatState*>(format, gFormatOffset); }
ContextState*& ContextSlot(id context) { return IvarAt<ContextState*>(context, gContextOffset); }

FormatState& Format(id format) { return StateAt<FormatState>(format, gFormatOffset); }

ContextState& Context(id context) { return StateAt<ContextState>(context, gContextOffset); }

// NSOpenGLPixelFormat.

bool IsFlag(uint32_t a)
{
    // These attributes stand alone in the list. One wrongly placed here would have its value read
    // as the next attribute, and the rest of the list would be misread.
    switch (a)
    {
        case NSOpenGLPFAAllRenderers:
        case NSOpenGLPFADoubleBuffer:
        case NSOpenGLPFAMinimumPolicy:
        case NSOpenGLPFAMaximumPolicy:
        case NSOpenGLPFAOffScreen:
        case NSOpenGLPFASingleRenderer:
        case NSOpenGLPFANoRecovery:
        case NSOpenGLPFAAccelerated:
        case NSOpenGLPFAClosestPolicy:
        case NSOpenGLPFABackingStore:
        case NSOpenGLPFAWindow:
        case NSOpenGLPFACompliant:
            return true;
        default:
            return false;
    }
}

bool HasValue(uint32_t a)
{
    // These attributes are followed by one value, which FormatInit skips even where it makes no
    // use of it.
    switch (a)
    {
        case NSOpenGLPFAAuxBuffers:
        case NSOpenGLPFAColorSize:
        case NSOpenGLPFAAlphaSize:
        case NSOpenGLPFADepthSize:
        case NSOpenGLPFAStencilSize:
        case NSOpenGLPFAAccumSize:
        case NSOpenGLPFASampleBuffers:
        case NSOpenGLPFASamples:
        case NSOpenGLPFARendererID:
        case NSOpenGLPFAScreenMask:
            return true;
        default:
            return false;
    }
}

id Refuse(id self, const char* why, unsigned value)
{
    std::fprintf(stderr, "AppKit: initWithAttributes: refused: %s %u\n", why, value);
    // A failed initializer uses up its receiver, so self is released here and the caller gets only
    // nil.
    Release(self);
    return nil;
}

id FormatInit(id self, SEL, const uint32_t* attributes)
{
    if (gRefuseAll)
        return Refuse(self, "every pixel format is refused (OrvexOpenGLRefusePixelFormats)", 0);
    FormatState& s = Format(self);
    // Bounded by the list's terminator; a list without one is the caller's fault, as in AppKit.
    for (const uint32_t* a = attributes; a != nullptr && *a != 0; ++a)
    {
        if (IsFlag(*a))
            continue;
        if (!HasValue(*a))
            return Refuse(self, "no attribute", *a);
        // Steps onto the value, so from here on the attribute itself is at a - 1; the loop's own
        // increment then moves to the next attribute.
        const uint32_t value = *++a;
        if (*(a - 1) == NSOpenGLPFASampleBuffers && value > 0)
            return Refuse(self, "OSMesa has no sample buffers; asked for", value);
        // Sizes are capped rather than refused: a depth of 64 becomes 32. Capping before the cast
        // also keeps large unsigned values from turning negative. Color size, samples and the
        // other valued attributes are accepted without effect.
        if (*(a - 1) == NSOpenGLPFADepthSize)
            s.depth = GLint(value > 32 ? 32 : value);
        else if (*(a - 1) == NSOpenGLPFAStencilSize)
            s.stencil = GLint(value > 8 ? 8 : value);
        else if (*(a - 1) == NSOpenGLPFAAccumSize)
            s.accum = GLint(value > 16 ? 16 : value);
    }
    return self;
}

void FormatDealloc(id self, SEL)
{
    delete FormatSlot(self);
    FormatSlot(self) = nullptr;
    SuperDealloc(self, TheClasses().pixelFormat);
}

// NSOpenGLContext.

/// The size of the buffer: the view's bounds, or 1 x 1 without a view.
void SizeOf(const ContextState& s, GLsizei& width, GLsizei& height)
{
    width = height = 1;
    if (s.view == nil)
        return;
    const NSSize size = objc_msgSend<NSRect>(s.view, Sel("bounds")).size;
    // Rounds to whole pixels and never goes below 1, so an empty view still gets a buffer: 99.6 by
    // 0 gives 100 x 1.
    width = std::max<GLsizei>(1, GLsizei(std::lround(size.width)));
    height = std::max<GLsizei>(1, GLsizei(std::lround(size.height)));
}

// Makes the context current after fitting its buffer to the view. This is the one place that
// allocates the buffer, so a view's new size takes effect only when this runs.
bool Bind(id self)
{
    ContextState& s = Context(self);
    if (s.mesa == nullptr)
        return false;
    GLsizei width, height;
    SizeOf(s, width, height);
    if (width != s.width || height != s.height || s.buffer.empty())
    {
        s.width = width;
        s.height = height;
        // A change of size clears the picture to zero bytes. The factors are widened before
        // multiplying, which keeps the product out of int range trouble; 200 x 100 needs 80000
        // bytes.
        s.buffer.assign(size_t(width) * size_t(height) * 4, 0);
    }
    // OSMesa keeps the address and draws straight into it, so this call must follow each
    // reallocation, even if the context is current already.
    if (!OSMesaMakeCurrent(s.mesa, s.buffer.data(), GL_UNSIGNED_BYTE, width, height))
    {
        std::fprintf(stderr, "AppKit: OSMesa could not make a %d x %d context current\n", int(width), int(height));
        return false;
    }
    // Set only on success; after a failure the earlier value stands.
    tCurrent = self;
    return true;
}

void Unbind()
{
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    tCurrent = nil;
}

id ContextInit(id self, SEL, id format, id share)
{
    // The class is checked before Format reads the instance variable, which would be meaningless
    // in an object of another kind.
    if (format == nil || !IsKindOf(format, TheClasses().pixelFormat))
    {
        std::fprintf(stderr, "AppKit: initWithFormat:shareContext: without a pixel format: nil\n");
        Release(self);
        return nil;
    }
    const FormatState& f = Format(format);
    // A share context of another class is treated like none.
    OSMesaContext shared = share && IsKindOf(share, TheClasses().openGLContext) ? Context(share).mesa : nullptr;
    Context(self).mesa = OSMesaCreateContextExt(OSMESA_RGBA, f.depth, f.stencil, f.accum, shared);
    if (Context(self).mesa == nullptr)
    {
        std::fprintf(stderr, "AppKit: OSMesa refused a context of depth %d, stencil %d\n", int(f.depth),
                     int(f.stencil));
        // Runs ContextDealloc, which copes with the missing OSMesa context.
        Release(self);
        return nil;
    }
    return self;
}

id View(id self, SEL) { return Context(self).view; }

void SetView(id self, SEL, id view)
{
    ContextState& s = Context(self);
    if (view == s.view)
        return;
    // Retains the new view before releasing the old one, whose release may free it and what it
    // owns, possibly the new view too.
    Retain(view);
    Release(s.view);
    s.view = view;
    // A context that is not current keeps its old buffer for now; its next makeCurrentContext fits
    // it to the new view.
    if (tCurrent == self)
        Bind(self); // the buffer follows the new view
}

void MakeCurrent(id self, SEL) { Bind(self); }

void ClearCurrent(id, SEL) { Unbind(); }

id CurrentContext(id, SEL) { return tCurrent; }

void Update(id self, SEL)
{
    // Needed after the view was resized, since setView: with the same view returns early. A
    // context that is not current catches up when it is made current.
    if (tCurrent == self)
        Bind(self);
}

// Without a view, a current context falls back to a 1 x 1 buffer.
void ClearDrawable(id self, SEL) { SetView(self, nullptr, nil); }

void FlushBuffer(id self, SEL)
{
    ContextState& s = Context(self);
    if (s.mesa == nullptr || s.view == nil || s.buffer.empty())
        return;
    // GL calls act on the current context only. Another context's buffer is copied as it stands,
    // without waiting for its drawing.
    if (tCurrent == self)
        glFinish();
    id window = WindowOfView(s.view);
    size_t width = 0, height = 0;
    uint32_t* pixels = window ? BackingPixels(window, width, height) : nullptr;
    if (pixels == nullptr)
        return;
    // Where the view is, and what of it is seen (and being drawn, inside a display).
    const NSRect place = ViewRectToBase(s.view, objc_msgSend<NSRect>(s.view, Sel("bounds")));
    std::vector<NSRect> rects;
    // Outside a display there is no list of rectangles, so the whole visible part of the view is
    // copied.
    if (!RectsBeingDrawn(s.view, rects))
        rects.push_back(ViewRectToBase(s.view, VisibleRectOf(s.view)));
    const long x0 = std::lround(place.origin.x), y0 = std::lround(place.origin.y);
    for (const NSRect& rect : rects)
    {
        // Each edge is cut to the rectangle, the buffer and the bitmap. For a buffer 100 wide at
        // x0 = -10 in a bitmap 50 wide, a rectangle from -10 to 90 gives left 0 and right 50, and
        // reading starts at column 10. Using the buffer's size rather than the view's keeps reads
        // inside it if the view has grown since the last Bind.
        const long left = std::max<long>(std::lround(rect.origin.x), std::max<long>(x0, 0));
        const long right =
            std::min<long>(std::lround(rect.origin.x + rect.size.width), std::min<long>(x0 + s.width, long(width)));
        const long bottom = std::max<long>(std::lround(rect.origin.y), std::max<long>(y0, 0));
        const long top =
            std::min<long>(std::lround(rect.origin.y + rect.size.height), std::min<long>(y0 + s.height, long(height)));
        for (long y = bottom; y < top; ++y)
        {
            const uint8_t* source = s.buffer.data() + (size_t(y - y0) * size_t(s.width) + size_t(left - x0)) * 4;
            // The bitmap's first row is the top one while y counts from the bottom, so the rows
            // are turned over: in a bitmap 300 high, y = 0 goes to row 299.
            uint32_t* target = pixels + (height - 1 - size_t(y)) * width + size_t(left);
            for (long x = left; x < right; ++x, source += 4)
                *target++ = 0xFF000000u | uint32_t(source[0]) << 16 | uint32_t(source[1]) << 8 | source[2];
        }
    }
}

void ContextDealloc(id self, SEL)
{
    if (ContextState* s = ContextSlot(self))
    {
        // tCurrent does not retain, so it would be left pointing at a freed object. Unbinding also
        // has to come before the OSMesa context is destroyed and the buffer that it draws into is
        // freed.
        if (tCurrent == self)
            Unbind();
        if (s->mesa)
            OSMesaDestroyContext(s->mesa);
        Release(s->view);
        delete s;
        ContextSlot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().openGLContext);
}

} // namespace

void MakeOpenGLClasses(Classes& c)
{
    c.pixelFormat = NewClass(objc_getClass("NSObject"), "NSOpenGLPixelFormat");
    class_addIvar(c.pixelFormat, "_formatState", sizeof(void*), 3, "^v");
    AddMethod(c.pixelFormat, "initWithAttributes:", objc_imp(FormatInit), "@@:^I");
    AddMethod(c.pixelFormat, "dealloc", objc_imp(FormatDealloc), "v@:");
    objc_registerClassPair(c.pixelFormat);
    // Valid only after registration, as is the context's offset below; no format or context may be
    // used earlier.
    gFormatOffset = IvarOffset(c.pixelFormat, "_formatState");

    c.openGLContext = NewClass(objc_getClass("NSObject"), "NSOpenGLContext");
    class_addIvar(c.openGLContext, "_contextState", sizeof(void*), 3, "^v");
    AddMethod(c.openGLContext, "initWithFormat:shareContext:", objc_imp(ContextInit), "@@:@@");
    AddMethod(c.openGLContext, "view", objc_imp(View), "@@:");
    AddMethod(c.openGLContext, "setView:", objc_imp(SetView), "v@:@");
    AddMethod(c.openGLContext, "makeCurrentContext", objc_imp(MakeCurrent), "v@:");
    AddClassMethod(c.openGLContext, "clearCurrentContext", objc_imp(ClearCurrent), "v@:");
    AddClassMethod(c.openGLContext, "currentContext", objc_imp(CurrentContext), "@@:");
    AddMethod(c.openGLContext, "update", objc_imp(Update), "v@:");
    AddMethod(c.openGLContext, "flushBuffer", objc_imp(FlushBuffer), "v@:");
    AddMethod(c.openGLContext, "clearDrawable", objc_imp(ClearDrawable), "v@:");
    AddMethod(c.openGLContext, "dealloc", objc_imp(ContextDealloc), "v@:");
    objc_registerClassPair(c.openGLContext);
    gContextOffset = IvarOffset(c.openGLContext, "_contextState");
}

} // namespace OrvexAppKit

// Affects formats initialized from now on, until it is called with false. Formats that exist
// already can still be used to create contexts.
extern "C" void OrvexOpenGLRefusePixelFormats(bool refuse) { OrvexAppKit::gRefuseAll = refuse; }
