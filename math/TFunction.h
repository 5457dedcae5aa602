#pragma once

#include "math/FunctionsLibrary.h"
#include "math/IFunction.h"

namespace Orvex {
namespace Math {

/// Whether TFunction<F> offers a shared instance; all but TodB and FromdB do.
template <float (*F)(float)>
struct TFunctionHasSharedInstance
{
    static constexpr bool value = true;
};
template <>
struct TFunctionHasSharedInstance<&FunctionsLibrary::TodB>
{
    static constexpr bool value = false;
};
template <>
struct TFunctionHasSharedInstance<&FunctionsLibrary::FromdB>
{
    static constexpr bool value = false;
};

/// One unary member F of FunctionsLibrary as an IFunction object. It holds no state: every
/// object of one instance class behaves alike, and a stored object is its class identifier
/// alone. [any-thread]
template <float (*F)(float)>
class TFunction : public virtual IFunction
{
public:
    /// Class identifier of this instance class (one per library function).
    static const char* const ClassID;

    /// The shared instance, built on first use and destroyed at module exit; holders never
    /// delete it. TodB and FromdB have none.
    static TFunction& GetInstance()
    {
        static_assert(TFunctionHasSharedInstance<F>::value, "TodB and FromdB have no shared instance");
        static TFunction instance;
        return instance;
    }

    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    ~TFunction() override {}
    const char* GetTypeID() const override { return ClassID; }
    /// [audio-thread] safe: one call of F, nothing else.
    float Evaluate(float x) const override { return F(x); }
    IFunction* Clone() const override { return new TFunction; }
    bool Deserialize(const Serialization::IReadDataStream&) override { return true; }
};

template <>
const char* const TFunction<&FunctionsLibrary::Identity>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Negate>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Square>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::SquareRoot>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Exp>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Log>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::NormExp>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::NormLog>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::NormExp1>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::NormLog1>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::NormExp2>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::NormLog2>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::NormExp3>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::NormLog3>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::TodB>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::FromdB>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Not>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Cos>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Sin>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Tan>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Cosh>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Sinh>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Tanh>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Floor>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Ceil>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Round>::ClassID;
template <>
const char* const TFunction<&FunctionsLibrary::Abs>::ClassID;

} // namespace Math
} // namespace Orvex
