#pragma once

#include <cstring>

#include "core/CCharString.h"

namespace Orvex {
namespace Core {

/// Equality of two string keys by their texts.
class CCharStringEquals
{
public:
    bool operator()(const CCharString& a, const CCharString& b) const
    {
        return std::strcmp(a.GetString(), b.GetString()) == 0;
    }
};

} // namespace Core
} // namespace Orvex
