#pragma once

#include <cstdint>

#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "datamodel/IParamValueToText.h"

namespace Orvex::DataModel::Objects {

/// Prints a value with a printf number format, optionally rounded to significant digits
/// and scaled with an SI prefix, into a text template where "{value}" stands for the
/// number. "{{" in the template gives one "{"; other tokens and unmatched braces are
/// copied unchanged.
///
/// The format may come from a skin file: only a format with exactly one floating-point
/// conversion of a double (flags, width and precision of at most three digits each, no
/// '*') is used; any other format prints as "%.2f". Numbers are always printed in the
/// "C" locale and cut at 511 characters.
class CParamValueToText : public virtual IParamValueToText
{
public:
    CParamValueToText(const char* format, bool siPrefix, const char* textTemplate);
    /// Copies template, format, SI flag and significant digits; the change event is new.
    CParamValueToText(const CParamValueToText& source);
    CParamValueToText& operator=(const CParamValueToText&) = delete;
    ~CParamValueToText() override;

    /// Whether the converter prints with format rather than falling back to "%.2f": exactly
    /// one floating-point conversion, as above. Readers of skins check formats with it.
    static bool IsUsableValueFormat(const char* format);

    /// Notified by every setter that changes something.
    Core::IEventProvider& GetChangedEvent() const;

    void SetTextTemplate(const char* textTemplate);
    void SetValueFormat(const char* format);
    /// Switches the SI prefix on or off.
    void SetValueSuffix(bool siPrefix);
    /// Significant digits of the printed number; 0 or less is off, and more than 17 round as
    /// 17 do (which leaves every float as it is).
    void SetSignificantDigits(int digits);

    void ValueToText(float value, char** out) const override;
    IParamValueToText* Clone() const override;

protected:
    /// Appends the expansion of a placeholder token (braces included, length characters at
    /// token) to out; false when the token is not a placeholder of this converter.
    virtual bool ExpandToken(const char* token, int length, float value, Core::CCharString& out) const;
    /// Appends x as the number format, significant digits and SI prefix print it.
    void AppendNumber(float x, Core::CCharString& out) const;
    /// Notifies the change event.
    void NotifyChanged() const;

private:
    Core::CCharString m_template;
    Core::CCharString m_format;
    bool m_siPrefix;
    mutable Core::CEventProvider m_changedEvent;
    int32_t m_significantDigits;
};

} // namespace Orvex::DataModel::Objects
