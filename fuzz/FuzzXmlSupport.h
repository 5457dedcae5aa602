#pragma once

#include "serialization/CXmlDataObject.h"

#include <cstddef>
#include <string>

namespace Orvex {
namespace Fuzz {

/// The compact text of a data object, or "<failed>".
inline std::string Printed(const Serialization::CXmlDataObject& object)
{
    char* text = nullptr;
    if (!object.SaveToString(text))
        return "<failed>";
    std::string result(text);
    delete[] text;
    return result;
}

/// Whether the text is well-formed UTF-8. TinyXML reads a byte that starts no valid sequence
/// together with the bytes after it, so only such texts survive a save and a load unchanged.
inline bool IsValidUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

} // namespace Fuzz
} // namespace Orvex
