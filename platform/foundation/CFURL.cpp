// CFURL: a file path in the extra bytes of a runtime object.

#include "platform/foundation/CFURL.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// Copies a path out of a string into a payload object and later hands it back as bytes. Creation
// refuses a null string, an empty path or a non-POSIX style with a message and a null result. The
// directory flag is whatever the caller passed; it is not compared with the disk or with a
// trailing slash.
struct URL
{
    static constexpr const char* kClassName = "CFURL";
    std::string path;
    bool isDirectory = false;
};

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
    return reinterpret_cast<CFURLRef>(NewPayloadObject(new URL{text, isDirectory != 0}));
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef ref, Boolean, uint8_t* buffer, CFIndex maxBufLen)
{
    URL* url = PayloadOf<URL>(ref, "CFURLGetFileSystemRepresentation");
    // The path and its NUL must fit, and a refusal leaves buffer untouched: "/tmp" has size 4, so
    // a maxBufLen of 4 fails and 5 succeeds.
    if (url == nullptr || buffer == nullptr || maxBufLen <= 0 || url->path.size() >= size_t(maxBufLen))
        return false;
    std::memcpy(buffer, url->path.c_str(), url->path.size() + 1);
    return true;
}

Boolean CFURLHasDirectoryPath(CFURLRef ref)
{
    URL* url = PayloadOf<URL>(ref, "CFURLHasDirectoryPath");
    return url != nullptr && url->isDirectory;
}

} // extern "C"
