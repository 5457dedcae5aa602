#include "datamodel/CParamTextEnumValueBuilderString.h"

#include <cmath>
#include <limits>

namespace Orvex::DataModel::Objects {

namespace {

// int(minimum + 0.5) truncated toward zero; a minimum out of the int range (or NaN) from a
// skin is clamped instead of overflowing the conversion.
int FirstValue(float minimum)
{
    const float first = minimum + 0.5f;
    if (std::isnan(first))
        return 0;
    if (first <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (first >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(first);
}

} // namespace

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo* target)
    : m_converter("", 0), m_target(target)
{
}

CParamTextEnumValueBuilderString::~CParamTextEnumValueBuilderString() = default;

void CParamTextEnumValueBuilderString::StoreText(const char* value)
{
    CCaptureString::StoreText(value);
    const int firstValue = m_target ? FirstValue(m_target->GetMin()) : 0;
    m_converter.SetValues(GetValue(), firstValue);
    // The description gets a copy of its own: it may outlive this string.
    if (m_target)
        m_target->SetValueToText(m_converter.Clone(), true);
}

} // namespace Orvex::DataModel::Objects
