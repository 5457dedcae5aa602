#pragma once

#include "core/CCharString.h"

#include <vector>

namespace Orvex {
namespace CoreUtilities {

/// Shortening of names to the fixed widths in which hosts show them. Lengths count bytes.
/// Character classes are the "C" locale's for bytes 0 to 127 whatever the current locale;
/// bytes 128 to 255 are never punctuation or lower case; '(' and ')' are never punctuation.

/// A text of at most maximum characters: spaces go first (those nearest the end first); when
/// that is not enough every space goes and the words lose punctuation, then inner vowels,
/// then doubled letters, then lower-case letters, word by word; the end is cut last.
Core::CCharString AbbreviateName(const Core::CCharString& text, int maximum);

/// A copy of text without its last (length - maximum) spaces.
Core::CCharString RemoveSpacesToFit(const Core::CCharString& text, int maximum);

/// Appends every maximal run of non-space characters of text to words, in order.
void SplitWords(const Core::CCharString& text, std::vector<Core::CCharString>& words);

/// The word passes: each removes at most excess characters of word, in place, and returns
/// the excess still left.
int RemovePunctuationToFit(Core::CCharString& word, int excess);
int RemoveVowelsToFit(Core::CCharString& word, int excess);
int RemoveDoubledLettersToFit(Core::CCharString& word, int excess);
int RemoveLowerCaseToFit(Core::CCharString& word, int excess);

} // namespace CoreUtilities
} // namespace Orvex
