/*
 * Fills a text template with the fields of an embedded parameter description as well as the value.
 * The base class walks the template and calls ExpandToken for the brace tokens it finds; the
 * override lets the base try first and then looks the token up in the description. Minimum,
 * maximum and default go through AppendNumber, so they get the same format, rounding and SI suffix
 * as the value.
 */
#include "datamodel/CParamDataToText.h"

#include <cstring>

namespace Orvex::DataModel::Objects {

namespace {

bool IsToken(const char* token, int length, const char* name)
{
    // The token points into the template and has no terminator at its end, so the lengths must
    // agree first: "{min}" matches only with length 5.
    return static_cast<int>(std::strlen(name)) == length && std::strncmp(token, name, length) == 0;
}

void AppendText(const char* text, Core::CCharString& out)
{
    if (text)
        out.Append(text);
}

} // namespace

CParamDataToText::CParamDataToText(const char* format, bool siPrefix, const char* textTemplate)
    : CParamValueToText(format, siPrefix, textTemplate)
{
}

CParamDataToText::CParamDataToText(const CParamValueToText& settings) : IParamValueToText(), CParamValueToText(settings)
{
}

CParamDataToText::~CParamDataToText() = default;

void CParamDataToText::SetParamInfo(const IConstParamInfo& info)
{
    m_info.CopyFrom(info);
    NotifyChanged();
}

IParamValueToText* CParamDataToText::Clone() const
{
    // The cast selects the private settings constructor, as copying a CParamDataToText is deleted.
    return new CParamDataToText(static_cast<const CParamValueToText&>(*this));
}

// On false, ValueToText copies the token unchanged, so a misspelt "{mni}" shows up literally in
// the text.
bool CParamDataToText::ExpandToken(const char* token, int length, float value, Core::CCharString& out) const
{
    if (CParamValueToText::ExpandToken(token, length, value, out))
        return true;
    if (IsToken(token, length, "{unit}"))
        AppendText(m_info.GetUnit(), out);
    else if (IsToken(token, length, "{min}"))
        AppendNumber(m_info.GetMin(), out);
    else if (IsToken(token, length, "{max}"))
        AppendNumber(m_info.GetMax(), out);
    else if (IsToken(token, length, "{default}"))
        AppendNumber(m_info.GetDefault(), out);
    else if (IsToken(token, length, "{comment}"))
        AppendText(m_info.GetComment(), out);
    else if (IsToken(token, length, "{name}"))
        AppendText(m_info.GetName(), out);
    else if (IsToken(token, length, "{text_value}"))
    {
        const IParamValueToText* converter = m_info.GetValueToText();
        if (converter)
        {
            // The converter hands its text over to us, so it is freed below; starting from null
            // keeps both later steps valid if nothing is set.
            char* text = nullptr;
            converter->ValueToText(value, &text);
            AppendText(text, out);
            delete[] text;
        }
        else
        {
            // A description whose converter was removed prints the plain number.
            AppendNumber(value, out);
        }
    }
    else
        return false;
    return true;
}

} // namespace Orvex::DataModel::Objects
