#pragma once

#include <cstring>

namespace Orvex {
namespace CoreUtilities {

/// Equality of the keys of hash maps keyed by NUL-terminated strings (neither may be null);
/// their hash is `Orvex::Core::CCharStringHash`.
class CCharEquals
{
public:
    virtual ~CCharEquals() = default;
    virtual bool Equals(const char* a, const char* b) const { return std::strcmp(a, b) == 0; }
    bool operator()(const char* a, const char* b) const { return Equals(a, b); }
};

} // namespace CoreUtilities
} // namespace Orvex
