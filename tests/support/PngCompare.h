#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OrvexTest {

/// An 8-bit RGBA picture, rows top first.
struct CRgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; ///< width * height * 4 bytes: r, g, b, a

    std::uint8_t const* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Reads a PNG file (any colour type, expanded to RGBA 8). False with a reason in *error.
bool ReadPng(std::string const& path, CRgbaImage& image, std::string* error = nullptr);

/// Writes an RGBA picture as a PNG file. False with a reason in *error.
bool WritePng(std::string const& path, CRgbaImage const& image, std::string* error = nullptr);

/// Compares two pictures channel by channel. Empty when they agree within `tolerance` (0 for
/// solid fills and opaque blits, 1 for blended output); otherwise a sentence naming the size
/// mismatch or the first differing pixel and how many differ.
std::string ComparePictures(CRgbaImage const& expected, CRgbaImage const& actual, int tolerance = 0);

} // namespace OrvexTest
