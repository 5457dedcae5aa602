/*
 * Hands dictionary, URL and attributed string getters objects of several kinds, and null, and
 * expects an empty answer wherever the kind does not match. One test makes the objects, runs them
 * through three getters by way of a table, and then releases them. Retain counts of the text show
 * that the attributed string shares the string rather than copying it.
 */
#include <gtest/gtest.h>

#include "platform/foundation/CFAttributedString.h"
#include "platform/foundation/CFDictionary.h"
#include "platform/foundation/CFURL.h"
#include "platform/foundation/CoreFoundation.h"

TEST(CFObjectKinds, EachKindAnswersForItsOwnObjectsOnly)
{
    CFStringRef text = CFStringCreateWithCString(nullptr, "abc", kCFStringEncodingUTF8);
    const void* keys[] = {CFSTR("key")};
    const void* values[] = {CFSTR("value")};
    CFDictionaryRef dictionary =
        CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, CFSTR("/folder"), kCFURLPOSIXPathStyle, true);
    CFAttributedStringRef attributed = CFAttributedStringCreate(nullptr, text, dictionary);
    ASSERT_NE(nullptr, dictionary);
    ASSERT_NE(nullptr, url);
    ASSERT_NE(nullptr, attributed);
    // One reference is the test's own from the create call, the other is held by the attributed
    // string.
    EXPECT_EQ(2, CFGetRetainCount(text));

    struct Case
    {
        const char* kind;
        CFTypeRef object;
        bool isDictionary, isURL, isAttributedString;
    } cases[] = {
        {"dictionary", dictionary, true, false, false},
        {"URL", url, false, true, false},
        {"attributed string", attributed, false, false, true},
        {"string", text, false, false, false},
        {"null", nullptr, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // The casts only relabel the pointer, so each getter really receives the foreign object or
        // null and must find out its kind before it reads any field.
        EXPECT_EQ(c.isDictionary ? 1 : 0, CFDictionaryGetCount(static_cast<CFDictionaryRef>(c.object)));
        EXPECT_EQ(c.isURL, CFURLHasDirectoryPath(static_cast<CFURLRef>(c.object)) != 0);
        EXPECT_EQ(c.isAttributedString ? text : nullptr,
                  CFAttributedStringGetString(static_cast<CFAttributedStringRef>(c.object)));
    }

    // Each object frees what it holds with itself: the attributed string its retain of the text.
    CFRelease(attributed);
    EXPECT_EQ(1, CFGetRetainCount(text));
    CFRelease(url);
    CFRelease(dictionary);
    CFRelease(text);
}
