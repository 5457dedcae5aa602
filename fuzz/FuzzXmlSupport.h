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

/// The text as the XML data object stores it: every well-formed UTF-8 sequence kept, every
/// byte that starts none replaced by U+FFFD. Written here from the decoding rule (code point
/// from the bits, then range checks), apart from the data object's own tables.
inline std::string StoredUtf8(const std::string& text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = -1;
        unsigned long code = 0;
        if (c < 0x80)
            extra = 0, code = c;
        else if ((c & 0xE0) == 0xC0)
            extra = 1, code = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, code = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, code = c & 0x07;
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        static const unsigned long kLeast[] = {0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kLeast[extra] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid)
        {
            result.append(text, i, static_cast<std::size_t>(extra) + 1);
            i += static_cast<std::size_t>(extra) + 1;
        }
        else
        {
            result += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return result;
}

/// Whether the text is well-formed UTF-8. The XML data object stores every text so, which
/// makes every document it prints read back.
inline bool IsValidUtf8(const std::string& text) { return StoredUtf8(text) == text; }

} // namespace Fuzz
} // namespace Orvex
