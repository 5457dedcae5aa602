#pragma once

#include <string>

#include "platform/aax/AAX_IString.h"

namespace OrvexExt::AAXPlugin {

/// The program's text object for host calls, names and value texts. Holds an owned 8-bit text;
/// as a C string it ends at the first NUL. Null C strings count as the empty text.
/// Used by one thread at a time.
class AAXExtString : public AAX_IString
{
public:
    AAXExtString() = default;
    AAXExtString(const char* text);
    AAXExtString(const AAXExtString& other) = default;
    explicit AAXExtString(const AAX_IString& other);
    ~AAXExtString() override = default;

    uint32_t Length() const override;
    /// Always 4294967294.
    uint32_t MaxLength() const override;
    const char* Get() const override;
    void Set(const char* text) override;
    AAX_IString& operator=(const AAX_IString& other) override;
    AAX_IString& operator=(const char* text) override;
    AAXExtString& operator=(const AAXExtString& other);

    void Append(const char* text);
    /// Reads one number from the start of the text (leading white space skipped, the rest
    /// after the number ignored, "C" locale). On failure out is 0.0 and the result false.
    bool ToDouble(double* out) const;

private:
    std::string m_text;
};

} // namespace OrvexExt::AAXPlugin
