// NSNumber, which is CFNumber and CFBoolean: an integer or a floating-point value and the type
// it was made with, in two instance variables.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

struct NumberValue
{
    // Selects which of the two fields below holds the value; the other stays 0.
    bool isFloat;
    int64_t integer;
    double real;
};

// Filled in by MakeNumberClass. The constant initializers take effect before any dynamic
// initialization, so they cannot wipe offsets recorded while the boolean constants below are being
// built.
ptrdiff_t gTypeOffset = 0;
ptrdiff_t gBitsOffset = 0;

CFNumberType& TypeOf(id number) { return IvarAt<CFNumberType>(number, gTypeOffset); }
uint64_t& BitsOf(id number) { return IvarAt<uint64_t>(number, gBitsOffset); }

// A type not listed here is stored and read as an integer, so a new floating-point type has to be
// added both here and in SizeOf.
bool IsFloatType(CFNumberType type)
{
    switch (type)
    {
        case kCFNumberFloat32Type:
        case kCFNumberFloat64Type:
        case kCFNumberFloatType:
        case kCFNumberDoubleType:
        case kCFNumberCGFloatType:
            return true;
        default:
            return false;
    }
}

// Bytes of a value of the type; 0 for an unknown type.
size_t SizeOf(CFNumberType type)
{
    switch (type)
    {
        case kCFNumberSInt8Type:
        case kCFNumberCharType:
            return 1;
        case kCFNumberSInt16Type:
        case kCFNumberShortType:
            return 2;
        case kCFNumberSInt32Type:
        case kCFNumberIntType:
        case kCFNumberFloat32Type:
        case kCFNumberFloatType:
        case kCFNumberCGFloatType:
            return 4;
        case kCFNumberSInt64Type:
        case kCFNumberLongType:
        case kCFNumberLongLongType:
        case kCFNumberCFIndexType:
        case kCFNumberNSIntegerType:
        case kCFNumberFloat64Type:
        case kCFNumberDoubleType:
            return 8;
        default:
            return 0;
    }
}

// Aborts for an object of another class, whose memory at these offsets would mean something else.
NumberValue ValueOf(id number)
{
    if (!IsKindOf(number, TheClasses().number))
    {
        std::fprintf(stderr, "Foundation: %p of class %s used as a number\n", static_cast<void*>(number),
                     object_getClassName(number));
        std::abort();
    }
    const uint64_t bits = BitsOf(number);
    NumberValue v{IsFloatType(TypeOf(number)), 0, 0};
    // The bits are those of a double, whatever the width of the type, so they are copied back
    // unchanged rather than converted.
    if (v.isFloat)
        std::memcpy(&v.real, &bits, sizeof v.real);
    else
        v.integer = int64_t(bits);
    return v;
}

// value must point to a C value of exactly the width SizeOf gives for the type. Both instance
// variables are written together, because the type decides how the bits are read.
void Store(id number, CFNumberType type, const void* value)
{
    uint64_t bits = 0;
    if (IsFloatType(type))
    {
        // Widening a float to double loses nothing, so reading needs only one floating-point
        // format.
        const double real =
            SizeOf(type) == 4 ? double(*static_cast<const float*>(value)) : *static_cast<const double*>(value);
        std::memcpy(&bits, &real, sizeof bits);
    }
    else
    {
        int64_t integer = 0;
        // Reading through the signed type of the right width extends the sign: an int8_t of -1
        // becomes a 64-bit -1, not 255.
        switch (SizeOf(type))
        {
            case 1:
                integer = *static_cast<const int8_t*>(value);
                break;
            case 2:
                integer = *static_cast<const int16_t*>(value);
                break;
            case 4:
                integer = *static_cast<const int32_t*>(value);
                break;
            // An unknown type, of size 0, would also read eight bytes here, so CFNumberCreate
            // rejects it beforehand.
            default:
                integer = *static_cast<const int64_t*>(value);
                break;
        }
        bits = uint64_t(integer);
    }
    TypeOf(number) = type;
    BitsOf(number) = bits;
}

// An integer in [low, high] from v: exact tells whether nothing was lost.
int64_t ToInteger(const NumberValue& v, int64_t low, int64_t high, bool& exact)
{
    if (!v.isFloat)
    {
        exact = v.integer >= low && v.integer <= high;
        return v.integer < low ? low : v.integer > high ? high : v.integer;
    }
    // NaN fails every comparison below and would reach the final cast, which is undefined for it.
    if (std::isnan(v.real))
    {
        exact = false;
        return 0;
    }
    // Fractions are cut toward zero: 3.9 gives 3 and -3.9 gives -3, both inexact.
    const double t = std::trunc(v.real);
    // For the 64-bit range double(high) rounds up to 2^63, one more than int64_t can hold, so the
    // last test excludes that value separately.
    exact = t == v.real && t >= double(low) && t <= double(high) && t < 9.2233720368547758e18;
    // The bounds are returned before the cast, which would be undefined for a value out of range.
    // Infinities end here too: 1e300 or infinity gives high.
    if (t <= double(low))
        return low;
    if (t >= double(high) || t >= 9.2233720368547758e18)
        return high;
    return int64_t(t);
}

double ToDouble(const NumberValue& v, bool& exact)
{
    if (v.isFloat)
    {
        exact = true;
        return v.real;
    }
    // Above 2^53 not every integer has a double: 9007199254740993 becomes 9007199254740992.0, and
    // converting back exposes the loss.
    const double d = double(v.integer);
    // The range test must come first, because the largest int64_t rounds up to 2^63 and casting
    // that back would be undefined.
    exact = d < 9.2233720368547758e18 && int64_t(d) == v.integer;
    return d;
}

// Out-of-range values stick to the nearest limit instead of wrapping: 3e9 read as int gives
// 2147483647. NaN gives 0.
template <typename T>
T Clamped(const NumberValue& v)
{
    bool exact;
    return T(ToInteger(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), exact));
}

double AsDouble(const NumberValue& v)
{
    bool exact;
    return ToDouble(v, exact);
}

// The caller owns the new reference; NumberWith hands it on to the pool.
id NewNumber(CFNumberType type, const void* value)
{
    id number = class_createInstance(TheClasses().number, 0);
    Store(number, type, value);
    return number;
}

// Truth values are one-byte integers, so the true constant is equal to a number made from the int
// 1.
id ConstantBoolean(bool value)
{
    const int8_t byte = value ? 1 : 0;
    id number = NewNumber(kCFNumberCharType, &byte);
    MakeImmortal(number);
    return number;
}

// Methods.

template <CFNumberType type, typename T>
id NumberInit(id self, SEL, T value)
{
    // T has to be as wide as SizeOf(type), since Store reads that many bytes from the address of
    // value.
    Store(self, type, &value);
    return self;
}

template <CFNumberType type, typename T>
id NumberWith(id, SEL, T value)
{
    id number = NewNumber(type, &value);
    AddToPool(number);
    return number;
}

// Returns one of the two shared constants, so there is no new object to add to a pool.
id NumberWithBool(id, SEL, BOOL value) { return AsId(value ? kCFBooleanTrue : kCFBooleanFalse); }

// The freshly allocated object is given up for a shared constant, so callers must use the returned
// pointer and not the one they sent the message to.
id NumberInitWithBool(id self, SEL, BOOL value)
{
    Release(self);
    return NumberWithBool(nil, nullptr, value);
}

int NumberInt(id self, SEL) { return Clamped<int>(ValueOf(self)); }
NSInteger NumberInteger(id self, SEL) { return Clamped<NSInteger>(ValueOf(self)); }
float NumberFloat(id self, SEL) { return float(AsDouble(ValueOf(self))); }
double NumberDouble(id self, SEL) { return AsDouble(ValueOf(self)); }

BOOL NumberBool(id self, SEL)
{
    const NumberValue v = ValueOf(self);
    // Tests the value itself, without converting it, so 0.5 is YES although its intValue is 0. NaN
    // is YES as well.
    return (v.isFloat ? v.real != 0 : v.integer != 0) ? YES : NO;
}

// Serves both isEqual: and isEqualToNumber:, so other may be nil or any object.
BOOL NumberIsEqual(id self, SEL, id other)
{
    if (other == self)
        return YES;
    if (other == nil || !IsKindOf(other, TheClasses().number))
        return NO;
    const NumberValue a = ValueOf(self);
    const NumberValue b = ValueOf(other);
    // Two integers are compared as integers, because 9007199254740992 and 9007199254740993 would
    // become the same double.
    if (!a.isFloat && !b.isFloat)
        return a.integer == b.integer ? YES : NO;
    bool exactA, exactB;
    const double x = ToDouble(a, exactA);
    const double y = ToDouble(b, exactB);
    // A mixed pair is equal only if the integer survived the conversion: 3 equals 3.0, but
    // 9007199254740993 does not equal 9007199254740992.0. Two separate NaN numbers are unequal.
    return x == y && exactA && exactB ? YES : NO;
}

NSUInteger NumberHash(id self, SEL)
{
    // Equal numbers hash alike: an integral value hashes as the integer.
    const NumberValue v = ValueOf(self);
    bool exact;
    const int64_t integer =
        ToInteger(v, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), exact);
    // So 3 and 3.0 share a hash, as NumberIsEqual requires. An inexact conversion, such as 2.5 or
    // 1e300, hashes the double instead.
    if (!v.isFloat || exact)
        return NSUInteger(std::hash<int64_t>()(integer));
    return NSUInteger(std::hash<double>()(v.real));
}

} // namespace

void MakeNumberClass(Classes& c)
{
    c.number = NewClass(c.object, "NSNumber");
    // Instance variables can be added only before the class pair is registered. The alignment
    // argument is a power of two, so 3 means 8 bytes.
    class_addIvar(c.number, "_numberType", sizeof(CFNumberType), 3, "q");
    class_addIvar(c.number, "_numberBits", sizeof(uint64_t), 3, "Q");
    AddClassMethod(c.number, "numberWithInt:", objc_imp(NumberWith<kCFNumberIntType, int>), "@@:i");
    AddClassMethod(c.number, "numberWithInteger:", objc_imp(NumberWith<kCFNumberNSIntegerType, NSInteger>), "@@:q");
    AddClassMethod(c.number, "numberWithFloat:", objc_imp(NumberWith<kCFNumberFloatType, float>), "@@:f");
    AddClassMethod(c.number, "numberWithDouble:", objc_imp(NumberWith<kCFNumberDoubleType, double>), "@@:d");
    AddClassMethod(c.number, "numberWithBool:", objc_imp(NumberWithBool), "@@:c");
    AddMethod(c.number, "initWithInt:", objc_imp(NumberInit<kCFNumberIntType, int>), "@@:i");
    AddMethod(c.number, "initWithInteger:", objc_imp(NumberInit<kCFNumberNSIntegerType, NSInteger>), "@@:q");
    AddMethod(c.number, "initWithFloat:", objc_imp(NumberInit<kCFNumberFloatType, float>), "@@:f");
    AddMethod(c.number, "initWithDouble:", objc_imp(NumberInit<kCFNumberDoubleType, double>), "@@:d");
    AddMethod(c.number, "initWithBool:", objc_imp(NumberInitWithBool), "@@:c");
    AddMethod(c.number, "intValue", objc_imp(NumberInt), "i@:");
    AddMethod(c.number, "integerValue", objc_imp(NumberInteger), "q@:");
    AddMethod(c.number, "floatValue", objc_imp(NumberFloat), "f@:");
    AddMethod(c.number, "doubleValue", objc_imp(NumberDouble), "d@:");
    AddMethod(c.number, "boolValue", objc_imp(NumberBool), "c@:");
    AddMethod(c.number, "isEqualToNumber:", objc_imp(NumberIsEqual), "c@:@");
    AddMethod(c.number, "isEqual:", objc_imp(NumberIsEqual), "c@:@");
    AddMethod(c.number, "hash", objc_imp(NumberHash), "Q@:");
    // No method registered here changes a finished number, so a copy can be the same object with
    // one more reference.
    AddMethod(c.number, "copy", objc_imp(ReturnRetained), "@@:");
    objc_registerClassPair(c.number);
    // Read after registration, when the layout of the class is final.
    gTypeOffset = IvarOffset(c.number, "_numberType");
    gBitsOffset = IvarOffset(c.number, "_numberBits");
}

} // namespace OrvexFoundation

using namespace OrvexFoundation;

extern "C" {

// Built during dynamic initialization, so both constants are null until this file's initializers
// have run.
const CFBooleanRef kCFBooleanTrue = reinterpret_cast<CFBooleanRef>(ConstantBoolean(true));
const CFBooleanRef kCFBooleanFalse = reinterpret_cast<CFBooleanRef>(ConstantBoolean(false));

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType theType, const void* value)
{
    // Store has no way to report failure, so a missing value or an unknown type has to be stopped
    // here.
    if (value == nullptr || SizeOf(theType) == 0)
    {
        std::fprintf(stderr, "CoreFoundation: CFNumberCreate with %s\n", value ? "an unknown number type" : "no value");
        return nullptr;
    }
    return reinterpret_cast<CFNumberRef>(NewNumber(theType, value));
}

// Returns true only if the value arrived unchanged. An inexact result is still written, so false
// does not mean that the output was left alone: 300 read as an 8-bit integer stores 127 and
// returns false. Only a null argument or an unknown type leaves it untouched.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* value)
{
    if (number == nullptr || value == nullptr || SizeOf(theType) == 0)
        return false;
    const NumberValue v = ValueOf(AsId(number));
    bool exact = true;
    if (IsFloatType(theType))
    {
        const double d = ToDouble(v, exact);
        if (SizeOf(theType) == 4)
        {
            const float f = float(d);
            // Narrowing is checked by widening again: 0.5 survives, 0.1 does not. NaN is unequal
            // to itself and needs its own test to count as exact.
            exact = exact && (std::isnan(d) || double(f) == d);
            std::memcpy(value, &f, sizeof f);
        }
        else
            std::memcpy(value, &d, sizeof d);
        return exact;
    }
    // Each case copies exactly the bytes the caller's type has room for. memcpy puts no alignment
    // demand on value.
    switch (SizeOf(theType))
    {
        case 1:
        {
            const int8_t x = int8_t(ToInteger(v, INT8_MIN, INT8_MAX, exact));
            std::memcpy(value, &x, sizeof x);
            break;
        }
        case 2:
        {
            const int16_t x = int16_t(ToInteger(v, INT16_MIN, INT16_MAX, exact));
            std::memcpy(value, &x, sizeof x);
            break;
        }
        case 4:
        {
            const int32_t x = int32_t(ToInteger(v, INT32_MIN, INT32_MAX, exact));
            std::memcpy(value, &x, sizeof x);
            break;
        }
        default:
        {
            const int64_t x = ToInteger(v, INT64_MIN, INT64_MAX, exact);
            std::memcpy(value, &x, sizeof x);
            break;
        }
    }
    return exact;
}

CFNumberType CFNumberGetType(CFNumberRef number) { return number ? TypeOf(AsId(number)) : 0; }

Boolean CFNumberIsFloatType(CFNumberRef number) { return number != nullptr && IsFloatType(TypeOf(AsId(number))); }

// Works for any number, not just the two constants: a value other than zero is true.
Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    return boolean != nullptr && NumberBool(AsId(boolean), nullptr) == YES;
}

} // extern "C"
