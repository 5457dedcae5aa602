// CFAttributedString: a string and one attribute dictionary in the extra bytes of a runtime
// object.

#include "platform/foundation/CFAttributedString.h"

#include <cstdio>
#include <vector>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// Keeps a string and one dictionary of attributes that apply to the whole of it.
// CFAttributedStringCreate fills both fields before it wraps the payload in a runtime object, so
// the destructor can release them without a test. The getters unwrap the payload and return
// borrowed references, valid only while the attributed string holds them.
struct AttributedString
{
    static constexpr const char* kClassName = "CFAttributedString";
    CFStringRef string = nullptr;         // retained
    CFDictionaryRef attributes = nullptr; // our own copy

    AttributedString() = default;
    AttributedString(const AttributedString&) = delete;
    AttributedString& operator=(const AttributedString&) = delete;
    ~AttributedString()
    {
        CFRelease(string);
        CFRelease(attributes);
    }
};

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
    // A null dictionary counts as empty: both vectors stay empty and the create call below runs
    // with count 0.
    const CFIndex count = attributes ? CFDictionaryGetCount(attributes) : 0;
    std::vector<const void*> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
    if (count > 0)
        CFDictionaryGetKeysAndValues(attributes, keys.data(), values.data());
    auto* payload = new AttributedString;
    payload->string = static_cast<CFStringRef>(CFRetain(string));
    // Building a new dictionary keeps later changes to the caller's one from showing here. The
    // string is only retained, not copied.
    payload->attributes = CFDictionaryCreate(nullptr, keys.data(), values.data(), count, &kCFTypeDictionaryKeyCallBacks,
                                             &kCFTypeDictionaryValueCallBacks);
    return reinterpret_cast<CFAttributedStringRef>(NewPayloadObject(payload));
}

CFStringRef CFAttributedStringGetString(CFAttributedStringRef ref)
{
    AttributedString* payload = PayloadOf<AttributedString>(ref, "CFAttributedStringGetString");
    return payload ? payload->string : nullptr;
}

CFIndex CFAttributedStringGetLength(CFAttributedStringRef ref)
{
    AttributedString* payload = PayloadOf<AttributedString>(ref, "CFAttributedStringGetLength");
    return payload ? CFStringGetLength(payload->string) : 0;
}

CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef ref, CFIndex location, CFRange* effectiveRange)
{
    AttributedString* payload = PayloadOf<AttributedString>(ref, "CFAttributedStringGetAttributes");
    if (payload == nullptr)
        return nullptr;
    const CFIndex length = CFStringGetLength(payload->string);
    // The end is excluded: for a length of 3, locations 0 to 2 are valid, and an empty string has
    // none. On this path effectiveRange is left unwritten.
    if (location < 0 || location >= length)
        return nullptr;
    if (effectiveRange)
        *effectiveRange = CFRangeMake(0, length);
    return payload->attributes;
}

CFTypeRef CFAttributedStringGetAttribute(CFAttributedStringRef ref, CFIndex location, CFStringRef attributeName,
                                         CFRange* effectiveRange)
{
    // The bounds check and the range come from this call, so effectiveRange is set even when the
    // named attribute is absent. A null result therefore means either a bad location or a missing
    // attribute.
    CFDictionaryRef attributes = CFAttributedStringGetAttributes(ref, location, effectiveRange);
    return attributes ? CFDictionaryGetValue(attributes, attributeName) : nullptr;
}

} // extern "C"
