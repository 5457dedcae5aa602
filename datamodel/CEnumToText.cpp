/*
 * Splits a list into names and looks one up by rounding a float to an index relative to the first
 * value. ValueToText hands out a fresh duplicate in both cases, so the caller's text does not
 * depend on later SetValues calls.
 */
#include "datamodel/CEnumToText.h"

#include <cmath>

#include "core/CCharStringTokenizer.h"

namespace Orvex::DataModel::Objects {

namespace {

const char* OutOfBoundsText()
{
    static const Core::CCharString text("Out Of Bounds");
    return text.GetString();
}

} // namespace

CEnumToText::CEnumToText(const char* list, int firstValue) : m_firstValue(0) { SetValues(list, firstValue); }

CEnumToText::CEnumToText(const CEnumToText& source)
    : IParamValueToText(), m_items(source.m_items), m_firstValue(source.m_firstValue)
{
}

CEnumToText::~CEnumToText() = default;

void CEnumToText::SetValues(const char* list, int firstValue)
{
    const Core::CCharString source(list);
    Core::CCharStringTokenizer pieces(source, ';');
    int count = 0;
    // The first pass only counts, so that the second can write by index into a vector of the final
    // size.
    for (pieces.First(); !pieces.IsDone(); pieces.Next())
        ++count;
    m_items.Resize(count, true);
    int index = 0;
    for (pieces.First(); !pieces.IsDone(); pieces.Next())
        m_items.GetData()[index++] = pieces.GetToken();
    m_firstValue = firstValue;
}

void CEnumToText::ValueToText(float value, char** out) const
{
    // Computed in double and range-checked before any conversion to int, so that huge
    // values and NaN land out of bounds instead of overflowing.
    const double index = std::trunc(static_cast<double>(value) + 0.5) - m_firstValue;
    const char* text = OutOfBoundsText();
    // NaN fails both comparisons and keeps the out-of-bounds text.
    if (index >= 0.0 && index < static_cast<double>(m_items.GetCount()))
        text = m_items.GetData()[static_cast<int>(index)].GetString();
    *out = Core::CCharString(text).Duplicate();
}

IParamValueToText* CEnumToText::Clone() const { return new CEnumToText(*this); }

} // namespace Orvex::DataModel::Objects
