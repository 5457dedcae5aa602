// CFAttributedString: a string and one attribute dictionary in the extra bytes of a runtime
// object.

#include "platform/foundation/CFAttributedString.h"

#include <cstdio>
#include <vector>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

struct AttributedString
{
    CFStringRef string = nullptr;         // retained
    CFDictionaryRef attributes = nullptr; // our own copy
};

AttributedString*& SlotOf(id object) { return *static_cast<AttributedString**>(object_getIndexedIvars(object)); }

void AttributedStringDealloc(id self, SEL)
{
    AttributedString* payload = SlotOf(self);
    CFRelease(payload->string);
    CFRelease(payload->attributes);
    delete payload;
    SuperDealloc(self, object_getClass(self));
}

Class AttributedStringClass()
{
    static const Class cls = [] {
        Class c = NewClass(TheClasses().object, "CFAttributedString");
        class_addMethod(c, TheClasses().dealloc, objc_imp(AttributedStringDealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

AttributedString* Of(CFAttributedStringRef ref, const char* caller)
{
    if (ref == nullptr || object_getClass(AsId(ref)) != AttributedStringClass())
    {
        std::fprintf(stderr, "CoreFoundation: %s needs a CFAttributedString\n", caller);
        return nullptr;
    }
    return SlotOf(AsId(ref));
}

} // namespace
} // namespace OrvexFoundation

using namespace OrvexFoundation;

extern "C" {

CFAttributedStringRef CFAttributedStringCreate(CFAllocatorRef, CFStringRef string, CFDictionaryRef attributes)
{
    if (string == nullptr || !IsKindOf(AsId(string), TheClasses().string))
    {
        std::fprintf(stderr, "CoreFoundation: CFAttributedStringCreate needs a CFString\n");
        return nullptr;
    }
    const CFIndex count = attributes ? CFDictionaryGetCount(attributes) : 0;
    std::vector<const void*> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
    if (count > 0)
        CFDictionaryGetKeysAndValues(attributes, keys.data(), values.data());
    id object = class_createInstance(AttributedStringClass(), sizeof(AttributedString*));
    auto* payload = new AttributedString;
    payload->string = static_cast<CFStringRef>(CFRetain(string));
    payload->attributes = CFDictionaryCreate(nullptr, keys.data(), values.data(), count, &kCFTypeDictionaryKeyCallBacks,
                                             &kCFTypeDictionaryValueCallBacks);
    SlotOf(object) = payload;
    return reinterpret_cast<CFAttributedStringRef>(object);
}

CFStringRef CFAttributedStringGetString(CFAttributedStringRef ref)
{
    AttributedString* payload = Of(ref, "CFAttributedStringGetString");
    return payload ? payload->string : nullptr;
}

CFIndex CFAttributedStringGetLength(CFAttributedStringRef ref)
{
    AttributedString* payload = Of(ref, "CFAttributedStringGetLength");
    return payload ? CFStringGetLength(payload->string) : 0;
}

CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef ref, CFIndex location, CFRange* effectiveRange)
{
    AttributedString* payload = Of(ref, "CFAttributedStringGetAttributes");
    if (payload == nullptr)
        return nullptr;
    const CFIndex length = CFStringGetLength(payload->string);
    if (location < 0 || location >= length)
        return nullptr;
    if (effectiveRange)
        *effectiveRange = CFRangeMake(0, length);
    return payload->attributes;
}

CFTypeRef CFAttributedStringGetAttribute(CFAttributedStringRef ref, CFIndex location, CFStringRef attributeName,
                                         CFRange* effectiveRange)
{
    CFDictionaryRef attributes = CFAttributedStringGetAttributes(ref, location, effectiveRange);
    return attributes ? CFDictionaryGetValue(attributes, attributeName) : nullptr;
}

} // extern "C"
