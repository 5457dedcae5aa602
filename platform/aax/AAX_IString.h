#pragma once

#include <cstdint>

/// The text object passed between host and plug-in.
class AAX_IString
{
public:
    virtual ~AAX_IString() = default;
    /// Number of characters.
    virtual uint32_t Length() const = 0;
    /// The longest text the string can hold.
    virtual uint32_t MaxLength() const = 0;
    /// The text as a C string, never null; valid until the next change.
    virtual const char* Get() const = 0;
    /// Replaces the text; null is the empty text.
    virtual void Set(const char* text) = 0;
    virtual AAX_IString& operator=(const AAX_IString& other) = 0;
    virtual AAX_IString& operator=(const char* text) = 0;

protected:
    AAX_IString() = default;
    AAX_IString(const AAX_IString&) = default;
};
