/*
 * Passes x through a list of functions in index order, each result feeding the next. With
 * doubling, null and adding one, 3 becomes 6, stays 6 and ends as 7.
 */
#include "math/CFunctionsComposition.h"

#include "core/TObjectRegistration.h"

namespace Orvex {
namespace Math {

const char* const CFunctionsComposition::ClassID = "{C6B18AB7-10C4-46c3-975E-91255060ECA9}";

static const Runtime::TObjectRegistration<CFunctionsComposition, IFunction> registration;

float CFunctionsComposition::Evaluate(float x) const
{
    float value = x;
    for (int i = 0; i < m_Functions.GetCount(); ++i)
    {
        if (const IFunction* function = m_Functions.GetData()[i])
            value = function->Evaluate(value);
    }
    return value;
}

} // namespace Math
} // namespace Orvex
