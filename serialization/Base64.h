#pragma once

namespace Orvex {
namespace Serialization {

/// Base64 with the standard alphabet and "=" padding, no line breaks, as the XML data object
/// stores byte values.
///
/// Returns a new[] NUL-terminated text of 4 * ceil(size / 3) characters, owned by the caller;
/// zero bytes give the empty text. Null when `size` is negative, or `data` is null while
/// `size` is positive.
char* Base64Encode(const char* data, int size);

/// Decodes `text`; on success returns a new[] buffer owned by the caller and sets `size` to its
/// byte count (the empty text gives a zero-length buffer). Returns null and leaves `size`
/// untouched when the text is null or is not Base64: a length that is not a multiple of four,
/// a character outside the alphabet, or padding anywhere but at the end of the last group.
char* Base64Decode(const char* text, int& size);

} // namespace Serialization
} // namespace Orvex
