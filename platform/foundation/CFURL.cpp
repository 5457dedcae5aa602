// CFURL: a file path in the extra bytes of a runtime object.

#include "platform/foundation/CFURL.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

struct URL
{
    std::string path;
    bool isDirectory = false;
};

URL*& SlotOf(id object) { return *static_cast<URL**>(object_getIndexedIvars(object)); }

void URLDealloc(id self, SEL)
{
    delete SlotOf(self);
    SuperDealloc(self, object_getClass(self));
}

Class URLClass()
{
    static const Class cls = [] {
        Class c = NewClass(TheClasses().object, "CFURL");
        class_addMethod(c, TheClasses().dealloc, objc_imp(URLDealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

URL* URLOf(CFURLRef ref, const char* caller)
{
    if (ref == nullptr || object_getClass(AsId(ref)) != URLClass())
    {
        std::fprintf(stderr, "CoreFoundation: %s needs a CFURL\n", caller);
        return nullptr;
    }
    return SlotOf(AsId(ref));
}

} // namespace
} // namespace OrvexFoundation

using namespace OrvexFoundation;

extern "C" {

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory)
{
    const char* text = CFStringGetCStringPtr(filePath, kCFStringEncodingUTF8);
    if (text == nullptr || *text == 0 || pathStyle != kCFURLPOSIXPathStyle)
    {
        std::fprintf(stderr, "CoreFoundation: CFURLCreateWithFileSystemPath needs a POSIX path\n");
        return nullptr;
    }
    id object = class_createInstance(URLClass(), sizeof(URL*));
    SlotOf(object) = new URL{text, isDirectory != 0};
    return reinterpret_cast<CFURLRef>(object);
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef ref, Boolean, uint8_t* buffer, CFIndex maxBufLen)
{
    URL* url = URLOf(ref, "CFURLGetFileSystemRepresentation");
    if (url == nullptr || buffer == nullptr || maxBufLen <= 0 || url->path.size() >= size_t(maxBufLen))
        return false;
    std::memcpy(buffer, url->path.c_str(), url->path.size() + 1);
    return true;
}

Boolean CFURLHasDirectoryPath(CFURLRef ref)
{
    URL* url = URLOf(ref, "CFURLHasDirectoryPath");
    return url != nullptr && url->isDirectory;
}

} // extern "C"
