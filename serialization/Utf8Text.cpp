/*
 * Checks and repairs NUL-terminated UTF-8 text. Utf8SequenceLength judges one sequence from its
 * first byte and the range allowed for the second; the other two functions walk the text by the
 * length it returns. On 0 the check stops, while the repair writes a replacement and goes on.
 */
#include "serialization/Utf8Text.h"

namespace Orvex {
namespace Serialization {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::size_t Utf8SequenceLength(const char* text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    // The range the second byte must lie in, which excludes overlong forms, surrogates and
    // code points above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t length = 0;
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF)
    {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    }
    else
        return 0;
    // For E0 80 80 low is A0, so the second byte 80 is refused as overlong. A NUL here is below
    // low, so nothing past the terminator is read.
    if (p[1] < low || p[1] > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!IsContinuation(p[k]))
            return 0;
    return length;
}

bool IsValidUtf8(const char* text)
{
    while (*text != '\0')
    {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0)
            return false;
        text += length;
    }
    return true;
}

std::string ReplaceInvalidUtf8(const char* text)
{
    static const char kReplacement[] = "\xEF\xBF\xBD";
    std::string result;
    while (*text != '\0')
    {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0)
        {
            result.append(kReplacement, 3);
            // Only one byte is skipped, so the next is judged afresh: E2 82 41 gives two
            // replacements, then "A".
            ++text;
        }
        else
        {
            result.append(text, length);
            text += length;
        }
    }
    return result;
}

} // namespace Serialization
} // namespace Orvex
