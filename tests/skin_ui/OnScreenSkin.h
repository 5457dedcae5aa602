#pragma once
// A skin window shown in a framework window on a stand-in screen: skins loaded from a scratch
// folder, points of the skin as the user's screen points, and the window rendered to pixels.

#include "SkinEngine/LookupObject.h"
#include "SkinEngine/SkinModelObjectTypes.h"
#include "skin_ui/CGUISkinWindow.h"
#include "SkinUITestSupport.h"
#include "gui/osx/CFrameWindow.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
#include "tests/support/PngCompare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace SkinUITest {

/// A framework window whose content is width x height, at (100, 100) on one 1280 x 800 screen.
class COnScreenSkin
{
public:
    /// The stand-in's standard window frame above the content.
    static constexpr int kTitleBarHeight = 22;

    COnScreenSkin(int width, int height)
    {
        NSApplicationLoad();
        m_pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
        const NSRect screen = NSMakeRect(0, 0, 1280, 800);
        OrvexSetScreens(&screen, 1);
        frame.SetPosition(Core::C2DPoint(100, 100));
        frame.SetSize(Core::C2DSize(width, height + kTitleBarHeight));
        skin.SetReportErrors(false);
    }
    ~COnScreenSkin()
    {
        if (skin.IsCreated())
            skin.Destroy();
        frame.Destroy();
        objc_msgSend(m_pool, Sel("release"));
        OrvexSetScreens(nullptr, 0);
    }
    COnScreenSkin(COnScreenSkin const&) = delete;
    COnScreenSkin& operator=(COnScreenSkin const&) = delete;

    bool Load(std::string const& text)
    {
        if (!frame.IsCreated() && !frame.CreateWithNativeParent(nullptr))
            return false;
        frame.SetVisible(true);
        GUI::IWidget* content = frame.GetContentWidget();
        if (content == nullptr)
            return false;
        const std::string path = folder.Write("skin" + std::to_string(m_loads++) + ".xml", text);
        return skin.CreateInParent(*content, path.c_str(), true);
    }
    std::string Log() { return FormatLog(skin.GetMessageLog()); }

    /// The screen point (bottom-left origin) of a point of the skin (top-left origin).
    NSPoint ScreenPoint(int x, int y)
    {
        id window = reinterpret_cast<id>(skin.GetNativeWindow());
        const NSRect windowFrame = objc_msgSend<NSRect>(window, Sel("frame"));
        const NSRect content = objc_msgSend<NSRect>(window, Sel("contentRectForFrameRect:"), windowFrame);
        return NSMakePoint(content.origin.x + CGFloat(x) + 0.5f,
                           content.origin.y + content.size.height - CGFloat(y) - 0.5f);
    }
    /// The tip the user sees with the mouse resting at a point of the skin; null for none.
    const char* TipAt(int x, int y) { return OrvexUserToolTipAt(ScreenPoint(x, y)); }
    void ClickAt(int x, int y)
    {
        OrvexUserMoveMouse(ScreenPoint(x, y));
        OrvexUserClick(ScreenPoint(x, y), 0, 1);
    }

    /// The window as drawn, also kept in $ORVEX_TEST_PNG_DIR/name when that is set.
    OrvexTest::CRgbaImage Render(std::string const& name)
    {
        const char* keep = std::getenv("ORVEX_TEST_PNG_DIR");
        const std::string path = (keep != nullptr && *keep != '\0' ? std::string(keep) : folder.File("")) + "/" + name;
        OrvexTest::CRgbaImage image;
        EXPECT_TRUE(OrvexWindowWritePNG(reinterpret_cast<NSWindow*>(skin.GetNativeWindow()), path.c_str()));
        std::string error;
        EXPECT_TRUE(OrvexTest::ReadPng(path, image, &error)) << error;
        return image;
    }

    template <class Object>
    Object* Find(const char* id)
    {
        return Orvex::SkinEngine::LookupObject<Object>(skin.GetSkinData().GetModel().GetConstAllObjects(), id, false);
    }

    CTempFolder folder;
    GUI::CFrameWindow frame;
    Orvex::SkinEngine::CGUISkinWindow skin;

private:
    static SEL Sel(const char* name) { return sel_registerName(name); }

    id m_pool = nil;
    int m_loads = 0;
};

} // namespace SkinUITest
