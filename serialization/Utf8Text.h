#pragma once

#include <cstddef>
#include <string>

namespace Orvex {
namespace Serialization {

/// The length (1 to 4) of the well-formed UTF-8 sequence that starts at `text`, or 0 when the
/// byte there starts none. Well-formed as RFC 3629 says: no overlong form, no surrogate,
/// nothing above U+10FFFF. `text` is NUL-terminated; a NUL byte ends every sequence.
std::size_t Utf8SequenceLength(const char* text);

/// Whether the NUL-terminated text is well-formed UTF-8.
bool IsValidUtf8(const char* text);

/// The text with each byte that starts no well-formed sequence replaced by U+FFFD (the three
/// bytes EF BF BD); every well-formed sequence is kept byte for byte.
std::string ReplaceInvalidUtf8(const char* text);

} // namespace Serialization
} // namespace Orvex
