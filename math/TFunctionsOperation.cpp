/*
 * Defines the class identifiers of the four folds over a list of one-variable functions and
 * registers each fold class as an IFunction.
 */
#include "math/TFunctionsOperation.h"

#include "core/TObjectRegistration.h"

namespace Orvex {
namespace Math {

template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Difference>::ClassID =
    "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}";
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Product>::ClassID = "{3D5E106B-C306-476c-8817-24E755168A5C}";
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Division>::ClassID = "{41B8F3B2-540C-4c85-B874-FFA435C71129}";
// This is not the identifier of TBinaryFunction over the same Sum: that class adds two operands,
// this one folds a list of functions, and a stored object must name the right one.
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Sum>::ClassID = "{B8280134-87FF-44ae-809E-1B645160B214}";

static const Runtime::TObjectRegistration<TFunctionsOperation<&FunctionsLibrary::Difference>, IFunction>
    differenceRegistration;
static const Runtime::TObjectRegistration<TFunctionsOperation<&FunctionsLibrary::Product>, IFunction>
    productRegistration;
static const Runtime::TObjectRegistration<TFunctionsOperation<&FunctionsLibrary::Division>, IFunction>
    divisionRegistration;
static const Runtime::TObjectRegistration<TFunctionsOperation<&FunctionsLibrary::Sum>, IFunction> sumRegistration;

} // namespace Math
} // namespace Orvex
