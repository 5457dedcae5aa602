#pragma once

#include <cstdint>

#include "platform/aax/AAX.h"

/// An interface ID.
struct acfIID
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

inline bool operator==(const acfIID& a, const acfIID& b)
{
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.data4[i] != b.data4[i])
            return false;
    return true;
}
inline bool operator!=(const acfIID& a, const acfIID& b) { return !(a == b); }

using ACFRESULT = AAX_Result;
constexpr ACFRESULT ACF_OK = 0;
/// The object does not offer the interface asked for.
constexpr ACFRESULT ACF_E_NOINTERFACE = static_cast<ACFRESULT>(0x80004002u);

/// The reference-counted root of every interface passed between host and plug-in.
class IACFUnknown
{
public:
    /// On success *out holds the interface with one reference added for the caller; on
    /// failure *out is null.
    virtual ACFRESULT QueryInterface(const acfIID& iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    // Objects die through Release, never through a delete of the interface.
    ~IACFUnknown() = default;
};
