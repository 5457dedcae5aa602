#pragma once

#include <cstring>

namespace Orvex::DataModel {

/// Helpers for the descriptions that keep their texts as owned new[] C strings,
/// where a null text stays null.
namespace OwnedText {

/// A new[] copy of text, or null for a null text.
inline char* Duplicate(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

/// Replaces the owned text in slot by a copy of text. The copy is made before the old
/// text is freed, so text may point into the old one.
inline void Replace(char*& slot, const char* text)
{
    char* copy = Duplicate(text);
    delete[] slot;
    slot = copy;
}

} // namespace OwnedText
} // namespace Orvex::DataModel
