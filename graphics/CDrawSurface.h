#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "graphics/CBitmapAdapter.h"
#include "graphics/IAdaptedDrawSurface.h"
#include "graphics/IFont.h"

namespace Orvex::Graphics {

/// The draw surface over a native context set up y-down. It owns one reference of the context;
/// a caller that only lends the context takes it back with DetachContext before deleting the
/// surface. Integer coordinates name pixels: lines are stroked through pixel centres.
class CDrawSurface : public IAdaptedDrawSurface
{
public:
    /// Takes over the caller's reference of the context.
    explicit CDrawSurface(CGContextRef context);
    CDrawSurface(CDrawSurface const&) = delete;
    CDrawSurface& operator=(CDrawSurface const&) = delete;
    ~CDrawSurface() override;

    CGContextRef GetNativeContext() const override { return m_context; }
    void SetPenColor(CColor const& color) override;
    void SetPenStyle(int) override {}
    void DrawLine(Core::C2DPoint const& from, Core::C2DPoint const& to) override;
    void DrawPolyline(Core::C2DPoint const* points, int count) override;
    void DrawPoint(Core::C2DPoint const& point) override;
    void DrawPoints(Core::C2DPoint const* points, int count) override;
    void DrawRectangle(Core::C2DRectangle const& rectangle) override;
    void DrawFloatLine(Core::C2DFloatPoint const& from, Core::C2DFloatPoint const& to) override;
    void DrawFloatPolyline(Core::C2DFloatPoint const* points, int count) override;
    void DrawFloatPoint(Core::C2DFloatPoint const& point) override;
    void DrawFloatPoints(Core::C2DFloatPoint const* points, int count) override;
    void SetFillColor(CColor const& color) override;
    void FillRectangle(Core::C2DRectangle const& rectangle) override;
    void DrawImage(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                   Core::C2DSize const& size) override;
    void DrawImageWithAlpha(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                            Core::C2DSize const& size, unsigned char opacity) override;
    void DrawImageStretched(IImage const& image, Core::C2DRectangle const& source,
                            Core::C2DRectangle const& destination) override;
    void DrawBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                    Core::C2DSize const& size) override;
    void DrawBitmapWithAlpha(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                             Core::C2DSize const& size, unsigned char opacity) override;
    void DrawBitmapStretched(IBitmap const& bitmap, Core::C2DRectangle const& source,
                             Core::C2DRectangle const& destination) override;
    void DrawLayer(IDrawLayer const& layer, Core::C2DPoint const& destination) override;
    void DrawLayerWithAlpha(IDrawLayer const& layer, Core::C2DPoint const& destination, unsigned char opacity) override;
    void DrawLayerStretched(IDrawLayer const& layer, Core::C2DRectangle const& destination) override;
    void DrawText(char const* text, Core::C2DPoint const& topLeft) override;
    /// Text laid out in lines goes one font line per line, the block aligned in the rectangle; a
    /// line that cannot be drawn (no UTF-8) stays empty in its place.
    void DrawTextInRectangle(char const* text, Core::C2DRectangle const& rectangle, CTextFormat const& format) override;
    void SetFont(IFont const& font) override;
    void SetTransparentMode(bool transparent) override { m_transparent = transparent; }
    Core::C2DSize GetTextSize(char const* text) override;
    /// Lines: the widest line by the font line times the lines, held at the int range.
    Core::C2DSize GetFormattedTextSize(char const* text, CTextFormat const& format, int maximumWidth) override;
    void SetOrigin(Core::C2DPoint const& offset) override;
    /// The native translation rounded and negated: (-int(tx + 0.5), -int(ty + 0.5)), held at the
    /// int range (as are the values below).
    Core::C2DPoint GetOrigin() override;
    /// The native clip's bounding box: x and y truncated, width and height rounded.
    Core::C2DRectangle GetClipRectangle() override;
    void ClipToRectangle(Core::C2DRectangle const& rectangle) override;
    /// Saves the native state and pushes the pen colour.
    void SaveState() override;
    /// Restores the native state and pops the pen colour (kept when the stack is empty).
    void RestoreState() override;
    IBitmap* GetBitmap() override;
    IBitmap const* GetConstBitmap() const override;
    CGContextRef DetachContext() override;
    Core::C2DSize GetTextLineSize(char const* text) override;

    CColor const& GetPenColor() const { return m_penColor; }
    /// The current font (owned by the surface), null until SetFont.
    IFont const* GetFont() const { return m_font.get(); }

protected:
    /// One line of the text in the current font and pen colour, or null (no font, no native
    /// font, a text that is no UTF-8); the caller releases it.
    CTLineRef CreateTextLine(char const* text) const;
    /// The lines of a text: broken at new lines (multi-line formats) and, with word break and a
    /// positive width, between words before a line would grow wider than it (a word wider
    /// than the width stays alone on its line).
    std::vector<std::string> BreakTextLines(char const* text, CTextFormat const& format, int width);
    /// Appends the lines of one paragraph broken between words (a positive width): a line takes
    /// about twice log2 of its words measures, and a paragraph that fits one.
    void BreakParagraph(std::string const& paragraph, int width, std::vector<std::string>& lines);
    /// Multi-line formats, and single-line ones with word break whose text is wider than a
    /// positive width (unless the font is turned), are laid out in lines.
    bool IsLaidOutInLines(char const* text, CTextFormat const& format, int width);
    /// The height of one line of the current font: its ascent plus descent, rounded up.
    int GetFontLineHeight();
    /// Anti-aliasing off for quality 3 only.
    void SetTextAntialiasing();
    /// Strokes one segment with the native line width; nothing without a context.
    void StrokeSegment(float x1, float y1, float x2, float y2);
    /// Draws the size-sized part of a native image from the source origin upright at the
    /// destination.
    void DrawNativeImage(CGImageRef image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                         Core::C2DSize const& size);
    void DrawNativeImageStretched(CGImageRef image, Core::C2DRectangle const& source,
                                  Core::C2DRectangle const& destination);
    /// Runs draw between SaveState and RestoreState with the native alpha at opacity (0 to 255);
    /// nothing without a context.
    template <class TDraw>
    void WithOpacity(unsigned char opacity, TDraw const& draw);

    CGContextRef m_context;
    std::unique_ptr<CBitmapAdapter> m_adapter;
    std::deque<CColor> m_penStack;
    CColor m_penColor;
    /// Owned clone; null until SetFont.
    std::unique_ptr<IFont> m_font;
    bool m_transparent = true;
};

/// The size of the text in the format, measured on the surface (SaveState, SetFont when a font
/// is given, GetFormattedTextSize, RestoreState) or, without one, on a temporary 2 x 2 32-bit
/// bitmap surface.
Core::C2DSize MeasureText(char const* text, CTextFormat const& format, int maximumWidth, IFont const* font,
                          IDrawSurface* surface);

/// A new surface over the context (the caller owns it), taking over one reference of it: the
/// software surface for a bitmap context with pixels, else a CDrawSurface; null for null.
IDrawSurface* CreateDrawSurfaceForContext(CGContextRef context);

} // namespace Orvex::Graphics
