#pragma once

#include <string>

namespace OrvexTest {

/// The name of a locale whose decimal separator is a comma: an installed one, or one compiled
/// with localedef into a temporary folder (LOCPATH then points there). Empty when neither is
/// possible. The process's LC_NUMERIC is "C" again on return.
std::string CommaLocale();

} // namespace OrvexTest
