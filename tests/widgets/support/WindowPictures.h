#pragma once
// The content of a stand-in window as pixels, to compare, and as a PNG file, to look at.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"

namespace WidgetsTest {

/// The window's content after a full display: one 0xRRGGBB word per pixel, top row first.
struct SWindowPixels
{
    explicit SWindowPixels(id window)
    {
        CGContextRef picture = OrvexWindowRender(static_cast<NSWindow*>(window));
        if (picture == nullptr)
            return;
        width = int(CGBitmapContextGetWidth(picture));
        height = int(CGBitmapContextGetHeight(picture));
        auto const* bytes = static_cast<std::uint8_t const*>(CGBitmapContextGetData(picture));
        std::size_t const stride = CGBitmapContextGetBytesPerRow(picture);
        pixels.resize(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                std::uint32_t word;
                std::memcpy(&word, bytes + std::size_t(y) * stride + 4 * std::size_t(x), 4);
                pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = word & 0xFFFFFFu;
            }
    }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

/// Writes the window as NAME.png under $ORVEX_WIDGETS_PICTURES when that is set.
inline void SaveWindowPicture(id window, char const* name)
{
    if (char const* folder = std::getenv("ORVEX_WIDGETS_PICTURES"))
        OrvexWindowWritePNG(static_cast<NSWindow*>(window), (std::string(folder) + "/" + name + ".png").c_str());
}

} // namespace WidgetsTest
