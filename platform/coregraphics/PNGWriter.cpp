// Writes a bitmap context as a PNG file through libpng's simplified writer.

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/coregraphics/KitPrivate.h"

namespace OrvexCG {
namespace {

/// Opens path for writing only when it is new or a regular file (never a FIFO or a device).
FILE* OpenRegularForWriting(const char* path)
{
    // O_TRUNC is left out because nothing may be cut before the type is known. With O_NONBLOCK, a
    // FIFO without a reader fails at once instead of waiting.
    const int fd = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        return nullptr;
    struct stat info;
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!regular || ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    {
        // When fstat succeeds on something that is not a regular file, errno says nothing useful,
        // so EINVAL stands in. The value is saved because close may change errno.
        const int error = regular ? errno : EINVAL;
        close(fd);
        errno = error;
        return nullptr;
    }
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr)
        close(fd);
    return file;
}

unsigned char Unpremultiply(uint32_t c, uint32_t a)
{
    // Adding a / 2 rounds to nearest: c = 64, a = 128 gives (16320 + 64) / 128 = 128. The result
    // fits a byte as long as c <= a, which premultiplied colour keeps. Zero alpha has no colour to
    // recover and gives 0.
    return a == 0 ? 0 : static_cast<unsigned char>((c * 255 + a / 2) / a);
}

} // namespace
} // namespace OrvexCG

using namespace OrvexCG;

extern "C" {

bool OrvexCGBitmapContextWritePNG(CGContextRef context, const char* path)
{
    Context* c = ContextOf(context, "OrvexCGBitmapContextWritePNG");
    if (c == nullptr || !c->isBitmap || path == nullptr)
    {
        std::fprintf(stderr, "CoreGraphics: OrvexCGBitmapContextWritePNG needs a bitmap context and a path\n");
        return false;
    }
    const bool grey = c->format == Format::Grey8;
    const size_t channels = grey ? 1 : 4;
    std::vector<unsigned char> pixels(c->width * c->height * channels);
    std::vector<uint32_t> row(c->width);
    for (size_t y = 0; y < c->height; ++y)
    {
        // Source rows advance by bytesPerRow, which may include padding, while target rows are
        // packed.
        const unsigned char* source = c->data + y * c->bytesPerRow;
        unsigned char* target = pixels.data() + y * c->width * channels;
        if (grey)
        {
            std::memcpy(target, source, c->width);
            continue;
        }
        RowToARGB(c->format, source, row.data(), c->width);
        for (size_t x = 0; x < c->width; ++x)
        {
            // Shifts take the channels from the word's value, so the R, G, B, A byte order of the
            // target does not depend on the machine's endianness.
            const uint32_t w = row[x], a = w >> 24;
            target[4 * x] = Unpremultiply(w >> 16 & 0xFF, a);
            target[4 * x + 1] = Unpremultiply(w >> 8 & 0xFF, a);
            target[4 * x + 2] = Unpremultiply(w & 0xFF, a);
            target[4 * x + 3] = static_cast<unsigned char>(a);
        }
    }

    FILE* file = OpenRegularForWriting(path);
    if (file == nullptr)
    {
        std::fprintf(stderr, "CoreGraphics: cannot write the PNG file %s (only new or regular files): %s\n", path,
                     std::strerror(errno));
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(c->width);
    image.height = png_uint_32(c->height);
    image.format = grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
    // libpng counts the row stride in components, not pixels; with 8-bit samples that equals
    // bytes, so 10 RGBA pixels give 40.
    const bool written =
        png_image_write_to_stdio(&image, file, 0, pixels.data(), png_int_32(c->width * channels), nullptr) != 0;
    // fclose flushes what is still buffered, so a full disk may show up only here. It runs even
    // after a failed write, to release the descriptor.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        std::fprintf(stderr, "CoreGraphics: writing the PNG file %s failed: %s\n", path,
                     written ? std::strerror(errno) : image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

} // extern "C"
