#pragma once

#include "core/CCharString.h"

namespace Orvex {
namespace CoreUtilities {

/// Writes the decimal text of value into destination ("C" locale whatever the process
/// locale: a minus sign for negative values, no grouping, no padding). allowShrink is the
/// shrink flag of the destination's assignment.
void IntToString(int value, Core::CCharString& destination, bool allowShrink);

} // namespace CoreUtilities
} // namespace Orvex
