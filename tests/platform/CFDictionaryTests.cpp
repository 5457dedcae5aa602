#include <gtest/gtest.h>

#include "platform/foundation/CFDictionary.h"
#include "platform/foundation/CoreFoundation.h"

namespace {

/// A runtime object to use as a key or value: a constant string of a text of its own.
CFStringRef Text(const char* text) { return CFStringMakeConstantString(text); }

CFTypeRef NewRunLoopTimer()
{
    return CFRunLoopTimerCreate(
        nullptr, CFAbsoluteTimeGetCurrent() + 100, 0, 0, 0, [](CFRunLoopTimerRef, void*) {}, nullptr);
}

} // namespace

TEST(CFDictionary, RetainsWhatItHoldsAndFindsStringKeysByText)
{
    CFTypeRef value = NewRunLoopTimer();
    CFTypeRef other = NewRunLoopTimer();
    const void* keys[] = {Text("kCGImageSourceShouldCache"), Text("second")};
    const void* values[] = {value, other};
    CFDictionaryRef dictionary =
        CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    EXPECT_EQ(2, CFDictionaryGetCount(dictionary));
    EXPECT_EQ(2, CFGetRetainCount(value));
    EXPECT_EQ(value, CFDictionaryGetValue(dictionary, Text("kCGImageSourceShouldCache")));
    // A string made at run time finds the entry of a constant of the same text.
    CFStringRef made = CFStringCreateWithCString(nullptr, "second", kCFStringEncodingUTF8);
    EXPECT_EQ(other, CFDictionaryGetValue(dictionary, made));
    CFRelease(made);
    EXPECT_EQ(other, CFDictionaryGetValue(dictionary, Text("second")));
    EXPECT_EQ(nullptr, CFDictionaryGetValue(dictionary, Text("third")));
    CFRelease(dictionary);
    EXPECT_EQ(1, CFGetRetainCount(value));

    // A mutable dictionary replaces the value of an equal key and releases the old value.
    CFMutableDictionaryRef mutableDictionary =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(mutableDictionary, Text("key"), value);
    CFDictionarySetValue(mutableDictionary, Text("key"), other);
    EXPECT_EQ(1, CFDictionaryGetCount(mutableDictionary));
    EXPECT_EQ(other, CFDictionaryGetValue(mutableDictionary, Text("key")));
    EXPECT_EQ(1, CFGetRetainCount(value));
    EXPECT_EQ(2, CFGetRetainCount(other));
    CFRelease(mutableDictionary);
    EXPECT_EQ(1, CFGetRetainCount(other));

    // Without callbacks nothing is retained and keys are compared as pointers.
    int a = 0, b = 0;
    const void* plainKeys[] = {&a};
    const void* plainValues[] = {value};
    CFDictionaryRef plain = CFDictionaryCreate(nullptr, plainKeys, plainValues, 1, nullptr, nullptr);
    EXPECT_EQ(1, CFGetRetainCount(value));
    EXPECT_EQ(value, CFDictionaryGetValue(plain, &a));
    EXPECT_EQ(nullptr, CFDictionaryGetValue(plain, &b));
    // An immutable dictionary does not change.
    CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(plain), &b, other);
    EXPECT_EQ(1, CFDictionaryGetCount(plain));
    CFRelease(plain);
    CFRelease(value);
    CFRelease(other);
}
