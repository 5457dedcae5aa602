#pragma once

#include <cstddef>
#include <cstdint>

#include "core/CCharString.h"

namespace Orvex {
namespace Core {

/// Hash of string keys: h = 5 * h + c over the characters (each sign-extended), in unsigned
/// 32-bit arithmetic; the empty text hashes to 0. The same rule serves NUL-terminated keys.
class CCharStringHash
{
public:
    static uint32_t Hash(const char* text)
    {
        uint32_t h = 0;
        for (; text && *text; ++text)
            h = 5u * h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*text)));
        return h;
    }

    size_t operator()(const CCharString& key) const { return Hash(key.GetString()); }
    size_t operator()(const char* key) const { return Hash(key); }
};

} // namespace Core
} // namespace Orvex
