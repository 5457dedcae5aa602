/*
 * Stores text for host calls in a std::string and turns null C strings into empty text on the way
 * in. Both assignments from host types pass through Set, so that rule sits in one place for them.
 */
#include "aaxplugin/AAXExtString.h"

#include <locale>
#include <sstream>

namespace OrvexExt::AAXPlugin {

AAXExtString::AAXExtString(const char* text) : m_text(text ? text : "") {}

AAXExtString::AAXExtString(const AAX_IString& other) : m_text(other.Get() ? other.Get() : "") {}

// Counts bytes, not characters: a two-byte UTF-8 letter adds 2.
uint32_t AAXExtString::Length() const { return static_cast<uint32_t>(m_text.size()); }

uint32_t AAXExtString::MaxLength() const { return 4294967294u; }

const char* AAXExtString::Get() const { return m_text.c_str(); }

void AAXExtString::Set(const char* text) { m_text = text ? text : ""; }

AAX_IString& AAXExtString::operator=(const AAX_IString& other)
{
    // Self-assignment would hand Set a pointer into the very text it replaces.
    if (&other != this)
        Set(other.Get());
    return *this;
}

AAX_IString& AAXExtString::operator=(const char* text)
{
    Set(text);
    return *this;
}

AAXExtString& AAXExtString::operator=(const AAXExtString& other)
{
    m_text = other.m_text;
    return *this;
}

void AAXExtString::Append(const char* text)
{
    if (text)
        m_text.append(text);
}

bool AAXExtString::ToDouble(double* out) const
{
    // Parsing must not depend on the process locale.
    std::istringstream stream(Get());
    stream.imbue(std::locale::classic());
    double value = 0.0;
    stream >> value;
    // "12.5 dB" gives 12.5, because reading stops at the space; "dB" or an empty text fails.
    if (stream.fail() || stream.bad())
    {
        if (out)
            *out = 0.0;
        return false;
    }
    if (out)
        *out = value;
    return true;
}

} // namespace OrvexExt::AAXPlugin
