/*
 * Gives the two-variable library functions wrapped by TBinaryFunction their stored identity and
 * makes them creatable by it. Such an object writes no content, so its ClassID is all that tells
 * one stored function from another. The upper half defines one ClassID for each wrapped function;
 * the lower half creates one static registration object for each, tying the class to
 * IBinaryFunction. The identifiers are plain pointers to literals, set before any constructor runs
 * at load time, so a registration can read its ClassID whatever the order in which source files
 * are initialised.
 */
#include "math/TBinaryFunction.h"

#include "core/TObjectRegistration.h"

namespace Orvex {
namespace Math {

// The letter case is part of each identifier.
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Average>::ClassID = "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}";
// Serialize writes nothing and Deserialize accepts any stream, so nothing checks an identifier
// against its function. If this one were swapped with the one for Min, stored objects would still
// load without an error, but as the other function.
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Max>::ClassID = "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Min>::ClassID = "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Sum>::ClassID = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Difference>::ClassID = "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Product>::ClassID = "{6CD1764A-CCA1-4872-B522-E5D286388A08}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Power>::ClassID = "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Division>::ClassID = "{B5669294-5F80-4c67-B405-5D4B61363532}";
// Module and Distance have no shared instance. The static_assert that enforces this sits inside
// GetInstance, which is compiled only when something calls it, so both can still have an
// identifier and a registration here.
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Module>::ClassID = "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Distance>::ClassID = "{9704DD1D-629D-45ea-AB62-D54657D47EC9}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Equality>::ClassID = "{63B8D979-D152-438a-87B6-B48231AA2B6E}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::NotEqual>::ClassID = "{BA4B3571-18B4-41af-90BE-C43889CFB186}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::LowerThan>::ClassID = "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::LowerThanEqual>::ClassID =
    "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::GreaterThan>::ClassID = "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>::ClassID =
    "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::And>::ClassID = "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Or>::ClassID = "{31547569-62DE-4f2d-817B-E272ACD7E188}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::X>::ClassID = "{665E9CCB-3130-40d1-A010-CF45501EF826}";
// The template declares ClassID without a general definition. A further library function therefore
// needs its specialization declared in the header, defined here and registered below; without the
// definition, the use of ClassID in GetTypeID fails to link.
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Y>::ClassID = "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}";

// Internal linkage keeps these names local. TFunctionsOperation.cpp has its own sumRegistration,
// differenceRegistration, productRegistration and divisionRegistration in the same namespace, and
// the two sets would otherwise clash at link time.
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Average>, IBinaryFunction>
    averageRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Max>, IBinaryFunction> maxRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Min>, IBinaryFunction> minRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Sum>, IBinaryFunction> sumRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Difference>, IBinaryFunction>
    differenceRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Product>, IBinaryFunction>
    productRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Power>, IBinaryFunction> powerRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Division>, IBinaryFunction>
    divisionRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Module>, IBinaryFunction>
    moduleRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Distance>, IBinaryFunction>
    distanceRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Equality>, IBinaryFunction>
    equalityRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::NotEqual>, IBinaryFunction>
    notEqualRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::LowerThan>, IBinaryFunction>
    lowerThanRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::LowerThanEqual>, IBinaryFunction>
    lowerThanEqualRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::GreaterThan>, IBinaryFunction>
    greaterThanRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>, IBinaryFunction>
    greaterThanEqualRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::And>, IBinaryFunction> andRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Or>, IBinaryFunction> orRegistration;
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::X>, IBinaryFunction> xRegistration;
// No code here refers to the registration objects by name. Constructing them is their whole
// purpose, so one that looks unused must stay.
static const Runtime::TObjectRegistration<TBinaryFunction<&FunctionsLibrary::Y>, IBinaryFunction> yRegistration;

} // namespace Math
} // namespace Orvex
