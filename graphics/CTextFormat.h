#pragma once

#include <cstdint>

namespace Orvex::Graphics {

/// How a text is laid out in a rectangle; the text drawer owns and sets it.
struct CTextFormat
{
    enum : std::uint32_t
    {
        kSingleLine = 1,
        kWordBreak = 2,
    };

    /// Bit 0 single line, bit 1 word break.
    std::uint32_t flags = 0;
    /// 0 top, 1 centre, 2 bottom.
    std::uint32_t verticalAlignment = 0;
    /// 0 left, 1 centre, 2 right.
    std::uint32_t horizontalAlignment = 0;
};

} // namespace Orvex::Graphics
