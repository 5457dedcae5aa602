#pragma once

#include <cstddef>

#include "core/CCharString.h"
#include "core/CColor.h"
#include "core/IConstNamedAttributes.h"
#include "core/INamedAttributes.h"

namespace Orvex {
namespace Containers {

// Typed reading and variable substitution over named-attribute sets. A number is read from
// the start of the value; the parsed prefix counts, text after it is ignored. Numbers are
// read in the "C" locale whatever the process locale.

/// The value as a base-10 integer when the attribute is present and starts with a number;
/// otherwise defaultValue. Values beyond the int range give the nearest int.
int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue);

/// The value as a float when the attribute is present and starts with a number; otherwise
/// defaultValue.
float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue);

/// When the attribute is present and contains a '#': the text after its first character read
/// as a hexadecimal number, r, g and b from bits 16-23, 8-15 and 0-7 ("#ff8000" is 255, 128,
/// 0; no valid digits give black). Otherwise defaultValue.
Graphics::CColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                   const Graphics::CColor& defaultValue);

/// True when the attribute is present and its value is exactly text.
bool AttributeEquals(const IConstNamedAttributes& attributes, const char* name, const char* text);

/// Null when the attribute is absent; otherwise basePath with the value appended as a path
/// component, normalized, as a new array that the caller frees with delete[].
char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* basePath);

/// Replaces every name written between two delimiters in text by its value in variables.
/// Both delimiters of a replaced name are consumed; an unknown name stays as written, and
/// its closing delimiter may open the next name. Values are not scanned again. Returns true,
/// with text rewritten, when at least one name was replaced; otherwise text is unchanged.
bool SubstituteVariables(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter);

/// The same, bounded: once the result grows past maxLength the replacement stops, text holds
/// that over-long result (longer than maxLength by at most one value) and, when overflow is
/// given, it receives the name of the variable whose value passed the bound (else it is
/// cleared). Returns true when text changed.
bool SubstituteVariables(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter,
                         std::size_t maxLength, Core::CCharString* overflow);

/// SubstituteVariables on every value of attributes; changed values are stored back under
/// their name. True when any value changed.
bool SubstituteVariablesInAttributes(const IConstNamedAttributes& variables, INamedAttributes& attributes,
                                     char delimiter);
/// The bounded form on every value: stops at the first value that grows past maxLength (it is
/// stored as it then is), naming its attribute and variable when asked.
bool SubstituteVariablesInAttributes(const IConstNamedAttributes& variables, INamedAttributes& attributes,
                                     char delimiter, std::size_t maxLength, Core::CCharString* overflowAttribute,
                                     Core::CCharString* overflowVariable);

} // namespace Containers
} // namespace Orvex
