#pragma once

#include <string>

namespace Orvex {
namespace Math {
namespace Testing {

/// The tokens the formula lexer makes of `text`, as "TYPE:text" separated by blanks; hidden
/// whitespace tokens are left out. `lexicalErrors` receives the lexer's error count.
std::string LexFormula(const char* text, int& lexicalErrors);

/// The formula parser's tree of `text` in the runtime's "(root children...)" form, with the
/// parser's and the lexer's error counts.
std::string ParseFormula(const char* text, int& syntaxErrors, int& lexicalErrors);

} // namespace Testing
} // namespace Math
} // namespace Orvex
