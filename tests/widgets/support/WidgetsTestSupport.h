#pragma once
// Fixtures of the widget tests: a draw surface that records what drawers ask of it, tiny
// in-memory images, synthetic mouse, wheel and key events and the native click sequence.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/C2DFloatPoint.h"
#include "core/C2DRectangle.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "gui/IKeyEvent.h"
#include "gui/IMouseEvent.h"
#include "gui/IMouseTarget.h"
#include "gui/IMouseWheelEvent.h"

namespace WidgetsTest {

/// One drawing call as a recording surface saw it, with the origin and clip then in force.
struct SDrawCall
{
    /// "image", "alpha image", "stretched image", "bitmap", "alpha bitmap", "stretched bitmap",
    /// "line", "polyline", "point", "points", "rectangle", "fill".
    std::string kind;
    Orvex::Core::C2DRectangle source;      ///< images and bitmaps: the part taken
    Orvex::Core::C2DRectangle destination; ///< where it lands (rectangle: the outline drawn)
    std::vector<Orvex::Core::C2DPoint> points;
    std::vector<Orvex::Core::C2DFloatPoint> floatPoints; ///< the float drawing calls' points
    Orvex::Graphics::CColor pen;
    int penStyle = 0;
    int opacity = 255;
    void const* picture = nullptr; ///< the native image or bitmap context drawn
    Orvex::Core::C2DPoint origin;
    Orvex::Core::C2DRectangle clip;
};

/// A draw surface that draws nothing and records every call with its arguments, the pen, the
/// origin (the sum of SetOrigin offsets) and the clip (in surface coordinates) at that moment.
/// The clip starts as the given bounds.
class CRecordingSurface : public Orvex::Graphics::IDrawSurface
{
public:
    explicit CRecordingSurface(Orvex::Core::C2DRectangle bounds = Orvex::Core::C2DRectangle(0, 0, 10000, 10000));

    /// The calls of one kind.
    std::vector<SDrawCall> Calls(std::string const& kind) const;

    std::vector<SDrawCall> calls;
    int saves = 0;
    int restores = 0;

    CGContextRef GetNativeContext() const override { return nullptr; }
    void SetPenColor(Orvex::Graphics::CColor const& color) override { m_state.pen = color; }
    void SetPenStyle(int style) override { m_state.penStyle = style; }
    void DrawLine(Orvex::Core::C2DPoint const& from, Orvex::Core::C2DPoint const& to) override;
    void DrawPolyline(Orvex::Core::C2DPoint const* points, int count) override;
    void DrawPoint(Orvex::Core::C2DPoint const& point) override;
    void DrawPoints(Orvex::Core::C2DPoint const* points, int count) override;
    void DrawRectangle(Orvex::Core::C2DRectangle const& rectangle) override;
    void DrawFloatLine(Orvex::Core::C2DFloatPoint const& from, Orvex::Core::C2DFloatPoint const& to) override;
    void DrawFloatPolyline(Orvex::Core::C2DFloatPoint const* points, int count) override;
    void DrawFloatPoint(Orvex::Core::C2DFloatPoint const& point) override;
    void DrawFloatPoints(Orvex::Core::C2DFloatPoint const* points, int count) override;
    void SetFillColor(Orvex::Graphics::CColor const& color) override { m_state.fill = color; }
    void FillRectangle(Orvex::Core::C2DRectangle const& rectangle) override;
    void DrawImage(Orvex::Graphics::IImage const& image, Orvex::Core::C2DPoint const& source,
                   Orvex::Core::C2DPoint const& destination, Orvex::Core::C2DSize const& size) override;
    void DrawImageWithAlpha(Orvex::Graphics::IImage const& image, Orvex::Core::C2DPoint const& source,
                            Orvex::Core::C2DPoint const& destination, Orvex::Core::C2DSize const& size,
                            unsigned char opacity) override;
    void DrawImageStretched(Orvex::Graphics::IImage const& image, Orvex::Core::C2DRectangle const& source,
                            Orvex::Core::C2DRectangle const& destination) override;
    void DrawBitmap(Orvex::Graphics::IBitmap const& bitmap, Orvex::Core::C2DPoint const& source,
                    Orvex::Core::C2DPoint const& destination, Orvex::Core::C2DSize const& size) override;
    void DrawBitmapWithAlpha(Orvex::Graphics::IBitmap const& bitmap, Orvex::Core::C2DPoint const& source,
                             Orvex::Core::C2DPoint const& destination, Orvex::Core::C2DSize const& size,
                             unsigned char opacity) override;
    void DrawBitmapStretched(Orvex::Graphics::IBitmap const& bitmap, Orvex::Core::C2DRectangle const& source,
                             Orvex::Core::C2DRectangle const& destination) override;
    void DrawLayer(Orvex::Graphics::IDrawLayer const&, Orvex::Core::C2DPoint const&) override {}
    void DrawLayerWithAlpha(Orvex::Graphics::IDrawLayer const&, Orvex::Core::C2DPoint const&, unsigned char) override {}
    void DrawLayerStretched(Orvex::Graphics::IDrawLayer const&, Orvex::Core::C2DRectangle const&) override {}
    void DrawText(char const*, Orvex::Core::C2DPoint const&) override {}
    void DrawTextInRectangle(char const*, Orvex::Core::C2DRectangle const&,
                             Orvex::Graphics::CTextFormat const&) override
    {
    }
    void SetFont(Orvex::Graphics::IFont const&) override {}
    void SetTransparentMode(bool) override {}
    Orvex::Core::C2DSize GetTextSize(char const*) override { return Orvex::Core::C2DSize(0, 0); }
    Orvex::Core::C2DSize GetFormattedTextSize(char const*, Orvex::Graphics::CTextFormat const&, int) override
    {
        return Orvex::Core::C2DSize(0, 0);
    }
    void SetOrigin(Orvex::Core::C2DPoint const& offset) override;
    Orvex::Core::C2DPoint GetOrigin() override { return m_state.origin; }
    /// In the current origin's coordinates.
    Orvex::Core::C2DRectangle GetClipRectangle() override;
    void ClipToRectangle(Orvex::Core::C2DRectangle const& rectangle) override;
    void SaveState() override;
    void RestoreState() override;
    Orvex::Graphics::IBitmap* GetBitmap() override { return nullptr; }
    Orvex::Graphics::IBitmap const* GetConstBitmap() const override { return nullptr; }
    CGContextRef DetachContext() override { return nullptr; }
    Orvex::Core::C2DSize GetTextLineSize(char const*) override { return Orvex::Core::C2DSize(0, 0); }

private:
    struct SState
    {
        Orvex::Graphics::CColor pen;
        Orvex::Graphics::CColor fill;
        int penStyle = 0;
        Orvex::Core::C2DPoint origin;
        Orvex::Core::C2DRectangle clip;
    };
    SDrawCall Begin(char const* kind) const;
    /// Records an image or bitmap drawn: its native picture, the part taken and where it lands.
    void RecordPicture(char const* kind, void const* picture, Orvex::Core::C2DRectangle const& source,
                       Orvex::Core::C2DRectangle const& destination, int opacity);

    SState m_state;
    std::vector<SState> m_saved;
};

/// A rectangle as (x, y, width, height), to compare and print.
inline std::tuple<int, int, int, int> Box(Orvex::Core::C2DRectangle const& r) { return {r.x, r.y, r.width, r.height}; }

/// A new image of width x height whose pixel (x, y) is pixel(x, y) as 0xAARRGGBB (alpha
/// premultiplied), over a 32-bit bitmap. The caller owns it.
Orvex::Graphics::CSharedImage* MakeImage(int width, int height, std::function<std::uint32_t(int, int)> const& pixel);
/// A new 32-bit bitmap (a hit-test mask) of pixel(x, y) as 0xAARRGGBB.
std::unique_ptr<Orvex::Graphics::CDIBBitmap> MakeMask(int width, int height,
                                                      std::function<std::uint32_t(int, int)> const& pixel);
/// Opaque; red carries x, green y, blue the tag: every pixel tells where it came from.
std::uint32_t Coded(int x, int y, int tag);
/// An opaque image of Coded pixels with that tag.
std::unique_ptr<Orvex::Graphics::CSharedImage> CodedImage(int width, int height, int tag);

/// The 32-bit word (0xAARRGGBB) at (x, y) of a 32-bit bitmap.
std::uint32_t Word(Orvex::Graphics::IBitmap const& bitmap, int x, int y);
/// Writes the bitmap as NAME.png under $ORVEX_WIDGETS_PICTURES when that is set (to look at).
void SavePicture(Orvex::Graphics::IBitmap const& bitmap, const char* name);

/// Modifier flags of the synthetic events.
enum : unsigned
{
    kOption = 1u << Orvex::GUI::kOptionModifier,
    kShift = 1u << Orvex::GUI::kShiftModifier,
    kControl = 1u << Orvex::GUI::kControlModifier,
};

/// A mouse event at a point in widget coordinates with the given modifiers.
class CMouseEvent : public Orvex::GUI::IMouseEvent
{
public:
    explicit CMouseEvent(int x = 0, int y = 0, unsigned modifiers = 0, unsigned buttons = 0)
        : point(x, y), modifiers(modifiers), buttons(buttons)
    {
    }
    Orvex::GUI::INativeEvent* GetNativeEvent() const override;
    Orvex::Core::C2DPoint GetPosition() const override { return point; }
    bool IsModifierDown(int modifier) const override
    {
        return modifier >= 0 && modifier < 3 && (modifiers >> modifier & 1u);
    }
    bool IsButtonDown(int button) const override { return button >= 0 && button < 3 && (buttons >> button & 1u); }
    bool IsAnyButtonDown() const override { return buttons != 0; }

    Orvex::Core::C2DPoint point;
    unsigned modifiers;
    unsigned buttons;
};

/// A wheel event: whole notches, positive upward.
class CWheelEvent : public Orvex::GUI::IMouseWheelEvent
{
public:
    explicit CWheelEvent(int delta, unsigned modifiers = 0) : delta(delta), modifiers(modifiers) {}
    Orvex::GUI::INativeEvent* GetNativeEvent() const override;
    int GetDelta() const override { return delta; }
    bool IsModifierDown(int modifier) const override
    {
        return modifier >= 0 && modifier < 3 && (modifiers >> modifier & 1u);
    }

    int delta;
    unsigned modifiers;
};

/// A key event with a key code (EKeyCode), the character (-1: none) and a repeat count of 1.
class CKeyEvent : public Orvex::GUI::IKeyEvent
{
public:
    explicit CKeyEvent(int code, char character = -1, unsigned modifiers = 0)
        : code(code), character(character), modifiers(modifiers)
    {
    }
    /// Key code 0 with the character.
    static CKeyEvent Character(char c, unsigned modifiers = 0)
    {
        return CKeyEvent(Orvex::GUI::kKeyOther, c, modifiers);
    }
    Orvex::GUI::INativeEvent* GetNativeEvent() const override;
    int GetKeyCode() const override { return code; }
    char GetCharacter() const override { return character; }
    bool IsModifierDown(int modifier) const override
    {
        return modifier >= 0 && modifier < 3 && (modifiers >> modifier & 1u);
    }
    int GetRepeatCount() const override { return 1; }

    int code;
    char character;
    unsigned modifiers;
};

/// An event with nothing but its (no-op) native call: the mouse exit, focus changes.
class CPlainEvent : public Orvex::GUI::IEvent
{
public:
    Orvex::GUI::INativeEvent* GetNativeEvent() const override;
};

/// The native click sequence of the left button at a point: a single click gives down, up and
/// click; a double click gives down, up, click, then (its second press not delivered) up and
/// double click.
void LeftClick(Orvex::GUI::IMouseTarget& target, CMouseEvent const& event);
void LeftDoubleClick(Orvex::GUI::IMouseTarget& target, CMouseEvent const& event);
/// The same for the right button: down, up, click.
void RightClick(Orvex::GUI::IMouseTarget& target, CMouseEvent const& event);

} // namespace WidgetsTest
