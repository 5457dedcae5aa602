#pragma once

#include "core/CCharString.h"

namespace Orvex {
namespace Serialization {

/// Names of the values of a list or vector stored under an item name: the count under the item
/// name followed by "Count", element i under the item name followed by the decimal digits of i.
/// A null item name counts as the empty one.
Core::CCharString ItemCountName(const char* item);
Core::CCharString ItemName(const char* item, int index);

/// The most elements a reader creates from a count read from a stream: a stored count above it
/// is refused rather than allocated.
const int MaxReadItemCount = 1 << 20;

} // namespace Serialization
} // namespace Orvex
