#pragma once

namespace Orvex {
namespace Containers {

/// Presents an entry of a map (a key and value pair) as its key, converted to V (a
/// `CCharString` key gives its text as `char const*`).
template <class TPair, class V>
class TMapKeyConverter
{
public:
    static V Convert(const TPair& entry) { return entry.first; }
};

} // namespace Containers
} // namespace Orvex
