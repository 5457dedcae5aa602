#pragma once
// Fakes for the light widget tests: a host that records what reaches it, a plain input manager,
// a fill drawer with switches, and pixel reads of 32-bit bitmaps.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "StubWidgetRoot.h"
#include "core/C2DRectangle.h"
#include "core/CColor.h"
#include "core/TIArgCommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/IDrawSurface.h"
#include "graphics/ISimple2DRegion.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/IInputManager.h"
#include "gui/IKeyboardTarget.h"
#include "gui/INativeEvent.h"

namespace LightWidgetsTest {

using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;
using Orvex::Graphics::CColor;

/// A native widget without a view that records the rectangles it is asked to redraw.
class FakeHost : public GuiStubs::StubWidgetRoot
{
public:
    void InvalidateRect(C2DRectangle const& rectangle) override { invalidated.push_back(rectangle); }
    bool IsShown() const override { return shown; }

    std::vector<C2DRectangle> invalidated;
    bool shown = true;
};

/// An event without a native call.
class PlainEvent : public Orvex::GUI::IEvent
{
public:
    Orvex::GUI::INativeEvent* GetNativeEvent() const override { return nullptr; }
};

/// Stores focus and capture and tells the focus targets, as a host does when its view has the
/// keyboard focus.
class FakeInputManager : public Orvex::GUI::IInputManager
{
public:
    Orvex::GUI::ILightWidget* SetFocus(Orvex::GUI::ILightWidget* w) override
    {
        Orvex::GUI::ILightWidget* previous = focus;
        focus = w;
        PlainEvent event;
        if (previous != nullptr && previous != w)
            previous->GetKeyboardTarget()->OnFocusLost(event);
        if (w != nullptr)
            w->GetKeyboardTarget()->OnFocusGained(event);
        return previous;
    }
    Orvex::GUI::ILightWidget* GetFocus() override { return focus; }
    Orvex::GUI::ILightWidget* SetMouseCapture(Orvex::GUI::ILightWidget* w) override
    {
        Orvex::GUI::ILightWidget* previous = capture;
        capture = w;
        return previous;
    }
    Orvex::GUI::ILightWidget* GetMouseCapture() override { return capture; }
    bool IsMouseCapture(Orvex::GUI::ILightWidget* w) override { return w == capture; }
    void ForgetWidget(Orvex::GUI::ILightWidget* w) override
    {
        for (Orvex::GUI::ILightWidget** held : {&focus, &capture})
            for (Orvex::GUI::ILightWidget* it = *held; it != nullptr; it = it->GetParent())
                if (it == w)
                {
                    *held = nullptr;
                    break;
                }
    }

    Orvex::GUI::ILightWidget* focus = nullptr;
    Orvex::GUI::ILightWidget* capture = nullptr;
};

/// Fills the clip's bounds (or its whole area) with one colour; counts its draws; its
/// transparency and hit answer are switches. Announce fires its redraw event.
class FillDrawer : public Orvex::Graphics::C2DGraphicsBase
{
public:
    FillDrawer(CColor color, C2DSize size, bool transparent = false, int* alive = nullptr)
        : color(color), transparent(transparent), alive(alive)
    {
        SetSizeImpl(size);
        if (alive != nullptr)
            ++*alive;
    }
    ~FillDrawer() override
    {
        if (alive != nullptr)
            --*alive;
    }
    void Draw(Orvex::Graphics::IDrawSurface& surface, Orvex::Graphics::ISimple2DRegion const* clip) override
    {
        ++draws;
        C2DRectangle area(C2DPoint(), GetSize());
        if (clip != nullptr)
            area = area.Intersection(clip->GetBounds());
        surface.SetFillColor(color);
        surface.FillRectangle(area);
    }
    /// Hit inside its own size only, as drawn: a point beyond it is outside the widget.
    bool HitTest(C2DPoint const& p) override
    {
        return hit && p.x >= 0 && p.y >= 0 && p.x < GetSize().width && p.y < GetSize().height;
    }
    bool IsTransparent() const override
    {
        ++transparencyAsks;
        return transparent;
    }
    void Announce(C2DRectangle const& area) { redrawEvent.Notify(area); }

    CColor color;
    bool transparent;
    bool hit = true;
    int draws = 0;
    mutable int transparencyAsks = 0;
    int* alive;
};

/// A graphics light widget over its own fill drawer, placed at the rectangle's origin.
struct FillWidget
{
    explicit FillWidget(C2DRectangle r, CColor color = CColor{255, 255, 255}, bool transparent = false,
                        int* alive = nullptr)
        : drawer(new FillDrawer(color, C2DSize(r.width, r.height), transparent, alive)),
          widget(new Orvex::GUI::LightWidgets::CGraphicsLightWidget(drawer, true))
    {
        widget->SetPosition(C2DPoint(r.x, r.y));
    }
    FillDrawer* drawer;                                     // owned by the widget
    Orvex::GUI::LightWidgets::CGraphicsLightWidget* widget; // owned by whoever adds it
};

/// Counts the rectangles an area event announces.
struct AreaCounter : Orvex::Core::TIArgCommand<C2DRectangle const&>
{
    void Execute(C2DRectangle const& area) override { areas.push_back(area); }
    std::vector<C2DRectangle> areas;
};

/// The 0xAARRGGBB word (premultiplied) at (x, y) of a 32-bit bitmap.
inline std::uint32_t Pixel(Orvex::Graphics::IBitmap const& bitmap, int x, int y)
{
    CGContextRef context = bitmap.GetNativeContext();
    auto const* bytes = static_cast<std::uint8_t const*>(CGBitmapContextGetData(context));
    std::uint32_t word;
    std::memcpy(&word, bytes + std::size_t(y) * CGBitmapContextGetBytesPerRow(context) + 4 * std::size_t(x), 4);
    return word;
}
inline int Red(std::uint32_t w) { return int(w >> 16 & 0xFF); }
inline int Green(std::uint32_t w) { return int(w >> 8 & 0xFF); }
inline int Blue(std::uint32_t w) { return int(w & 0xFF); }
inline int Alpha(std::uint32_t w) { return int(w >> 24); }
inline std::uint32_t Opaque(CColor c) { return 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }

/// Writes the bitmap as a PNG under $ORVEX_GUI_PICTURES when that is set (to look at).
inline void SavePicture(Orvex::Graphics::IBitmap const& bitmap, char const* name)
{
    char const* folder = std::getenv("ORVEX_GUI_PICTURES");
    if (folder != nullptr && *folder != '\0')
        OrvexCGBitmapContextWritePNG(bitmap.GetNativeContext(), (std::string(folder) + "/" + name + ".png").c_str());
}

} // namespace LightWidgetsTest
