// Image sources: file bytes decoded by stb_image (Debian's compiled libstb).

#include "platform/coregraphics/ImageIO.h"

#include <stb/stb_image.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/coregraphics/KitPrivate.h"

namespace OrvexCG {
namespace {

// Turns an image file into a CGImage in two stages. Creating a source reads all the bytes into
// memory; asking for image 0 then tests the leading bytes, the header's dimensions and the pixel
// cap before stb_image decodes anything. Source is what the stages share, so the file is not
// opened again, and its path serves only the messages. Decoded pixels pass from stb_image to a
// data provider, which the image retains and which gives them back through FreeDecoded.
struct Source : Payload
{
    std::string path;
    std::vector<unsigned char> bytes;
};

/// The whole file, when it is a regular file within the cap; else false and why.
bool ReadRegularFile(const char* path, std::vector<unsigned char>& bytes, std::string& why)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. The type is tested
    // afterwards on the descriptor, so the file that was checked is the one that is read.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        why = std::strerror(errno);
        return false;
    }
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok)
        why = "not a regular file";
    else if (size_t(info.st_size) > kOrvexImageIOMaxFileBytes)
    {
        why = "larger than kOrvexImageIOMaxFileBytes (" + std::to_string(kOrvexImageIOMaxFileBytes) + " bytes)";
        ok = false;
    }
    if (ok)
    {
        // The size is fixed here, so bytes appended later are ignored. An empty file skips the
        // loop and succeeds; it is refused later, when no format matches.
        bytes.resize(size_t(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size())
        {
            const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            // A read of 0 means the file shrank after fstat; without this exit the loop would
            // never end.
            if (n <= 0)
            {
                why = n < 0 ? std::strerror(errno) : "shorter than its size";
                ok = false;
            }
            else
                done += size_t(n);
        }
    }
    close(fd);
    return ok;
}

/// TGA has no signature: its header must describe a picture stb_image reads as one.
bool LooksLikeTGA(const std::vector<unsigned char>& b)
{
    if (b.size() < 18)
        return false;
    const int colorMapType = b[1], imageType = b[2], bits = b[16];
    // Both sizes are little-endian: bytes 0x80 0x02 give 0x80 | 0x02 << 8 = 640.
    const int width = b[12] | b[13] << 8, height = b[14] | b[15] << 8;
    const bool mapped = imageType == 1 || imageType == 9;
    const bool known = mapped || imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
    // A colour map must be present exactly when the image type is a mapped one, so type 2 with a
    // map, or type 1 without one, is refused.
    return colorMapType <= 1 && known && mapped == (colorMapType == 1) && width > 0 && height > 0 &&
           (bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32);
}

bool StartsWith(const std::vector<unsigned char>& b, const char* magic, size_t length)
{
    // The size test comes first so that memcmp does not read past the end of a short file.
    return b.size() >= length && std::memcmp(b.data(), magic, length) == 0;
}

bool IsSupportedFormat(const std::vector<unsigned char>& b)
{
    return StartsWith(b, "\xFF\xD8\xFF", 3) || StartsWith(b, "\x89PNG\r\n\x1A\n", 8) || StartsWith(b, "BM", 2) ||
           StartsWith(b, "GIF87a", 6) || StartsWith(b, "GIF89a", 6) || LooksLikeTGA(b);
}

void FreeDecoded(void*, const void* data, size_t) { stbi_image_free(const_cast<void*>(data)); }

} // namespace
} // namespace OrvexCG

using namespace OrvexCG;

extern "C" {

const CFStringRef kCGImageSourceShouldCache = CFSTR("kCGImageSourceShouldCache");

CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef)
{
    char path[PATH_MAX];
    if (url == nullptr || !CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<uint8_t*>(path), PATH_MAX))
    {
        std::fprintf(stderr, "ImageIO: CGImageSourceCreateWithURL needs a file URL\n");
        return nullptr;
    }
    auto* payload = new Source;
    payload->path = path;
    std::string why;
    if (!ReadRegularFile(path, payload->bytes, why))
    {
        std::fprintf(stderr, "ImageIO: %s: not read: %s\n", path, why.c_str());
        // No object owns the payload until NewObject, so a failed read has to delete it here.
        delete payload;
        return nullptr;
    }
    return static_cast<CGImageSourceRef>(NewObject(KitClass("CGImageSource"), payload));
}

CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index, CFDictionaryRef)
{
    Source* s = As<Source>(source, "CGImageSource", "CGImageSourceCreateImageAtIndex");
    if (s == nullptr || index != 0)
        return nullptr;
    const char* path = s->path.c_str();
    if (!IsSupportedFormat(s->bytes))
    {
        std::fprintf(stderr, "ImageIO: %s: not a JPEG, PNG, BMP, GIF or TGA file\n", path);
        return nullptr;
    }
    int width = 0, height = 0, components = 0;
    // The cast cannot overflow, since ReadRegularFile admits at most 64 MiB.
    const int length = int(s->bytes.size());
    if (!stbi_info_from_memory(s->bytes.data(), length, &width, &height, &components) || width <= 0 || height <= 0)
    {
        std::fprintf(stderr, "ImageIO: %s: unreadable header: %s\n", path, stbi_failure_reason());
        return nullptr;
    }
    // The header is checked before the decoder allocates anything for the pixels.
    if (size_t(width) * size_t(height) > kOrvexImageIOMaxPixels)
    {
        std::fprintf(stderr, "ImageIO: %s: %d x %d pixels exceed kOrvexImageIOMaxPixels (%zu)\n", path, width, height,
                     size_t(kOrvexImageIOMaxPixels));
        return nullptr;
    }
    // stb_image reports 2 for grey with alpha and 4 for RGB with alpha. Grey files are expanded to
    // three or four channels, so only two pixel formats leave this function.
    const bool alpha = components == 2 || components == 4;
    const int wanted = alpha ? 4 : 3;
    int decodedWidth = 0, decodedHeight = 0, fileComponents = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(s->bytes.data(), length, &decodedWidth, &decodedHeight, &fileComponents, wanted);
    // The pixel cap and the row size below rest on the header's dimensions, so a decoder that
    // reports others is refused.
    if (pixels == nullptr || decodedWidth != width || decodedHeight != height)
    {
        std::fprintf(stderr, "ImageIO: %s: not decoded: %s\n", path, pixels ? "size changed" : stbi_failure_reason());
        stbi_image_free(pixels);
        return nullptr;
    }
    // Rows are packed without padding: 5 RGB pixels take 15 bytes, not 16.
    const size_t bytesPerRow = size_t(width) * size_t(wanted);
    CGDataProviderRef provider =
        CGDataProviderCreateWithData(nullptr, pixels, bytesPerRow * size_t(height), FreeDecoded);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGImageRef image = NewImage(size_t(width), size_t(height), alpha ? Format::RGBA32Last : Format::RGB24, bytesPerRow,
                                space, provider, 0, true);
    // The image holds its own references, so dropping these two leaves it the owner; the pixels
    // live as long as the provider.
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);
    return image;
}

} // extern "C"
