// Device colour spaces and colours.

#include "platform/coregraphics/KitPrivate.h"

namespace OrvexCG {

ColorSpace* ColorSpaceOf(CGColorSpaceRef space, const char* caller)
{
    return As<ColorSpace>(space, "CGColorSpace", caller);
}

Color::~Color()
{
    if (space)
        CFRelease(space);
}

void Color::ToRGBA(CGFloat rgba[4]) const
{
    if (count == 2)
    {
        rgba[0] = rgba[1] = rgba[2] = components[0];
        rgba[3] = components[1];
        return;
    }
    for (int i = 0; i < 4; ++i)
        rgba[i] = components[i];
}

namespace {

CGColorSpaceRef NewColorSpace(size_t components)
{
    auto* payload = new ColorSpace;
    payload->components = components;
    return static_cast<CGColorSpaceRef>(NewObject(KitClass("CGColorSpace"), payload));
}

} // namespace
} // namespace OrvexCG

using namespace OrvexCG;

extern "C" {

CGColorSpaceRef CGColorSpaceCreateDeviceGray(void) { return NewColorSpace(1); }

CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void) { return NewColorSpace(3); }

size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space)
{
    ColorSpace* payload = ColorSpaceOf(space, "CGColorSpaceGetNumberOfComponents");
    return payload ? payload->components : 0;
}

void CGColorSpaceRelease(CGColorSpaceRef space)
{
    if (space)
        CFRelease(space);
}

CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat* components)
{
    ColorSpace* spacePayload = ColorSpaceOf(space, "CGColorCreate");
    if (spacePayload == nullptr || components == nullptr)
        return nullptr;
    auto* payload = new Color;
    payload->space = static_cast<CGColorSpaceRef>(const_cast<void*>(CFRetain(space)));
    payload->count = spacePayload->components + 1;
    for (size_t i = 0; i < payload->count; ++i)
        payload->components[i] = components[i];
    return static_cast<CGColorRef>(NewObject(KitClass("CGColor"), payload));
}

size_t CGColorGetNumberOfComponents(CGColorRef color)
{
    Color* payload = As<Color>(color, "CGColor", "CGColorGetNumberOfComponents");
    return payload ? payload->count : 0;
}

const CGFloat* CGColorGetComponents(CGColorRef color)
{
    Color* payload = As<Color>(color, "CGColor", "CGColorGetComponents");
    return payload ? payload->components : nullptr;
}

CGFloat CGColorGetAlpha(CGColorRef color)
{
    Color* payload = As<Color>(color, "CGColor", "CGColorGetAlpha");
    return payload ? payload->components[payload->count - 1] : 0;
}

CGColorSpaceRef CGColorGetColorSpace(CGColorRef color)
{
    Color* payload = As<Color>(color, "CGColor", "CGColorGetColorSpace");
    return payload ? payload->space : nullptr;
}

void CGColorRelease(CGColorRef color)
{
    if (color)
        CFRelease(color);
}

} // extern "C"
