// The plain look of the controls: filled and outlined rectangles and labels in Core Text,
// drawn into the port of the display being drawn in the focused view's coordinates.

#include <cmath>

#include "platform/appkit/AppKitPrivate.h"
#include "platform/coregraphics/CoreText.h"

namespace OrvexAppKit {
namespace {

// Controls paint with these helpers, which take colours packed as 0xAARRGGBB and split them into
// the 0 to 1 components that Core Graphics wants. Rectangles go straight to the port. For text,
// LabelWidth and DrawLabel each build a fresh line through NewLine, measure or draw it, and
// release it, so nothing is kept between calls.
CGFloat Component(uint32_t colour, int shift) { return CGFloat((colour >> shift) & 0xFF) / 255; }

// The caller owns one reference on either path, retained or newly created, so a single CFRelease
// suits both. Size 0 asks Core Text for the system font's default size.
CTFontRef FontOr(id font)
{
    if (font != nil)
        return reinterpret_cast<CTFontRef>(CFRetain(font));
    return CTFontCreateUIFontForLanguage(kCTFontSystemFontType, 0, nullptr);
}

/// A line of text in the font and colour; the caller releases it.
CTLineRef NewLine(const char* text, id font, uint32_t colour)
{
    CFStringRef string = CFStringCreateWithCString(nullptr, text ? text : "", kCFStringEncodingUTF8);
    // CFStringCreateWithCString gives null for bytes that are not valid UTF-8; such text becomes
    // an empty line.
    if (string == nullptr)
        string = CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
    CTFontRef ctFont = FontOr(font);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // For 0xFF336699 this gives 0x33 / 255 = 0.2 red, 0.4 green, 0.6 blue and alpha 1.
    const CGFloat rgba[4] = {Component(colour, 16), Component(colour, 8), Component(colour, 0), Component(colour, 24)};
    CGColorRef cgColour = CGColorCreate(space, rgba);
    CFMutableDictionaryRef attributes =
        CFDictionaryCreateMutable(nullptr, 2, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    if (ctFont)
        CFDictionarySetValue(attributes, kCTFontAttributeName, ctFont);
    CFDictionarySetValue(attributes, kCTForegroundColorAttributeName, cgColour);
    CFAttributedStringRef attributed = CFAttributedStringCreate(nullptr, string, attributes);
    CTLineRef line = CTLineCreateWithAttributedString(attributed);
    CFRelease(attributed);
    CFRelease(attributes);
    CGColorRelease(cgColour);
    CGColorSpaceRelease(space);
    if (ctFont)
        CFRelease(ctFont);
    CFRelease(string);
    return line;
}

} // namespace

CGContextRef CurrentPort() { return PortOf(CurrentGraphicsContext()); }

void FillRect(CGContextRef port, NSRect r, uint32_t colour)
{
    CGContextSetRGBFillColor(port, Component(colour, 16), Component(colour, 8), Component(colour, 0),
                             Component(colour, 24));
    CGContextFillRect(port, CGRectMake(r.origin.x, r.origin.y, r.size.width, r.size.height));
}

void StrokeRect(CGContextRef port, NSRect r, uint32_t colour)
{
    // Under one unit the half-unit insets would cross: a width of 0.5 puts x1 half a unit left of
    // x0.
    if (r.size.width < 1 || r.size.height < 1)
        return;
    // One pixel inside the rectangle, through pixel centres.
    CGContextSetRGBStrokeColor(port, Component(colour, 16), Component(colour, 8), Component(colour, 0),
                               Component(colour, 24));
    CGContextSetLineWidth(port, 1);
    // A rectangle at 10 that is 20 wide gets x0 = 10.5 and x1 = 29.5, so the one-wide line fills
    // columns 10 and 29.
    const CGFloat x0 = r.origin.x + 0.5f, y0 = r.origin.y + 0.5f;
    const CGFloat x1 = r.origin.x + r.size.width - 0.5f, y1 = r.origin.y + r.size.height - 0.5f;
    const CGPoint segments[] = {{x0, y0}, {x1, y0}, {x1, y0}, {x1, y1}, {x1, y1}, {x0, y1}, {x0, y1}, {x0, y0}};
    CGContextStrokeLineSegments(port, segments, 8);
}

CGFloat LabelWidth(const char* text, id font)
{
    // The colour has no effect on the width.
    CTLineRef line = NewLine(text, font, 0xFF000000);
    if (line == nullptr)
        return 0;
    const double width = CTLineGetTypographicBounds(line, nullptr, nullptr, nullptr);
    CFRelease(line);
    return CGFloat(width);
}

void DrawLabel(CGContextRef port, id view, NSRect box, const char* text, id font, uint32_t colour, bool centred)
{
    if (port == nullptr || text == nullptr || *text == 0)
        return;
    CTLineRef line = NewLine(text, font, colour);
    if (line == nullptr)
        return;
    CGFloat ascent = 0, descent = 0;
    const CGFloat width = CGFloat(CTLineGetTypographicBounds(line, &ascent, &descent, nullptr));
    // Rounding down keeps the offset whole: a 37.4 wide text in a box of 100 starts 31 in. Text
    // wider than the box gets a negative offset and is clipped on both sides.
    const CGFloat x = centred ? box.origin.x + std::floor((box.size.width - width) / 2) : box.origin.x;
    // With height 20, ascent 11 and descent 3, room is 3. The baseline is then 14 below the top
    // edge in both cases: at y 14 when flipped, at y 6 when not.
    const CGFloat room = (box.size.height - ascent - descent) / 2;
    const bool flipped = IsFlipped(view);
    CGContextSaveGState(port);
    CGContextClipToRect(port, CGRectMake(box.origin.x, box.origin.y, box.size.width, box.size.height));
    // Core Graphics does not save the text matrix with the graphics state, so it is put back by
    // hand.
    const CGAffineTransform kept = CGContextGetTextMatrix(port);
    // Glyphs are drawn y up: a flipped view turns them upright with the text matrix.
    CGContextSetTextMatrix(port, flipped ? CGAffineTransformMake(1, 0, 0, -1, 0, 0) : CGAffineTransformIdentity);
    CGContextSetTextPosition(port, x,
                             flipped ? box.origin.y + room + ascent : box.origin.y + box.size.height - room - ascent);
    CTLineDraw(line, port);
    CGContextSetTextMatrix(port, kept);
    CGContextRestoreGState(port);
    CFRelease(line);
}

} // namespace OrvexAppKit
