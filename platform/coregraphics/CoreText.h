#pragma once
// The Core Text subset over fontconfig and FreeType: fonts by family name, trait copies, the
// system UI font (DejaVu Sans, 13 points), and lines of one attributed run measured and drawn
// into a context at its text position through its text matrix. A font is an object of the
// class NSFont, which this kit registers. Glyphs come from the font's own character map
// (no fallback to other fonts, no kerning); sizes are points, one point one unit of user
// space. Any thread may make and draw lines with any font; a line is used by one thread at a
// time.

#include <cstdint>

#include "platform/coregraphics/CoreGraphics.h"
#include "platform/foundation/CFAttributedString.h"

struct OrvexCTFont;
struct OrvexCTLine;
typedef const struct OrvexCTFont* CTFontRef;
typedef const struct OrvexCTLine* CTLineRef;

typedef uint32_t CTFontSymbolicTraits;
enum : CTFontSymbolicTraits
{
    kCTFontItalicTrait = 1,
    kCTFontBoldTrait = 2,
};

typedef uint32_t CTFontUIFontType;
enum : CTFontUIFontType
{
    kCTFontSystemFontType = 2, ///< the only type here
};

enum : int32_t
{
    kCTUnderlineStyleNone = 0,
    kCTUnderlineStyleSingle = 1,
};

extern "C" {

/// Attribute keys of a line's attributed string: a CTFont (default: DejaVu Sans, 12 points),
/// a CGColor (default: opaque black) and a CFNumber underline style (default: none).
ORVEX_CF_EXPORT extern const CFStringRef kCTFontAttributeName;
ORVEX_CF_EXPORT extern const CFStringRef kCTForegroundColorAttributeName;
ORVEX_CF_EXPORT extern const CFStringRef kCTUnderlineStyleAttributeName;

/// The regular face of the family (or PostScript name) at size points (0: 12). An unknown
/// name gives fontconfig's default family instead, as Core Text falls back. NULL for a null
/// or unconvertible name, a non-null matrix or when no font file can be opened.
ORVEX_CF_EXPORT CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform* matrix);
/// The face of the same family whose bold and italic traits are (the font's traits outside
/// traitMask) plus (traitValue inside it), at size (0: the font's size). NULL when the family
/// has no such face (no synthetic bold or slant).
ORVEX_CF_EXPORT CTFontRef CTFontCreateCopyWithSymbolicTraits(CTFontRef font, CGFloat size,
                                                             const CGAffineTransform* matrix,
                                                             CTFontSymbolicTraits traitValue,
                                                             CTFontSymbolicTraits traitMask);
/// kCTFontSystemFontType: DejaVu Sans at size (0: 13 points). NULL for another type.
ORVEX_CF_EXPORT CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType uiType, CGFloat size, CFStringRef language);
/// A new string the caller releases.
ORVEX_CF_EXPORT CFStringRef CTFontCopyFamilyName(CTFontRef font);
ORVEX_CF_EXPORT CGFloat CTFontGetSize(CTFontRef font);
/// kCTFontBoldTrait and kCTFontItalicTrait of the face (italic includes oblique).
ORVEX_CF_EXPORT CTFontSymbolicTraits CTFontGetSymbolicTraits(CTFontRef font);

/// One line of the string's text in its (single run of) attributes; NULL for a null string.
ORVEX_CF_EXPORT CTLineRef CTLineCreateWithAttributedString(CFAttributedStringRef string);
/// The advance width; ascent and descent (both positive) and leading of the font, each
/// pointer may be null.
ORVEX_CF_EXPORT double CTLineGetTypographicBounds(CTLineRef line, CGFloat* ascent, CGFloat* descent, CGFloat* leading);
/// The box of the glyphs' ink in text space (y up from the baseline), moved by the context's
/// text position (context may be null); zero-sized for a line without ink.
ORVEX_CF_EXPORT CGRect CTLineGetImageBounds(CTLineRef line, CGContextRef context);
/// Draws the line with its baseline origin at the context's text position, through the text
/// matrix and the CTM, in the line's colour, underlined when asked; the text position stays.
/// Glyphs of 65536 device pixels per em or more (past FreeType's sizes) are not drawn.
ORVEX_CF_EXPORT void CTLineDraw(CTLineRef line, CGContextRef context);

// Kit functions of our own, for test hosts that read what a window shows.

/// One line CTLineDraw drew while recording was on: its text (UTF-8), the box of its advance
/// width from descent to ascent in the device space of the pixels drawn into (origin at the
/// top-left pixel, y down), those pixels (a bitmap's data, shared by its view contexts), and
/// the view origin set when it was drawn.
struct OrvexDrawnLine
{
    const char* text;
    CGRect device;
    const void* pixels;
    CGPoint viewOrigin;
    size_t order; ///< its place among the lines and images recorded, from 0
};
/// One image CGContextDrawImage drew while recording was on: the box of its rectangle in the
/// device space of the pixels drawn into (as a line's), those pixels, the view origin, its
/// size in pixels and its place among the lines and images recorded.
struct OrvexDrawnImage
{
    CGRect device;
    const void* pixels;
    CGPoint viewOrigin;
    size_t width, height;
    size_t order;
};
/// Starts (clearing what was recorded, and the draws left out) or stops recording the lines
/// and images drawn. [main-thread]
ORVEX_CF_EXPORT void OrvexCTRecordDrawnLines(bool on);
/// While recording, the lines and images whose places in the record (their indices, counted
/// from the start of recording) are listed are recorded but not drawn, so that a host can see
/// what each one gives the pixels; recording anew forgets the lists. [main-thread]
ORVEX_CF_EXPORT void OrvexCTLeaveOutDrawn(const size_t* lines, size_t lineCount, const size_t* images,
                                          size_t imageCount);
/// The images recorded, oldest first, at most kOrvexCTMaxDrawnLines.
ORVEX_CF_EXPORT size_t OrvexCGDrawnImageCount(void);
ORVEX_CF_EXPORT bool OrvexCGDrawnImageAt(size_t index, OrvexDrawnImage* image);
/// Where the top-left corner of the view being drawn lies in the device space of its window's
/// backing; the AppKit stand-in sets it as it focuses each view of a display, (0, 0) outside
/// one. Lines recorded carry it, so that a line drawn into a bitmap of the view's own (aligned
/// with its bounds) can be placed in the window. [main-thread]
ORVEX_CF_EXPORT void OrvexCTSetViewOrigin(CGPoint origin);
/// The lines recorded, oldest first, at most kOrvexCTMaxDrawnLines (later ones are dropped);
/// texts stay valid until recording starts again.
ORVEX_CF_EXPORT size_t OrvexCTDrawnLineCount(void);
ORVEX_CF_EXPORT bool OrvexCTDrawnLineAt(size_t index, OrvexDrawnLine* line);
enum : size_t
{
    kOrvexCTMaxDrawnLines = 4096
};

} // extern "C"
