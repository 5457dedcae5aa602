/*
 * Checks strings, numbers, booleans and arrays through CoreFoundation functions and Objective-C
 * messages, which have to agree because both work on the same objects. The template argument of
 * objc_msgSend names the return type and must fit the method called. The fixture holds an
 * autorelease pool around a test; objects from alloc, copy or a Create function must be released
 * in the test body, constants aside. The array tests add a class registered at run time that
 * reports its deallocs through globals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/foundation/CoreFoundation.h"
#include "platform/foundation/Foundation.h"

namespace {

SEL S(const char* name) { return sel_registerName(name); }

id Cls(const char* name) { return objc_getClass(name); }

// A CF reference and an object pointer are the same address here, so a cast is enough to send
// messages to a CF value. Ownership does not change.
id AsObject(CFTypeRef object) { return reinterpret_cast<id>(const_cast<void*>(object)); }

NSUInteger RetainCount(id object) { return objc_msgSend<NSUInteger>(object, S("retainCount")); }

// Strings, numbers and arrays made inside one autorelease pool per test.
class FoundationValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pool = objc_msgSend<id>(objc_msgSend<id>(Cls("NSAutoreleasePool"), S("alloc")), S("init"));
    }
    // Runs even when a failed ASSERT has left the test body early.
    void TearDown() override { objc_msgSend(m_pool, S("release")); }

    // The caller owns the result. Refused text comes back as nil, and then there is nothing to
    // release.
    static id NewString(const char* text)
    {
        return objc_msgSend<id>(objc_msgSend<id>(Cls("NSString"), S("alloc")), S("initWithUTF8String:"), text);
    }

private:
    id m_pool = nil;
};

// Feeds the same bytes to both constructors, which have to accept or refuse alike. Length counts
// UTF-16 units, not bytes or characters: the clef U+1D11E makes two, since 0x1D11E - 0x10000 =
// 0xD11E splits into 0xD800 + 0x34 and 0xDC00 + 0x11E.
TEST_F(FoundationValues, StringsAreMeasuredInUtf16UnitsAndRefuseMalformedUtf8)
{
    const struct
    {
        const char* name;
        const char* utf8;
        bool valid;
        std::u16string units;
    } cases[] = {
        {"empty", "", true, u""},
        {"ascii", "Gain", true, u"Gain"},
        {"two-byte e acute", "\xC3\xA9t\xC3\xA9", true, u"\u00E9t\u00E9"},
        {"three-byte euro", "\xE2\x82\xAC", true, u"\u20AC"},
        {"four-byte clef is a surrogate pair", "a\xF0\x9D\x84\x9E", true, u"a\xD834\xDD1E"},
        {"highest code point", "\xF4\x8F\xBF\xBF", true, u"\xDBFF\xDFFF"},
        {"overlong slash", "\xC0\xAF", false, u""},
        {"overlong three-byte", "\xE0\x80\xAF", false, u""},
        {"encoded surrogate", "\xED\xA0\x80", false, u""},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, u""},
        {"lone continuation byte", "ab\x80", false, u""},
        {"truncated sequence", "\xE2\x82", false, u""},
        {"byte FF", "\xFF", false, u""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFStringRef cf = CFStringCreateWithCString(kCFAllocatorDefault, c.utf8, kCFStringEncodingUTF8);
        id ns = NewString(c.utf8);
        if (!c.valid)
        {
            EXPECT_EQ(cf, nullptr);
            EXPECT_EQ(ns, nil) << "the refused receiver is released (the leak check sees it)";
            continue;
        }
        ASSERT_NE(cf, nullptr);
        ASSERT_NE(ns, nil);
        EXPECT_EQ(CFStringGetLength(cf), CFIndex(c.units.size()));
        // Fatal on a mismatch, because characterAtIndex: aborts past the length and the loop below
        // would take the test program down.
        ASSERT_EQ(objc_msgSend<NSUInteger>(ns, S("length")), c.units.size());
        for (size_t i = 0; i < c.units.size(); ++i)
            EXPECT_EQ(objc_msgSend<unichar>(ns, S("characterAtIndex:"), NSUInteger(i)), unichar(c.units[i])) << i;
        EXPECT_STREQ(objc_msgSend<const char*>(ns, S("UTF8String")), c.utf8);
        EXPECT_STREQ(CFStringGetCStringPtr(cf, kCFStringEncodingUTF8), c.utf8);
        CFRelease(cf);
        objc_msgSend(ns, S("release"));
    }
    EXPECT_EQ(CFStringCreateWithCString(kCFAllocatorDefault, nullptr, kCFStringEncodingUTF8), nullptr);
    EXPECT_EQ(NewString(nullptr), nil);
}

TEST_F(FoundationValues, CreatedAndConstantStringsAreOneClassWithOneReferenceCount)
{
    // The count goes 1, then 2 after CFRetain, 1 after the release message and 2 again after the
    // copy.
    CFStringRef made = CFStringCreateWithCString(kCFAllocatorDefault, "Center", kCFStringEncodingUTF8);
    id constant = AsObject(CFSTR("Center"));
    EXPECT_EQ(object_getClass(AsObject(made)), Cls("NSString"));
    EXPECT_EQ(object_getClass(constant), Cls("NSString"));
    EXPECT_EQ(constant, AsObject(CFSTR("Center"))) << "one constant per text";

    EXPECT_EQ(CFGetRetainCount(made), 1);
    CFRetain(made);
    EXPECT_EQ(RetainCount(AsObject(made)), 2u) << "CFRetain is retain";
    objc_msgSend(AsObject(made), S("release"));
    EXPECT_EQ(CFGetRetainCount(made), 1);

    EXPECT_TRUE(CFEqual(made, CFSTR("Center")));
    EXPECT_TRUE(objc_msgSend<BOOL>(constant, S("isEqualToString:"), AsObject(made)));
    EXPECT_EQ(CFHash(made), CFHash(CFSTR("Center")));
    EXPECT_FALSE(CFEqual(made, CFSTR("center")));
    EXPECT_FALSE(objc_msgSend<BOOL>(constant, S("isEqual:"), AsObject(kCFBooleanTrue)));
    EXPECT_EQ(objc_msgSend<id>(AsObject(made), S("copy")), AsObject(made)) << "immutable: copy retains";
    // Two references are left to give back: the one from the create call and the one that copy
    // added to the same object.
    CFRelease(made);
    CFRelease(made);

    // Constants outlive any number of releases.
    for (int i = 0; i < 3; ++i)
        CFRelease(CFSTR("Center"));
    EXPECT_STREQ(objc_msgSend<const char*>(constant, S("UTF8String")), "Center");

    // The pool owns this reference, so a release here would be one too many.
    id autoreleased = objc_msgSend<id>(Cls("NSString"), S("stringWithUTF8String:"), "Gain");
    EXPECT_TRUE(CFEqual(autoreleased, CFSTR("Gain"))) << "released by the test's pool";
}

TEST_F(FoundationValues, CStringCopiesNeedRoomForTheNulAndAnEncodingThatHoldsTheText)
{
    // Four characters in six bytes, so bytes is 7 with the NUL. A hex escape takes in every hex
    // digit that follows it, so the letter after \xA9 must not be one of a to f; j ends the
    // escape.
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, "d\xC3\xA9j\xC3\xA0", kCFStringEncodingUTF8);
    const size_t bytes = std::strlen("d\xC3\xA9j\xC3\xA0") + 1;
    const struct
    {
        const char* name;
        // The size told to the call, not that of the buffer. It has to stay below 72, as the byte
        // at this index is checked for the fill.
        CFIndex size;
        CFStringEncoding encoding;
        bool copied;
    } cases[] = {
        {"exact fit", CFIndex(bytes), kCFStringEncodingUTF8, true},
        {"no room for the NUL", CFIndex(bytes - 1), kCFStringEncodingUTF8, false},
        {"non-ASCII text as ASCII", 64, kCFStringEncodingASCII, false},
        {"an encoding not offered", 64, 0x0500, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        char buffer[72];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(CFStringGetCString(text, buffer, c.size, c.encoding), Boolean(c.copied));
        if (c.copied)
            EXPECT_STREQ(buffer, "d\xC3\xA9j\xC3\xA0");
        else
            EXPECT_EQ(buffer[0], '\0') << "a refused copy leaves an empty text, never a cut one";
        EXPECT_EQ(buffer[c.size], 'x') << "nothing written past the buffer";
    }
    EXPECT_EQ(CFStringGetCStringPtr(text, kCFStringEncodingASCII), nullptr);
    CFRelease(text);

    // Bytes above 0x7F are not ASCII, so the whole text is refused and no character is dropped or
    // replaced.
    EXPECT_EQ(CFStringCreateWithCString(kCFAllocatorDefault, "caf\xC3\xA9", kCFStringEncodingASCII), nullptr);
    CFStringRef ascii = CFStringCreateWithCString(kCFAllocatorDefault, "cafe", kCFStringEncodingASCII);
    ASSERT_NE(ascii, nullptr);
    EXPECT_STREQ(CFStringGetCStringPtr(ascii, kCFStringEncodingASCII), "cafe");
    CFRelease(ascii);
}

TEST_F(FoundationValues, AStringIndexBeyondTheLengthAborts)
{
    id text = NewString("ab");
    // The message runs in a child process whose error output is matched, so the string in this
    // process survives and still needs its release. Index 2 is the first one out of range for two
    // units.
    EXPECT_DEATH(objc_msgSend<unichar>(text, S("characterAtIndex:"), NSUInteger(2)), "characterAtIndex: 2");
    objc_msgSend(text, S("release"));
}

TEST_F(FoundationValues, NumbersConvertBetweenTypesAndTellWhenInformationIsLost)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // This is 9007199254740993, the first positive integer a double cannot hold; it rounds to
    // 9007199254740992.
    const int64_t big = (int64_t(1) << 53) + 1;
    const struct
    {
        const char* name;
        CFNumberType from;
        // Of this field and the next, a row uses the one that fits its source type and leaves the
        // other 0.
        double fromReal;
        int64_t fromInteger;
        CFNumberType to;
        double expected; // the stored result, read back as a double
        // Also the expected return value. False reports lost information although a result is
        // stored: 300 as SInt8 stores 127 and returns false.
        bool exact;
    } cases[] = {
        {"int to double", kCFNumberIntType, 0, -7, kCFNumberDoubleType, -7, true},
        {"double with a fraction to int", kCFNumberDoubleType, 2.75, 0, kCFNumberIntType, 2, false},
        {"negative fraction truncates toward zero", kCFNumberDoubleType, -2.75, 0, kCFNumberSInt32Type, -2, false},
        {"whole double to SInt16", kCFNumberDoubleType, 300, 0, kCFNumberSInt16Type, 300, true},
        {"double above SInt32 clamps", kCFNumberDoubleType, 1e10, 0, kCFNumberSInt32Type, 2147483647, false},
        {"int above SInt8 clamps", kCFNumberIntType, 0, 300, kCFNumberSInt8Type, 127, false},
        {"int below SInt8 clamps", kCFNumberIntType, 0, -300, kCFNumberSInt8Type, -128, false},
        {"float to double keeps the float's value", kCFNumberFloatType, 0.1f, 0, kCFNumberDoubleType, double(0.1f),
         true},
        {"double to float rounds", kCFNumberDoubleType, 0.1, 0, kCFNumberFloatType, double(0.1f), false},
        {"2^53 + 1 has no double", kCFNumberSInt64Type, 0, big, kCFNumberDoubleType, double(big), false},
        {"NaN has no integer", kCFNumberDoubleType, nan, 0, kCFNumberSInt64Type, 0, false},
        {"NaN stays NaN as a float", kCFNumberDoubleType, nan, 0, kCFNumberFloat32Type, nan, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float fromFloat = float(c.fromReal);
        const int32_t from32 = int32_t(c.fromInteger);
        // CFNumberCreate reads raw memory of the width its type names, so the pointer must lead to
        // a variable of that type. The 64-bit integer is the default; a row with another source
        // type needs its own branch, or the wrong bytes are read.
        const void* source = &c.fromInteger;
        if (c.from == kCFNumberFloatType)
            source = &fromFloat;
        else if (c.from == kCFNumberDoubleType)
            source = &c.fromReal;
        else if (c.from == kCFNumberIntType)
            source = &from32;
        CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, c.from, source);
        ASSERT_NE(number, nullptr);
        // The number reports the constant it was made with, so kCFNumberIntType does not turn into
        // kCFNumberSInt32Type.
        EXPECT_EQ(CFNumberGetType(number), c.from);

        unsigned char out[8] = {};
        EXPECT_EQ(CFNumberGetValue(number, c.to, out), Boolean(c.exact));
        double got = 0;
        // The bytes have to be read back as the type they were written in. A destination without a
        // case here is read as a double, which needs all eight bytes.
        switch (c.to)
        {
            case kCFNumberSInt8Type:
                got = *reinterpret_cast<int8_t*>(out);
                break;
            case kCFNumberSInt16Type:
                got = *reinterpret_cast<int16_t*>(out);
                break;
            case kCFNumberIntType:
            case kCFNumberSInt32Type:
                got = *reinterpret_cast<int32_t*>(out);
                break;
            case kCFNumberSInt64Type:
                got = double(*reinterpret_cast<int64_t*>(out));
                break;
            case kCFNumberFloatType:
            case kCFNumberFloat32Type:
                got = *reinterpret_cast<float*>(out);
                break;
            default:
                got = *reinterpret_cast<double*>(out);
                break;
        }
        // NaN compares unequal even to itself, so it needs a check of its own.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(got, c.expected);
        CFRelease(number);
    }
    const int value = 1;
    EXPECT_EQ(CFNumberCreate(kCFAllocatorDefault, 99, &value), nullptr);
    EXPECT_EQ(CFNumberCreate(kCFAllocatorDefault, kCFNumberIntType, nullptr), nullptr);
}

TEST_F(FoundationValues, NSNumbersAreCFNumbersAndBooleansAreTwoConstants)
{
    // Numbers from these class methods are autoreleased. 2.5 has an exact binary form, so
    // comparing floats with == is sound; as an int it is cut to 2.
    id half = objc_msgSend<id>(Cls("NSNumber"), S("numberWithFloat:"), 2.5f);
    EXPECT_EQ(object_getClass(half), Cls("NSNumber"));
    EXPECT_TRUE(CFNumberIsFloatType(reinterpret_cast<CFNumberRef>(half)));
    EXPECT_EQ(objc_msgSend<float>(half, S("floatValue")), 2.5f);
    EXPECT_EQ(objc_msgSend<int>(half, S("intValue")), 2);
    EXPECT_TRUE(objc_msgSend<BOOL>(half, S("boolValue")));

    id two = objc_msgSend<id>(Cls("NSNumber"), S("numberWithInt:"), 2);
    id twoReal = objc_msgSend<id>(Cls("NSNumber"), S("numberWithDouble:"), 2.0);
    // Equality goes by value, not by stored type: the int 2 equals the double 2.0.
    EXPECT_TRUE(objc_msgSend<BOOL>(two, S("isEqualToNumber:"), twoReal));
    EXPECT_EQ(CFHash(two), CFHash(twoReal)) << "equal numbers hash alike";
    EXPECT_FALSE(CFEqual(two, half));
    EXPECT_EQ(objc_msgSend<double>(two, S("doubleValue")), 2.0);

    EXPECT_EQ(objc_msgSend<id>(Cls("NSNumber"), S("numberWithBool:"), YES), AsObject(kCFBooleanTrue));
    EXPECT_EQ(objc_msgSend<id>(Cls("NSNumber"), S("numberWithBool:"), NO), AsObject(kCFBooleanFalse));
    // An init method may return another object than the one alloc made. Here the result is the
    // shared constant itself, which needs no release.
    id allocated = objc_msgSend<id>(objc_msgSend<id>(Cls("NSNumber"), S("alloc")), S("initWithBool:"), YES);
    EXPECT_EQ(allocated, AsObject(kCFBooleanTrue));
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
    EXPECT_FALSE(CFBooleanGetValue(nullptr));
    for (int i = 0; i < 3; ++i)
        CFRelease(kCFBooleanTrue);
    EXPECT_TRUE(objc_msgSend<BOOL>(AsObject(kCFBooleanTrue), S("boolValue"))) << "constants are never freed";

    // Owned by the test, unlike the autoreleased numbers above, hence the release below.
    id big = objc_msgSend<id>(objc_msgSend<id>(Cls("NSNumber"), S("alloc")), S("initWithDouble:"), 1e300);
    EXPECT_EQ(objc_msgSend<int>(big, S("intValue")), std::numeric_limits<int>::max()) << "clamped, not undefined";
    objc_msgSend(big, S("release"));
}

// Objects that count their deallocs and may look at an array from their dealloc.
int gDeallocs = 0;
// Not retained. It must be nil again before the array goes, since an item's dealloc sends it a
// message.
id gWatchedArray = nil;
NSUInteger gCountSeenInDealloc = 0;

// Replaces the inherited dealloc for the items. The bookkeeping comes first, because the call to
// super frees self.
void WatchingDealloc(id self, SEL cmd)
{
    ++gDeallocs;
    if (gWatchedArray != nil)
        gCountSeenInDealloc = objc_msgSend<NSUInteger>(gWatchedArray, S("count"));
    // Names the superclass outright: a search starting at the item's own class would find this
    // function again and never end.
    objc_super super{self, objc_getClass("NSObject")};
    objc_msgSendSuper(&super, cmd);
}

// Registers the class on first use and keeps it in a static, since a class name can be registered
// only once in a process.
Class ItemClass()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "FoundationValuesItem", 0);
        class_addMethod(c, S("dealloc"), objc_imp(WatchingDealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

id NewItem() { return objc_msgSend<id>(objc_msgSend<id>(ItemClass(), S("alloc")), S("init")); }

TEST_F(FoundationValues, ArraysHoldARetainOfEachObjectUntilTheyLetItGo)
{
    // The counter is shared by the whole program, so the test sets its own starting point.
    gDeallocs = 0;
    id array = objc_msgSend<id>(objc_msgSend<id>(Cls("NSMutableArray"), S("alloc")), S("init"));
    id a = NewItem();
    id b = NewItem();
    id c = NewItem();
    objc_msgSend(array, S("addObject:"), a);
    objc_msgSend(array, S("addObject:"), c);
    // Inserting at 1 moves c to index 2, which gives the order a, b, c.
    objc_msgSend(array, S("insertObject:atIndex:"), b, NSUInteger(1));
    for (id item : {a, b, c})
    {
        // One reference is from alloc, the other from the array. After the release the array is
        // the only owner, so taking an item out frees it.
        EXPECT_EQ(RetainCount(item), 2u);
        objc_msgSend(item, S("release"));
    }
    ASSERT_EQ(objc_msgSend<NSUInteger>(array, S("count")), 3u);
    EXPECT_EQ(objc_msgSend<id>(array, S("objectAtIndex:"), NSUInteger(0)), a);
    EXPECT_EQ(objc_msgSend<id>(array, S("objectAtIndex:"), NSUInteger(1)), b);
    EXPECT_EQ(objc_msgSend<id>(array, S("lastObject")), c);
    EXPECT_EQ(gDeallocs, 0);

    // The object's dealloc sees the array as it is after the removal.
    gWatchedArray = array;
    // Frees a at once, and its dealloc asks the array for its count. It sees 2, so the array has
    // to close the gap before it releases the object.
    objc_msgSend(array, S("removeObjectAtIndex:"), NSUInteger(0));
    EXPECT_EQ(gDeallocs, 1);
    EXPECT_EQ(gCountSeenInDealloc, 2u);
    objc_msgSend(array, S("removeObjectIdenticalTo:"), c);
    EXPECT_EQ(gDeallocs, 2);
    EXPECT_EQ(gCountSeenInDealloc, 1u);
    gWatchedArray = nil;

    // The copy is a separate immutable array with its own retain on b, so b goes only after both
    // arrays have let go.
    id copy = objc_msgSend<id>(array, S("copy"));
    EXPECT_NE(copy, array);
    EXPECT_EQ(object_getClass(copy), Cls("NSArray"));
    EXPECT_FALSE(objc_msgSend<BOOL>(copy, S("respondsToSelector:"), S("addObject:")));
    objc_msgSend(array, S("removeAllObjects"));
    EXPECT_EQ(gDeallocs, 2) << "the copy still holds b";
    objc_msgSend(copy, S("release"));
    EXPECT_EQ(gDeallocs, 3);
    objc_msgSend(array, S("release"));
}

TEST_F(FoundationValues, ArraySearchesCompareByEqualityOrByIdentity)
{
    CFStringRef made = CFStringCreateWithCString(kCFAllocatorDefault, "x", kCFStringEncodingUTF8);
    // Two different objects with equal text, made at index 1 and the constant at index 2, tell a
    // search by equality from one by address.
    id objects[] = {AsObject(CFSTR("w")), AsObject(made), AsObject(CFSTR("x"))};
    id array = objc_msgSend<id>(Cls("NSMutableArray"), S("arrayWithObjects:count:"), objects, NSUInteger(3));
    CFRelease(made);
    EXPECT_EQ(objc_msgSend<NSUInteger>(array, S("indexOfObject:"), AsObject(CFSTR("x"))), 1u) << "first equal one";
    EXPECT_EQ(objc_msgSend<NSUInteger>(array, S("indexOfObjectIdenticalTo:"), AsObject(CFSTR("x"))), 2u);
    EXPECT_EQ(objc_msgSend<NSUInteger>(array, S("indexOfObject:"), AsObject(CFSTR("y"))), NSUInteger(NSNotFound));
    EXPECT_TRUE(objc_msgSend<BOOL>(array, S("containsObject:"), AsObject(CFSTR("w"))));
    // Takes out both objects that equal x, not just the one passed, so the count falls from 3 to
    // 1.
    objc_msgSend(array, S("removeObject:"), AsObject(CFSTR("x")));
    ASSERT_EQ(objc_msgSend<NSUInteger>(array, S("count")), 1u) << "every equal object goes";
    EXPECT_EQ(objc_msgSend<id>(array, S("firstObject")), AsObject(CFSTR("w")));

    id empty = objc_msgSend<id>(Cls("NSArray"), S("array"));
    EXPECT_EQ(objc_msgSend<id>(empty, S("lastObject")), nil);
    EXPECT_EQ(objc_msgSend<NSUInteger>(empty, S("count")), 0u);
}

TEST_F(FoundationValues, ArrayMisuseAbortsNamingTheCall)
{
    id array = objc_msgSend<id>(Cls("NSMutableArray"), S("array"));
    objc_msgSend(array, S("addObject:"), AsObject(CFSTR("only")));
    // These calls die in child processes, so the array here keeps its single object. Index 1 is
    // one past the end.
    EXPECT_DEATH(objc_msgSend<id>(array, S("objectAtIndex:"), NSUInteger(1)), "objectAtIndex:: index 1");
    // Index 1, equal to the count, would still append; 2 would leave a hole.
    EXPECT_DEATH(objc_msgSend(array, S("insertObject:atIndex:"), AsObject(CFSTR("x")), NSUInteger(2)),
                 "insertObject:atIndex:");
    EXPECT_DEATH(objc_msgSend(array, S("addObject:"), nil), "addObject: with a nil object");
}

} // namespace
