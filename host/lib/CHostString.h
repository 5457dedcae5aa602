/*
 * Wraps a std::string behind the text interface, so that what is written through Set or either
 * assignment can be read back with Text.
 */
#pragma once

#include <string>

#include "platform/aax/AAX_IString.h"

namespace Orvex::Host {

/// The host's text object for the effect's name and value calls.
class CHostString : public AAX_IString
{
public:
    CHostString() = default;
    explicit CHostString(const std::string& text) : m_text(text) {}

    uint32_t Length() const override { return static_cast<uint32_t>(m_text.size()); }
    uint32_t MaxLength() const override { return 0xFFFFFFFEu; }
    // The pointer holds only until the text is next changed or the object destroyed.
    const char* Get() const override { return m_text.c_str(); }
    // Null becomes empty text, as std::string cannot be assigned a null pointer; both assignments
    // rely on this.
    void Set(const char* text) override { m_text = text ? text : ""; }
    AAX_IString& operator=(const AAX_IString& other) override
    {
        Set(other.Get());
        return *this;
    }
    AAX_IString& operator=(const char* text) override
    {
        Set(text);
        return *this;
    }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace Orvex::Host
