#pragma once

#include <locale.h>

namespace Orvex {
namespace Core {

// Functions on NUL-terminated strings. Indexes are 0-based; -1 means not found.

/// True when `pattern` matches the whole of `text`. '*' matches any run of characters, the
/// empty one included; no other character is special. Both texts end at NUL or at
/// `terminator`. Without `caseSensitive`, 'A' to 'Z' compare equal to 'a' to 'z'.
bool WildcardMatch(const char* text, const char* pattern, bool caseSensitive = true, char terminator = '\0');

/// True when `text` is non-null and contains '*'.
bool HasWildcard(const char* text);

/// out = the number at the start of `text` ("C" locale); returns the number of characters
/// read, 0 for a null text (out untouched).
int ParseDouble(const char* text, double& out);

/// out = the integer at the start of `text` in `base`; returns the number of characters read,
/// 0 for a null text (out untouched).
int ParseInteger(const char* text, int& out, int base);

/// Equal texts, or both null.
bool StringsEqual(const char* a, const char* b);

/// strlen, 0 for null.
int StringLength(const char* text);

/// The "C" locale, made on first use and kept for the process: for the `_l` functions and
/// uselocale, so that numbers read and print the same whatever the process locale is. Null
/// when it could not be made.
locale_t ClassicLocale();

/// First index i >= from with text[i] == c, the terminator included; -1 when from > strlen or
/// there is none. `text` must not be null, `from` not negative.
int FindChar(const char* text, char c, int from);

/// Last index i <= from with text[i] == c; from <= 0 or from > strlen starts at the end (the
/// terminator). -1 when there is none. `text` must not be null.
int ReverseFindChar(const char* text, char c, int from);

/// When from < strlen(text): the number of characters from `from` before the first one that
/// is in `chars` (the rest of the length when none is); otherwise -1. `from` not negative.
int FindFirstOf(const char* text, const char* chars, int from);

} // namespace Core
} // namespace Orvex
