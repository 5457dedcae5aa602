#pragma once
// A window with an OpenGL widget for the widget tests: creation in the window's content view,
// the user's mouse at view points, and the window's PNG read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "../../support/PngCompare.h"
#include "../WidgetsSupport.h"
#include "GLTestSupport.h"
#include "core/C2DRectangle.h"
#include "gui/osx/CWidgetAdapter.h"

namespace GLTest {

/// A 64 x 64 content area at (100, 100) on the screen, key and in front; PNGs go to a fresh
/// folder (or to $ORVEX_TEST_PNG_DIR, kept, to look at them).
class CWidgetWindow
{
public:
    explicit CWidgetWindow(int width = 64, int height = 64)
    {
        m_window = m_fixture.Window(NSMakeRect(100, 100, float(width), float(height)));
        objc_msgSend(m_window, NativeViews::S("makeKeyAndOrderFront:"), static_cast<id>(nil));
        char const* keep = std::getenv("ORVEX_TEST_PNG_DIR");
        if (keep != nullptr && *keep != '\0')
            m_folder = keep;
        else
        {
            char pattern[] = "/tmp/orvex-gl-XXXXXX";
            m_folder = mkdtemp(pattern) ? pattern : "/tmp";
            m_remove = true;
        }
    }
    ~CWidgetWindow()
    {
        if (m_remove)
            std::filesystem::remove_all(m_folder);
    }
    CWidgetWindow(CWidgetWindow const&) = delete;
    CWidgetWindow& operator=(CWidgetWindow const&) = delete;

    id Window() const { return m_window; }
    id ContentView() const { return WidgetsSupport::ContentView(m_window); }

    /// Places the widget at the rectangle of the content view (top-left coordinates) and makes
    /// its view there.
    bool Create(Orvex::GUI::CWidget& widget, int x, int y, int width, int height)
    {
        widget.SetPosition(Orvex::Core::C2DPoint(x, y));
        widget.SetSize(Orvex::Core::C2DSize(width, height));
        Orvex::GUI::IWidget* parent = Orvex::GUI::GetOrAdaptWidget(ContentView());
        return parent != nullptr && widget.CreateInWidget(*parent);
    }

    /// Renders the window, writes its PNG and reads it back.
    OrvexTest::CRgbaImage Picture(char const* name)
    {
        std::string const path = m_folder + "/" + name + ".png";
        OrvexTest::CRgbaImage image;
        std::string error;
        EXPECT_TRUE(OrvexWindowWritePNG(reinterpret_cast<NSWindow*>(m_window), path.c_str())) << path;
        EXPECT_TRUE(OrvexTest::ReadPng(path, image, &error)) << error;
        return image;
    }

private:
    NativeViews::Fixture m_fixture;
    id m_window = nil;
    std::string m_folder;
    bool m_remove = false;
};

/// The pixel of a picture (rows from the top).
inline CRGBA At(OrvexTest::CRgbaImage const& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return {-1, -1, -1, -1};
    std::uint8_t const* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

/// The screen point at which the framework's mouse events of the widget's (unflipped) view
/// read (x, y): its rows run from the top with row 0 at AppKit's height - 1.
inline NSPoint Screen(Orvex::GUI::IWidget& widget, int x, int y)
{
    id view = static_cast<id>(widget.GetNativeView());
    NSRect const bounds = objc_msgSend<NSRect>(view, NativeViews::S("bounds"));
    NSPoint const local = NSMakePoint(CGFloat(x) + 0.5f, bounds.size.height - CGFloat(y) - 1.5f);
    NSPoint const base =
        objc_msgSend<NSPoint>(view, NativeViews::S("convertPoint:toView:"), local, static_cast<id>(nil));
    return objc_msgSend<NSPoint>(objc_msgSend<id>(view, NativeViews::S("window")),
                                 NativeViews::S("convertBaseToScreen:"), base);
}

/// No context is current on the calling thread.
inline bool NoCurrentContext()
{
    return objc_msgSend<id>(reinterpret_cast<id>(objc_getClass("NSOpenGLContext")), NativeViews::S("currentContext")) ==
           nil;
}

} // namespace GLTest
