/*
 * Turns pixel-based drawing calls into Core Graphics and Core Text calls on one y-down native
 * context, and measures text with the same line objects it draws. Integer and float strokes meet
 * in StrokeSegment, images and bitmaps in DrawNativeImageStretched, and text in CreateTextLine,
 * which needs SetFont first and takes the pen colour. The pen colour is kept in a member beside
 * the native state, so SaveState and RestoreState must be paired to keep both in step. Without a
 * context the drawing calls return early. The destructor releases the context unless DetachContext
 * has handed it back.
 */
#include "graphics/CDrawSurface.h"

#include <algorithm>
#include <cmath>

#include "graphics/BitmapContextFunctions.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/FloatToInt.h"
#include "graphics/IDrawLayer.h"
#include "graphics/IImage.h"
#include "graphics/TDIBSurface.h"
#include "platform/foundation/CFAttributedString.h"
#include "platform/foundation/CFDictionary.h"

namespace Orvex::Graphics {

namespace {

constexpr CGFloat kByteScale = 1.0f / 255.0f;

CGFloat Opacity(unsigned char opacity) { return CGFloat(opacity) / 255.0f; }

/// A native image over the bitmap's pixels, borrowed for one drawing call; null without pixels.
CGImageRef BorrowBitmapImage(IBitmap const& bitmap)
{
    CGContextRef context = GetBitmapContextWithData(bitmap.GetNativeContext());
    return context != nullptr ? CreateImageFromBitmapContext(context, false, nullptr, nullptr) : nullptr;
}

/// The whole image when the part is all of it, else a new sub-image (null when nothing is left).
CGImageRef PartOf(CGImageRef image, Core::C2DRectangle const& part, bool& made)
{
    const Core::C2DSize whole = GetNativeImageSize(image);
    // Tells the caller whether it must release the result: the untouched image still belongs to
    // whoever passed it in, a sub-image is a new reference.
    made = !(part.x == 0 && part.y == 0 && part.width == whole.width && part.height == whole.height);
    if (!made)
        return image;
    return CGImageCreateWithImageInRect(
        image, CGRectMake(CGFloat(part.x), CGFloat(part.y), CGFloat(part.width), CGFloat(part.height)));
}

/// Whether the words first to last of a paragraph, with the spaces between them, fit in a width.
enum class EFit
{
    kFits,
    kTooWide,
    /// Measures nothing (no font, no UTF-8): fits, and so does every longer run.
    kUnmeasured,
};

/// The height of lines of one height, held at the int range as a line's own size is.
int BlockHeight(int lineHeight, std::size_t lines) { return SaturatedTrunc(double(lineHeight) * double(lines)); }

} // namespace

CDrawSurface::CDrawSurface(CGContextRef context) : m_context(context) {}

CDrawSurface::~CDrawSurface()
{
    // The adapter views the context without retaining it, so it has to let go before the release
    // below can free the context.
    if (m_adapter)
        m_adapter->DetachNativeContext();
    m_adapter.reset();
    if (m_context != nullptr)
        CGContextRelease(m_context);
}

void CDrawSurface::SetPenColor(CColor const& color)
{
    // Stored even without a context, because CreateTextLine reads the text colour from here and
    // not from the native stroke colour.
    m_penColor = color;
    if (m_context != nullptr)
        CGContextSetRGBStrokeColor(m_context, color.r * kByteScale, color.g * kByteScale, color.b * kByteScale, 1);
}

void CDrawSurface::StrokeSegment(float x1, float y1, float x2, float y2)
{
    if (m_context == nullptr)
        return;
    const CGPoint segment[2] = {{x1, y1}, {x2, y2}};
    CGContextStrokeLineSegments(m_context, segment, 2);
}

void CDrawSurface::DrawLine(Core::C2DPoint const& from, Core::C2DPoint const& to)
{
    // The half moves the line onto pixel centres: a line of width 1 along y = 3 runs at 3.5 and
    // covers row 3 exactly, where at 3.0 it would straddle rows 2 and 3.
    StrokeSegment(float(from.x) + 0.5f, float(from.y) + 0.5f, float(to.x) + 0.5f, float(to.y) + 0.5f);
}

void CDrawSurface::DrawPolyline(Core::C2DPoint const* points, int count)
{
    // A count of 0 or 1 has no segment and draws nothing; n points give n - 1 separately stroked
    // segments.
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(Core::C2DPoint const& point)
{
    // A segment of no length paints nothing with butt caps, so the point gets half a unit: (4, 7)
    // strokes from (5, 7.5) to (4.5, 7.5).
    StrokeSegment(float(point.x) + 1.0f, float(point.y) + 0.5f, float(point.x) + 0.5f, float(point.y) + 0.5f);
}

void CDrawSurface::DrawPoints(Core::C2DPoint const* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawPoint(points[i]);
}

void CDrawSurface::DrawRectangle(Core::C2DRectangle const& r)
{
    if (r.width == 0 || r.height == 0)
        return;
    // The far corners are the last pixels inside, hence the - 1: x = 2 with width 3 runs from
    // pixel 2 to pixel 4. The first corner is repeated to close the outline.
    const Core::C2DPoint corners[5] = {{r.x, r.y},
                                       {r.x + r.width - 1, r.y},
                                       {r.x + r.width - 1, r.y + r.height - 1},
                                       {r.x, r.y + r.height - 1},
                                       {r.x, r.y}};
    for (int i = 0; i < 4; ++i)
        DrawLine(corners[i], corners[i + 1]);
}

void CDrawSurface::DrawFloatLine(Core::C2DFloatPoint const& from, Core::C2DFloatPoint const& to)
{
    StrokeSegment(from.x + 0.5f, from.y + 0.5f, to.x + 0.5f, to.y + 0.5f);
}

void CDrawSurface::DrawFloatPolyline(Core::C2DFloatPoint const* points, int count)
{
    for (int i = 0; i + 1 < count; ++i)
        DrawFloatLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawFloatPoint(Core::C2DFloatPoint const& point)
{
    StrokeSegment(point.x + 1.0f, point.y + 0.5f, point.x + 0.5f, point.y + 0.5f);
}

void CDrawSurface::DrawFloatPoints(Core::C2DFloatPoint const* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawFloatPoint(points[i]);
}

void CDrawSurface::SetFillColor(CColor const& color)
{
    // The fill colour lives in the native state only, so nothing is remembered without a context.
    // It also paints the background behind text that is not transparent.
    if (m_context != nullptr)
        CGContextSetRGBFillColor(m_context, color.r * kByteScale, color.g * kByteScale, color.b * kByteScale, 1);
}

void CDrawSurface::FillRectangle(Core::C2DRectangle const& r)
{
    if (m_context != nullptr)
        CGContextFillRect(m_context, CGRectMake(CGFloat(r.x), CGFloat(r.y), CGFloat(r.width), CGFloat(r.height)));
}

void CDrawSurface::DrawNativeImage(CGImageRef image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                                   Core::C2DSize const& size)
{
    DrawNativeImageStretched(image, Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size));
}

void CDrawSurface::DrawNativeImageStretched(CGImageRef image, Core::C2DRectangle const& source,
                                            Core::C2DRectangle const& destination)
{
    if (m_context == nullptr || image == nullptr)
        return;
    bool made = false;
    CGImageRef part = PartOf(image, source, made);
    if (part == nullptr)
        return;
    // The flip below must not outlast this call, or everything drawn later would be upside down.
    CGContextSaveGState(m_context);
    // Core Graphics draws images with y up, so the origin moves to the destination's bottom edge
    // and y is flipped there. For y = 10 and height 20 the origin lands at 30, and the image's
    // top, 20 units up, comes out at 10.
    CGContextTranslateCTM(m_context, 0, CGFloat(destination.y + destination.height));
    CGContextScaleCTM(m_context, 1, -1);
    CGContextDrawImage(m_context,
                       CGRectMake(CGFloat(destination.x), 0, CGFloat(destination.width), CGFloat(destination.height)),
                       part);
    CGContextRestoreGState(m_context);
    // Only a sub-image made by PartOf is ours to release; the whole image stays with the caller.
    if (made)
        CGImageRelease(part);
}

template <class TDraw>
void CDrawSurface::WithOpacity(unsigned char opacity, TDraw const& draw)
{
    if (m_context == nullptr)
        return;
    SaveState();
    // Setting the alpha replaces the current one and does not multiply with it. It comes after
    // SaveState, so that RestoreState brings the former value back; an opacity of 128 gives about
    // 0.502.
    CGContextSetAlpha(m_context, Opacity(opacity));
    draw();
    RestoreState();
}

void CDrawSurface::DrawImage(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                             Core::C2DSize const& size)
{
    DrawNativeImage(image.GetNativeImage(), source, destination, size);
}

void CDrawSurface::DrawImageWithAlpha(IImage const& image, Core::C2DPoint const& source,
                                      Core::C2DPoint const& destination, Core::C2DSize const& size,
                                      unsigned char opacity)
{
    WithOpacity(opacity, [&] { DrawImage(image, source, destination, size); });
}

void CDrawSurface::DrawImageStretched(IImage const& image, Core::C2DRectangle const& source,
                                      Core::C2DRectangle const& destination)
{
    DrawNativeImageStretched(image.GetNativeImage(), source, destination);
}

void CDrawSurface::DrawBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                              Core::C2DSize const& size)
{
    if (m_context == nullptr)
        return;
    // The image lives for this one draw only and is released right after it, so later changes to
    // the bitmap need a new call to show.
    CGImageRef image = BorrowBitmapImage(bitmap);
    DrawNativeImage(image, source, destination, size);
    ReleaseNativeObject(image);
}

void CDrawSurface::DrawBitmapWithAlpha(IBitmap const& bitmap, Core::C2DPoint const& source,
                                       Core::C2DPoint const& destination, Core::C2DSize const& size,
                                       unsigned char opacity)
{
    WithOpacity(opacity, [&] { DrawBitmap(bitmap, source, destination, size); });
}

void CDrawSurface::DrawBitmapStretched(IBitmap const& bitmap, Core::C2DRectangle const& source,
                                       Core::C2DRectangle const& destination)
{
    if (m_context == nullptr)
        return;
    CGImageRef image = BorrowBitmapImage(bitmap);
    DrawNativeImageStretched(image, source, destination);
    ReleaseNativeObject(image);
}

void CDrawSurface::DrawLayer(IDrawLayer const& layer, Core::C2DPoint const& destination)
{
    CGLayerRef native = layer.GetNativeLayer();
    if (m_context == nullptr || native == nullptr)
        return;
    CGContextSaveGState(m_context);
    // The same flip as for images, about the bottom edge of the layer at its own size: a layer 30
    // high drawn at y = 5 gets its origin at 35.
    CGContextTranslateCTM(m_context, 0, CGFloat(destination.y + layer.GetSize().height));
    CGContextScaleCTM(m_context, 1, -1);
    CGContextDrawLayerAtPoint(m_context, CGPointMake(CGFloat(destination.x), 0), native);
    CGContextRestoreGState(m_context);
}

void CDrawSurface::DrawLayerWithAlpha(IDrawLayer const& layer, Core::C2DPoint const& destination, unsigned char opacity)
{
    WithOpacity(opacity, [&] { DrawLayer(layer, destination); });
}

void CDrawSurface::DrawLayerStretched(IDrawLayer const& layer, Core::C2DRectangle const& d)
{
    CGLayerRef native = layer.GetNativeLayer();
    if (m_context == nullptr || native == nullptr)
        return;
    CGContextDrawLayerInRect(m_context, CGRectMake(CGFloat(d.x), CGFloat(d.y), CGFloat(d.width), CGFloat(d.height)),
                             native);
}

CTLineRef CDrawSurface::CreateTextLine(char const* text) const
{
    if (text == nullptr || !m_font)
        return nullptr;
    // Borrowed from m_font, so it is not among the objects released below.
    CTFontRef font = m_font->GetConstNativeFont();
    if (font == nullptr)
        return nullptr;
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    if (string == nullptr)
        return nullptr;
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // The pen colour is fixed into the line here; a later SetPenColor changes only lines created
    // after it.
    const CGFloat components[4] = {m_penColor.r * kByteScale, m_penColor.g * kByteScale, m_penColor.b * kByteScale, 1};
    CGColorRef color = CGColorCreate(space, components);
    const int32_t underline = m_font->IsUnderline() ? kCTUnderlineStyleSingle : kCTUnderlineStyleNone;
    CFNumberRef underlineStyle = CFNumberCreate(nullptr, kCFNumberSInt32Type, &underline);
    const void* keys[3] = {kCTFontAttributeName, kCTForegroundColorAttributeName, kCTUnderlineStyleAttributeName};
    const void* values[3] = {font, color, underlineStyle};
    // These callbacks make the dictionary retain its keys and values, which is why the colour and
    // the underline number can be released while the line still uses them.
    CFDictionaryRef attributes =
        CFDictionaryCreate(nullptr, keys, values, 3, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFAttributedStringRef attributed = CFAttributedStringCreate(nullptr, string, attributes);
    CTLineRef line = CTLineCreateWithAttributedString(attributed);
    // Everything created above is released on this one path; the finished line is the only
    // reference that goes out to the caller.
    ReleaseNativeObject(attributed);
    ReleaseNativeObject(attributes);
    ReleaseNativeObject(underlineStyle);
    CGColorRelease(color);
    CGColorSpaceRelease(space);
    CFRelease(string);
    return line;
}

void CDrawSurface::SetTextAntialiasing() { CGContextSetShouldAntialias(m_context, m_font->GetQuality() != 3); }

void CDrawSurface::DrawText(char const* text, Core::C2DPoint const& topLeft)
{
    if (m_context == nullptr)
        return;
    CTLineRef line = CreateTextLine(text);
    if (line == nullptr)
        return;
    CGFloat ascent = 0, descent = 0;
    const double width = CTLineGetTypographicBounds(line, &ascent, &descent, nullptr);
    if (!m_transparent)
        FillRectangle(Core::C2DRectangle(
            topLeft, Core::C2DSize(SaturatedTrunc(std::ceil(width)), SaturatedTrunc(std::ceil(ascent + descent)))));
    SetTextAntialiasing();
    // The native text position is the baseline, so the ascent is added to get from the top of the
    // line down to it.
    CGContextSetTextPosition(m_context, CGFloat(topLeft.x), CGFloat(topLeft.y) + ascent);
    CTLineDraw(line, m_context);
    CFRelease(line);
}

void CDrawSurface::BreakParagraph(std::string const& paragraph, int width, std::vector<std::string>& lines)
{
    // Greedy: each word joins the line while the line still fits. The words are split at
    // every space, so that several spaces make empty words.
    std::vector<std::size_t> starts, ends;
    // Word i spans starts[i] up to, but not including, ends[i]. Two spaces in "a  b" give the
    // spans 0-1, 2-2 and 3-4, the middle one empty. An empty paragraph still gives one empty word,
    // so count is at least 1.
    for (std::size_t at = 0;;)
    {
        const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
        starts.push_back(at);
        ends.push_back(space);
        if (space == paragraph.size())
            break;
        at = space + 1;
    }
    const std::size_t count = starts.size();
    // Measures the original text from the first word to the last, inner spaces included, so that
    // the width is that of the line as it will be drawn.
    const auto fit = [&](std::size_t first, std::size_t last) {
        const Core::C2DSize size =
            GetTextLineSize(paragraph.substr(starts[first], ends[last] - starts[first]).c_str());
        // GetTextLineSize answers 0 x 0 when no line could be created, which must not be mistaken
        // for a narrow run that fits.
        if (size.width == 0 && size.height == 0)
            return EFit::kUnmeasured;
        return size.width > width ? EFit::kTooWide : EFit::kFits;
    };
    bool whole = true;
    for (std::size_t first = 0;;)
    {
        // Empty words at the start of a line add nothing, not even their spaces.
        while (first < count && starts[first] == ends[first])
            ++first;
        if (first + 1 >= count)
        {
            // A last word needs no measuring, since it gets its line whatever its width. With only
            // empty words left an empty line is added, so a blank paragraph keeps its height.
            lines.push_back(first < count ? paragraph.substr(starts[first]) : std::string());
            return;
        }
        // A run grows wider with its words, and one with a word that measures nothing measures
        // nothing: by its last word, a line's runs fit, then are too wide, then measure nothing.
        // The line ends before the first run that does not fit, found by galloping from the
        // first word, then halving; the whole paragraph is tried first, as it mostly fits.
        std::size_t fits = first, beyond = count;
        EFit why = EFit::kFits;
        // fits is the last word known to fit and beyond the nearest one known not to, or count
        // while there is none; fits stays below beyond. The first word counts as fitting without
        // being measured, which lets a word wider than the width stand alone.
        const auto probe = [&](std::size_t last) {
            const EFit f = fit(first, last);
            if (f == EFit::kFits)
                fits = last;
            else
            {
                beyond = last;
                why = f;
            }
        };
        // Tried for the first line only. If it fits, fits becomes the last word, the search below
        // does not run, and the paragraph has cost one measure.
        if (whole)
            probe(count - 1);
        whole = false;
        bool galloping = true;
        // With 20 words of which 0 to 5 fit, the whole run fails at 19, then 1, 2 and 4 fit and 8
        // fails. Halving between 4 and 8 tries 6, which fails, and 5, which fits. The line ends at
        // word 5 and the next starts at 6.
        for (std::size_t step = 1; fits + 1 < beyond; step *= 2)
        {
            const std::size_t known = beyond;
            probe(galloping ? std::min(first + step, beyond - 1) : fits + (beyond - fits) / 2);
            // A changed beyond means that this probe failed, which ends the galloping for good;
            // from then on the gap between fits and beyond is halved.
            galloping = galloping && beyond == known;
        }
        // A run that measures nothing fits, and so does the rest of the paragraph.
        if (beyond == count || why == EFit::kUnmeasured)
        {
            lines.push_back(paragraph.substr(starts[first]));
            return;
        }
        // The cut is made before the space after the last fitting word, so the space at the break
        // belongs to neither line. beyond is now fits + 1, so each round moves on by at least one
        // word.
        lines.push_back(paragraph.substr(starts[first], ends[fits] - starts[first]));
        first = beyond;
    }
}

std::vector<std::string> CDrawSurface::BreakTextLines(char const* text, CTextFormat const& format, int width)
{
    std::vector<std::string> lines;
    // No text gives no lines at all, not one empty line; the callers take an empty list as nothing
    // to draw or measure.
    if (text == nullptr || *text == '\0')
        return lines;
    const bool wrap = (format.flags & CTextFormat::kWordBreak) != 0 && width > 0;
    // A single-line format breaks between words only.
    const bool newLines = (format.flags & CTextFormat::kSingleLine) == 0;
    const std::string all(text);
    for (std::size_t start = 0;;)
    {
        const std::size_t end = newLines ? all.find('\n', start) : std::string::npos;
        std::string paragraph = all.substr(start, end == std::string::npos ? end : end - start);
        // Drops the carriage return of a CR LF pair. "a\r\nb\n" gives "a", "b" and a last empty
        // line, because the text after the final new line counts as a paragraph too.
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        if (!wrap)
            lines.push_back(paragraph);
        else
            BreakParagraph(paragraph, width, lines);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

bool CDrawSurface::IsLaidOutInLines(char const* text, CTextFormat const& format, int width)
{
    if ((format.flags & CTextFormat::kSingleLine) == 0)
        return true;
    if ((format.flags & CTextFormat::kWordBreak) == 0 || width <= 0 || text == nullptr)
        return false;
    // A turned font stays on the single-line route, the one that can rotate the text.
    if (m_font && m_font->GetEscapement() != 0.0f)
        return false;
    // A text exactly as wide as the limit still fits on one line.
    return GetTextLineSize(text).width > width;
}

int CDrawSurface::GetFontLineHeight()
{
    // A line's height depends on its font only; an empty line has no run to measure.
    return GetTextLineSize(" ").height;
}

void CDrawSurface::DrawTextInRectangle(char const* text, Core::C2DRectangle const& r, CTextFormat const& format)
{
    if (m_context == nullptr)
        return;
    // GetFormattedTextSize takes its decision and its line breaks from the same two methods, so a
    // text measured with the rectangle's width breaks the same way when drawn.
    if (IsLaidOutInLines(text, format, r.width))
    {
        const std::vector<std::string> lines = BreakTextLines(text, format, r.width);
        if (lines.empty())
            return;
        if (!m_transparent)
            FillRectangle(r);
        const int lineHeight = GetFontLineHeight();
        // Goes through double, since the product can pass the int range: 30000 lines of 100000
        // would be 3e9 and is held at the largest int.
        const int block = BlockHeight(lineHeight, lines.size());
        float top = float(r.y);
        // In a rectangle 100 high, three lines of 20 start 20 down when centred and 40 down at the
        // bottom. A block higher than the rectangle gets a negative offset and begins above it;
        // nothing here clips it.
        if (format.verticalAlignment == 1)
            top += float((double(r.height) - block) / 2);
        else if (format.verticalAlignment == 2)
            top += float(double(r.height) - block);
        SetTextAntialiasing();
        for (std::string const& piece : lines)
        {
            // A line that cannot be drawn (no UTF-8) keeps its place, as an empty line does.
            if (CTLineRef line = CreateTextLine(piece.c_str()))
            {
                CGFloat ascent = 0, descent = 0;
                const float width = float(CTLineGetTypographicBounds(line, &ascent, &descent, nullptr));
                float left = float(r.x);
                // Each line is aligned by its own width: in a rectangle 100 wide, a line of 40
                // moves right by 30 when centred and by 60 when right-aligned.
                if (format.horizontalAlignment == 1)
                    left += (float(r.width) - width) / 2;
                else if (format.horizontalAlignment == 2)
                    left += float(r.width) - width;
                if (!piece.empty())
                {
                    CGContextSetTextPosition(m_context, CGFloat(left), CGFloat(top) + ascent);
                    CTLineDraw(line, m_context);
                }
                CFRelease(line);
            }
            // Advances for undrawn lines too, by the rounded font height that the block height was
            // computed from, so that the alignment above holds.
            top += float(lineHeight);
        }
        return;
    }
    CTLineRef line = CreateTextLine(text);
    if (line == nullptr)
        return;
    if (!m_transparent)
        FillRectangle(r);
    // Holds the translations, the rotation and the anti-aliasing setting, which the restore at the
    // end undoes together.
    CGContextSaveGState(m_context);
    CGContextTranslateCTM(m_context, CGFloat(r.x), CGFloat(r.y));
    float boxWidth = float(r.width), boxHeight = float(r.height);
    // A line exists only when a font is set, so m_font can be used from here on.
    const float e = m_font->GetEscapement();
    if (e != 0.0f)
    {
        const float radians = e * float(M_PI) * 0.0055555557f;
        const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
        const float W = float(r.width), H = float(r.height);
        if (std::fabs(c - s) >= 0.000001f)
        {
            // Solves c * w + s * h = W and s * w + c * h = H for the unturned text box whose
            // turned bounds fill the rectangle. At 90 degrees c is about 0 and s is 1, so a 200 x
            // 50 rectangle gives a box about 50 wide and 200 high.
            boxWidth = (c * W - s * H) / (c * c - s * s);
            boxHeight = (c * H - s * W) / (c * c - s * s);
        }
        else
        {
            // Where c equals s, as at 45 degrees, both equations are the same and the division
            // above would be by zero. The line's own image height is taken instead, and the width
            // follows from c * (w + h) = H.
            boxHeight = float(CTLineGetImageBounds(line, m_context).size.height);
            boxWidth = H / c - boxHeight;
        }
        // Brings a negative angle into the full circle, so that -90 picks the quadrant of 270.
        const float t = std::fmod(e + 360.0f, 360.0f);
        // Moves the origin to where the turned box has its top-left corner, one case per quadrant,
        // so that the box stays inside the rectangle. At 90 degrees in a 200 x 50 rectangle that
        // is about (0, 50), and the text runs upwards from the bottom-left corner.
        if (t <= 90.0f)
            CGContextTranslateCTM(m_context, 0, s * boxWidth);
        else if (t <= 180.0f)
            CGContextTranslateCTM(m_context, c * boxWidth, H);
        else if (t <= 270.0f)
            CGContextTranslateCTM(m_context, W, H - s * boxWidth);
        else
            CGContextTranslateCTM(m_context, W - c * boxWidth, 0);
        // With y down a negative angle turns anticlockwise on screen. The rotation follows the
        // translation, because the corner was computed along the rectangle's unturned axes.
        CGContextRotateCTM(m_context, -radians);
    }
    CGFloat ascent = 0, descent = 0;
    const float width = float(CTLineGetTypographicBounds(line, &ascent, &descent, nullptr));
    const float a = float(ascent), d = float(descent);
    // The baseline's distance from the top of the box. With a box 50 high, ascent 12 and descent
    // 4, it is 12 at the top, 46 at the bottom and 17 + 12 = 29 when centred, which is what values
    // other than 0 and 2 give.
    const float vertical = format.verticalAlignment == 0   ? a
                           : format.verticalAlignment == 2 ? boxHeight - d
                                                           : (boxHeight - a - d) / 2 + a;
    const float horizontal = format.horizontalAlignment == 0   ? 0.0f
                             : format.horizontalAlignment == 2 ? boxWidth - width
                                                               : (boxWidth - width) / 2;
    // Applied after the rotation, so both offsets run along and across the text, not the
    // rectangle.
    CGContextTranslateCTM(m_context, horizontal, vertical);
    SetTextAntialiasing();
    CGContextSetTextPosition(m_context, 0, 0);
    CTLineDraw(line, m_context);
    CGContextRestoreGState(m_context);
    CFRelease(line);
}

void CDrawSurface::SetFont(IFont const& font)
{
    font.GetConstNativeFont();
    // The surface keeps its own clone and frees the previous one, so the caller's font need not
    // outlive this call.
    m_font.reset(font.Clone());
}

Core::C2DSize CDrawSurface::GetTextLineSize(char const* text)
{
    CTLineRef line = CreateTextLine(text);
    if (line == nullptr)
        return Core::C2DSize(0, 0);
    CGFloat ascent = 0, descent = 0;
    const double width = CTLineGetTypographicBounds(line, &ascent, &descent, nullptr);
    CFRelease(line);
    // A font of any height may come from a skin: the size holds at the int range.
    return Core::C2DSize(SaturatedTrunc(std::ceil(width)), SaturatedTrunc(std::ceil(ascent + descent)));
}

Core::C2DSize CDrawSurface::GetTextSize(char const* text)
{
    const Core::C2DSize size = GetTextLineSize(text);
    if (!m_font || m_font->GetEscapement() == 0.0f)
        return size;
    const float radians = m_font->GetEscapement() * float(M_PI) * 0.0055555557f;
    const double c = std::fabs(std::cos(double(radians))), s = std::fabs(std::sin(double(radians)));
    // The bounds of the turned line, rounded to the nearest integer: 100 x 20 at 90 degrees
    // becomes 20 x 100.
    return Core::C2DSize(SaturatedTrunc(size.width * c + size.height * s + 0.5),
                         SaturatedTrunc(size.width * s + size.height * c + 0.5));
}

Core::C2DSize CDrawSurface::GetFormattedTextSize(char const* text, CTextFormat const& format, int maximumWidth)
{
    // A single line is measured with the font's angle; lines laid out below are measured unturned.
    if (!IsLaidOutInLines(text, format, maximumWidth))
        return GetTextSize(text);
    const std::vector<std::string> lines = BreakTextLines(text, format, maximumWidth);
    if (lines.empty())
        return Core::C2DSize(0, 0);
    int width = 0;
    for (std::string const& line : lines)
        width = std::max(width, GetTextLineSize(line.c_str()).width);
    return Core::C2DSize(width, BlockHeight(GetFontLineHeight(), lines.size()));
}

void CDrawSurface::SetOrigin(Core::C2DPoint const& offset)
{
    // Offsets add up on the current transform: 10 and then 5 leaves the origin at 15. Only
    // RestoreState takes it back to an earlier place.
    if (m_context != nullptr)
        CGContextTranslateCTM(m_context, CGFloat(offset.x), CGFloat(offset.y));
}

Core::C2DPoint CDrawSurface::GetOrigin()
{
    if (m_context == nullptr)
        return Core::C2DPoint(0, 0);
    const CGAffineTransform ctm = CGContextGetCTM(m_context);
    // -int(v + 0.5) as int(-(v + 0.5)), so that the negation holds at the range too.
    return Core::C2DPoint(SaturatedTrunc(-(ctm.tx + 0.5f)), SaturatedTrunc(-(ctm.ty + 0.5f)));
}

Core::C2DRectangle CDrawSurface::GetClipRectangle()
{
    if (m_context == nullptr)
        return Core::C2DRectangle();
    // The box is in current user coordinates, so a SetOrigin moves its numbers even though the
    // clipped area stays put.
    return SaturatedBox(CGContextGetClipBoundingBox(m_context));
}

void CDrawSurface::ClipToRectangle(Core::C2DRectangle const& r)
{
    // Intersects with the present clip and can only narrow it; widening needs RestoreState to a
    // state saved before.
    if (m_context != nullptr)
        CGContextClipToRect(m_context, CGRectMake(CGFloat(r.x), CGFloat(r.y), CGFloat(r.width), CGFloat(r.height)));
}

void CDrawSurface::SaveState()
{
    if (m_context != nullptr)
        CGContextSaveGState(m_context);
    // Pushed even without a context, so that pairs stay balanced. The font and the transparent
    // mode are not saved and keep their values through RestoreState.
    m_penStack.push_back(m_penColor);
}

void CDrawSurface::RestoreState()
{
    if (m_context != nullptr)
        CGContextRestoreGState(m_context);
    // The native stroke colour has just gone back, so the member follows to keep text and lines in
    // one colour.
    if (!m_penStack.empty())
    {
        m_penColor = m_penStack.back();
        m_penStack.pop_back();
    }
}

IBitmap* CDrawSurface::GetBitmap()
{
    CGContextRef context = GetBitmapContextWithData(m_context);
    if (context == nullptr)
        return nullptr;
    // Created on first request and then reused, so repeated calls return the same pointer. The
    // surface owns it, and it ends with DetachContext or the surface.
    if (!m_adapter)
        m_adapter = std::make_unique<CBitmapAdapter>(context);
    else if (m_adapter->GetNativeContext() != context)
        m_adapter->AttachNativeContext(context);
    return m_adapter.get();
}

// The cast is needed because the first request may create the adapter.
IBitmap const* CDrawSurface::GetConstBitmap() const { return const_cast<CDrawSurface*>(this)->GetBitmap(); }

CGContextRef CDrawSurface::DetachContext()
{
    // The reference goes to the caller unreleased. With m_context null, the destructor releases
    // nothing and later drawing calls do nothing.
    CGContextRef context = m_context;
    m_context = nullptr;
    if (m_adapter)
        m_adapter->DetachNativeContext();
    m_adapter.reset();
    return context;
}

Core::C2DSize MeasureText(char const* text, CTextFormat const& format, int maximumWidth, IFont const* font,
                          IDrawSurface* surface)
{
    // Declared before the surface, so that it is destroyed after it and the surface never outlives
    // its bitmap.
    std::unique_ptr<CDIBBitmap> scratch;
    std::unique_ptr<IDrawSurface> scratchSurface;
    if (surface == nullptr)
    {
        // The text is only measured and not drawn, so the bitmap's small size does not limit the
        // result.
        scratch = std::make_unique<CDIBBitmap>(Core::C2DSize(2, 2), 32);
        scratchSurface.reset(scratch->CreateDrawSurface());
        surface = scratchSurface.get();
    }
    surface->SaveState();
    if (font != nullptr)
        surface->SetFont(*font);
    const Core::C2DSize size = surface->GetFormattedTextSize(text, format, maximumWidth);
    surface->RestoreState();
    return size;
}

IDrawSurface* CreateDrawSurfaceForContext(CGContextRef context)
{
    if (context == nullptr)
        return nullptr;
    // Either kind of surface takes over the caller's reference; for a null context there was none
    // to take.
    if (GetBitmapContextWithData(context) != nullptr)
        return CreateDIBSurface(context);
    return new CDrawSurface(context);
}

} // namespace Orvex::Graphics
