// NSString, which is CFString: immutable text kept as UTF-8 with its UTF-16 form beside it.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// Keeps each string as one heap block holding the text in two encodings, so length and indexing
// read UTF-16 while equality, hashing and C access read UTF-8. NewData decodes C text into that
// block, the creators store it in an ivar of a runtime object, and the accessors reach it through
// Checked. gDataOffset locates the ivar and is set by MakeStringClass, so the class table must
// exist before DataOf is used. Constants sit in a locked table keyed by their text.
struct StringData
{
    std::string utf8;
    std::u16string utf16;
    // Cleared by the first byte of 0x80 or above; while true, the UTF-8 bytes can be given out as
    // ASCII unchanged.
    bool ascii = true;
    bool constant = false;
};

const std::string kEmpty;
ptrdiff_t gDataOffset = 0;

StringData*& DataOf(id string) { return IvarAt<StringData*>(string, gDataOffset); }

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF). With lenient set,
// each malformed byte becomes U+FFFD and the result is always true.
bool DecodeUtf8(const char* text, std::u16string& out, bool& ascii, bool lenient)
{
    out.clear();
    ascii = true;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        const unsigned char lead = *p;
        if (lead < 0x80)
        {
            out.push_back(char16_t(lead));
            ++p;
            continue;
        }
        ascii = false;
        int extra = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            extra = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            extra = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            extra = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        // A lead byte that matched no range leaves extra at 0 and is rejected here: stray
        // continuation bytes, 0xC0, 0xC1 and 0xF5 upward.
        bool valid = extra > 0;
        for (int i = 1; valid && i <= extra; ++i)
        {
            // The terminating NUL is no continuation byte, so a sequence cut short by the end of
            // the text stops here before reading past it. E2 82 AC builds 0x2, 0x82, then 0x20AC.
            if ((p[i] & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (p[i] & 0x3F);
        }
        // Catches what the lead byte alone can't: E0 80 80 gives 0, below 0x800; ED A0 80 gives
        // the surrogate 0xD800; F4 90 80 80 gives 0x110000.
        if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid)
        {
            if (!lenient)
                return false;
            out.push_back(u'\uFFFD');
            // Only one byte is skipped, so E2 82 followed by 'A' yields two U+FFFD and then the A.
            ++p;
            continue;
        }
        if (code >= 0x10000)
        {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D and lower ten bits 0x200
            // give 0xDE00.
            code -= 0x10000;
            out.push_back(char16_t(0xD800 + (code >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        }
        else
            out.push_back(char16_t(code));
        p += extra + 1;
    }
    return true;
}

StringData* NewData(const char* text, bool lenient)
{
    auto* data = new StringData;
    if (!DecodeUtf8(text, data->utf16, data->ascii, lenient))
    {
        delete data;
        return nullptr;
    }
    data->utf8 = text;
    return data;
}

// Aborts on an object of another class, where the ivar offset would read unrelated memory as a
// pointer. A string allocated but never initialised has no data and reads as the shared empty one,
// which callers must not modify.
StringData& Checked(id string)
{
    if (!IsKindOf(string, TheClasses().string))
    {
        std::fprintf(stderr, "Foundation: %p of class %s used as a string\n", static_cast<void*>(string),
                     object_getClassName(string));
        std::abort();
    }
    static StringData empty;
    StringData* data = DataOf(string);
    return data ? *data : empty;
}

bool Encodable(const StringData& data, CFStringEncoding encoding)
{
    if (encoding == kCFStringEncodingUTF8)
        return true;
    if (encoding == kCFStringEncodingASCII)
        return data.ascii;
    std::fprintf(stderr, "CoreFoundation: string encoding 0x%x is not supported (UTF-8 and ASCII are)\n",
                 unsigned(encoding));
    return false;
}

// Methods.

id StringInitWithUtf8(id self, SEL, const char* text)
{
    StringData* data = text ? NewData(text, false) : nullptr;
    if (data == nullptr)
    {
        // A failed init consumes the receiver, so callers must go on with the returned value, not
        // the old pointer.
        Release(self);
        return nil;
    }
    // The old block is freed only after the new text was copied, so text may point into the
    // receiver's own bytes.
    delete DataOf(self);
    DataOf(self) = data;
    return self;
}

id StringWithUtf8(id, SEL, const char* text)
{
    id string = StringInitWithUtf8(class_createInstance(TheClasses().string, 0), nullptr, text);
    if (string != nil)
        AddToPool(string);
    return string;
}

const char* StringUtf8(id self, SEL) { return Checked(self).utf8.c_str(); }

NSUInteger StringLength(id self, SEL) { return Checked(self).utf16.size(); }

unichar StringCharacterAt(id self, SEL, NSUInteger index)
{
    const StringData& data = Checked(self);
    if (index >= data.utf16.size())
    {
        std::fprintf(stderr, "Foundation: characterAtIndex: %lu beyond the string's length %zu\n", index,
                     data.utf16.size());
        std::abort();
    }
    return unichar(data.utf16[index]);
}

BOOL StringIsEqualToString(id self, SEL, id other)
{
    if (other == self)
        return YES;
    // The class test comes before Checked, which would abort on a non-string; here such an object
    // is simply unequal.
    if (other == nil || !IsKindOf(other, TheClasses().string))
        return NO;
    return Checked(self).utf8 == Checked(other).utf8 ? YES : NO;
}

// Hashes the same bytes that equality compares, so equal strings hash alike.
NSUInteger StringHash(id self, SEL) { return NSUInteger(std::hash<std::string>()(Checked(self).utf8)); }

void StringDealloc(id self, SEL)
{
    delete DataOf(self);
    DataOf(self) = nullptr;
    SuperDealloc(self, TheClasses().string);
}

struct ConstantStrings
{
    std::mutex lock;
    std::unordered_map<std::string, id> strings;
};

ConstantStrings& TheConstantStrings()
{
    static ConstantStrings* strings = new ConstantStrings; // constant strings are never freed
    return *strings;
}

} // namespace

const std::string& StringText(id string) { return string ? Checked(string).utf8 : kEmpty; }

// Maps a mode to the one constant object for its text, so modes of equal text give equal pointers
// and the result outlives the string passed in.
CFStringRef ModeKey(CFStringRef mode)
{
    if (mode == nullptr)
        return nullptr;
    const StringData& data = Checked(AsId(mode));
    return data.constant ? mode : CFStringMakeConstantString(data.utf8.c_str());
}

void MakeStringClass(Classes& c)
{
    c.string = NewClass(c.object, "NSString");
    // The ivar has to be added before the class pair is registered; 3 is the base-2 logarithm of
    // its 8-byte alignment.
    class_addIvar(c.string, "_stringData", sizeof(void*), 3, "^v");
    AddClassMethod(c.string, "stringWithUTF8String:", objc_imp(StringWithUtf8), "@@:r*");
    AddMethod(c.string, "initWithUTF8String:", objc_imp(StringInitWithUtf8), "@@:r*");
    AddMethod(c.string, "UTF8String", objc_imp(StringUtf8), "r*@:");
    AddMethod(c.string, "length", objc_imp(StringLength), "Q@:");
    AddMethod(c.string, "characterAtIndex:", objc_imp(StringCharacterAt), "S@:Q");
    AddMethod(c.string, "isEqualToString:", objc_imp(StringIsEqualToString), "c@:@");
    AddMethod(c.string, "isEqual:", objc_imp(StringIsEqualToString), "c@:@");
    AddMethod(c.string, "hash", objc_imp(StringHash), "Q@:");
    AddMethod(c.string, "copy", objc_imp(ReturnRetained), "@@:");
    AddMethod(c.string, "dealloc", objc_imp(StringDealloc), "v@:");
    objc_registerClassPair(c.string);
    gDataOffset = IvarOffset(c.string, "_stringData");
}

} // namespace OrvexFoundation

using namespace OrvexFoundation;

extern "C" {

CFStringRef CFStringMakeConstantString(const char* text)
{
    if (text == nullptr)
        return nullptr;
    ConstantStrings& strings = TheConstantStrings();
    std::lock_guard<std::mutex> guard(strings.lock);
    // A new text gets a nil slot here, so the lock must cover both lookup and filling; otherwise
    // two threads could make two objects for one text.
    id& slot = strings.strings[text];
    if (slot == nil)
    {
        // Constants come from source text: a malformed byte reads as U+FFFD.
        StringData* data = NewData(text, true);
        data->constant = true;
        slot = class_createInstance(TheClasses().string, 0);
        DataOf(slot) = data;
        MakeImmortal(slot);
    }
    return reinterpret_cast<CFStringRef>(slot);
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding)
{
    if (text == nullptr)
        return nullptr;
    if (encoding != kCFStringEncodingUTF8 && encoding != kCFStringEncodingASCII)
    {
        std::fprintf(stderr, "CoreFoundation: string encoding 0x%x is not supported (UTF-8 and ASCII are)\n",
                     unsigned(encoding));
        return nullptr;
    }
    StringData* data = NewData(text, false);
    // C3 A9 is valid UTF-8 but clears the ascii flag, so it is refused when ASCII was asked for.
    if (data == nullptr || (encoding == kCFStringEncodingASCII && !data->ascii))
    {
        delete data;
        return nullptr;
    }
    id string = class_createInstance(TheClasses().string, 0);
    DataOf(string) = data;
    return reinterpret_cast<CFStringRef>(string);
}

Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    if (buffer == nullptr || bufferSize <= 0)
        return false;
    // Written before the later checks, so their failure leaves an empty C string instead of stale
    // bytes.
    buffer[0] = '\0';
    if (string == nullptr)
        return false;
    const StringData& data = Checked(AsId(string));
    // The NUL counts too: "abc" needs a bufferSize of 4.
    if (!Encodable(data, encoding) || data.utf8.size() + 1 > size_t(bufferSize))
        return false;
    std::memcpy(buffer, data.utf8.c_str(), data.utf8.size() + 1);
    return true;
}

const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding)
{
    if (string == nullptr)
        return nullptr;
    const StringData& data = Checked(AsId(string));
    return Encodable(data, encoding) ? data.utf8.c_str() : nullptr;
}

CFIndex CFStringGetLength(CFStringRef string) { return string ? CFIndex(Checked(AsId(string)).utf16.size()) : 0; }

} // extern "C"
