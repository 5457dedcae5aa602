#pragma once

#include "core/C2DFloatPoint.h"
#include "core/C2DPoint.h"
#include "core/C2DRectangle.h"
#include "core/C2DSize.h"
#include "core/CColor.h"
#include "graphics/CTextFormat.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace Orvex::Graphics {

class IBitmap;
class IDrawLayer;
class IFont;
class IImage;

/// The one drawing interface of every drawer: integer pixels (float pixels for the
/// anti-aliased primitives), origin at the top-left corner, y down. A rectangle outline runs
/// through (x, y) and (x + width - 1, y + height - 1). SaveState and RestoreState bracket every
/// temporary change of clip, origin, alpha, font or colours; SetOrigin adds to the current
/// origin. Texts are NUL-terminated UTF-8. GUI thread only.
class IDrawSurface
{
public:
    virtual CGContextRef GetNativeContext() const = 0;
    /// Also the text colour.
    virtual void SetPenColor(CColor const& color) = 0;
    /// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; ignored by every surface.
    virtual void SetPenStyle(int style) = 0;
    virtual void DrawLine(Core::C2DPoint const& from, Core::C2DPoint const& to) = 0;
    virtual void DrawPolyline(Core::C2DPoint const* points, int count) = 0;
    virtual void DrawPoint(Core::C2DPoint const& point) = 0;
    virtual void DrawPoints(Core::C2DPoint const* points, int count) = 0;
    virtual void DrawRectangle(Core::C2DRectangle const& rectangle) = 0;
    virtual void DrawFloatLine(Core::C2DFloatPoint const& from, Core::C2DFloatPoint const& to) = 0;
    virtual void DrawFloatPolyline(Core::C2DFloatPoint const* points, int count) = 0;
    virtual void DrawFloatPoint(Core::C2DFloatPoint const& point) = 0;
    virtual void DrawFloatPoints(Core::C2DFloatPoint const* points, int count) = 0;
    virtual void SetFillColor(CColor const& color) = 0;
    virtual void FillRectangle(Core::C2DRectangle const& rectangle) = 0;
    /// The size-sized part of the image from the source origin, upright and unscaled at the
    /// destination.
    virtual void DrawImage(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                           Core::C2DSize const& size) = 0;
    /// opacity 0 to 255.
    virtual void DrawImageWithAlpha(IImage const& image, Core::C2DPoint const& source,
                                    Core::C2DPoint const& destination, Core::C2DSize const& size,
                                    unsigned char opacity) = 0;
    virtual void DrawImageStretched(IImage const& image, Core::C2DRectangle const& source,
                                    Core::C2DRectangle const& destination) = 0;
    /// A bitmap without pixels draws nothing.
    virtual void DrawBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                            Core::C2DSize const& size) = 0;
    virtual void DrawBitmapWithAlpha(IBitmap const& bitmap, Core::C2DPoint const& source,
                                     Core::C2DPoint const& destination, Core::C2DSize const& size,
                                     unsigned char opacity) = 0;
    virtual void DrawBitmapStretched(IBitmap const& bitmap, Core::C2DRectangle const& source,
                                     Core::C2DRectangle const& destination) = 0;
    /// Upright at the destination.
    virtual void DrawLayer(IDrawLayer const& layer, Core::C2DPoint const& destination) = 0;
    virtual void DrawLayerWithAlpha(IDrawLayer const& layer, Core::C2DPoint const& destination,
                                    unsigned char opacity) = 0;
    /// Into the rectangle without the vertical flip of DrawLayer.
    virtual void DrawLayerStretched(IDrawLayer const& layer, Core::C2DRectangle const& destination) = 0;
    /// One line, its top-left corner given.
    virtual void DrawText(char const* text, Core::C2DPoint const& topLeft) = 0;
    /// A single-line format: one aligned, possibly rotated line, or with word break and a
    /// text wider than the rectangle (upright fonts only), its words in lines. A multi-line
    /// format: the lines of the text (broken at new lines and, with word break, between words
    /// to fit the width). Each line aligned on its own, the block aligned in the rectangle.
    virtual void DrawTextInRectangle(char const* text, Core::C2DRectangle const& rectangle,
                                     CTextFormat const& format) = 0;
    /// Keeps a clone of the font.
    virtual void SetFont(IFont const& font) = 0;
    /// While false, text operations fill the text's box with the fill colour first.
    virtual void SetTransparentMode(bool transparent) = 0;
    virtual Core::C2DSize GetTextSize(char const* text) = 0;
    /// The widest of the lines broken as DrawTextInRectangle breaks them at maximumWidth (0: no
    /// limit) and one font line height per line; a single-line format that is not broken is
    /// its one (possibly turned) line.
    virtual Core::C2DSize GetFormattedTextSize(char const* text, CTextFormat const& format, int maximumWidth) = 0;
    /// Adds the offset to the current origin.
    virtual void SetOrigin(Core::C2DPoint const& offset) = 0;
    virtual Core::C2DPoint GetOrigin() = 0;
    virtual Core::C2DRectangle GetClipRectangle() = 0;
    virtual void ClipToRectangle(Core::C2DRectangle const& rectangle) = 0;
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    /// The bitmap under a bitmap context (owned by the surface), null for other contexts.
    virtual IBitmap* GetBitmap() = 0;
    virtual IBitmap const* GetConstBitmap() const = 0;
    virtual ~IDrawSurface() = default;
    /// Returns the context and forgets it: the surface releases nothing and draws nothing after.
    virtual CGContextRef DetachContext() = 0;
    /// One line in the current font: (ceil(width), ceil(ascent + descent)).
    virtual Core::C2DSize GetTextLineSize(char const* text) = 0;
};

} // namespace Orvex::Graphics
