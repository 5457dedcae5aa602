/*
 * Converts bytes to Base64 text and back in groups of three bytes and four characters. Encoding is
 * a single pass into a buffer sized up front. Decoding runs twice over the text: the first pass
 * rejects bad input and counts the bytes, the second fills a buffer of exactly that size.
 */
#include "serialization/Base64.h"

#include <climits>
#include <cstring>

namespace Orvex {
namespace Serialization {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers lie outside the digit range 0 to 63, so one byte can carry a digit, padding or an
// error.
const unsigned char kPad = 64;
const unsigned char kInvalid = 255;

unsigned char DecodeChar(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c - 'A');
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 'a' + 26);
    if (c >= '0' && c <= '9')
        return static_cast<unsigned char>(c - '0' + 52);
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    if (c == '=')
        return kPad;
    return kInvalid;
}

} // namespace

char* Base64Encode(const char* data, int size)
{
    // The upper limit keeps groups * 4 + 1 within int: the largest accepted size, 1610612730,
    // needs 2147483641 characters.
    if (size < 0 || (size > 0 && data == nullptr) || size > (INT_MAX / 4) * 3 - 3)
        return nullptr;
    const int groups = (size + 2) / 3;
    char* text = new char[groups * 4 + 1];
    const unsigned char* in = reinterpret_cast<const unsigned char*>(data);
    char* out = text;
    for (int i = 0; i < size; i += 3)
    {
        const int left = size - i;
        // Read as unsigned, since a negative char would give a bad alphabet index. Missing bytes
        // count as zero: the single byte 0x4D gives digits 19 and 16, so "TQ==".
        const unsigned b0 = in[i];
        const unsigned b1 = left > 1 ? in[i + 1] : 0;
        const unsigned b2 = left > 2 ? in[i + 2] : 0;
        *out++ = kAlphabet[b0 >> 2];
        *out++ = kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        *out++ = left > 1 ? kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=';
        *out++ = left > 2 ? kAlphabet[b2 & 0x3F] : '=';
    }
    *out = '\0';
    return text;
}

char* Base64Decode(const char* text, int& size)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    // Dividing before multiplying keeps the product from overflowing, and the limit lets count
    // stay an int.
    if (length % 4 != 0 || length / 4 * 3 > static_cast<size_t>(INT_MAX))
        return nullptr;

    // Validate everything before allocating: padding may only end the last group, as "xx==" or
    // "xxx=", so that no text decodes to bytes it does not hold.
    int count = 0;
    for (size_t g = 0; g < length; g += 4)
    {
        const bool last = g + 4 == length;
        unsigned char v[4];
        for (int k = 0; k < 4; ++k)
        {
            v[k] = DecodeChar(static_cast<unsigned char>(text[g + k]));
            if (v[k] == kInvalid)
                return nullptr;
        }
        if (v[0] == kPad || v[1] == kPad)
            return nullptr;
        if (v[2] == kPad && v[3] != kPad)
            return nullptr;
        if (!last && (v[2] == kPad || v[3] == kPad))
            return nullptr;
        // "TQ==" adds 1, "TWE=" adds 2 and "TWFu" adds 3.
        count += v[2] == kPad ? 1 : v[3] == kPad ? 2 : 3;
    }

    char* bytes = new char[count];
    unsigned char* out = reinterpret_cast<unsigned char*>(bytes);
    for (size_t g = 0; g < length; g += 4)
    {
        // No checks are needed after the first pass. The 0xFF masks drop bits already used by the
        // previous byte: digits 22 and 5 give 353, masked to 97.
        unsigned v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = DecodeChar(static_cast<unsigned char>(text[g + k]));
        *out++ = static_cast<unsigned char>(((v[0] << 2) | ((v[1] >> 4) & 0x03)) & 0xFF);
        if (v[2] != kPad)
            *out++ = static_cast<unsigned char>(((v[1] << 4) | ((v[2] >> 2) & 0x0F)) & 0xFF);
        if (v[3] != kPad)
            *out++ = static_cast<unsigned char>(((v[2] << 6) | (v[3] & 0x3F)) & 0xFF);
    }
    size = count;
    return bytes;
}

} // namespace Serialization
} // namespace Orvex
