#pragma once

#include "math/FunctionsLibrary.h"
#include "math/IBinaryFunction.h"

namespace Orvex {
namespace Math {

/// Whether TFunction<F> offers a shared instance; all but TodB and FromdB do.
template <float (*F)(float, float)>
struct TBinaryFunctionHasSharedInstance
{
    static constexpr bool value = true;
};
template <>
struct TBinaryFunctionHasSharedInstance<&FunctionsLibrary::Module>
{
    static constexpr bool value = false;
};
template <>
struct TBinaryFunctionHasSharedInstance<&FunctionsLibrary::Distance>
{
    static constexpr bool value = false;
};

/// One binary member F of FunctionsLibrary as an IBinaryFunction object. It holds no state:
/// every object of one instance class behaves alike, and a stored object is its class
/// identifier alone. [any-thread]
template <float (*F)(float, float)>
class TBinaryFunction : public virtual IBinaryFunction
{
public:
    /// Class identifier of this instance class (one per library function).
    static const char* const ClassID;

    /// The shared instance, built on first use and destroyed at module exit; holders never
    /// delete it. Module and Distance have none.
    static TBinaryFunction& GetInstance()
    {
        static_assert(TBinaryFunctionHasSharedInstance<F>::value, "Module and Distance have no shared instance");
        static TBinaryFunction instance;
        return instance;
    }

    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    ~TBinaryFunction() override {}
    const char* GetTypeID() const override { return ClassID; }
    float Evaluate(float x, float y) const override { return F(x, y); }
    IBinaryFunction* Clone() const override { return new TBinaryFunction; }
    bool Deserialize(const Serialization::IReadDataStream&) override { return true; }
};

template <>
const char* const TBinaryFunction<&FunctionsLibrary::Average>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Max>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Min>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Sum>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Difference>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Product>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Power>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Division>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Module>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Distance>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Equality>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::NotEqual>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::LowerThan>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::LowerThanEqual>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::GreaterThan>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::And>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Or>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::X>::ClassID;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Y>::ClassID;

} // namespace Math
} // namespace Orvex
