#pragma once

#include <cstdint>

class AAX_IString;

/// The untyped root of every display delegate, so that `AAX_IParameter` can take any of them.
class AAX_IDisplayDelegateBase
{
public:
    virtual ~AAX_IDisplayDelegateBase() = default;
};

/// Turns values of type T into text and back.
template <typename T>
class AAX_IDisplayDelegate : public AAX_IDisplayDelegateBase
{
public:
    /// A new copy, owned by the caller.
    virtual AAX_IDisplayDelegate* Clone() const = 0;
    virtual bool ValueToString(T value, AAX_IString* out) const = 0;
    /// As above, the text cut to at most maxChars characters.
    virtual bool ValueToString(T value, int32_t maxChars, AAX_IString* out) const = 0;
    /// False leaves *out unchanged.
    virtual bool StringToValue(const AAX_IString& text, T* out) const = 0;
};
