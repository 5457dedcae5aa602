// NSGraphicsContext: a CGContextRef (the graphics kit's) behind the "_port" instance variable,
// the thread's current context and the stack of + saveGraphicsState.

#include <cstdio>
#include <vector>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Stays zero until MakeGraphicsContextClass has registered the class, so Port must not be used on
// a context before then.
ptrdiff_t gPortOffset = 0;

CGContextRef& Port(id context) { return IvarAt<CGContextRef>(context, gPortOffset); }

// Per thread, as in AppKit; both hold retains.
thread_local id tCurrent = nil;
thread_local std::vector<id> tSaved;

id ClassCurrent(id, SEL) { return tCurrent; }

void ClassSetCurrent(id, SEL, id context) { SetCurrentGraphicsContext(context); }

void ClassSave(id, SEL)
{
    // A nil current context is pushed too, so that each save has its own entry and the matching
    // restore brings nil back.
    Retain(tCurrent);
    tSaved.push_back(tCurrent);
    if (tCurrent != nil)
        CGContextSaveGState(Port(tCurrent));
}

void ClassRestore(id, SEL)
{
    if (tSaved.empty())
    {
        std::fprintf(stderr, "AppKit: + [NSGraphicsContext restoreGraphicsState] without a save: ignored\n");
        return;
    }
    // With A current at the save and B made current since, this makes A current again and restores
    // A's graphics state; B's state is left alone.
    id context = tSaved.back();
    tSaved.pop_back();
    SetCurrentGraphicsContext(context);
    if (context != nil)
        CGContextRestoreGState(Port(context));
    // Drops the retain that ClassSave took; by now tCurrent holds one of its own.
    Release(context);
}

void Save(id self, SEL) { CGContextSaveGState(Port(self)); }

void Restore(id self, SEL) { CGContextRestoreGState(Port(self)); }

void* GraphicsPort(id self, SEL) { return Port(self); }

void Dealloc(id self, SEL)
{
    // The port is null in a context that was allocated without NewGraphicsContext.
    if (Port(self) != nullptr)
        CGContextRelease(Port(self));
    SuperDealloc(self, TheClasses().graphicsContext);
}

} // namespace

id NewGraphicsContext(CGContextRef port)
{
    // The caller owns the result through alloc's retain. The port gets a separate retain, which
    // Dealloc gives back.
    id context = objc_msgSend<id>(TheClasses().graphicsContext, Sel("alloc"));
    Port(context) = CGContextRetain(port);
    return context;
}

CGContextRef PortOf(id context) { return context ? Port(context) : nullptr; }

id CurrentGraphicsContext() { return tCurrent; }

void SetCurrentGraphicsContext(id context)
{
    if (context == tCurrent)
        return;
    Retain(context);
    Release(tCurrent);
    tCurrent = context;
}

void MakeGraphicsContextClass(Classes& c)
{
    c.graphicsContext = NewClass(objc_getClass("NSObject"), "NSGraphicsContext");
    // The runtime takes new instance variables only before the class is registered. The 3 is the
    // base-2 logarithm of the alignment, so 8 bytes.
    class_addIvar(c.graphicsContext, "_port", sizeof(void*), 3, "^v");
    AddClassMethod(c.graphicsContext, "currentContext", objc_imp(ClassCurrent), "@@:");
    AddClassMethod(c.graphicsContext, "setCurrentContext:", objc_imp(ClassSetCurrent), "v@:@");
    AddClassMethod(c.graphicsContext, "saveGraphicsState", objc_imp(ClassSave), "v@:");
    AddClassMethod(c.graphicsContext, "restoreGraphicsState", objc_imp(ClassRestore), "v@:");
    AddMethod(c.graphicsContext, "saveGraphicsState", objc_imp(Save), "v@:");
    AddMethod(c.graphicsContext, "restoreGraphicsState", objc_imp(Restore), "v@:");
    AddMethod(c.graphicsContext, "graphicsPort", objc_imp(GraphicsPort), "^v@:");
    AddMethod(c.graphicsContext, "dealloc", objc_imp(Dealloc), "v@:");
    objc_registerClassPair(c.graphicsContext);
    gPortOffset = IvarOffset(c.graphicsContext, "_port");
}

} // namespace OrvexAppKit
