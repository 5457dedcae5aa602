#include "datamodel/CParamValueToText.h"

#include "core/CharStringFunctions.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace Orvex::DataModel::Objects {

namespace {

const char kFallbackFormat[] = "%.2f";
const int kNumberBufferSize = 512;

// At most this many digits of width or precision: enough for any number the buffer holds,
// and it keeps a format from asking printf for gigabytes of padding.
const int kMaxFormatDigits = 3;

bool SkipDigits(const char*& p)
{
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)))
    {
        if (++digits > kMaxFormatDigits)
            return false;
        ++p;
    }
    return true;
}

// True when format holds exactly one conversion and that conversion prints a double:
// flags, width, precision and an optional 'l', then one of "fFeEgGaA". "%%" is text.
bool IsSingleFloatFormat(const char* format)
{
    int conversions = 0;
    for (const char* p = format; *p; ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        if (!SkipDigits(p))
            return false;
        if (*p == '.')
        {
            ++p;
            if (!SkipDigits(p))
                return false;
        }
        if (*p == 'l')
            ++p;
        if (*p == '\0' || !std::strchr("fFeEgGaA", *p))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

// Prints x with format into buffer in the "C" locale of this thread only, whatever the
// process locale is; the process locale stays untouched.
void PrintNumber(char* buffer, int size, const char* format, double x)
{
    const locale_t classic = Core::ClassicLocale();
    const locale_t previous = classic ? uselocale(classic) : static_cast<locale_t>(0);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int written = std::snprintf(buffer, size, format, x);
#pragma GCC diagnostic pop
    if (classic)
        uselocale(previous);
    if (written < 0)
        buffer[0] = '\0';
}

// Rounding a float to more digits than a double holds changes nothing, and with hundreds of
// digits the scale below would overflow to infinity and give NaN.
const int kMaxSignificantDigits = 17;

// Rounds x to digits significant digits, as the converter's rounding rule gives it.
float RoundToSignificantDigits(float x, int digits)
{
    if (x == 0.0f || !std::isfinite(x))
        return x;
    if (digits > kMaxSignificantDigits)
        digits = kMaxSignificantDigits;
    const double a = std::fabs(static_cast<double>(x));
    // The truncation makes k one larger for values below 0.1, which then keep fewer digits.
    const int k = static_cast<int>(std::log10(a) + 1.0);
    const double b = std::pow(10.0, static_cast<double>(digits) - static_cast<double>(k));
    const double rounded = std::floor(a * b + 0.5) / b;
    return static_cast<float>(x < 0.0f ? -rounded : rounded);
}

} // namespace

CParamValueToText::CParamValueToText(const char* format, bool siPrefix, const char* textTemplate)
    : m_template(textTemplate), m_format(format), m_siPrefix(siPrefix), m_significantDigits(-1)
{
}

CParamValueToText::CParamValueToText(const CParamValueToText& source)
    : IParamValueToText(), m_template(source.m_template), m_format(source.m_format), m_siPrefix(source.m_siPrefix),
      m_significantDigits(source.m_significantDigits)
{
}

CParamValueToText::~CParamValueToText() = default;

Core::IEventProvider& CParamValueToText::GetChangedEvent() const { return m_changedEvent; }

void CParamValueToText::SetTextTemplate(const char* textTemplate)
{
    if (m_template == textTemplate)
        return;
    Core::CCharString text(textTemplate);
    m_template = text;
    NotifyChanged();
}

bool CParamValueToText::IsUsableValueFormat(const char* format)
{
    return format != nullptr && IsSingleFloatFormat(format);
}

void CParamValueToText::SetValueFormat(const char* format)
{
    if (m_format == format)
        return;
    Core::CCharString text(format);
    m_format = text;
    NotifyChanged();
}

void CParamValueToText::SetValueSuffix(bool siPrefix)
{
    if (siPrefix == m_siPrefix)
        return;
    m_siPrefix = siPrefix;
    NotifyChanged();
}

void CParamValueToText::SetSignificantDigits(int digits)
{
    if (digits == m_significantDigits)
        return;
    m_significantDigits = digits;
    NotifyChanged();
}

IParamValueToText* CParamValueToText::Clone() const { return new CParamValueToText(*this); }

void CParamValueToText::NotifyChanged() const { m_changedEvent.Notify(); }

void CParamValueToText::AppendNumber(float x, Core::CCharString& out) const
{
    if (m_significantDigits > 0)
        x = RoundToSignificantDigits(x, m_significantDigits);

    const char* suffix = "";
    if (m_siPrefix && x > 0.0f && std::isfinite(x))
    {
        const int d = static_cast<int>(std::log10(x)) / 3;
        switch (d)
        {
            case 4:
                suffix = "T";
                break;
            case 3:
                suffix = "G";
                break;
            case 2:
                suffix = "M";
                break;
            case 1:
                suffix = "k";
                break;
            case -1:
                suffix = "m";
                break;
            case -2:
                suffix = "\xB5";
                break; // the micro sign of ISO 8859-1, one byte
            case -3:
                suffix = "n";
                break;
            default:
                break;
        }
        if (*suffix)
            x *= std::pow(10.0f, static_cast<float>(-3 * d));
    }

    const char* format = m_format.GetString();
    if (!IsSingleFloatFormat(format))
        format = kFallbackFormat;
    char buffer[kNumberBufferSize];
    PrintNumber(buffer, kNumberBufferSize, format, static_cast<double>(x));
    out.Append(buffer);
    out.Append(suffix);
}

bool CParamValueToText::ExpandToken(const char* token, int length, float value, Core::CCharString& out) const
{
    if (length == 7 && std::strncmp(token, "{value}", 7) == 0)
    {
        AppendNumber(value, out);
        return true;
    }
    return false;
}

void CParamValueToText::ValueToText(float value, char** out) const
{
    const char* text = m_template.GetString();
    const int n = static_cast<int>(std::strlen(text));
    Core::CCharString result("");
    int p = 0;
    const char* open = std::strchr(text, '{');
    while (open)
    {
        const int i = static_cast<int>(open - text);
        if (i < p)
        {
            // This brace lies inside a token that was already copied.
            open = std::strchr(text + i + 1, '{');
            continue;
        }
        if (p < i)
        {
            result.Append(text + p, i - p);
            p = i;
        }
        if (text[i + 1] == '{')
        {
            result.Append("{");
            p = i + 2;
            open = std::strchr(text + i + 2, '{');
            continue;
        }
        const char* close = std::strchr(text + i, '}');
        if (close)
        {
            const int j = static_cast<int>(close - text);
            if (!ExpandToken(text + i, j - i + 1, value, result))
                result.Append(text + i, j - i + 1);
            p = j + 1;
        }
        open = std::strchr(text + i + 1, '{');
    }
    if (p < n)
        result.Append(text + p, n - p);
    *out = result.Duplicate();
}

} // namespace Orvex::DataModel::Objects
