/*
 * Translates a value curve into a function with its inverse, a name and a label, and a name back
 * into a curve. The enum value is the index into both string tables, so the order of the
 * enumerators and of the strings must change together; the switch does not depend on that order.
 * The getters treat an out-of-range curve as linear, whereas FindValueCurve reports an unknown
 * name by returning false.
 */
#include "datamodel/EParamValueCurve.h"

#include <cstring>

#include "math/FunctionsLibrary.h"
#include "math/TFunction.h"

namespace Orvex::DataModel::Objects {

namespace {

namespace FunctionsLibrary = Math::FunctionsLibrary;
using Math::TFunction;

// Entries i and 12 - i name opposite curves around Linear at 6, such as Square Root at 4 and
// Square at 8. A curve added to the count without a string here would leave a null pointer at the
// end, which the strcmp in FindValueCurve cannot take.
const char* const kNames[kParamValueCurveCount] = {
    "Log3", "Log2", "Log1", "Log0", "Square Root", "Log", "Linear", "Exp", "Square", "Exp0", "Exp1", "Exp2", "Exp3",
};

// Runs parallel to kNames, but the numbers differ: index 2 is "Log1" there and "Fast 3" here.
const char* const kLabels[kParamValueCurveCount] = {
    "Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",   "Linear",
    "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5",
};

// Both bounds are needed, as an enum variable can carry a cast integer such as -1 or the count
// itself.
bool IsValid(EParamValueCurve curve) { return curve >= 0 && curve < kParamValueCurveCount; }

} // namespace

void GetValueCurveFunctions(EParamValueCurve curve, const Math::IFunction*& function, const Math::IFunction*& inverse)
{
    const Math::IFunction* identity = &TFunction<&FunctionsLibrary::Identity>::GetInstance();
    const Math::IFunction* normLog = &TFunction<&FunctionsLibrary::NormLog>::GetInstance();
    const Math::IFunction* normLog1 = &TFunction<&FunctionsLibrary::NormLog1>::GetInstance();
    const Math::IFunction* normLog2 = &TFunction<&FunctionsLibrary::NormLog2>::GetInstance();
    const Math::IFunction* normLog3 = &TFunction<&FunctionsLibrary::NormLog3>::GetInstance();
    const Math::IFunction* normExp = &TFunction<&FunctionsLibrary::NormExp>::GetInstance();
    const Math::IFunction* normExp1 = &TFunction<&FunctionsLibrary::NormExp1>::GetInstance();
    const Math::IFunction* normExp2 = &TFunction<&FunctionsLibrary::NormExp2>::GetInstance();
    const Math::IFunction* normExp3 = &TFunction<&FunctionsLibrary::NormExp3>::GetInstance();
    const Math::IFunction* square = &TFunction<&FunctionsLibrary::Square>::GetInstance();
    const Math::IFunction* squareRoot = &TFunction<&FunctionsLibrary::SquareRoot>::GetInstance();

    // Set before the switch, so both outputs hold a usable function whatever the input; a case
    // replaces both or neither.
    function = identity;
    inverse = identity;
    switch (curve)
    {
        case eParamValueCurveLog3:
            function = normLog3;
            inverse = normExp3;
            break;
        case eParamValueCurveLog2:
            function = normLog2;
            inverse = normExp2;
            break;
        case eParamValueCurveLog1:
            function = normLog1;
            inverse = normExp1;
            break;
        // The same two functions return with swapped roles under eParamValueCurveSquare. The other
        // pairs are mirrored likewise, so a changed function has to be changed in both of its
        // cases.
        case eParamValueCurveSquareRoot:
            function = squareRoot;
            inverse = square;
            break;
        case eParamValueCurveLog:
            function = normLog;
            inverse = normExp;
            break;
        case eParamValueCurveExp:
            function = normExp;
            inverse = normLog;
            break;
        case eParamValueCurveSquare:
            function = square;
            inverse = squareRoot;
            break;
        case eParamValueCurveExp1:
            function = normExp1;
            inverse = normLog1;
            break;
        case eParamValueCurveExp2:
            function = normExp2;
            inverse = normLog2;
            break;
        case eParamValueCurveExp3:
            function = normExp3;
            inverse = normLog3;
            break;
        default:
            break; // Log0, Linear, Exp0 and anything out of range
    }
}

const char* GetValueCurveName(EParamValueCurve curve)
{
    // An invalid curve is replaced before indexing, so the table is not read out of bounds.
    return kNames[IsValid(curve) ? curve : eParamValueCurveLinear];
}

const char* GetValueCurveLabel(EParamValueCurve curve)
{
    return kLabels[IsValid(curve) ? curve : eParamValueCurveLinear];
}

// Matches names exactly, with letter case, and does not look at labels: "Exp1" gives 10, while
// "exp1" and its label "Slow 3" give false. On false, also for a null name, curve keeps its value,
// so a caller can preset a default.
bool FindValueCurve(const char* name, EParamValueCurve& curve)
{
    if (!name)
        return false;
    for (int i = 0; i < kParamValueCurveCount; ++i)
    {
        if (std::strcmp(kNames[i], name) == 0)
        {
            curve = static_cast<EParamValueCurve>(i);
            return true;
        }
    }
    return false;
}

} // namespace Orvex::DataModel::Objects
