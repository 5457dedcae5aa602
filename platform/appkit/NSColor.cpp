// NSColor: calibrated and device RGB colours, the text colours of the catalog, and pattern
// colours that have no RGB form. The state lives behind the "_colorState" instance variable.

#include <cstdio>
#include <cstring>

#include "platform/appkit/AppKitPrivate.h"

extern "C" {
// Assembles the NSColor class at run time out of plain functions. MakeColorClass registers them
// and stores the offset of the instance variable, which Slot and State need, so it must run before
// a colour is made or read. The factories allocate an object and then fill its ColorState; the
// methods read it back through State, and Dealloc frees it. The kind recorded there steers the
// rest: it picks the space name, decides whether the components are given out, and makes ColourOf
// either pack the colour or return the fallback.
NSString* const NSCalibratedRGBColorSpace =
    reinterpret_cast<NSString*>(const_cast<OrvexCFString*>(CFStringMakeConstantString("NSCalibratedRGBColorSpace")));
NSString* const NSDeviceRGBColorSpace =
    reinterpret_cast<NSString*>(const_cast<OrvexCFString*>(CFStringMakeConstantString("NSDeviceRGBColorSpace")));
NSString* const NSNamedColorSpace =
    reinterpret_cast<NSString*>(const_cast<OrvexCFString*>(CFStringMakeConstantString("NSNamedColorSpace")));
NSString* const NSPatternColorSpace =
    reinterpret_cast<NSString*>(const_cast<OrvexCFString*>(CFStringMakeConstantString("NSPatternColorSpace")));
}

namespace OrvexAppKit {
namespace {

enum class Kind
{
    Calibrated,
    Device,
    Named, // a catalog colour: RGB through conversion
    Pattern,
};

struct ColorState
{
    Kind kind = Kind::Calibrated;
    // Red, green, blue, alpha, each held to 0..1 by NewColor. The default is opaque black, and
    // Catalog relies on its alpha of 1.
    CGFloat rgba[4] = {0, 0, 0, 1};
    id image = nil; // retained: the pattern's image
};

ptrdiff_t gStateOffset = 0;

ColorState*& Slot(id color) { return IvarAt<ColorState*>(color, gStateOffset); }

ColorState& State(id color) { return StateAt<ColorState>(color, gStateOffset); }

// Limits a component to 0..1: 1.5 becomes 1 and -0.2 becomes 0.
CGFloat Clamp(CGFloat v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// The colour comes back autoreleased, so a caller that keeps it must retain it.
id NewColor(Kind kind, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    id color = objc_msgSend<id>(objc_msgSend<id>(TheClasses().color, Sel("alloc")), Sel("init"));
    ColorState& s = State(color);
    s.kind = kind;
    s.rgba[0] = Clamp(r);
    s.rgba[1] = Clamp(g);
    s.rgba[2] = Clamp(b);
    s.rgba[3] = Clamp(a);
    return objc_msgSend<id>(color, Sel("autorelease"));
}

/// The catalog colours live as long as the process.
id Catalog(CGFloat grey)
{
    // There is no autorelease here: the reference from alloc is kept on purpose, because the
    // callers store the object in a static.
    id color = objc_msgSend<id>(objc_msgSend<id>(TheClasses().color, Sel("alloc")), Sel("init"));
    ColorState& s = State(color);
    s.kind = Kind::Named;
    s.rgba[0] = s.rgba[1] = s.rgba[2] = grey;
    return color;
}

id TextColor(id, SEL)
{
    // Built on the first call and shared afterwards, so repeated calls return the same object.
    static id color = Catalog(0);
    return color;
}

id TextBackgroundColor(id, SEL)
{
    static id color = Catalog(1);
    return color;
}

id BlackColor(id, SEL) { return NewColor(Kind::Calibrated, 0, 0, 0, 1); }
id WhiteColor(id, SEL) { return NewColor(Kind::Calibrated, 1, 1, 1, 1); }

id Calibrated(id, SEL, CGFloat r, CGFloat g, CGFloat b, CGFloat a) { return NewColor(Kind::Calibrated, r, g, b, a); }

id Device(id, SEL, CGFloat r, CGFloat g, CGFloat b, CGFloat a) { return NewColor(Kind::Device, r, g, b, a); }

id Pattern(id, SEL, id image)
{
    // The black is only filler: UsingSpace, HasRGB and ColourOf turn patterns away before reading
    // it. The alpha of 1 is still what alphaComponent returns.
    id color = NewColor(Kind::Pattern, 0, 0, 0, 1);
    Retain(image);
    // Takes over the retain above; Dealloc gives it back.
    State(color).image = image;
    return color;
}

id SpaceName(id self, SEL)
{
    switch (State(self).kind)
    {
        case Kind::Calibrated:
            return NSCalibratedRGBColorSpace;
        case Kind::Device:
            return NSDeviceRGBColorSpace;
        case Kind::Named:
            return NSNamedColorSpace;
        case Kind::Pattern:
            return NSPatternColorSpace;
    }
    return nil;
}

// Gives self when the kind already fits, nil when there is no conversion, and otherwise a new
// autoreleased colour. The numbers are carried over unchanged: textBackgroundColor asked for the
// device space becomes a Device colour of 1, 1, 1, 1.
id UsingSpace(id self, SEL, id name)
{
    const ColorState& s = State(self);
    if (s.kind == Kind::Pattern)
        return nil; // no RGB form
    const char* text = TextOf(name);
    Kind kind;
    // The names are compared by their text, so an equal string works as well as the constant
    // itself.
    if (std::strcmp(text, "NSCalibratedRGBColorSpace") == 0)
        kind = Kind::Calibrated;
    else if (std::strcmp(text, "NSDeviceRGBColorSpace") == 0)
        kind = Kind::Device;
    else
    {
        std::fprintf(stderr, "AppKit: colorUsingColorSpaceName: %s is not here: nil\n", text);
        return nil;
    }
    // A Named colour cannot match here, since kind is Calibrated or Device by now, so a catalog
    // colour gets a new object.
    if (kind == s.kind)
        return self;
    return NewColor(kind, s.rgba[0], s.rgba[1], s.rgba[2], s.rgba[3]);
}

// Named colours are refused although their state holds usable numbers; the caller has to go
// through UsingSpace first.
bool HasRGB(id self, const char* what)
{
    const Kind kind = State(self).kind;
    if (kind == Kind::Calibrated || kind == Kind::Device)
        return true;
    std::fprintf(stderr, "AppKit: %s of a colour that is not RGB (convert it first): 0\n", what);
    return false;
}

CGFloat Red(id self, SEL) { return HasRGB(self, "redComponent") ? State(self).rgba[0] : 0; }
CGFloat Green(id self, SEL) { return HasRGB(self, "greenComponent") ? State(self).rgba[1] : 0; }
CGFloat Blue(id self, SEL) { return HasRGB(self, "blueComponent") ? State(self).rgba[2] : 0; }
// Alpha skips HasRGB, so it is answered for catalog and pattern colours too.
CGFloat Alpha(id self, SEL) { return State(self).rgba[3]; }

void GetRGBA(id self, SEL, CGFloat* r, CGFloat* g, CGFloat* b, CGFloat* a)
{
    // Asked once for the whole call, so a colour without RGB prints one message and not three. For
    // textBackgroundColor the outputs are 0, 0, 0 and an alpha of 1; null pointers are passed
    // over.
    const bool rgb = HasRGB(self, "getRed:green:blue:alpha:");
    const ColorState& s = State(self);
    if (r)
        *r = rgb ? s.rgba[0] : 0;
    if (g)
        *g = rgb ? s.rgba[1] : 0;
    if (b)
        *b = rgb ? s.rgba[2] : 0;
    if (a)
        *a = s.rgba[3];
}

id PatternImage(id self, SEL) { return State(self).image; }

void Dealloc(id self, SEL)
{
    if (ColorState* s = Slot(self))
    {
        Release(s->image);
        delete s;
        Slot(self) = nullptr;
    }
    // Must come last, because the slot lies inside the object that this call gives up.
    SuperDealloc(self, TheClasses().color);
}

} // namespace

// Packs the colour as 0xAARRGGBB. Catalog colours are accepted without conversion, unlike in the
// component getters. Red 1, green 0.5, blue 0, alpha 1 gives 0xFFFF8000.
uint32_t ColourOf(id color, uint32_t fallback)
{
    if (color == nil || !IsKindOf(color, TheClasses().color) || State(color).kind == Kind::Pattern)
        return fallback;
    const CGFloat* c = State(color).rgba;
    // Adding a half before the cut rounds to the nearest step: 0.5 becomes 128. The clamped range
    // keeps the result within one byte, since 1 gives 255.5 and so 255.
    const auto byte = [](CGFloat v) { return uint32_t(v * 255 + 0.5f); };
    return byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
}

void MakeColorClass(Classes& c)
{
    c.color = NewClass(objc_getClass("NSObject"), "NSColor");
    // The 3 is the alignment as a power of two, so 8 bytes. Instance variables can be added only
    // before the class is registered.
    class_addIvar(c.color, "_colorState", sizeof(void*), 3, "^v");
    AddClassMethod(c.color, "textColor", objc_imp(TextColor), "@@:");
    AddClassMethod(c.color, "textBackgroundColor", objc_imp(TextBackgroundColor), "@@:");
    AddClassMethod(c.color, "blackColor", objc_imp(BlackColor), "@@:");
    AddClassMethod(c.color, "whiteColor", objc_imp(WhiteColor), "@@:");
    AddClassMethod(c.color, "colorWithCalibratedRed:green:blue:alpha:", objc_imp(Calibrated), "@@:ffff");
    AddClassMethod(c.color, "colorWithDeviceRed:green:blue:alpha:", objc_imp(Device), "@@:ffff");
    AddClassMethod(c.color, "colorWithPatternImage:", objc_imp(Pattern), "@@:@");
    AddMethod(c.color, "colorSpaceName", objc_imp(SpaceName), "@@:");
    AddMethod(c.color, "colorUsingColorSpaceName:", objc_imp(UsingSpace), "@@:@");
    AddMethod(c.color, "redComponent", objc_imp(Red), "f@:");
    AddMethod(c.color, "greenComponent", objc_imp(Green), "f@:");
    AddMethod(c.color, "blueComponent", objc_imp(Blue), "f@:");
    AddMethod(c.color, "alphaComponent", objc_imp(Alpha), "f@:");
    AddMethod(c.color, "getRed:green:blue:alpha:", objc_imp(GetRGBA), "v@:^f^f^f^f");
    AddMethod(c.color, "patternImage", objc_imp(PatternImage), "@@:");
    AddMethod(c.color, "dealloc", objc_imp(Dealloc), "v@:");
    objc_registerClassPair(c.color);
    // Read after registration, when the layout of the instances is settled.
    gStateOffset = IvarOffset(c.color, "_colorState");
}

} // namespace OrvexAppKit
