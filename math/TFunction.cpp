#include "math/TFunction.h"

#include "core/TObjectRegistration.h"

namespace Orvex {
namespace Math {

// The letter case is part of each identifier.
template <>
const char* const TFunction<&FunctionsLibrary::Identity>::ClassID = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
template <>
const char* const TFunction<&FunctionsLibrary::Negate>::ClassID = "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}";
template <>
const char* const TFunction<&FunctionsLibrary::Square>::ClassID = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
template <>
const char* const TFunction<&FunctionsLibrary::SquareRoot>::ClassID = "{9BA5267D-D300-4315-8C25-BDF46423F139}";
template <>
const char* const TFunction<&FunctionsLibrary::Exp>::ClassID = "{40211AEA-B310-4254-BE94-B7E5B99CE707}";
template <>
const char* const TFunction<&FunctionsLibrary::Log>::ClassID = "{7367BBAB-A156-48b9-A512-4F1912C56839}";
template <>
const char* const TFunction<&FunctionsLibrary::NormExp>::ClassID = "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}";
template <>
const char* const TFunction<&FunctionsLibrary::NormLog>::ClassID = "{94E073D9-BACD-49be-B08C-A70980F5E84E}";
template <>
const char* const TFunction<&FunctionsLibrary::NormExp1>::ClassID = "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}";
template <>
const char* const TFunction<&FunctionsLibrary::NormLog1>::ClassID = "{10DF14BD-357A-4458-905B-369AD2FD8B21}";
template <>
const char* const TFunction<&FunctionsLibrary::NormExp2>::ClassID = "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}";
template <>
const char* const TFunction<&FunctionsLibrary::NormLog2>::ClassID = "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}";
template <>
const char* const TFunction<&FunctionsLibrary::NormExp3>::ClassID = "{F9CA1474-22AE-400b-AFC8-D9A077738A81}";
template <>
const char* const TFunction<&FunctionsLibrary::NormLog3>::ClassID = "{7F4CF089-3DF2-40e4-83F3-736603B40160}";
template <>
const char* const TFunction<&FunctionsLibrary::TodB>::ClassID = "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}";
template <>
const char* const TFunction<&FunctionsLibrary::FromdB>::ClassID = "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}";
template <>
const char* const TFunction<&FunctionsLibrary::Not>::ClassID = "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}";
template <>
const char* const TFunction<&FunctionsLibrary::Cos>::ClassID = "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}";
template <>
const char* const TFunction<&FunctionsLibrary::Sin>::ClassID = "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}";
template <>
const char* const TFunction<&FunctionsLibrary::Tan>::ClassID = "{4E0F4888-B561-4e5a-9563-315B667D1E18}";
template <>
const char* const TFunction<&FunctionsLibrary::Cosh>::ClassID = "{83C7C189-D7BB-4b92-899F-892D82545E44}";
template <>
const char* const TFunction<&FunctionsLibrary::Sinh>::ClassID = "{07429AE8-D018-4df8-B2F3-C9534773818F}";
template <>
const char* const TFunction<&FunctionsLibrary::Tanh>::ClassID = "{37350F24-0D6A-43ac-BAF2-EC78838DA237}";
template <>
const char* const TFunction<&FunctionsLibrary::Floor>::ClassID = "{D40F8690-718C-4618-8C0F-0557C0DE4093}";
template <>
const char* const TFunction<&FunctionsLibrary::Ceil>::ClassID = "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}";
template <>
const char* const TFunction<&FunctionsLibrary::Round>::ClassID = "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}";
template <>
const char* const TFunction<&FunctionsLibrary::Abs>::ClassID = "{7D162F87-5903-4052-9DE6-1A40211A5812}";

static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Identity>, IFunction> identityRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Negate>, IFunction> negateRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Square>, IFunction> squareRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::SquareRoot>, IFunction> squareRootRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Exp>, IFunction> expRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Log>, IFunction> logRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::NormExp>, IFunction> normExpRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::NormLog>, IFunction> normLogRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::NormExp1>, IFunction> normExp1Registration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::NormLog1>, IFunction> normLog1Registration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::NormExp2>, IFunction> normExp2Registration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::NormLog2>, IFunction> normLog2Registration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::NormExp3>, IFunction> normExp3Registration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::NormLog3>, IFunction> normLog3Registration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::TodB>, IFunction> todBRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::FromdB>, IFunction> fromdBRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Not>, IFunction> notRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Cos>, IFunction> cosRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Sin>, IFunction> sinRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Tan>, IFunction> tanRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Cosh>, IFunction> coshRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Sinh>, IFunction> sinhRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Tanh>, IFunction> tanhRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Floor>, IFunction> floorRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Ceil>, IFunction> ceilRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Round>, IFunction> roundRegistration;
static const Runtime::TObjectRegistration<TFunction<&FunctionsLibrary::Abs>, IFunction> absRegistration;

} // namespace Math
} // namespace Orvex
