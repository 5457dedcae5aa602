#pragma once

#include <cstdint>

namespace Orvex::Math {
class IFunction;
}

namespace Orvex::DataModel::Objects {

/// How a normalized range of 0 to 1 is bent where one value drives another: the "Fast"
/// (logarithmic) curves, Linear, and the "Slow" (exponential) curves.
enum EParamValueCurve : int32_t
{
    eParamValueCurveLog3 = 0,
    eParamValueCurveLog2 = 1,
    eParamValueCurveLog1 = 2,
    eParamValueCurveLog0 = 3,
    eParamValueCurveSquareRoot = 4,
    eParamValueCurveLog = 5,
    eParamValueCurveLinear = 6,
    eParamValueCurveExp = 7,
    eParamValueCurveSquare = 8,
    eParamValueCurveExp0 = 9,
    eParamValueCurveExp1 = 10,
    eParamValueCurveExp2 = 11,
    eParamValueCurveExp3 = 12,
};

/// The number of value curves.
const int kParamValueCurveCount = 13;

/// Stores the process-wide shared function of the curve and its inverse; neither is owned
/// by the caller. A value outside 0 to 12 gives the identity for both.
void GetValueCurveFunctions(EParamValueCurve curve, const Math::IFunction*& function, const Math::IFunction*& inverse);

/// The name under which the curve is stored ("Log3" .. "Exp3"); "Linear" for a value
/// outside 0 to 12.
const char* GetValueCurveName(EParamValueCurve curve);

/// The label under which the curve is offered to the user ("Fast 5" .. "Slow 5");
/// "Linear" for a value outside 0 to 12.
const char* GetValueCurveLabel(EParamValueCurve curve);

/// The curve stored under name (exact, case-sensitive); false and curve unchanged when no
/// curve has that name.
bool FindValueCurve(const char* name, EParamValueCurve& curve);

} // namespace Orvex::DataModel::Objects
