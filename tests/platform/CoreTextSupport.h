#pragma once
// Lines of text for the tests of Core Text and of drawing through it.

#include "platform/coregraphics/CoreText.h"
#include "platform/foundation/CFDictionary.h"

namespace KitTest {

/// A line of text in font (null: the default), colour (null: the default), underlined or not.
inline CTLineRef Line(const char* text, CTFontRef font, CGColorRef color = nullptr, bool underline = false)
{
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    CFMutableDictionaryRef attributes =
        CFDictionaryCreateMutable(nullptr, 3, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    if (font)
        CFDictionarySetValue(attributes, kCTFontAttributeName, font);
    if (color)
        CFDictionarySetValue(attributes, kCTForegroundColorAttributeName, color);
    const int32_t style = underline ? kCTUnderlineStyleSingle : kCTUnderlineStyleNone;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &style);
    CFDictionarySetValue(attributes, kCTUnderlineStyleAttributeName, number);
    CFAttributedStringRef attributed = CFAttributedStringCreate(nullptr, string, attributes);
    CTLineRef line = CTLineCreateWithAttributedString(attributed);
    CFRelease(attributed);
    CFRelease(number);
    CFRelease(attributes);
    CFRelease(string);
    return line;
}

} // namespace KitTest
