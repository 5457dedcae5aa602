/*
 * Turns image files into native images, choosing the decoder by the file's extension. Both
 * decoders first send the path through one open-and-check step that refuses anything but a regular
 * file within the size cap. The PNG route then goes from a signature check through libpng into a
 * 32-bit bitmap context, and a second pass reorders and premultiplies the pixels in place.
 * Failures give null, and their reasons go into a per-thread string that each decoder clears when
 * it starts.
 */
#include "graphics/ImageFileLoader.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/CFilePath.h"
#include "graphics/BitmapContextFunctions.h"
#include "platform/coregraphics/ImageIO.h"
#include "platform/foundation/CFURL.h"

namespace Orvex::Graphics {

namespace {

/// The largest side libpng accepts from a header: the longest a bitmap context takes.
constexpr png_uint_32 kMaxPNGSide = kMaxBitmapSide;

// One string per thread, so loads on different threads do not overwrite each other's reason.
thread_local std::string tLastError;

void Fail(std::string reason) { tLastError = std::move(reason); }

/// The file when it is a regular file within the size cap, opened for reading; else null. A
/// FIFO or device is never waited for: it is opened without blocking and refused.
std::FILE* OpenImageFile(char const* path)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        Fail(std::string("the file cannot be opened (") + std::strerror(errno) + ")");
        return nullptr;
    }
    // Asks the open descriptor, not the path, so the file checked is the one read through the
    // returned stream even if the path is replaced meanwhile.
    struct stat info;
    const bool read = fstat(fd, &info) == 0;
    if (!read || !S_ISREG(info.st_mode) || size_t(info.st_size) > kOrvexImageIOMaxFileBytes)
    {
        if (!read || !S_ISREG(info.st_mode))
            Fail("it is not a regular file");
        else
            Fail("the file is larger than the cap of " + std::to_string(kOrvexImageIOMaxFileBytes) + " bytes");
        close(fd);
        return nullptr;
    }
    // Only the open had to be non-blocking; the reads go back to blocking mode with the other
    // status flags kept.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    // After a successful fdopen the stream owns the descriptor and fclose closes it; after a
    // failed one it must be closed here.
    if (file == nullptr)
        close(fd);
    return file;
}

/// What a PNG read holds; freed by the caller whether the read ended or libpng jumped out.
struct CPNGRead
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    CGContextRef context = nullptr;
    png_bytep* rows = nullptr;
};

/// libpng's errors and warnings: kept as the reason of the load, not printed.
void PNGError(png_structp png, png_const_charp message)
{
    // The temporary strings die at the end of this statement, before the longjmp, which would skip
    // their destructors.
    Fail(std::string("the PNG cannot be read (") + (message != nullptr ? message : "") + ")");
    png_longjmp(png, 1);
}

// Warnings neither stop the read nor touch the stored reason; the empty handler replaces libpng's
// default, which prints them.
void PNGWarning(png_structp, png_const_charp) {}

/// Decodes into read->context. No object with a destructor lives in this frame: libpng's
/// errors return here through longjmp.
bool ReadPNG(std::FILE* file, CPNGRead* read)
{
    // Gives 0 on the direct call and nonzero when PNGError jumps back from a libpng call below.
    // Whatever was made by then hangs on read, so the caller can still free it.
    if (setjmp(png_jmpbuf(read->png)))
        return false;
    // Must come before png_read_info, which checks the header against these limits.
    png_set_user_limits(read->png, kMaxPNGSide, kMaxPNGSide);
    png_init_io(read->png, file);
    png_read_info(read->png, read->info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(read->png, read->info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    // Each side can be within its limit while the product is far too large, so the area is checked
    // too, in size_t to keep the product from wrapping at 32 bits.
    if (size_t(width) * size_t(height) > kOrvexImageIOMaxPixels)
    {
        char text[128];
        std::snprintf(text, sizeof text, "%u x %u pixels is over the cap of %zu", unsigned(width), unsigned(height),
                      size_t(kOrvexImageIOMaxPixels));
        Fail(text);
        return false;
    }

    // These transformations bring each PNG layout to four 8-bit channels per pixel, the size the
    // row pointers assume. The tRNS chunk counts as alpha although the colour type does not show
    // it.
    const bool hasTRNS = png_get_valid(read->png, read->info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(read->png);
    if (hasTRNS)
        png_set_tRNS_to_alpha(read->png);
    if (bitDepth == 16)
        png_set_strip_16(read->png);
    if (bitDepth < 8)
        png_set_packing(read->png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(read->png);
    // Both branches put the fourth byte first: a real alpha is moved ahead of r, g, b, and an
    // opaque picture gets a filler of 255 there. Premultiply relies on this a, r, g, b order.
    if ((colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTRNS)
        png_set_swap_alpha(read->png);
    else
        png_set_filler(read->png, 255, PNG_FILLER_BEFORE);

    read->context = CreateBitmapContext(Core::C2DSize(int(width), int(height)), 32);
    if (read->context == nullptr)
    {
        Fail("no bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " pixels can be made");
        return false;
    }
    auto* pixels = static_cast<png_bytep>(GetBitmapContextData(read->context));
    read->rows = new png_bytep[height];
    const size_t rowBytes = 4 * size_t(width);
    // Rows lie back to back, top row first, without padding: at a width of 3, a row takes 12 bytes
    // and row 2 starts at byte 24.
    for (size_t i = 0; i < height; ++i)
        read->rows[i] = pixels + i * rowBytes;
    png_read_image(read->png, read->rows);
    return true;
}

/// Bytes a, r, g, b in place become the premultiplied word with alpha on top (memory b, g, r,
/// a). True when a pixel has an alpha other than 255.
bool Premultiply(CGContextRef context)
{
    const Core::C2DSize size = GetBitmapContextSize(context);
    auto* bytes = static_cast<unsigned char*>(GetBitmapContextData(context));
    bool transparent = false;
    const size_t count = size_t(size.width) * size_t(size.height);
    for (size_t i = 0; i < count; ++i, bytes += 4)
    {
        // All four bytes are read before any is written, since blue lands where alpha was.
        const unsigned a = bytes[0], r = bytes[1], g = bytes[2], b = bytes[3];
        if (a != 255)
            transparent = true;
        // The division rounds down: with a = 128, a blue of 100 becomes 12800 / 255 = 50 and a
        // blue of 255 becomes 128.
        bytes[0] = (unsigned char)(b * a / 255);
        bytes[1] = (unsigned char)(g * a / 255);
        bytes[2] = (unsigned char)(r * a / 255);
        bytes[3] = (unsigned char)a;
    }
    return transparent;
}

void FreeContextAndPixels(CGContextRef context)
{
    // A read that failed before its bitmap was made has no context to free.
    if (context == nullptr)
        return;
    // The buffer's address comes from the context, so this must precede the release.
    delete[] static_cast<unsigned char*>(GetBitmapContextData(context));
    CGContextRelease(context);
}

} // namespace

CGContextRef LoadPNGImageFile(char const* path, bool* hasTransparency)
{
    if (hasTransparency != nullptr)
        *hasTransparency = false;
    tLastError.clear();
    if (path == nullptr || *path == '\0')
    {
        Fail("no file is named");
        return nullptr;
    }
    std::FILE* file = OpenImageFile(path);
    if (file == nullptr)
        return nullptr;
    png_byte signature[8] = {};
    const size_t signatureBytes = std::fread(signature, 1, sizeof signature, file);
    if (signatureBytes != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0)
    {
        Fail("it is not a PNG file");
        std::fclose(file);
        return nullptr;
    }
    // libpng is not told that the signature was consumed, so it has to find those eight bytes
    // again.
    std::rewind(file);
    CPNGRead read;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGError, PNGWarning);
    if (read.png != nullptr)
        read.info = png_create_info_struct(read.png);
    // Also covers a failed png_create_read_struct, because info then keeps its initial null.
    if (read.info == nullptr)
        Fail("libpng has no memory for the read");
    bool ok = read.info != nullptr && ReadPNG(file, &read);
    png_destroy_read_struct(read.png != nullptr ? &read.png : nullptr, read.info != nullptr ? &read.info : nullptr,
                            nullptr);
    delete[] read.rows;
    std::fclose(file);
    if (!ok)
    {
        // The context may already exist when libpng gives up partway through the pixels.
        FreeContextAndPixels(read.context);
        return nullptr;
    }
    const bool transparent = Premultiply(read.context);
    if (hasTransparency != nullptr)
        *hasTransparency = transparent;
    return read.context;
}

CGImageRef LoadSystemImageFile(char const* path, bool* hasAlpha)
{
    if (hasAlpha != nullptr)
        *hasAlpha = false;
    tLastError.clear();
    if (path == nullptr || *path == '\0')
    {
        Fail("no file is named");
        return nullptr;
    }
    // The same file checks as for PNGs, for their reasons; Image I/O checks again.
    std::FILE* probe = OpenImageFile(path);
    if (probe == nullptr)
        return nullptr;
    // The probe only serves the checks; Image I/O opens the file again through the URL.
    std::fclose(probe);
    CFStringRef text = CFStringCreateWithCString(nullptr, path, kCFStringEncodingUTF8);
    if (text == nullptr)
        return nullptr;
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false);
    CGImageSourceRef source = url != nullptr ? CGImageSourceCreateWithURL(url, nullptr) : nullptr;
    CGImageRef image = nullptr;
    if (source != nullptr)
    {
        const void* keys[2] = {kCGImageSourceShouldCache, CFSTR("kCGImageSourceShouldPreferRGB32")};
        const void* values[2] = {kCFBooleanTrue, kCFBooleanTrue};
        CFDictionaryRef options = CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks,
                                                     &kCFTypeDictionaryValueCallBacks);
        image = CGImageSourceCreateImageAtIndex(source, 0, options);
        ReleaseNativeObject(options);
    }
    const int depth = GetNativeImageBitsPerPixel(image);
    // The image is drawn into a new context and released only afterwards. If no context can be
    // made, the 24-bit image is returned as it is. The flag stays false either way.
    if (depth == 24)
    {
        const CGFloat w = CGFloat(CGImageGetWidth(image)), h = CGFloat(CGImageGetHeight(image));
        CGContextRef context = CreateRawBitmapContext(Core::C2DSize(int(w + 0.5f), int(h + 0.5f)), 24);
        if (context != nullptr)
        {
            CGContextDrawImage(context, CGRectMake(0, 0, w, h), image);
            CGImageRelease(image);
            image = CreateImageFromBitmapContext(context, true, nullptr, nullptr);
        }
    }
    else if (depth == 32 && hasAlpha != nullptr)
    {
        *hasAlpha = true;
    }
    ReleaseNativeObject(source);
    ReleaseNativeObject(url);
    ReleaseNativeObject(text);
    // One reason stands for a missing URL, a missing source and a failed decode alike.
    if (image == nullptr)
        Fail("the system cannot decode the file");
    return image;
}

// The extension alone decides, in any letter case: "a.PNG" goes to libpng, and a JPEG named
// "a.png" is refused there without a second try through the system.
CGImageRef LoadImageFile(char const* path, bool* hasAlpha)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    char* extension = Core::CFilePath(path).GetExtension();
    // The cast matters because tolower is undefined for negative values, which bytes above 127 can
    // be in a plain char.
    for (char* c = extension; *c != '\0'; ++c)
        *c = char(std::tolower((unsigned char)*c));
    const bool png = std::strcmp(extension, ".png") == 0;
    delete[] extension;
    if (!png)
        return LoadSystemImageFile(path, hasAlpha);
    CGContextRef context = LoadPNGImageFile(path, hasAlpha);
    return CreateImageFromBitmapContext(context, true, nullptr, nullptr);
}

// The pointer refers to this thread's string, so copy the text before starting another load on the
// thread.
char const* GetLastImageFileError() { return tLastError.c_str(); }

} // namespace Orvex::Graphics
